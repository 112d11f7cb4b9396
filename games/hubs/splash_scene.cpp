#include "games/hubs/splash_scene.h"

#include <limits>

#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/log/log.h"
#include "engine/reflect/type_builder.h"
#include "engine/store/settings.h"
#include "engine/ui/image.h"
#include "kit/promo/ads_manager.h"
#include "kit/config.h"
#include "kit/host_bridge.h"

namespace bramblet {

namespace {
constexpr const char* kLaunchCountKey = "appStartedNumber";
constexpr float kProgressStep = 0.05f;   // bar fraction per step
constexpr float kStepSeconds = 0.05f;    // wait between steps
}  // namespace

std::string SplashScene::GetChannel() { return HostActivity::GetPackChannel(); }

void SplashScene::SetShowAD(std::string channel) { AdsManager::StartGetADInfo(std::move(channel)); }

void SplashScene::LoadSceneSetFakeLoading() { engine::SceneManager::LoadScene(sceneToLoad); }

void SplashScene::Start() {
  RecordFirstRunDate();

  ChannelString.clear();
  ChannelString = GetChannel();
  AdsManager::Channel = ChannelString;
  // Runs on its own object: a slow server neither delays the bar nor loses its answer when the
  // splash is replaced.
  AdsManager::StartGetADInfo(ChannelString);

  sceneToLoad = "MainScene";

  if (engine::GameObject* bar = engine::GameObject::Find("ProgressBar")) progressBar = bar->GetComponent<engine::Image>();
  if (!progressBar) engine::Log::Warning("SplashScene: no image \"ProgressBar\"; the bar is not shown");

  // Counted up to the largest stored number and kept there (a damaged count cannot wrap).
  const int stored = engine::Settings::HasKey(kLaunchCountKey) ? engine::Settings::GetInt(kLaunchCountKey) : 0;
  appStartedNumber = stored < 0 ? 1 : stored == std::numeric_limits<int>::max() ? stored : stored + 1;
  engine::Settings::SetInt(kLaunchCountKey, appStartedNumber);

  StartCoroutine(LoadScene());
}

engine::Routine SplashScene::LoadScene() {
  engine::Log::Info("offerwallInitialized");
  for (;;) {
    // Twenty single-precision additions of 0.05 give 1.0000001: the bar is full after the
    // twentieth step, so the hub loads after twenty waits.
    if (myProgress >= 1.0f) {
      engine::SceneManager::LoadScene(sceneToLoad);
      co_return;
    }
    myProgress += kProgressStep;
    if (engine::Image* bar = progressBar.Get()) bar->SetFillAmount(myProgress);
    co_await engine::WaitForSeconds{kStepSeconds};
  }
}

BRAMBLET_REGISTER(SplashScene, "SplashScene", engine::Component) {
  t.Field("appStartedNumber", &SplashScene::appStartedNumber);
  t.Field("progressBar", &SplashScene::progressBar);
  t.Field("myProgress", &SplashScene::myProgress);
  t.Field("sceneToLoad", &SplashScene::sceneToLoad);
  t.Method("SetShowAD", &SplashScene::SetShowAD);
  t.Method("LoadSceneSetFakeLoading", &SplashScene::LoadSceneSetFakeLoading);
  t.Method("LoadScene", &SplashScene::LoadScene);
}

}  // namespace bramblet
