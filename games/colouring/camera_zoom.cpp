/*
 * Turns pinch, wheel and held buttons into one target size, state().currentOrthographicSize, and
 * eases the camera toward it. Input never touches the camera: LateUpdate is the one place that
 * writes its size. Start has to run first, because it takes the target from the camera's own size
 * and switches Update on. The button handlers only set flags, here and in CameraDrag's state, and
 * LateUpdate turns the held ones into steps frame by frame.
 */
#include "games/colouring/camera_zoom.h"

#include "games/colouring/camera_drag.h"
#include "games/colouring/game_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/reflect/type_builder.h"
#include "engine/render/camera.h"
#include "engine/core/run_state.h"

namespace Tintwell {

CameraZoom::State& CameraZoom::state() { return engine::RunState<State>(); }

namespace {
// With factor 0.01 this is 12 size units per second of turning: a 0.02 s frame moves the target by
// 0.24.
constexpr float kWheelRate = 1200;   // ZoomIn/ZoomOut value per frame the wheel turns
// 5 size units per second: 0.1 in a 0.02 s frame, so the default scope from 5 down to 2 takes
// about 30 such frames.
constexpr float kButtonRate = 500;   // ZoomIn/ZoomOut value per frame a button is held
}  // namespace

bool CameraZoom::PointerOverDrawing() {
  GameManager* manager = GameManager::Instance();
  return manager && manager->pointerInShapeArea;
}

engine::Camera* CameraZoom::ZoomedCamera() {
  if (engine::Camera* c = targetCamera.Get()) return c;
  return GetComponent<engine::Camera>();
}

// Changes the target without clamping it; callers rely on the ClampTarget calls in Update and
// LateUpdate.
void CameraZoom::ZoomIn(float value) { state().currentOrthographicSize -= factor * value * engine::Time::deltaTime; }

void CameraZoom::ZoomOut(float value) { state().currentOrthographicSize += factor * value * engine::Time::deltaTime; }

// Only marks the button as held. The size changes in LateUpdate until the release handler clears
// the flag, so each press needs its matching release, which also turns panning back on.
void CameraZoom::OnZoomInPress() {
  state().zoomInPress = true;
  CameraDrag::state().isRunning = false;
}

void CameraZoom::OnZoomInPressRelease() {
  state().zoomInPress = false;
  CameraDrag::state().isRunning = true;
}

void CameraZoom::OnZoomOutPress() {
  state().zoomOutPress = true;
  CameraDrag::state().isRunning = false;
}

void CameraZoom::OnZoomOutPressRelease() {
  state().zoomOutPress = false;
  CameraDrag::state().isRunning = true;
}

// Moves only the target, so the camera glides back through LateUpdate instead of jumping. A start
// size outside cameraScope ends at the nearer limit.
void CameraZoom::ResetZoom() { state().currentOrthographicSize = state().initialOrthographicSize; }

void CameraZoom::ClampTarget() {
  state().currentOrthographicSize = engine::Mathf::Clamp(state().currentOrthographicSize, cameraScope.x, cameraScope.y);
}

void CameraZoom::Start() {
  // The state is shared for the whole run, not held per component, so flags left set earlier, such
  // as a held button, would otherwise keep acting here.
  state().isCameraZooming = state().zoomStartedBefore = state().zoomInPress = state().zoomOutPress = false;
  state().isRunning = true;
  twoTouchesOrMoreDetected = false;
  engine::Camera* camera = ZoomedCamera();
  if (!camera) engine::Log::Error("CameraZoom: no camera to zoom on '", gameObject()->name(), "'");
  // Without a camera the target still gets a valid value, the largest size in scope, for those who
  // read it.
  state().currentOrthographicSize = state().initialOrthographicSize = camera ? camera->orthographicSize : cameraScope.y;
}

void CameraZoom::Update() {
  if (!state().isRunning) return;
  // A pinch ends when a finger lifts wherever it is: lifting a finger also takes the pointer off
  // the drawing before this runs, and a pinch flag left on would turn every later tap away.
  if (engine::Input::touchCount() < 2) {
    twoTouchesOrMoreDetected = false;
    state().isCameraZooming = false;
  }
  // Leaving here skips pinch and wheel only; LateUpdate still eases the camera and serves held
  // buttons.
  if (!PointerOverDrawing()) return;
  OnScreenTouches();
  if (enableWheelZoom) {
    const float wheel = engine::Input::mouseScrollDelta().y;
    // Only the sign of the wheel counts, so a fast spin within one frame zooms no further than a
    // slow one.
    if (wheel > 0) ZoomIn(kWheelRate);
    else if (wheel < 0) ZoomOut(kWheelRate);
  }
  ClampTarget();
}

void CameraZoom::OnScreenTouches() {
  if (engine::Input::touchCount() < 2) {
    twoTouchesOrMoreDetected = false;
    state().isCameraZooming = false;
    return;
  }
  state().zoomStartedBefore = true;
  state().isCameraZooming = true;
  firstTouchPosition = engine::Input::GetTouch(0).position;
  secondTouchPosition = engine::Input::GetTouch(1).position;
  currentDistance = engine::Vector2::Distance(firstTouchPosition, secondTouchPosition);
  // The first frame of a pinch only records the distance, which makes offset 0; otherwise the size
  // would jump by the gap to an old or zero distance.
  if (!twoTouchesOrMoreDetected) {
    twoTouchesOrMoreDetected = true;
    initialDistance = currentDistance;
  }
  // Fingers moving apart (the distance growing) lower the size: the drawing grows with them.
  offset = initialDistance - currentDistance;
  // Fingers going from 200 to 250 pixels apart give offset -50 and lower the target by 0.5. The
  // new distance then becomes the reference, so each frame adds just its own change and not the
  // whole pinch again.
  if (offset != 0) {
    state().currentOrthographicSize += offset * factor;
    initialDistance = currentDistance;
  }
}

void CameraZoom::LateUpdate() {
  // Catches changes made since Update by ZoomIn, ZoomOut or ResetZoom, which do not clamp, before
  // the camera follows the target.
  ClampTarget();
  if (engine::Camera* camera = ZoomedCamera())
    camera->orthographicSize =
        engine::Mathf::Lerp(camera->orthographicSize, state().currentOrthographicSize, speed * engine::Time::smoothDeltaTime);
  // Runs after the smoothing, so a held button's step reaches the camera in the next frame. With
  // both buttons held, zooming in wins.
  if (state().zoomInPress) ZoomIn(kButtonRate);
  else if (state().zoomOutPress) ZoomOut(kButtonRate);
  ClampTarget();
}

BRAMBLET_REGISTER(CameraZoom, "Tintwell.CameraZoom", engine::Component) {
  t.Field("targetCamera", &CameraZoom::targetCamera);
  t.Field("cameraScope", &CameraZoom::cameraScope);
  t.Field("speed", &CameraZoom::speed);
  t.Field("enableWheelZoom", &CameraZoom::enableWheelZoom);
  t.Field("firstTouchPosition", &CameraZoom::firstTouchPosition);
  t.Field("secondTouchPosition", &CameraZoom::secondTouchPosition);
  t.Field("twoTouchesOrMoreDetected", &CameraZoom::twoTouchesOrMoreDetected);
  t.Field("currentDistance", &CameraZoom::currentDistance);
  t.Field("initialDistance", &CameraZoom::initialDistance);
  t.Field("offset", &CameraZoom::offset);
  t.Method("OnZoomInPress", &CameraZoom::OnZoomInPress);
  t.Method("OnZoomInPressRelease", &CameraZoom::OnZoomInPressRelease);
  t.Method("OnZoomOutPress", &CameraZoom::OnZoomOutPress);
  t.Method("OnZoomOutPressRelease", &CameraZoom::OnZoomOutPressRelease);
  t.Method("ResetZoom", &CameraZoom::ResetZoom);
  t.Method("ZoomIn", &CameraZoom::ZoomIn);
  t.Method("ZoomOut", &CameraZoom::ZoomOut);
}

}  // namespace Tintwell
