#pragma once
// Tintwell.CameraZoom: enlarges the drawing of the colouring screen by changing the orthographic
// size (half the visible height, world units) of the camera that shows it: a two-finger pinch,
// the mouse wheel, or a held zoom button move the target size, which is clamped to cameraScope
// and approached smoothly. Pinch and wheel work only while the pointer is over the drawing area.
// Its run state (state()) is read by the tap handler (a pinch is not a tap) and by the pan controller (the
// pan limits follow the zoom target).
//
// Frame order: pinch and wheel in Update; in LateUpdate the clamp, the smoothing of the shown
// size (on Time::smoothDeltaTime), then the held buttons. The target is kept inside cameraScope
// whenever another component can read it, so the pan limits never see an overshoot.

#include "engine/core/component.h"
#include "engine/math/math.h"
#include "engine/core/object.h"

namespace engine {
class Camera;
}

namespace Tintwell {

class CameraZoom : public engine::Component {
 public:
  engine::Handle<engine::Camera> targetCamera;  // unset: the camera on this object
  engine::Vector2 cameraScope{2, 5};  // minimum, maximum orthographic size
  float speed = 5;                    // smoothing of the size toward the target, per second
  bool enableWheelZoom = true;

  engine::Vector2 firstTouchPosition, secondTouchPosition;  // screen pixels of the pinch's fingers
  bool twoTouchesOrMoreDetected = false;                    // a pinch is under way (its distance is known)
  float currentDistance = 0, initialDistance = 0, offset = 0;  // screen pixels

  // One record per run (engine/core/run_state.h).
  struct State {
    float currentOrthographicSize = 0;  // the zoom target
    float initialOrthographicSize = 0;  // the camera's size when the screen started
    bool isRunning = false;
    bool isCameraZooming = false;  // two fingers are down
    bool zoomStartedBefore = false;  // a pinch happened since the last one-finger move
    bool zoomInPress = false;
    bool zoomOutPress = false;
  };
  static State& state();
  static constexpr float factor = 0.01f;            // size units per pixel of pinch, per wheel unit

  // Whether the pointer is over the drawing (GameManager::pointerInShapeArea); false without a
  // colouring screen manager. Zoom and pan gestures start only there.
  static bool PointerOverDrawing();

  void ZoomIn(float value);   // target -= factor * value * frame time
  void ZoomOut(float value);  // target += factor * value * frame time
  void OnZoomInPress();       // held zoom-in button; panning is off while it is held
  void OnZoomInPressRelease();
  void OnZoomOutPress();
  void OnZoomOutPressRelease();
  void ResetZoom();  // target back to the start size

  // The camera zoomed: targetCamera, else the camera on this object.
  engine::Camera* ZoomedCamera();

  void Start() override;
  void Update() override;
  void LateUpdate() override;

 private:
  void OnScreenTouches();
  void ClampTarget();
};

}  // namespace Tintwell
