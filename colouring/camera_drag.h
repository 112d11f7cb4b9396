#pragma once
// Tintwell.CameraDrag: moves the enlarged drawing of the colouring screen with one finger (or a
// mouse button) by moving the camera that shows it. How far it may move from the centre follows
// the zoom: at the start size not at all, zoomed in by d size units up to ±d vertically and
// ±d × aspect horizontally. isCameraMoved marks a gesture that moved the camera, so the release
// that ends a pan is not taken as a tap.

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {
class Camera;
}

namespace Tintwell {

class CameraDrag : public engine::Component {
 public:
  engine::Handle<engine::Camera> targetCamera;
  float speed = 10;  // smoothing toward the dragged position, per second
  float maxSpeed = 10;

  engine::Vector3 currentTouchPosition, previousTouchPosition, firstTouchPosition, offset, targetCameraPosition;
  engine::Vector2 xClamp, yClamp;  // minimum, maximum camera position
  float xDistance = 0, yDistance = 0, xMirrorPosition = 0, yMirrorPosition = 0, difference = 0;
  float initialOrthographicSize = 0;
  engine::Vector2 initialCameraPosition;
  bool rightClickBegan = false;

  static inline bool touchBegan = false;
  static inline bool isRunning = false;
  static inline bool isCameraDraging = false;
  static inline bool isCameraMoved = false;  // the camera moved beyond 0.005 since the last press

  void TouchBegan(engine::Vector2 screenPosition);
  void TouchMoved(engine::Vector2 screenPosition);
  void TouchRelease();

  void Start() override;
  void Update() override;
  void LateUpdate() override;
};

}  // namespace Tintwell
