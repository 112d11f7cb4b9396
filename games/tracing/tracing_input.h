#pragma once
// The one place where the tracing book reads the pointer. A finger and the mouse are separate
// in this engine (a touch never moves the mouse), so the book follows the first finger while
// one is on the screen and the mouse otherwise; scripts (down/move/up) arrive as fingers, a
// desktop mouse as the mouse.

#include "engine/core/math.h"

namespace Letterwood {

struct PointerState {
  bool down = false;  // went down this frame
  bool held = false;  // is down (also on the frame it went down)
  bool up = false;    // was lifted this frame
  engine::Vector2 screen;  // screen pixels, bottom-left origin
};

// This frame's pointer.
PointerState ReadPointer();

// A screen point on the z = 0 plane of the main camera's world (the point itself without a
// camera).
engine::Vector2 ScreenToWorld(engine::Vector2 screen);

}  // namespace Letterwood
