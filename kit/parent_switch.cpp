/*
 * Keeps an on/off row in step with its settings key. Toggle passes a callback to the gate, and
 * Flip runs only from that callback, storing the new value before Show redraws the row. The state
 * is not cached: isOn reads the store each time.
 */
#include "kit/parent_switch.h"

#include "engine/core/game_object.h"
#include "engine/log/log.h"
#include "engine/reflect/type_builder.h"
#include "engine/render/sprite.h"
#include "engine/store/settings.h"
#include "engine/ui/image.h"
#include "kit/parental_gate.h"
#include "kit/sound_manager.h"
#include "kit/sound_settings.h"

namespace bramblet {

using engine::Settings;

bool ParentSwitch::isOn() const {
  if (key.empty()) return defaultOn;
  // Any stored value other than 1 counts as off.
  return Settings::GetInt(key, defaultOn ? 1 : 0) == 1;
}

void ParentSwitch::Awake() {
  // An image assigned in the scene takes precedence over the object's own.
  if (!image) image = GetComponent<engine::Image>();
}

void ParentSwitch::OnEnable() { Show(); }

void ParentSwitch::Show() {
  if (engine::Image* i = image.Get()) i->sprite = isOn() ? onSprite : offSprite;
}

void ParentSwitch::Toggle() {
  if (key.empty()) return;
  // The callback holds a handle, not a raw pointer, so an answer arriving after the row is
  // destroyed does nothing.
  const engine::Handle<ParentSwitch> self(this);
  auto change = [self] {
    if (ParentSwitch* s = self.Get()) s->Flip();
  };
  if (SoundSettings* popUp = gameObject()->GetComponentInParent<SoundSettings>()) {
    popUp->BehindGate(change);
  } else {
    ParentalGate::Ask(change);
  }
}

void ParentSwitch::Flip() {
  // The state is read when the gate has been passed, not at the tap, so the flip starts from the
  // current value.
  const bool on = !isOn();
  Settings::SetInt(key, on ? 1 : 0);
  Settings::Save();
  engine::Log::Info("parent switch: " + key + (on ? " on" : " off"));
  if (SoundManager* sm = SoundManager::Instance()) sm->Play_ButtonClick();
  Show();
}

BRAMBLET_REGISTER(ParentSwitch, "ParentSwitch", engine::Component) {
  t.Field("key", &ParentSwitch::key);
  t.Field("defaultOn", &ParentSwitch::defaultOn);
  t.Field("onSprite", &ParentSwitch::onSprite);
  t.Field("offSprite", &ParentSwitch::offSprite);
  t.Field("image", &ParentSwitch::image);
  t.Method("Toggle", &ParentSwitch::Toggle);
  t.Method("Show", &ParentSwitch::Show);
}

}  // namespace bramblet
