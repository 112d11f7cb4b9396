#pragma once
// EventTrigger: binds pointer events of its object to methods by name in content, for objects
// that need no code of their own:
//   {"type": "EventTrigger", "pointerDown": [{"target": "GameManager", "method": "btnGasPedalPressed"}],
//                            "pointerUp": [{"target": "GameManager", "method": "btnGasPedalReleased"}]}
// Only the events that have a binding (or a listener added in code) are taken: the others
// pass on to the parents as if the trigger were not there, so a trigger with a click binding
// inside a scroll view does not stop the view from being dragged.

#include "engine/core/component.h"
#include "engine/reflect/event_binding.h"
#include "engine/ui/event_handlers.h"

namespace engine {

class EventTrigger : public Component,
                     public EventHandlerFilter,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler,
                     public IDropHandler,
                     public IScrollHandler {
 public:
  EventBinding pointerDown, pointerUp, pointerClick, pointerEnter, pointerExit;
  EventBinding beginDrag, drag, endDrag, drop, scroll;

  // The binding of one event kind (null for kinds a trigger does not offer).
  EventBinding* BindingFor(PointerEventKind kind);
  bool HandlesEvent(PointerEventKind kind) const override;

  void OnPointerDown(PointerEventData&) override { pointerDown.Invoke(); }
  void OnPointerUp(PointerEventData&) override { pointerUp.Invoke(); }
  void OnPointerClick(PointerEventData&) override { pointerClick.Invoke(); }
  void OnPointerEnter(PointerEventData&) override { pointerEnter.Invoke(); }
  void OnPointerExit(PointerEventData&) override { pointerExit.Invoke(); }
  void OnBeginDrag(PointerEventData&) override { beginDrag.Invoke(); }
  void OnDrag(PointerEventData&) override { drag.Invoke(); }
  void OnEndDrag(PointerEventData&) override { endDrag.Invoke(); }
  void OnDrop(PointerEventData&) override { drop.Invoke(); }
  void OnScroll(PointerEventData&) override { scroll.Invoke(); }
};

}  // namespace engine
