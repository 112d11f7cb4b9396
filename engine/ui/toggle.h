#pragma once
// Toggle: a Selectable with an on/off state. A click flips isOn; `graphic` (a check mark) is
// shown only while on, and onValueChanged runs after every change (read isOn in the bound
// method).

#include "engine/reflect/event_binding.h"
#include "engine/ui/selectable.h"

namespace engine {

class Toggle : public Selectable, public IPointerClickHandler {
 public:
  bool isOn = true;
  Handle<Graphic> graphic;  // shown while on
  EventBinding onValueChanged;

  // Sets the state; onValueChanged runs when it changes (and sendCallback is true).
  void SetIsOn(bool on, bool sendCallback = true);
  void SetIsOnWithCallback(bool on) { SetIsOn(on, true); }

  void OnPointerClick(PointerEventData& eventData) override;
  void OnEnable() override;
  void LateUpdate() override;

 private:
  void ShowGraphic();
};

}  // namespace engine
