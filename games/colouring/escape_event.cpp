#include "games/colouring/escape_event.h"

#include <memory>

#include "games/colouring/tintwell_audio_clips.h"
#include "games/colouring/ui_events.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/input/input.h"
#include "engine/reflect/type_builder.h"
#include "kit/promo/ads_manager.h"
#include "kit/promo/push_controller.h"
#include "kit/sound_manager.h"

namespace Tintwell {

using bramblet::AdsManager;

namespace {

std::string ActiveSceneName() {
  engine::Scene* scene = engine::SceneManager::GetActiveScene();
  return scene ? scene->name() : std::string();
}

}  // namespace

std::string EscapeEvent::TargetScene(std::string_view name, int albumFlag) {
  if (name == "Album" && albumFlag == 2) return "AlbumB";
  return std::string(name);
}

void EscapeEvent::Start() {
  const std::string scene = ActiveSceneName();
  PlacePromotion(scene);
  SetAds(scene);
}

void EscapeEvent::Update() {
  if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) OnEscapeClick();
}

void EscapeEvent::OnEscapeClick() {
  if (loading_) return;
  if (leaveTheApplication) {
    loading_ = true;
    StartCoroutine(LoadAndWait(std::string(kMenuScene)));
    // The colouring service outlives the load. Its song stops here: the kids menu brings its
    // own back when it starts, and two songs must not play at once.
    if (AudioClips* clips = AudioClips::Instance()) clips->PauseBackgroundMusic();
    return;
  }
  std::string target = TargetScene(sceneName, UIEvents::flag);
  if (target.empty()) return;
  loading_ = true;
  StartCoroutine(LoadAndWait(std::move(target)));
}

void EscapeEvent::OnHomeButtonClick() {
  if (bramblet::SoundManager* sound = bramblet::SoundManager::Instance()) sound->Play_ButtonClick();
  OnEscapeClick();
}

engine::Routine EscapeEvent::LoadAndWait(std::string name) {
  std::shared_ptr<engine::AsyncOperation> load = engine::SceneManager::LoadSceneAsync(name);
  auto done = [load] { return !load || load->isDone(); };  // named: it owns a shared pointer
  co_await engine::WaitUntil{done};
  // Reached only when this scene is still there: the load failed (it was logged), and the back
  // key may try again.
  loading_ = false;
}

void EscapeEvent::PlacePromotion(std::string_view scene) const {
  Push::PushController* push = Push::PushController::Ensure();
  if (!push) return;
  Push::PushController::SetCovered(false);  // a new scene starts with no pop-up open
  push->CreateList(0, 1);
  auto tileAt = [&](engine::Vector2 offset) { push->CreateItem(offset, kTileScale); };
  if (scene == "SelectAlbum" || scene == "Album") tileAt(kTileOffset);
  else if (scene == "Game") tileAt(kGameTileOffset);
}

void EscapeEvent::SetAds(std::string_view scene) {
  if (scene == "SelectAlbum") {
    AdsManager::InitBanner();
  } else if (scene == "Album") {
    AdsManager::InitBanner();
    AdsManager::HideNativeAds();
  } else if (scene == "Game") {
    AdsManager::CloseBanner();
  }
}

BRAMBLET_REGISTER(EscapeEvent, "Tintwell.EscapeEvent", engine::Component) {
  t.Field("sceneName", &EscapeEvent::sceneName);
  t.Field("leaveTheApplication", &EscapeEvent::leaveTheApplication);
  t.Method("OnEscapeClick", &EscapeEvent::OnEscapeClick);
  t.Method("OnHomeButtonClick", &EscapeEvent::OnHomeButtonClick);
}

}  // namespace Tintwell
