/*
 * Flips isOn on an accepted left click and keeps the graphic's enabled flag equal to it.
 * LateUpdate also picks up direct writes to isOn, but these do not invoke onValueChanged.
 */
#include "engine/ui/toggle.h"

#include "engine/reflect/type_builder.h"
#include "engine/ui/graphic.h"

namespace engine {

// The state and graphic change before the callback, so a handler that sets the same value again
// returns at once.
void Toggle::SetIsOn(bool on, bool sendCallback) {
  if (isOn == on) return;
  isOn = on;
  ShowGraphic();
  if (sendCallback) onValueChanged.Invoke();
}

void Toggle::OnPointerClick(PointerEventData& e) {
  if (e.button != PointerButton::Left || !isActiveAndEnabled() || !IsInteractable()) return;
  SetIsOn(!isOn);
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  ShowGraphic();
}

void Toggle::LateUpdate() {
  Selectable::LateUpdate();
  ShowGraphic();  // isOn is a plain field that code may write
}

void Toggle::ShowGraphic() {
  if (Graphic* g = graphic.Get())
    if (g->enabled() != isOn) g->SetEnabled(isOn);
}

BRAMBLET_REGISTER(Toggle, "Toggle", Selectable) {
  t.Field("isOn", &Toggle::isOn);
  t.Field("graphic", &Toggle::graphic);
  t.Field("onValueChanged", &Toggle::onValueChanged);
  t.Method("SetIsOn", &Toggle::SetIsOnWithCallback);
}

}  // namespace engine
