#pragma once
// PointerEventData: what the event system knows about one pointer (a finger or the left
// mouse button), handed to every pointer handler. Positions are screen pixels with the origin
// at the bottom left, y up (canvas world units are the same pixels, so a RectTransform's
// position() compares directly with them). The record lives as long as the pointer: from a
// finger's touch to its release, and for the whole run for the mouse.

#include <vector>

#include "engine/math/math.h"
#include "engine/core/game_object.h"
#include "engine/ui/raycast_result.h"

namespace engine {


enum class PointerButton { Left, Right, Middle };

class PointerEventData {
 public:
  // The mouse's left button is -1; a finger is its finger id (0 and up).
  static constexpr int kMouseLeftId = -1;

  int pointerId = kMouseLeftId;
  PointerButton button = PointerButton::Left;

  Vector2 position;       // now, screen pixels
  Vector2 delta;          // movement since the previous frame, pixels
  Vector2 pressPosition;  // where the current press began
  // Movement speed in pixels per second, smoothed over about 50 ms of frames (unscaled time);
  // zero at each press.
  Vector2 velocity;
  Vector2 scrollDelta;    // mouse wheel steps this frame (y: away from the user is positive)

  Handle<GameObject> pointerEnter;     // the object the pointer is over (deepest)
  Handle<GameObject> pointerPress;     // the press target (see event_handlers.h)
  Handle<GameObject> rawPointerPress;  // the object under the pointer when it was pressed
  Handle<GameObject> lastPress;        // the press target of the previous press
  Handle<GameObject> pointerDrag;      // the drag target of the current press
  std::vector<Handle<GameObject>> hovered;  // every object that had an enter and no exit yet

  RaycastResult pointerCurrentRaycast;  // the top hit under position (this frame)
  RaycastResult pointerPressRaycast;    // the top hit when the press began

  bool eligibleForClick = false;  // pressed, and no drag has begun since
  bool dragging = false;          // a drag began (the pointer moved past the drag threshold)
  bool useDragThreshold = true;   // false: a drag begins at the first movement
  int clickCount = 0;             // 1 for a single press, 2 when pressed again within 0.3 s ...
  double clickTime = 0;           // unscaled time of the last press, seconds
  bool used = false;              // set by Use(): informational, nothing stops on it

  void Use() { used = true; }
  void Reset() { used = false; }
  bool IsPointerMoving() const { return delta.SqrLength() > 0; }
  bool IsScrolling() const { return scrollDelta.SqrLength() > 0; }
  // The press position is kept for the whole press; this is the current hit's object.
  GameObject* pointerCurrentObject() const { return pointerCurrentRaycast.gameObject.Get(); }
};

}  // namespace engine
