// The fill computations of a stroke: the radial angle from each fill origin and direction, the
// quarter gate, and the linear fill clamped into its stroke.
#include <gtest/gtest.h>

#include "games/tracing/path.h"
#include "games/tracing/path_fill.h"

namespace Letterwood::test {
namespace {

// The direction points from the stroke's centre with y up, and origins 0 to 3 mean bottom, right,
// top and left. The angle is the turn from the origin to that direction in the chosen sense, less
// the offset: right of a top origin is 90 degrees clockwise, and an offset of 30 leaves 60.
TEST(RadialAngle, IsMeasuredFromTheOriginInTheFillsTurningSense) {
  struct Case {
    const char* what;
    engine::Vector2 direction;
    int origin;
    bool clockwise;
    float offset;
    // Expected degrees with the offset taken off. The value may be negative: straight up from a
    // top origin with offset 30 must give -30, not 330, or a touch before the start would look
    // like an almost full turn.
    float angle;
  };
  const Case cases[] = {
      {"clockwise from the bottom: left is a quarter", {-1, 0}, 0, true, 0, 90},
      {"clockwise from the bottom: top is half", {0, 1}, 0, true, 0, 180},
      {"clockwise from the top: right is a quarter", {1, 0}, 2, true, 0, 90},
      {"counter-clockwise from the top: left is a quarter", {-1, 0}, 2, false, 0, 90},
      {"counter-clockwise from the right: top is a quarter", {0, 1}, 1, false, 0, 90},
      {"clockwise from the left: top is a quarter", {0, 1}, 3, true, 0, 90},
      {"the offset is taken off", {1, 0}, 2, true, 30, 60},
      {"before the start the angle is negative", {0, 1}, 2, true, 30, -30},
  };
  for (const Case& c : cases) EXPECT_NEAR(RadialAngle(c.direction, c.origin, c.clockwise, c.offset), c.angle, 0.01f) << c.what;
}

// The gate keeps its state in the caller's target, so these calls depend on their order: each one
// starts from the target the call before it left.
TEST(QuarterGate, OpensOneQuarterAtATimeAndReArmsNearTheStart) {
  float target = 90;
  EXPECT_FALSE(QuarterGate(270, target)) << "a jump to three quarters leaves the fill empty";
  // A refused jump must leave the target alone; otherwise a second touch at the same far angle
  // could pass.
  EXPECT_EQ(target, 90);
  for (float a = 0; a <= 350; a += 10) EXPECT_TRUE(QuarterGate(a, target)) << "moving on through each quarter at " << a;
  EXPECT_EQ(target, 360);
  EXPECT_TRUE(QuarterGate(20, target)) << "back near the start";
  EXPECT_EQ(target, 90) << "re-arms the first quarter";
  // The target is 90 again here and -5 lies below it, so a negative angle has to be refused by a
  // check of its own.
  EXPECT_FALSE(QuarterGate(-5, target)) << "before the start";
}

// The stroke's axis points along the rotation less the fourth argument: 0 - 90 is straight down,
// so the fill runs from y = 2 to y = -2 over a length of 4.
TEST(LinearFill, FollowsTheStrokeAndStaysInsideIt) {
  // A vertical stroke 4 units long around the origin, not turned: it fills from the top down.
  const engine::Vector2 size{0.5f, 4};
  EXPECT_NEAR(LinearFill({0, 2}, {0, 0}, 0, 90, ShapeType::Vertical, size, false), 0, 1e-5);
  // The sideways 0.3 does not count; only the distance along the axis does, (2 - 0) / 4 = 0.5.
  EXPECT_NEAR(LinearFill({0.3f, 0}, {0, 0}, 0, 90, ShapeType::Vertical, size, false), 0.5f, 1e-5);
  EXPECT_NEAR(LinearFill({0, -9}, {0, 0}, 0, 90, ShapeType::Vertical, size, false), 1, 1e-5) << "beyond the end: full";
  EXPECT_NEAR(LinearFill({0, 9}, {0, 0}, 0, 90, ShapeType::Vertical, size, false), 0, 1e-5) << "before the start: empty";
  EXPECT_NEAR(LinearFill({0, 2}, {0, 0}, 0, 90, ShapeType::Vertical, size, true), 1, 1e-5) << "flip starts at the bottom";
  // Turned a quarter counter-clockwise, the stroke runs from left to right.
  EXPECT_NEAR(LinearFill({1, 0}, {0, 0}, 90, 90, ShapeType::Vertical, size, false), 0.75f, 1e-5);
}

// With a length of 0 the share of the stroke covered would be a division by zero, so the answer
// must be exactly 0 wherever the touch is.
TEST(LinearFill, AStrokeOfNoLengthIsNotTracedByATouch) {
  EXPECT_EQ(LinearFill({0, 0}, {0, 0}, 0, 90, ShapeType::Vertical, {0.5f, 0}, false), 0);
  EXPECT_EQ(LinearFill({3, 3}, {0, 0}, 0, 90, ShapeType::Horizontal, {0, 0}, false), 0);
}

// The second and third dash-separated parts must be whole numbers. A further part is ignored, as
// in Path-3-4-extra, but 2x fails because the stray letter sits inside a number.
TEST(PathName, GivesItsTwoNumbersOrNothing) {
  struct Case {
    const char* name;
    bool ok;
    int from, to;
  };
  const Case cases[] = {{"Path-1-2", true, 1, 2},   {"Path-12-13", true, 12, 13}, {"Path-1", false, 0, 0},
                        {"Path-a-2", false, 0, 0},  {"Path--2", false, 0, 0},     {"Path-1-2x", false, 0, 0},
                        {"Path", false, 0, 0},      {"Path-3-4-extra", true, 3, 4}};
  for (const Case& c : cases) {
    int from = 0, to = 0;
    EXPECT_EQ(Path::ParseName(c.name, from, to), c.ok) << c.name;
    // The two outputs are compared only after a success; what a refused name leaves in them is not
    // pinned down here.
    if (c.ok) {
      EXPECT_EQ(from, c.from) << c.name;
      EXPECT_EQ(to, c.to) << c.name;
    }
  }
}

}  // namespace
}  // namespace Letterwood::test
