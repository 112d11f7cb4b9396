/*
 * Maps each pointer event kind to the EventBinding that runs for it, and tells the event system
 * which kinds the component wants. HandlesEvent finds the binding through BindingFor, so a kind
 * without one is declined.
 */
#include "engine/ui/event_trigger.h"

#include "engine/reflect/type_builder.h"

namespace engine {

EventBinding* EventTrigger::BindingFor(PointerEventKind kind) {
  switch (kind) {
    case PointerEventKind::Down: return &pointerDown;
    case PointerEventKind::Up: return &pointerUp;
    case PointerEventKind::Click: return &pointerClick;
    case PointerEventKind::Enter: return &pointerEnter;
    case PointerEventKind::Exit: return &pointerExit;
    case PointerEventKind::BeginDrag: return &beginDrag;
    case PointerEventKind::Drag: return &drag;
    case PointerEventKind::EndDrag: return &endDrag;
    case PointerEventKind::Drop: return &drop;
    case PointerEventKind::Scroll: return &scroll;
    case PointerEventKind::InitializePotentialDrag: return nullptr;
  }
  return nullptr;
}

// A kind is wanted when its binding has calls or listeners. With only endDrag filled, Drag is
// wanted too: the event system picks its drag target by the Drag kind, so otherwise the end would
// not reach this trigger.
bool EventTrigger::HandlesEvent(PointerEventKind kind) const {
  // BindingFor is non-const because it hands out a mutable pointer; nothing is changed through it
  // here.
  const EventBinding* b = const_cast<EventTrigger*>(this)->BindingFor(kind);
  if (!b) return false;
  // A drag that began goes on to its end: the three drag events count as one wish.
  if (kind == PointerEventKind::BeginDrag || kind == PointerEventKind::Drag || kind == PointerEventKind::EndDrag)
    return !beginDrag.calls.empty() || !drag.calls.empty() || !endDrag.calls.empty() ||
           beginDrag.listenerCount() + drag.listenerCount() + endDrag.listenerCount() > 0;
  return !b->calls.empty() || b->listenerCount() > 0;
}

BRAMBLET_REGISTER(EventTrigger, "EventTrigger", Component) {
  t.Field("pointerDown", &EventTrigger::pointerDown);
  t.Field("pointerUp", &EventTrigger::pointerUp);
  t.Field("pointerClick", &EventTrigger::pointerClick);
  t.Field("pointerEnter", &EventTrigger::pointerEnter);
  t.Field("pointerExit", &EventTrigger::pointerExit);
  t.Field("beginDrag", &EventTrigger::beginDrag);
  t.Field("drag", &EventTrigger::drag);
  t.Field("endDrag", &EventTrigger::endDrag);
  t.Field("drop", &EventTrigger::drop);
  t.Field("scroll", &EventTrigger::scroll);
}

}  // namespace engine
