/*
 * Gathers button 0 and the pointer position into one state and converts screen points to world
 * points.
 */
#include "games/tracing/tracing_input.h"

#include "engine/input/input.h"
#include "engine/render/camera.h"

namespace Letterwood {

PointerState ReadPointer() {
  PointerState s;
  s.screen = engine::Input::mousePosition();
  s.down = engine::Input::GetMouseButtonDown(0);
  s.up = engine::Input::GetMouseButtonUp(0);
  // Adding s.down guarantees that down implies held, so callers need not test for both.
  s.held = engine::Input::GetMouseButton(0) || s.down;
  return s;
}

engine::Vector2 ScreenToWorld(engine::Vector2 screen) {
  engine::Camera* camera = engine::Camera::main();
  if (!camera) return screen;
  const engine::Vector3 w = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
  return {w.x, w.y};
}

}  // namespace Letterwood
