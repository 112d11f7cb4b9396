/*
 * Runs an overlay from opening to removal: Instantiate copies the prefab into the active scene,
 * OnEnable records the overlay and pops its panel in, and Close pops it out and destroys the
 * object. The list of opened overlays and the frame of the last taken back press are shared by all
 * overlays, and OverlayHoldsBackKey answers from these two.
 */
#include "kit/shell_overlay.h"

#include <algorithm>
#include <string>

#include "engine/anim/tween.h"
#include "engine/assets/assets.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/prefab.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/log/log.h"
#include "kit/sound_manager.h"
#include "kit/tessera_audio_clips.h"

namespace bramblet {

namespace {

engine::Transform* BodyOf(engine::GameObject* root) {
  engine::GameObject* body = root->FindChild("Body");
  return body ? body->transform() : nullptr;
}

// The pop-up sound of the car-wash side, else the kids side's button sound.
void PlayOpenSound() {
  if (SoundManager* s = SoundManager::Instance()) s->Play_PopUpShow(0);
  else if (Tessera::AudioClips* clips = Tessera::AudioClips::Instance()) clips->ButtonSFX();
}

void PlayCloseSound() {
  if (SoundManager* s = SoundManager::Instance()) s->Play_PopUpHide(0);
}

}  // namespace

bool ShellOverlay::OverlayHoldsBackKey() {
  // An overlay that closes on the press sets closing_ and no longer counts below, so this
  // remembered frame keeps the key held until the next one.
  if (backTakenFrame_ == engine::Time::frameCount) return true;
  // Dead handles must go first: the test below calls through Get() without a null check.
  std::erase_if(opened_, [](const engine::Handle<ShellOverlay>& h) { return h.Get() == nullptr; });
  return std::any_of(opened_.begin(), opened_.end(), [](const engine::Handle<ShellOverlay>& h) { return !h.Get()->closing_; });
}

engine::GameObject* ShellOverlay::Instantiate(std::string_view prefabName) {
  engine::Engine& e = engine::Engine::Current();
  if (!e.activeScene()) {
    engine::Log::Warning("overlay: no scene to show ", prefabName, " in");
    return nullptr;
  }
  std::string error;
  auto prefab = engine::Assets::Load<engine::Prefab>("prefabs/" + std::string(prefabName), &error);
  if (!prefab || !prefab->root()) {
    engine::Log::Warning("overlay: cannot load prefabs/", prefabName, ": ", error);
    return nullptr;
  }
  return engine::Instantiate(prefab->root());
}

void ShellOverlay::OnEnable() {
  opened_.emplace_back(this);
  openFrame_ = engine::Time::frameCount;
  PlayOpenSound();
  if (engine::Transform* body = BodyOf(gameObject())) {
    // The prefab's own scale is the resting size: a body authored at 0.5 starts at 0.3 and grows
    // back to 0.5.
    const engine::Vector3 rest = body->localScale();
    body->SetLocalScale(rest * 0.6f);
    engine::Tween::Scale(body, rest, kOpenSeconds).SetEase(engine::Ease::OutBack).SetUpdate(true);
  }
}

bool ShellOverlay::BackPressed() {
  if (closing_ || !engine::Input::GetKeyDown(engine::KeyCode::Escape)) return false;
  if (engine::Time::frameCount == openFrame_) return false;
  backTakenFrame_ = engine::Time::frameCount;
  return true;
}

void ShellOverlay::Close() {
  if (closing_) return;
  closing_ = true;
  PlayCloseSound();
  engine::GameObject* root = gameObject();
  if (engine::Transform* body = BodyOf(root)) {
    // Ends a pop-in still under way, so that two tweens don't drive one scale. The pop-out starts
    // from the scale reached: 0.9 shrinks to 0.63.
    engine::Tween::Kill(body->gameObject());
    // The root may be destroyed before the tween completes, so the callback holds a handle and
    // checks it.
    const engine::Handle<engine::GameObject> self(root);
    engine::Tween::Scale(body, body->localScale() * 0.7f, kCloseSeconds)
        .SetEase(engine::Ease::InQuad)
        .SetUpdate(true)
        .OnComplete([self] {
          if (engine::GameObject* go = self.Get()) engine::Destroy(go);
        });
  } else {
    engine::Destroy(root);
  }
}

}  // namespace bramblet
