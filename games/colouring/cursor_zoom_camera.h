#pragma once
// Tintwell.CursorZoomCamera: keeps the brush cursor's second view in step with the zoomed and
// panned drawing. The cursor lives in the main camera's world; this object is moved toward the
// same point as seen through the middle camera, x and y each by the fraction speed × frame time
// (clamped to 0…1) per frame:
//   x = cursor.x × (middle size ÷ main size) + middle.x   (y likewise; z is kept)
// Unset references are found at start by name: "Cursor", "MiddleCamera", "MainCamera".

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

namespace Tintwell {

class CursorZoomCamera : public engine::Component {
 public:
  engine::Handle<engine::GameObject> cursor;
  engine::Handle<engine::Camera> middleCam;
  engine::Handle<engine::Camera> mainCam;
  float speed = 10;  // per second

  void Start() override;
  void LateUpdate() override;
};

}  // namespace Tintwell
