/*
 * Eases its own object toward the place where the cursor appears in the middle camera's view.
 * Start fills in unset references once, and LateUpdate works out the goal afresh each frame, so
 * changes of zoom and pan are followed without any notice from the cameras.
 */
#include "games/colouring/cursor_zoom_camera.h"
#include "games/colouring/object_names.h"

#include "engine/core/game_object.h"
#include "engine/math/math.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/reflect/type_builder.h"
#include "engine/render/camera.h"

namespace Tintwell {

namespace {
engine::Camera* CameraOf(const char* name) {
  engine::GameObject* go = engine::GameObject::Find(name);
  return go ? go->GetComponent<engine::Camera>() : nullptr;
}
}  // namespace

void CursorZoomCamera::Start() {
  if (!cursor.Get()) cursor = engine::GameObject::Find(names::kCursor);
  if (!middleCam.Get()) middleCam = CameraOf(names::kMiddleCamera);
  if (!mainCam.Get()) mainCam = CameraOf(names::kMainCamera);
}

void CursorZoomCamera::LateUpdate() {
  engine::GameObject* c = cursor.Get();
  engine::Camera* middle = middleCam.Get();
  engine::Camera* main = mainCam.Get();
  // A reference missing after Start is not searched for again, so the object then stays put. The
  // size test prevents a division by zero below.
  if (!c || !middle || !main || main->orthographicSize == 0) return;
  // With sizes 2.5 and 5 the scale is 0.5: a cursor at x = 4 and a middle camera at x = 1 give the
  // goal x = 3.
  const float scale = middle->orthographicSize / main->orthographicSize;
  const engine::Vector3 cursorPosition = c->transform()->position();
  const engine::Vector3 middlePosition = middle->transform()->position();
  // At speed 10 a 0.02 s frame covers 0.2 of the remaining way; the clamp stops a frame longer
  // than 0.1 s from overshooting.
  const float t = engine::Mathf::Clamp01(speed * engine::Time::deltaTime);
  engine::Vector3 p = transform()->position();
  p.x = engine::Mathf::Lerp(p.x, cursorPosition.x * scale + middlePosition.x, t);
  p.y = engine::Mathf::Lerp(p.y, cursorPosition.y * scale + middlePosition.y, t);
  transform()->SetPosition(p);
}

BRAMBLET_REGISTER(CursorZoomCamera, "Tintwell.CursorZoomCamera", engine::Component) {
  t.Field("cursor", &CursorZoomCamera::cursor);
  t.Field("middleCam", &CursorZoomCamera::middleCam);
  t.Field("mainCam", &CursorZoomCamera::mainCam);
  t.Field("speed", &CursorZoomCamera::speed);
}

}  // namespace Tintwell
