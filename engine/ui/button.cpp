/*
 * Pointer clicks and calls from code both end in Press, which invokes onClick only while the
 * button is active, enabled and interactable.
 */
#include "engine/ui/button.h"

#include "engine/reflect/type_builder.h"

namespace engine {

void Button::Press() {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData& e) {
  if (e.button != PointerButton::Left) return;
  Press();
}

BRAMBLET_REGISTER(Button, "Button", Selectable) {
  t.Field("onClick", &Button::onClick);
  t.Method("Press", &Button::Press);
}

}  // namespace engine
