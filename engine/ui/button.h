#pragma once
// Button: a Selectable that calls onClick when it is clicked: pressed and released over it with
// no drag in between, while interactable. onClick is bound in content to methods by name
// ("onClick": [{"target": "Canvas/Main", "method": "ChoseNextScene", "arg": 3}]) and code may
// add listeners.

#include "engine/reflect/event_binding.h"
#include "engine/ui/selectable.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
 public:
  EventBinding onClick;

  void OnPointerClick(PointerEventData& eventData) override;
  // Clicks the button from code: onClick runs when the button is active and interactable.
  void Press();
};

}  // namespace engine
