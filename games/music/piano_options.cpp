/*
 * Opens a settings panel after a long press and keeps three on/off choices in the settings store.
 * Update follows the first finger or the mouse and calls Open once the gear has been held long
 * enough. The public toggles pass their key to Toggle, which flips the stored value, and Show then
 * repaints the switches from the store. No copy of the switch states is kept here, so a change
 * must be written before Show runs.
 */
#include "games/music/piano_options.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/reflect/type_builder.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/store/settings.h"
#include "engine/store/settings_store.h"
#include "engine/ui/image.h"
#include "games/music/piano_game.h"
#include "kit/tessera_audio_clips.h"

namespace music {

bool PianoOptions::isOpen() const {
  engine::GameObject* p = panel.Get();
  return p && p->activeSelf();
}

void PianoOptions::Open() {
  if (engine::GameObject* p = panel.Get()) p->SetActive(true);
  if (Tessera::AudioClips* clips = Tessera::AudioClips::Instance()) clips->ButtonSFX();
  Show();
}

void PianoOptions::Close() {
  if (engine::GameObject* p = panel.Get()) p->SetActive(false);
  if (Tessera::AudioClips* clips = Tessera::AudioClips::Instance()) clips->ButtonSFX();
  // Update stops counting while the panel is open, so held_ is still at or above kHoldSeconds
  // here. Without this reset a finger on the gear at the next Update would reopen the panel at
  // once.
  held_ = 0;
}

// Only a stored 1 counts as on: a missing key reads as 0 and becomes 1, a 1 becomes 0. The value
// is saved at once, and Show comes last because it reads the store again.
void PianoOptions::Toggle(std::string_view key) {
  engine::Settings::SetInt(key, engine::Settings::GetInt(key, 0) == 1 ? 0 : 1);
  engine::Settings::Save();
  if (Tessera::AudioClips* clips = Tessera::AudioClips::Instance()) clips->ButtonSFX();
  Show();
}

void PianoOptions::ToggleHint() { Toggle(PianoGame::kHintKey); }
void PianoOptions::ToggleToddler() { Toggle(PianoGame::kToddlerKey); }
void PianoOptions::ToggleCelebrate() { Toggle(PianoGame::kCelebrateKey); }

void PianoOptions::Show() {
  auto show = [&](engine::Image* image, std::string_view key) {
    if (image) image->sprite = engine::Settings::GetInt(key, 0) == 1 ? onSprite : offSprite;
  };
  show(hintSwitch.Get(), PianoGame::kHintKey);
  show(toddlerSwitch.Get(), PianoGame::kToddlerKey);
  show(celebrateSwitch.Get(), PianoGame::kCelebrateKey);
}

void PianoOptions::Update() {
  if (isOpen()) return;
  // A finger or the mouse held on the gear for kHoldSeconds opens the panel.
  engine::Vector2 point;
  bool down = false;
  if (engine::Input::touchCount() > 0) {
    point = engine::Input::GetTouch(0).position;
    down = true;
  } else if (engine::Input::GetMouseButton(0)) {
    point = engine::Input::mousePosition();
    down = true;
  }
  bool onGear = false;
  // Only a collider on the gear object itself counts; without a gear or a main camera the hold
  // stays at zero.
  if (down && gear)
    if (engine::Camera* cam = engine::Camera::main()) {
      engine::Vector3 w = cam->ScreenToWorldPoint({point.x, point.y, 0});
      if (engine::Collider2D* c = engine::Physics2D::OverlapPoint({w.x, w.y})) onGear = c->gameObject() == gear.Get();
    }
  // The hold must be unbroken: one frame off the gear starts it again from zero. At 0.02 s a
  // frame, two seconds take about 100 frames.
  held_ = onGear ? held_ + engine::Time::deltaTime : 0;
  if (held_ >= kHoldSeconds) Open();
}

BRAMBLET_REGISTER(PianoOptions, "PianoOptions", engine::Component) {
  t.Field("panel", &PianoOptions::panel);
  t.Field("gear", &PianoOptions::gear);
  t.Field("hintSwitch", &PianoOptions::hintSwitch);
  t.Field("toddlerSwitch", &PianoOptions::toddlerSwitch);
  t.Field("celebrateSwitch", &PianoOptions::celebrateSwitch);
  t.Field("onSprite", &PianoOptions::onSprite);
  t.Field("offSprite", &PianoOptions::offSprite);
  t.Method("Open", &PianoOptions::Open);
  t.Method("Close", &PianoOptions::Close);
  t.Method("ToggleHint", &PianoOptions::ToggleHint);
  t.Method("ToggleToddler", &PianoOptions::ToggleToddler);
  t.Method("ToggleCelebrate", &PianoOptions::ToggleCelebrate);
}

}  // namespace music
