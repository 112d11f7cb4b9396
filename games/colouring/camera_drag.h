#pragma once
// Tintwell.CameraDrag: moves the enlarged drawing of the colouring screen with one finger (or a
// mouse button) by moving the camera that shows it. How far it may move from the centre (the
// world origin) follows the zoom: at the start size not at all, zoomed in by d size units up to
// ±d vertically and ±d × aspect horizontally. isCameraMoved marks a gesture that moved the
// camera, so the release that ends a pan is not taken as a tap.
//
// Drag points are world points of the main camera scaled by (this camera's size ÷ the main
// camera's size): with both cameras full height, the drawing follows the finger one to one.
// Update reads the gesture (a press starts one only over the drawing and while no zoom button is
// held; a release is honoured wherever it happens, so a gesture that ends off the drawing does
// not stay open); LateUpdate moves the camera toward the dragged position (smoothed on
// Time::smoothDeltaTime) inside the limits, every frame.

#include "engine/core/component.h"
#include "engine/math/math.h"
#include "engine/core/object.h"

namespace engine {
class Camera;
}

namespace Tintwell {

class CameraDrag : public engine::Component {
 public:
  engine::Handle<engine::Camera> targetCamera;  // unset: the camera on this object
  float speed = 10;  // smoothing toward the dragged position, per second; halved after a release
  float maxSpeed = 10;

  // Drag points (world units of this camera, see above); offset = first point − camera position
  // at the start of the drag; targetCameraPosition is the position given to the camera.
  engine::Vector3 currentTouchPosition, previousTouchPosition, firstTouchPosition, offset, targetCameraPosition;
  engine::Vector2 xClamp, yClamp;  // minimum, maximum camera position
  float xDistance = 0, yDistance = 0, xMirrorPosition = 0, yMirrorPosition = 0, difference = 0;
  float initialOrthographicSize = 0;
  engine::Vector2 initialCameraPosition;  // the camera's x/y at the last press
  bool rightClickBegan = false;  // a press over the drawing opened the gesture

  // One record per run (engine/core/run_state.h).
  struct State {
    bool touchBegan = false;
    bool isRunning = false;  // panning allowed (off while a zoom button is held)
    bool isCameraDraging = false;
    bool isCameraMoved = false;  // the camera moved beyond 0.005 since the last press
  };
  static State& state();

  void TouchBegan(engine::Vector2 screenPosition);
  void TouchMoved(engine::Vector2 screenPosition);
  void TouchRelease();

  // The camera moved: targetCamera, else the camera on this object.
  engine::Camera* DraggedCamera();
  // A screen point (pixels, origin bottom left) as a drag point.
  engine::Vector3 DragPoint(engine::Vector2 screenPosition);

  void Start() override;
  void Update() override;
  void LateUpdate() override;

 private:
  void OnDragBegan(engine::Vector2 screenPosition);
  void OnSceeenTouch(bool overDrawing);
  void OnDesktopPointer(bool overDrawing);

  bool gestureByTouch_ = false;  // the open gesture was started by a finger (else by the mouse)
};

}  // namespace Tintwell
