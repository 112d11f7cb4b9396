/*
 * Moves a content rectangle behind a view by dragging, by the wheel and by its own momentum. The
 * handlers place the content at once, while LateUpdate adds glide and spring-back, measures drag
 * speed and reports changes. Both work on cached bounds in the view's local space, so UpdateBounds
 * has to run before CalculateOffset whenever something may have moved. The normalized positions
 * express the same bounds as 0 to 1.
 */
#include "engine/ui/scroll_rect.h"

#include <cmath>
#include <limits>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/reflect/type_builder.h"

namespace engine {
namespace {

// Axis 0 is x and any other value y, which lets the code below handle both directions in one loop.
float Axis(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }
void SetAxis(Vector2& v, int axis, float value) { (axis == 0 ? v.x : v.y) = value; }

// Resistance of dragging past an edge: the content follows less and less the further it is
// pulled, never more than the view's size.
float RubberDelta(float overStretching, float viewSize) {
  if (viewSize <= 0) return 0;
  // Pulling 100 past the edge of a 200 view gives (1 - 1 / 1.275) * 200, about 43. The result
  // approaches viewSize but does not reach it.
  float s = (1 - 1 / ((std::fabs(overStretching) * 0.55f / viewSize) + 1)) * viewSize;
  return overStretching < 0 ? -s : s;
}

}  // namespace

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
  // The floor keeps the division for omega finite when smoothTime is 0.
  smoothTime = std::max(0.0001f, smoothTime);
  if (deltaTime <= 0) return current;
  float omega = 2.0f / smoothTime;
  float x = omega * deltaTime;
  float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);  // ~exp(-x)
  float change = current - target;
  float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * decay;
  float output = target + (change + temp) * decay;
  // Never overshoot the target.
  if ((target - current > 0) == (output > target)) {
    output = target;
    velocity = 0;
  }
  return output;
}

RectTransform* ScrollRect::ViewRect() const {
  if (RectTransform* v = viewport.Get()) return v;
  return gameObject()->rectTransform();
}

// Measures both boxes in the view's local space. The content's corners go through world space, so
// a scaled or rotated content still gets an axis-aligned box.
void ScrollRect::ComputeBounds(Bounds& view, Bounds& cb) const {
  RectTransform* v = ViewRect();
  if (!v) {
    view = cb = {};
    return;
  }
  Rect vr = v->rect();
  view = {{vr.xMin(), vr.yMin()}, {vr.xMax(), vr.yMax()}};
  RectTransform* c = content.Get();
  if (!c) {
    // Equal boxes mean nothing is hidden and no correction is needed.
    cb = view;
    return;
  }
  Vector2 corners[4];
  c->GetWorldCorners(corners);
  Affine2D toView = v->WorldToLocal();
  Vector2 mn{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
  Vector2 mx{-mn.x, -mn.y};
  for (const Vector2& w : corners) {
    Vector2 p = toView.Apply(w);
    mn = {std::min(mn.x, p.x), std::min(mn.y, p.y)};
    mx = {std::max(mx.x, p.x), std::max(mx.y, p.y)};
  }
  // Content smaller than the view counts as view-sized, placed by its pivot, so a short list
  // rests against the edge its pivot names instead of floating.
  Vector2 size = mx - mn, centre = (mn + mx) * 0.5f, viewSize = view.size();
  for (int axis = 0; axis < 2; ++axis) {
    float excess = Axis(viewSize, axis) - Axis(size, axis);
    if (excess > 0) {
      // Content 100 high at the top of a 300 view, pivot y 1: the excess is 200, so the centre
      // drops by 100 and the box covers the view exactly.
      SetAxis(centre, axis, Axis(centre, axis) - excess * (Axis(c->pivot, axis) - 0.5f));
      SetAxis(size, axis, Axis(viewSize, axis));
    }
  }
  cb = {centre - size * 0.5f, centre + size * 0.5f};
}

// Returns the correction that closes the gap left if the content moved by delta, or zero when
// there is none. ComputeBounds makes the content box at least view-sized, so a gap opens on one
// side of an axis at a time.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
  Vector2 offset;
  if (movementType == MovementType::Unrestricted) return offset;
  Vector2 mn = contentBounds_.min + delta, mx = contentBounds_.max + delta;
  if (horizontal) {
    // For a view from 0 to 100 and content from -50 to 150, a delta of 70 puts the left edge at
    // 20, so the correction is -20. The 0.001 tolerance ignores rounding noise.
    float maxOffset = viewBounds_.max.x - mx.x, minOffset = viewBounds_.min.x - mn.x;
    if (minOffset < -0.001f) offset.x = minOffset;       // a gap at the left: move left
    else if (maxOffset > 0.001f) offset.x = maxOffset;   // a gap at the right: move right
  }
  if (vertical) {
    float maxOffset = viewBounds_.max.y - mx.y, minOffset = viewBounds_.min.y - mn.y;
    if (maxOffset > 0.001f) offset.y = maxOffset;        // a gap at the top: move up
    else if (minOffset < -0.001f) offset.y = minOffset;  // a gap at the bottom: move down
  }
  return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 p) {
  RectTransform* c = content.Get();
  if (!c) return;
  // A disabled axis keeps its present value, whatever the caller computed.
  if (!horizontal) p.x = c->anchoredPosition.x;
  if (!vertical) p.y = c->anchoredPosition.y;
  if (p == c->anchoredPosition) return;
  c->anchoredPosition = p;
  // Later steps in the same frame read the cached bounds, which must match the moved content.
  UpdateBounds();
}

bool ScrollRect::ViewLocalPoint(Vector2 screen, Vector2& out) const {
  RectTransform* v = ViewRect();
  if (!v) return false;
  out = v->InverseTransformPoint(screen);  // canvas world units are screen pixels
  return true;
}

void ScrollRect::StopMovement() { velocity = {}; }

void ScrollRect::OnEnable() {
  UpdateBounds();
  // Starting from the present state keeps the first LateUpdate from reporting a change that did
  // not happen.
  prevViewBounds_ = viewBounds_;
  prevContentBounds_ = contentBounds_;
  if (RectTransform* c = content.Get()) prevPosition_ = c->anchoredPosition;
}

void ScrollRect::OnDisable() {
  dragging_ = false;
  scrolling_ = false;
  velocity = {};
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& e) {
  if (e.button != PointerButton::Left) return;
  // Pressing the content stops a running glide, even if no drag follows.
  velocity = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
  if (e.button != PointerButton::Left || !isActiveAndEnabled() || !content) return;
  UpdateBounds();
  // Recorded in the view's space, because the content itself moves during the drag.
  if (!ViewLocalPoint(e.position, pointerStartLocal_)) return;
  contentStartPosition_ = content->anchoredPosition;
  dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
  if (!dragging_ || e.button != PointerButton::Left || !isActiveAndEnabled() || !content) return;
  Vector2 local;
  if (!ViewLocalPoint(e.position, local)) return;
  UpdateBounds();
  // Always measured from the start of the drag, so errors do not add up and the content meets the
  // pointer again after being held at an edge.
  Vector2 position = contentStartPosition_ + (local - pointerStartLocal_);
  Vector2 offset = CalculateOffset(position - content->anchoredPosition);
  position += offset;
  if (movementType == MovementType::Elastic) {
    // offset has already taken back the whole overshoot; this returns the damped part. At 100 past
    // the edge of a 200 view, the content ends up about 43 past it.
    if (offset.x != 0) position.x -= RubberDelta(offset.x, viewBounds_.size().x);
    if (offset.y != 0) position.y -= RubberDelta(offset.y, viewBounds_.size().y);
  }
  SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
  if (e.button != PointerButton::Left) return;
  // velocity is left alone, so LateUpdate can carry the content on from here.
  dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& e) {
  if (!isActiveAndEnabled() || !content) return;
  UpdateBounds();
  float steps = e.scrollDelta.y;
  Vector2 delta;
  // The wheel drives one axis; the horizontal one gets it only when vertical is off.
  if (vertical) delta.y = -steps * scrollSensitivity;  // away from the user shows what is above
  else if (horizontal) delta.x = steps * scrollSensitivity;
  Vector2 position = content->anchoredPosition + delta;
  // Elastic content may pass the edge here and is pulled back by LateUpdate.
  if (movementType == MovementType::Clamped) position += CalculateOffset(position - content->anchoredPosition);
  SetContentAnchoredPosition(position);
  scrolling_ = true;
}

void ScrollRect::LateUpdate() {
  RectTransform* c = content.Get();
  if (!c) return;
  UpdateBounds();
  // Unscaled time keeps scrolling alive while game time is slowed or paused.
  float dt = Time::unscaledDeltaTime;
  Vector2 offset = CalculateOffset({});
  if (!dragging_ && dt > 0 && (offset != Vector2{} || velocity != Vector2{})) {
    Vector2 position = c->anchoredPosition;
    for (int axis = 0; axis < 2; ++axis) {
      float v = Axis(velocity, axis);
      if (movementType == MovementType::Elastic && Axis(offset, axis) != 0) {
        // Overshoot caused by the wheel returns with three times the smoothing time.
        float smoothTime = scrolling_ ? elasticity * 3 : elasticity;
        float p = Axis(position, axis);
        SetAxis(position, axis, SmoothDamp(p, p + Axis(offset, axis), v, smoothTime, dt));
        if (std::fabs(v) < 1) v = 0;
      } else if (inertia) {
        // decelerationRate is the share of speed left after one second, whatever the frame rate:
        // at 0.25, a speed of 800 is 400 after half a second.
        v *= std::pow(decelerationRate, dt);
        // Below 1 unit per second the glide ends instead of fading for ever.
        if (std::fabs(v) < 1) v = 0;
        SetAxis(position, axis, Axis(position, axis) + v * dt);
      } else {
        v = 0;
      }
      SetAxis(velocity, axis, v);
    }
    if (movementType == MovementType::Clamped) {
      offset = CalculateOffset(position - c->anchoredPosition);
      position += offset;
    }
    SetContentAnchoredPosition(position);
  }
  if (dragging_ && inertia && dt > 0) {
    Vector2 newVelocity = (c->anchoredPosition - prevPosition_) / dt;
    // Blends towards the latest drag speed: a 0.02 s frame takes 20 percent of it. Holding still
    // before release therefore lets the speed die away. This must come before prevPosition_ is
    // updated below.
    velocity = Vector2::Lerp(velocity, newVelocity, std::min(1.0f, dt * 10));
  }
  if (!horizontal) velocity.x = 0;
  if (!vertical) velocity.y = 0;
  // Collects all of the frame's changes into one call, including a resized view or content.
  if (viewBounds_ != prevViewBounds_ || contentBounds_ != prevContentBounds_ || c->anchoredPosition != prevPosition_) {
    prevViewBounds_ = viewBounds_;
    prevContentBounds_ = contentBounds_;
    prevPosition_ = c->anchoredPosition;
    onValueChanged.Invoke();
  }
  scrolling_ = false;
}

// 0 shows the left end and 1 the right. Bounds are computed afresh into locals, so the cached ones
// stay untouched.
float ScrollRect::horizontalNormalizedPosition() const {
  Bounds view, cb;
  ComputeBounds(view, cb);
  float hidden = cb.size().x - view.size().x;
  // With nothing hidden there is no range to divide by, so the answer is just one end or the
  // other.
  if (hidden <= 0) return view.min.x > cb.min.x ? 1.0f : 0.0f;
  return (view.min.x - cb.min.x) / hidden;
}

float ScrollRect::verticalNormalizedPosition() const {
  Bounds view, cb;
  ComputeBounds(view, cb);
  float hidden = cb.size().y - view.size().y;
  if (hidden <= 0) return view.min.y > cb.min.y ? 1.0f : 0.0f;
  // 0 is the bottom and 1 the top. A view from 0 to 100 over content from -50 to 250 hides 200 and
  // gives 50 / 200 = 0.25.
  return (view.min.y - cb.min.y) / hidden;
}

void ScrollRect::SetNormalizedPosition(Vector2 p) {
  SetNormalizedPositionAxis(p.x, 0);
  SetNormalizedPositionAxis(p.y, 1);
}

// Inverse of the getters; value is not clamped. It writes the position directly, so it also moves
// an axis that is disabled for dragging. The next LateUpdate notices the move and invokes
// onValueChanged.
void ScrollRect::SetNormalizedPositionAxis(float value, int axis) {
  RectTransform* c = content.Get();
  if (!c) return;
  UpdateBounds();
  float hidden = Axis(contentBounds_.size(), axis) - Axis(viewBounds_.size(), axis);
  // With the view's minimum at 0 and 200 hidden, a value of 0.25 puts the content's minimum at
  // -50.
  float wantedMin = Axis(viewBounds_.min, axis) - value * hidden;
  float move = wantedMin - Axis(contentBounds_.min, axis);
  if (std::fabs(move) > 0.01f) {
    Vector2 p = c->anchoredPosition;
    SetAxis(p, axis, Axis(p, axis) + move);
    c->anchoredPosition = p;
    // Otherwise a running glide would carry the content away from the position just set.
    SetAxis(velocity, axis, 0);
    UpdateBounds();
  }
}

BRAMBLET_REGISTER(ScrollRect, "ScrollRect", Component) {
  t.Field("content", &ScrollRect::content);
  t.Field("viewport", &ScrollRect::viewport);
  t.Field("horizontal", &ScrollRect::horizontal);
  t.Field("vertical", &ScrollRect::vertical);
  t.Field("movementType", &ScrollRect::movementType);
  t.Field("elasticity", &ScrollRect::elasticity);
  t.Field("inertia", &ScrollRect::inertia);
  t.Field("decelerationRate", &ScrollRect::decelerationRate);
  t.Field("scrollSensitivity", &ScrollRect::scrollSensitivity);
  t.Field("onValueChanged", &ScrollRect::onValueChanged);
  t.Method("StopMovement", &ScrollRect::StopMovement);
  t.Method("SetHorizontalNormalizedPosition", &ScrollRect::SetHorizontalNormalizedPosition);
  t.Method("SetVerticalNormalizedPosition", &ScrollRect::SetVerticalNormalizedPosition);
}

}  // namespace engine
