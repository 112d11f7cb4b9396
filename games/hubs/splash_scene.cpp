#include "games/hubs/splash_scene.h"
#include "games/hubs/object_names.h"

#include <algorithm>
#include <limits>

#include "engine/assets/assets.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_file.h"
#include "engine/core/scene_manager.h"
#include "engine/log/log.h"
#include "engine/render/sprite.h"
#include "engine/reflect/type_builder.h"
#include "engine/store/settings.h"
#include "engine/ui/image.h"
#include "kit/promo/ads_manager.h"
#include "kit/config.h"
#include "kit/host_bridge.h"
#include "engine/core/run_state.h"

namespace bramblet {

SplashScene::State& SplashScene::state() { return engine::RunState<State>(); }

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

  state().ChannelString.clear();
  state().ChannelString = GetChannel();
  AdsManager::state().Channel = state().ChannelString;
  // Runs on its own object: a slow server neither delays the bar nor loses its answer when the
  // splash is replaced.
  AdsManager::StartGetADInfo(state().ChannelString);

  sceneToLoad = "MainScene";

  if (engine::GameObject* bar = engine::GameObject::Find(hub_names::kProgressBar)) progressBar = bar->GetComponent<engine::Image>();
  if (!progressBar) engine::Log::Warning("SplashScene: no image \"ProgressBar\"; the bar is not shown");

  // Counted up to the largest stored number and kept there (a damaged count cannot wrap).
  const int stored = engine::Settings::HasKey(kLaunchCountKey) ? engine::Settings::GetInt(kLaunchCountKey) : 0;
  appStartedNumber = stored < 0 ? 1 : stored == std::numeric_limits<int>::max() ? stored : stored + 1;
  engine::Settings::SetInt(kLaunchCountKey, appStartedNumber);

  ReadPicturesToPrepare();
  StartCoroutine(LoadScene());
}

namespace {
// Every "sprite" field of the scene's objects, each once, in the order they appear.
void CollectSprites(const nlohmann::json& j, std::vector<std::string>& out) {
  if (j.is_object()) {
    for (auto it = j.begin(); it != j.end(); ++it) {
      if (it.key() == "sprite" && it->is_string()) {
        std::string path = it->get<std::string>();
        if (!path.empty() && std::find(out.begin(), out.end(), path) == out.end()) out.push_back(std::move(path));
      } else {
        CollectSprites(*it, out);
      }
    }
  } else if (j.is_array()) {
    for (const auto& e : j) CollectSprites(e, out);
  }
}
}  // namespace

void SplashScene::ReadPicturesToPrepare() {
  picturesToPrepare_.clear();
  picturesPrepared_ = 0;
  const std::filesystem::path file = engine::Assets::Resolve("scenes/" + sceneToLoad, {".json"});
  engine::SceneDocument doc;
  std::string error;
  // A scene that cannot be read is reported by its load; there is nothing to prepare.
  if (file.empty() || !engine::ParseContentFile(file, sceneToLoad, doc, error)) return;
  CollectSprites(doc.json, picturesToPrepare_);
}

void SplashScene::PrepareSomePictures(std::size_t count) {
  for (; count > 0 && picturesPrepared_ < picturesToPrepare_.size(); --count)
    engine::Assets::Load<engine::Sprite>(picturesToPrepare_[picturesPrepared_++]);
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
    // The hub's pictures, spread over the first nineteen steps (a step's wait counts from the
    // frame's start, so this work does not lengthen the bar).
    PrepareSomePictures((picturesToPrepare_.size() + 18) / 19);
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
