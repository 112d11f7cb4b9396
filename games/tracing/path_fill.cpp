/*
 * Turns a pointer position into the angle or filled fraction of a stroke, working on plain values
 * with no scene objects. A curved stroke gets its angle from RadialAngle, and QuarterGate can then
 * accept or refuse it against a targetQuarter that the caller keeps between calls. A straight
 * stroke needs only LinearFill, which holds no state.
 */
#include "games/tracing/path_fill.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Letterwood {

namespace {
constexpr float kDegrees = 180.0f / std::numbers::pi_v<float>;
// Below this length (world units) a straight stroke has no direction to fill along.
constexpr float kMinStrokeLength = 1e-4f;
}  // namespace

float RadialAngle(engine::Vector2 direction, int fillOrigin, bool clockwise, float radialAngleOffset) {
  const float sign = clockwise ? 1.0f : -1.0f;
  float originOffset = 0;
  switch (fillOrigin) {
    case 1: originOffset = 90 * sign; break;
    case 2: originOffset = -180; break;
    case 3: originOffset = -90 * sign; break;
    default: break;
  }
  float angle = std::atan2(-sign * direction.x, -direction.y) * kDegrees + originOffset;
  if (angle < 0) angle += 360;
  angle = std::clamp(angle, 0.0f, 360.0f);
  return angle - radialAngleOffset;
}

// With targetQuarter at 90, an angle of 50 passes and raises it to 180. From there 200 is refused,
// while 30 passes and lowers it to 90 again.
bool QuarterGate(float angle, float& targetQuarter) {
  if (angle < 0 || angle > targetQuarter) return false;
  if (angle >= targetQuarter / 2) targetQuarter += 90;
  else if (angle < 45) targetQuarter = 90;
  targetQuarter = std::clamp(targetQuarter, 90.0f, 360.0f);
  return true;
}

float LinearFill(engine::Vector2 pointer, engine::Vector2 centre, float rotation, float offset, ShapeType type,
                 engine::Vector2 size, bool flip) {
  const float a = (rotation - offset) / kDegrees;
  float length = 0;
  engine::Vector2 u;
  if (type == ShapeType::Horizontal) {
    length = size.x;
    u = {std::sin(a), std::cos(a)};
  } else {
    length = size.y;
    u = {std::cos(a), std::sin(a)};
  }
  engine::Vector2 s = centre - u * (length / 2);
  engine::Vector2 e = centre + u * (length / 2);
  if (flip) std::swap(s, e);
  const float total = engine::Vector2::Distance(s, e);
  // The negated comparison also catches a NaN length, which returns 0 instead of reaching the
  // division.
  if (!(total > kMinStrokeLength)) return 0;
  // For ends (-2, 0) and (2, 0), a pointer at (1, 3) clamps to (1, 0) and gives 3/4.
  const engine::Vector2 p{std::clamp(pointer.x, std::min(s.x, e.x), std::max(s.x, e.x)),
                          std::clamp(pointer.y, std::min(s.y, e.y), std::max(s.y, e.y))};
  return engine::Vector2::Distance(p, s) / total;
}

}  // namespace Letterwood
