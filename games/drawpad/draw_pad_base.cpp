/*
 * Collects finger and mouse samples into per-pointer strokes and turns them into runs of stamps,
 * leaving the pixels to the derived pad. Update goes through the back key, a changed screen size,
 * the touches and then the mouse, in that order. A press claims an entry of strokes_; later
 * samples reach it through OnDrawing, and PaintOnPos calls the pad's ColorThePoint for every stamp
 * and AfterPaint once at the end. The mapping needs textureW, textureH and the measured rectangle,
 * so the derived pad sets these up before input arrives.
 */
#include "games/drawpad/draw_pad_base.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/raycast_result.h"

namespace bramblet {

namespace {

engine::Vector2 Midpoint(engine::Vector2 a, engine::Vector2 b) { return {(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f}; }

float Distance(engine::Vector2 a, engine::Vector2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

}  // namespace

engine::RawImage* DrawPadBase::shownImage() const { return gameObject()->GetComponent<engine::RawImage>(); }

void DrawPadBase::MeasureShownRect() {
  engine::Engine& e = engine::Engine::Current();
  // Stored before the early return below, so a pad without a picture does not measure again each
  // frame.
  measuredScreenW_ = e.screenWidth();
  measuredScreenH_ = e.screenHeight();
  const engine::Rect screen{0, 0, static_cast<float>(std::max(1, e.screenWidth())), static_cast<float>(std::max(1, e.screenHeight()))};
  shownRect_ = screen;
  engine::RawImage* image = shownImage();
  engine::RectTransform* rt = gameObject()->rectTransform();
  if (!image || !rt || !image->canvas()) return;
  engine::Canvas::ForceUpdateCanvases();
  engine::Vector2 c[4];
  rt->GetWorldCorners(c);
  // Minimum and maximum over all four corners give a positive size even when the picture is
  // mirrored or rotated.
  const float x0 = std::min({c[0].x, c[1].x, c[2].x, c[3].x}), x1 = std::max({c[0].x, c[1].x, c[2].x, c[3].x});
  const float y0 = std::min({c[0].y, c[1].y, c[2].y, c[3].y}), y1 = std::max({c[0].y, c[1].y, c[2].y, c[3].y});
  // A rectangle under one pixel keeps the whole-screen fallback, so ScreenToCanvas never divides
  // by zero.
  if (x1 - x0 >= 1 && y1 - y0 >= 1) shownRect_ = {x0, y0, x1 - x0, y1 - y0};
}

// With a rectangle at x = 100, 400 wide, and a canvas 800 wide, screen x = 300 gives (300 - 100) *
// 800 / 400 = 400. Points outside the rectangle are not clamped.
engine::Vector2 DrawPadBase::ScreenToCanvas(engine::Vector2 screen) const {
  const engine::Rect& r = shownRect_;
  return {(screen.x - r.x) * static_cast<float>(textureW) / r.width, (screen.y - r.y) * static_cast<float>(textureH) / r.height};
}

void DrawPadBase::WantedCanvasSize(int& width, int& height) const {
  const engine::Rect& r = shownRect_;
  width = std::max(1, static_cast<int>(std::lround(r.width * textureScale)));
  height = std::max(1, static_cast<int>(std::lround(r.height * textureScale)));
}

int DrawPadBase::activeStrokeCount() const {
  return static_cast<int>(std::count_if(strokes_.begin(), strokes_.end(), [](const Stroke& s) { return s.active; }));
}

const DrawPadBase::Stroke* DrawPadBase::FindStroke(int pointerId) const {
  for (const Stroke& s : strokes_)
    if (s.active && s.pointerId == pointerId) return &s;
  return nullptr;
}

// Looks for the pointer's running stroke first, so one pointer never holds two slots. A newly
// claimed slot comes back still inactive; OnPressDownDrawPad tells it from a running stroke by
// that and activates it.
DrawPadBase::Stroke* DrawPadBase::Slot(int pointerId, bool create) {
  for (Stroke& s : strokes_)
    if (s.active && s.pointerId == pointerId) return &s;
  if (!create) return nullptr;
  for (Stroke& s : strokes_)
    if (!s.active) {
      s = Stroke{};
      s.pointerId = pointerId;
      return &s;
    }
  return nullptr;  // more pointers than slots: the extra one does not draw
}

// A pointer still held down afterwards has no slot, so its moves draw nothing until it presses
// again.
void DrawPadBase::CancelStrokes() {
  for (Stroke& s : strokes_) s = Stroke{};
}

bool DrawPadBase::OverControl(engine::Vector2 screen) const {
  engine::EventSystem* events = engine::EventSystem::current();
  // Without an event system nothing counts as a control and every press may draw.
  if (!events) return false;
  events->RaycastAll(screen, hits_);
  return !hits_.empty();
}

void DrawPadBase::OnPressDownDrawPad(int pointerId, engine::Vector2 screen) {
  Stroke* s = Slot(pointerId, true);
  if (!s || s->active) return;
  // Tested before this stroke becomes active, so only the first pointer of a gesture triggers it,
  // and the hook runs before any stamp changes the canvas.
  if (activeStrokeCount() == 0) OnGestureBegin();
  s->active = true;
  s->isConnectingPaint = false;
  // All three samples start at one point, so the first curve has no stale position to reach back
  // to.
  s->previousTouchPos = s->previousPreviousTouchPos = s->currentTouchPos = ScreenToCanvas(screen);
}

void DrawPadBase::OnDrawing(int pointerId, engine::Vector2 screen) {
  Stroke* s = Slot(pointerId, false);
  if (!s) return;
  s->currentTouchPos = ScreenToCanvas(screen);
  // A pointer at rest is painted once and then skipped. The first call passes even without
  // movement, which lets a tap leave a dot.
  if (s->isConnectingPaint && s->currentTouchPos == s->previousTouchPos) return;
  PaintOnPos(*s);
  // Shifted only after painting, because PaintOnPos needs the two older samples.
  s->previousPreviousTouchPos = s->previousTouchPos;
  s->previousTouchPos = s->currentTouchPos;
  s->isConnectingPaint = true;
}

void DrawPadBase::OnRelease(int pointerId) {
  Stroke* s = Slot(pointerId, false);
  if (!s) return;
  *s = Stroke{};
  // The slot is already wiped here, so the count leaves out the released pointer and reaches zero
  // with the last one.
  if (activeStrokeCount() == 0) OnGestureEnd();
}

// Draws a quadratic curve between the midpoints of neighbouring samples, with the middle sample as
// control point. For samples at x = 0, 10 and 20 it runs from 5 to 15 with control 10; the next
// segment starts at 15 in the same direction, so the joints show no corner.
void DrawPadBase::PaintOnPos(Stroke& s) {
  if (s.currentTouchPos != s.previousTouchPos) {
    const engine::Vector2 start = Midpoint(s.previousTouchPos, s.previousPreviousTouchPos);
    const engine::Vector2 end = Midpoint(s.currentTouchPos, s.previousTouchPos);
    const int n = SamplesPerSegment(Distance(start, end));
    ColorThePointOnCurve(start, end, s.previousTouchPos, n);
  }
  // Only the first paint of a stroke stamps the sample itself; later ones rely on the curve.
  if (!s.isConnectingPaint) ColorThePoint(s.currentTouchPos.x, s.currentTouchPos.y);
  AfterPaint();
}

void DrawPadBase::ColorThePointOnCurve(engine::Vector2 start, engine::Vector2 end, engine::Vector2 control, int n) {
  // Very short segments can ask for zero samples; leaving here also avoids the division below.
  if (n <= 0) return;
  // t runs over [0, 1): the end point is the next segment's start.
  const float step = 1.0f / static_cast<float>(n);
  float t = 0;
  for (int k = 0; k < n; ++k, t += step) {
    const float u = 1 - t;
    const float x = u * u * start.x + 2 * t * u * control.x + t * t * end.x;
    const float y = u * u * start.y + 2 * t * u * control.y + t * t * end.y;
    ColorThePoint(x, y);
  }
}

void DrawPadBase::HandleTouches() {
  const int count = engine::Input::touchCount();
  for (int i = 0; i < count; ++i) {
    const engine::Touch t = engine::Input::GetTouch(i);
    switch (t.phase) {
      case engine::TouchPhase::Began:
        if (!OverControl(t.position)) {
          OnPressDownDrawPad(t.fingerId, t.position);
          // Draws in the same frame as the press, so a quick tap is not lost.
          OnDrawing(t.fingerId, t.position);
        }
        break;
      case engine::TouchPhase::Moved:
      case engine::TouchPhase::Stationary:
        // A finger that went down on a control has no slot, so sliding onto the canvas does not
        // start a line.
        OnDrawing(t.fingerId, t.position);
        break;
      case engine::TouchPhase::Ended:
      case engine::TouchPhase::Canceled:
        OnRelease(t.fingerId);
        break;
    }
  }
  // A finger that vanished without an end (the app lost focus) ends its stroke too.
  for (Stroke& s : strokes_) {
    // The mouse's stroke is not in the touch list and would otherwise be ended here every frame.
    if (!s.active || s.pointerId == kMouseStroke) continue;
    bool present = false;
    for (int i = 0; i < count && !present; ++i) present = engine::Input::GetTouch(i).fingerId == s.pointerId;
    if (!present) OnRelease(s.pointerId);
  }
}

void DrawPadBase::HandleMouse() {
  // The lead finger also drives the mouse: it already draws as a finger.
  const bool fingers = engine::Input::touchCount() > 0 || engine::Input::mouseFingerId() >= 0 || std::any_of(strokes_.begin(), strokes_.end(), [](const Stroke& s) {
                         return s.active && s.pointerId != kMouseStroke;
                       });
  const engine::Vector2 p = engine::Input::mousePosition();
  // Fingers only keep a new mouse stroke from starting; one already running goes on until the
  // button is up.
  if (engine::Input::GetMouseButtonDown(0) && !fingers && !OverControl(p)) OnPressDownDrawPad(kMouseStroke, p);
  if (!FindStroke(kMouseStroke)) return;
  if (engine::Input::GetMouseButton(0)) OnDrawing(kMouseStroke, p);
  else OnRelease(kMouseStroke);
}

void DrawPadBase::OnEnable() {
  multiTouchBefore_ = engine::Input::multiTouchEnabled();
  engine::Input::SetMultiTouchEnabled(true);
}

void DrawPadBase::OnDisable() {
  // Cut without OnGestureEnd, so no stroke carries on when the pad is enabled again.
  CancelStrokes();
  engine::Input::SetMultiTouchEnabled(multiTouchBefore_);
}

void DrawPadBase::Update() {
  const bool back = engine::Input::GetKey(engine::KeyCode::Escape);
  if (back && !lastBackKey) {
    // Set before OnBackKey because the return below skips the rest; a held key thus counts as one
    // press.
    lastBackKey = true;
    if (OnBackKey()) return;
  } else {
    lastBackKey = back;
  }
  engine::Engine& e = engine::Engine::Current();
  if (e.screenWidth() != measuredScreenW_ || e.screenHeight() != measuredScreenH_) {
    MeasureShownRect();
    int width = 0, height = 0;
    WantedCanvasSize(width, height);
    // Done before the input, so this frame's points are mapped to the new canvas size.
    if (width != textureW || height != textureH) ResizeCanvas(width, height);
  }
  HandleTouches();
  HandleMouse();
}

}  // namespace bramblet
