#pragma once
// The one place where the tracing book reads the pointer: the mouse, as the fills do. Under the
// engine's one rule the lead finger works as the mouse (button 0), so the book follows a
// finger, the desktop mouse and the scripts' down/move/up alike.

#include "engine/math/math.h"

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
