#pragma once
// Tintwell.CameraZoom: enlarges the drawing of the colouring screen by changing the orthographic
// size (half the visible height, world units) of the camera that shows it: a two-finger pinch,
// the mouse wheel, or a held zoom button move the target size, which is clamped to cameraScope
// and approached smoothly. Works only while the pointer is over the drawing area. Its statics are
// read by the tap handler (a pinch is not a tap) and by the pan controller (the pan limits follow
// the zoom target).

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {
class Camera;
}

namespace Tintwell {

class CameraZoom : public engine::Component {
 public:
  engine::Handle<engine::Camera> targetCamera;
  engine::Vector2 cameraScope{2, 5};  // minimum, maximum orthographic size
  float speed = 5;                    // smoothing of the size toward the target, per second
  bool enableWheelZoom = true;

  engine::Vector2 firstTouchPosition, secondTouchPosition;
  bool twoTouchesOrMoreDetected = false;
  float currentDistance = 0, initialDistance = 0, offset = 0;

  static inline float currentOrthographicSize = 0;  // the zoom target
  static inline float initialOrthographicSize = 0;  // the camera's size when the screen started
  static constexpr float factor = 0.01f;            // size units per pixel of pinch, per wheel unit
  static inline bool isRunning = false;
  static inline bool isCameraZooming = false;  // two fingers are down
  static inline bool zoomStartedBefore = false;  // a pinch happened since the last one-finger move
  static inline bool zoomInPress = false;
  static inline bool zoomOutPress = false;

  void ZoomIn(float value);   // target -= factor * value * frame time
  void ZoomOut(float value);  // target += factor * value * frame time
  void OnZoomInPress();       // held zoom-in button; panning is off while it is held
  void OnZoomInPressRelease();
  void OnZoomOutPress();
  void OnZoomOutPressRelease();
  void ResetZoom();  // target back to the start size

  void Start() override;
  void Update() override;
  void LateUpdate() override;

 private:
  void OnScreenTouches();
};

}  // namespace Tintwell
