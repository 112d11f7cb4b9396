#pragma once
// Pointer event handlers. A component takes part in pointer events by inheriting the
// interfaces of the events it wants, beside Component:
//
//   class ItemsSlider : public Component, public IBeginDragHandler, public IDragHandler,
//                       public IEndDragHandler, public IPointerClickHandler { ... };
//
// The event system finds handlers by their interface on the components of an object
// (dynamic_cast), and only on enabled components of active objects. Where an event goes:
//   down          the first object, from the one under the pointer up through its parents,
//                 that has a down handler (that object is the press target; when none has a
//                 down handler, the first with a click handler is the press target)
//   up            the press target
//   click         the press target, when the pointer is released over an object whose first
//                 click handler up the hierarchy is the press target, and no drag began
//   enter / exit  every object from the one under the pointer up to (not including) the
//                 deepest ancestor shared with the previous object under it
//   drag events   the first object up the hierarchy from the pressed one with a drag handler
//   drop          the first drop handler up from the object under the pointer at release
//   scroll        the first scroll handler up from the object under the mouse (wheel)
// Every handler on the chosen object is called, in component order.

#include "engine/ui/pointer_event_data.h"

namespace engine {

class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& eventData) = 0;
};

class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& eventData) = 0;
};

class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& eventData) = 0;
};

class IPointerEnterHandler {
 public:
  virtual ~IPointerEnterHandler() = default;
  virtual void OnPointerEnter(PointerEventData& eventData) = 0;
};

class IPointerExitHandler {
 public:
  virtual ~IPointerExitHandler() = default;
  virtual void OnPointerExit(PointerEventData& eventData) = 0;
};

// Sent to the drag target when a press finds one, before any movement: a chance to stop
// coasting (a scroll view does) or to switch the drag threshold off (useDragThreshold).
class IInitializePotentialDragHandler {
 public:
  virtual ~IInitializePotentialDragHandler() = default;
  virtual void OnInitializePotentialDrag(PointerEventData& eventData) = 0;
};

class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};

class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& eventData) = 0;
};

class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& eventData) = 0;
};

class IDropHandler {
 public:
  virtual ~IDropHandler() = default;
  virtual void OnDrop(PointerEventData& eventData) = 0;
};

class IScrollHandler {
 public:
  virtual ~IScrollHandler() = default;
  virtual void OnScroll(PointerEventData& eventData) = 0;
};

// The kinds of pointer event, for components that implement every handler but want only
// some events (EventTrigger): see EventHandlerFilter.
enum class PointerEventKind {
  Down, Up, Click, Enter, Exit, InitializePotentialDrag, BeginDrag, Drag, EndDrag, Drop, Scroll
};

// A component that inherits handlers it may not want can say so: the event system treats it as
// having no handler for an event kind for which HandlesEvent returns false, so it neither
// receives that event nor becomes its target (and the event goes on up the hierarchy).
class EventHandlerFilter {
 public:
  virtual ~EventHandlerFilter() = default;
  virtual bool HandlesEvent(PointerEventKind kind) const = 0;
};

}  // namespace engine
