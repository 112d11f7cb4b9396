/*
 * Pans a camera over the drawing by touch or mouse, easing towards the dragged point. Update
 * starts a gesture and passes its input to the touch or mouse handler, which record drag points
 * and flags. LateUpdate does the moving: it turns those points into a goal, eases towards it and
 * clamps the result to the room that zooming has opened. The gesture flags live in a per-run
 * State. Start must run first, since it sets the top speed and the unzoomed size.
 */
#include "games/colouring/camera_drag.h"

#include <cmath>

#include "games/colouring/camera_zoom.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/reflect/type_builder.h"
#include "engine/render/camera.h"
#include "engine/core/run_state.h"

namespace Tintwell {

CameraDrag::State& CameraDrag::state() { return engine::RunState<State>(); }

namespace {
constexpr float kMovedThreshold = 0.005f;  // world units the camera must move for a gesture to be a pan
constexpr float kReleasedSpeed = 0.5f;     // share of maxSpeed for the glide after a release
}  // namespace

engine::Camera* CameraDrag::DraggedCamera() {
  if (engine::Camera* c = targetCamera.Get()) return c;
  return GetComponent<engine::Camera>();
}

// The point is scaled by the ratio of the two view sizes, so a zoomed-in camera moves less: with
// sizes 2.5 and 5, world x 4 becomes 2. A main size of 0 would divide by zero and gives the zero
// point instead.
engine::Vector3 CameraDrag::DragPoint(engine::Vector2 screenPosition) {
  engine::Camera* main = engine::Camera::main();
  engine::Camera* camera = DraggedCamera();
  if (!main || !camera || main->orthographicSize == 0) return {};
  engine::Vector3 world = main->ScreenToWorldPoint({screenPosition.x, screenPosition.y, 0});
  return world * (camera->orthographicSize / main->orthographicSize);
}

void CameraDrag::TouchBegan(engine::Vector2 screenPosition) {
  state().touchBegan = true;
  // Undoes the half speed left by the last release.
  speed = maxSpeed;
  engine::Camera* camera = DraggedCamera();
  targetCameraPosition = camera ? camera->transform()->position() : engine::Vector3{};
  currentTouchPosition = previousTouchPosition = firstTouchPosition = DragPoint(screenPosition);
  offset = firstTouchPosition - targetCameraPosition;
}

void CameraDrag::TouchMoved(engine::Vector2 screenPosition) {
  state().isCameraDraging = true;
  currentTouchPosition = previousTouchPosition = DragPoint(screenPosition);
}

void CameraDrag::TouchRelease() {
  // The drag points stay as they are, so LateUpdate goes on gliding to the last goal, only slower.
  speed = maxSpeed * kReleasedSpeed;
  state().isCameraDraging = false;
  state().touchBegan = false;
  rightClickBegan = false;
}

void CameraDrag::OnDragBegan(engine::Vector2 screenPosition) {
  state().isRunning = true;
  // Set for touch and for either mouse button alike; OnDesktopPointer reads it to end the gesture
  // on release.
  rightClickBegan = true;
  state().isCameraMoved = false;
  TouchBegan(screenPosition);
  engine::Camera* camera = DraggedCamera();
  engine::Vector3 p = camera ? camera->transform()->position() : engine::Vector3{};
  initialCameraPosition = {p.x, p.y};
}

void CameraDrag::Start() {
  state().isRunning = false;
  state().touchBegan = false;
  state().isCameraDraging = false;
  state().isCameraMoved = false;
  rightClickBegan = false;
  gestureByTouch_ = false;
  // Takes the configured speed as the maximum, replacing whatever maxSpeed held; TouchBegan and
  // TouchRelease set speed from it afterwards.
  maxSpeed = speed;
  engine::Camera* camera = DraggedCamera();
  if (!camera) engine::Log::Error("CameraDrag: no camera to move on '", gameObject()->name(), "'");
  initialOrthographicSize = camera ? camera->orthographicSize : 0;
  engine::Vector3 p = camera ? camera->transform()->position() : engine::Vector3{};
  initialCameraPosition = {p.x, p.y};
  targetCameraPosition = p;
}

void CameraDrag::Update() {
  engine::Camera* camera = DraggedCamera();
  if (!camera) return;
  const bool over = CameraZoom::PointerOverDrawing();
  const bool mouse = engine::Input::mousePresent();
  const int touches = engine::Input::touchCount();

  // Gesture start. A held zoom button keeps panning off even if its press reached the drawing.
  if (over && !CameraZoom::state().zoomInPress && !CameraZoom::state().zoomOutPress) {
    if (touches > 0 && engine::Input::GetTouch(0).phase == engine::TouchPhase::Began) {
      gestureByTouch_ = true;
      OnDragBegan(engine::Input::GetTouch(0).position);
    } else if (mouse && (engine::Input::GetMouseButtonDown(0) || engine::Input::GetMouseButtonDown(1))) {
      gestureByTouch_ = false;
      OnDragBegan(engine::Input::mousePosition());
    }
  }
  // A mouse release clears isRunning but a touch release does not, so a finger still down after a
  // pinch can go on to a new drag.
  if (!state().isRunning) return;

  if (gestureByTouch_) OnSceeenTouch(over);
  else if (mouse) OnDesktopPointer(over);

  // Measured from where the gesture began; once set, the flag stays until the next gesture.
  // LateUpdate moves the camera, so its move is seen here a frame later.
  if (!state().isCameraMoved) {
    engine::Vector3 p = camera->transform()->position();
    if (engine::Vector2::Distance({p.x, p.y}, initialCameraPosition) > kMovedThreshold) state().isCameraMoved = true;
  }
}

void CameraDrag::OnSceeenTouch(bool overDrawing) {
  // A second finger or a running zoom freezes the drag points.
  if (engine::Input::touchCount() != 1 || CameraZoom::state().isCameraZooming) return;
  const engine::Touch touch = engine::Input::GetTouch(0);
  switch (touch.phase) {
    case engine::TouchPhase::Began:
      if (overDrawing) TouchBegan(touch.position);
      break;
    case engine::TouchPhase::Moved:
      if (!overDrawing) break;
      // The finger left over from a pinch, or one back on the drawing after leaving it (which
      // released the drag), starts a new drag where it is: the view does not jump.
      if (CameraZoom::state().zoomStartedBefore || !state().touchBegan) {
        CameraZoom::state().zoomStartedBefore = false;
        TouchBegan(touch.position);
      } else {
        TouchMoved(touch.position);
      }
      break;
    case engine::TouchPhase::Ended:
    case engine::TouchPhase::Canceled:
      if (!CameraZoom::state().zoomStartedBefore && state().touchBegan) TouchRelease();
      break;
    case engine::TouchPhase::Stationary:
      break;
  }
}

void CameraDrag::OnDesktopPointer(bool overDrawing) {
  // A release is taken wherever the pointer is, but points only over the drawing. The release
  // clears both flags, so the check at the end records no point in that frame.
  if (engine::Input::GetMouseButtonUp(0) || engine::Input::GetMouseButtonUp(1)) {
    if (rightClickBegan) {
      state().isRunning = false;
      TouchRelease();
    } else if (state().touchBegan) {
      TouchRelease();
    }
  }
  if (overDrawing && (state().touchBegan || rightClickBegan)) TouchMoved(engine::Input::mousePosition());
}

void CameraDrag::LateUpdate() {
  engine::Camera* camera = DraggedCamera();
  if (!camera) return;
  // Zoomed from size 5 to 3 the reach is 2, and at aspect 1.5 the camera may stray 3 units in x
  // and 2 in y from the world origin. Unzoomed, the reach is 0 and the camera is held at the
  // origin.
  difference = initialOrthographicSize - CameraZoom::state().currentOrthographicSize;
  const float reach = std::fabs(difference);
  const float aspect = camera->aspect();
  xClamp = {-reach * aspect, reach * aspect};
  yClamp = {-reach, reach};

  xDistance = currentTouchPosition.x - firstTouchPosition.x;
  yDistance = currentTouchPosition.y - firstTouchPosition.y;
  // This works out as the camera's place at the start minus the finger's travel, so the drawing
  // follows the finger. With the camera at 1 and the finger going from 3 to 4, offset is 2, the
  // distance 1 and the goal 3 - (2 + 1) = 0.
  xMirrorPosition = firstTouchPosition.x - (offset.x + xDistance);
  yMirrorPosition = firstTouchPosition.y - (offset.y + yDistance);

  const float t = speed * engine::Time::smoothDeltaTime;
  // Read afresh each frame, so z and moves made elsewhere are kept.
  targetCameraPosition = camera->transform()->position();
  targetCameraPosition.x = engine::Mathf::Clamp(engine::Mathf::Lerp(targetCameraPosition.x, xMirrorPosition, t), xClamp.x, xClamp.y);
  targetCameraPosition.y = engine::Mathf::Clamp(engine::Mathf::Lerp(targetCameraPosition.y, yMirrorPosition, t), yClamp.x, yClamp.y);

  // At a limit the drag's origin follows the finger, so turning back moves the view at once.
  if (targetCameraPosition.x == xClamp.x || targetCameraPosition.x == xClamp.y) {
    firstTouchPosition.x = currentTouchPosition.x;
    // With the limit at 2 and the finger at 5, offset becomes 3, so the next goal is 5 - 3 = 2,
    // the limit itself, with no overshoot stored up.
    offset.x = currentTouchPosition.x - targetCameraPosition.x;
  }
  if (targetCameraPosition.y == yClamp.x || targetCameraPosition.y == yClamp.y) {
    firstTouchPosition.y = currentTouchPosition.y;
    offset.y = currentTouchPosition.y - targetCameraPosition.y;
  }
  camera->transform()->SetPosition(targetCameraPosition);
}

BRAMBLET_REGISTER(CameraDrag, "Tintwell.CameraDrag", engine::Component) {
  t.Field("targetCamera", &CameraDrag::targetCamera);
  t.Field("speed", &CameraDrag::speed);
  t.Field("maxSpeed", &CameraDrag::maxSpeed);
  t.Field("currentTouchPosition", &CameraDrag::currentTouchPosition);
  t.Field("previousTouchPosition", &CameraDrag::previousTouchPosition);
  t.Field("firstTouchPosition", &CameraDrag::firstTouchPosition);
  t.Field("offset", &CameraDrag::offset);
  t.Field("targetCameraPosition", &CameraDrag::targetCameraPosition);
  t.Field("xClamp", &CameraDrag::xClamp);
  t.Field("yClamp", &CameraDrag::yClamp);
  t.Field("xDistance", &CameraDrag::xDistance);
  t.Field("yDistance", &CameraDrag::yDistance);
  t.Field("xMirrorPosition", &CameraDrag::xMirrorPosition);
  t.Field("yMirrorPosition", &CameraDrag::yMirrorPosition);
  t.Field("difference", &CameraDrag::difference);
  t.Field("initialOrthographicSize", &CameraDrag::initialOrthographicSize);
  t.Field("initialCameraPosition", &CameraDrag::initialCameraPosition);
  t.Field("rightClickBegan", &CameraDrag::rightClickBegan);
  t.Method("TouchRelease", &CameraDrag::TouchRelease);
}

}  // namespace Tintwell
