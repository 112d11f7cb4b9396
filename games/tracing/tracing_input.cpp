#include "games/tracing/tracing_input.h"

#include "engine/input/input.h"
#include "engine/render/camera.h"

namespace Letterwood {

PointerState ReadPointer() {
  PointerState s;
  if (engine::Input::touchCount() > 0) {
    const engine::Touch t = engine::Input::GetTouch(0);
    s.screen = t.position;
    s.down = t.phase == engine::TouchPhase::Began;
    s.up = t.phase == engine::TouchPhase::Ended || t.phase == engine::TouchPhase::Canceled;
    s.held = !s.up;
    return s;
  }
  s.screen = engine::Input::mousePosition();
  s.down = engine::Input::GetMouseButtonDown(0);
  s.up = engine::Input::GetMouseButtonUp(0);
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
