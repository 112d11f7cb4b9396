// The easing curves against values worked out by hand from the published formulas, and the
// relations every family must keep (ends, clamping, In/Out mirror, InOut symmetry).
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/ease.h"

namespace engine {
namespace {

// One point on a curve: the ease, the time in 0..1 and the value expected there, which may lie
// outside 0..1 for Back and Elastic.
struct EaseCase {
  Ease::Type ease;
  float t;
  float expected;
};

class EaseValues : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseValues, MatchTheReferenceFormula) {
  const EaseCase& c = GetParam();
  EXPECT_NEAR(Ease::Evaluate(c.ease, c.t), c.expected, 1e-5f) << Ease::Name(c.ease) << " at " << c.t;
}

// The points are chosen so the result can be checked by hand. InOutQuad at 0.25 is 2 * 0.25² =
// 0.125, InCirc at 0.6 is 1 - sqrt(1 - 0.36) = 0.2, and InBounce at 0.5 is 1 - 0.765625 =
// 0.234375.
INSTANTIATE_TEST_SUITE_P(
    Reference, EaseValues,
    ::testing::Values(EaseCase{Ease::Linear, 0.3f, 0.3f}, EaseCase{Ease::InQuad, 0.5f, 0.25f},
                      EaseCase{Ease::OutQuad, 0.5f, 0.75f}, EaseCase{Ease::InOutQuad, 0.25f, 0.125f},
                      EaseCase{Ease::InOutQuad, 0.75f, 0.875f}, EaseCase{Ease::InCubic, 0.5f, 0.125f},
                      EaseCase{Ease::OutCubic, 0.5f, 0.875f}, EaseCase{Ease::InOutCubic, 0.25f, 0.0625f},
                      EaseCase{Ease::InQuart, 0.5f, 0.0625f}, EaseCase{Ease::OutQuint, 0.5f, 0.96875f},
                      EaseCase{Ease::InSine, 2.0f / 3.0f, 0.5f}, EaseCase{Ease::OutSine, 1.0f / 3.0f, 0.5f},
                      EaseCase{Ease::InOutSine, 0.25f, 0.14644661f}, EaseCase{Ease::InExpo, 0.5f, 0.03125f},
                      EaseCase{Ease::OutExpo, 0.5f, 0.96875f}, EaseCase{Ease::InCirc, 0.6f, 0.2f},
                      EaseCase{Ease::OutCirc, 0.4f, 0.8f}, EaseCase{Ease::InBack, 0.5f, -0.0876975f},
                      EaseCase{Ease::OutBack, 0.5f, 1.0876975f}, EaseCase{Ease::InElastic, 0.5f, -0.015625f},
                      EaseCase{Ease::OutElastic, 0.5f, 1.015625f}, EaseCase{Ease::OutBounce, 0.2f, 0.3025f},
                      EaseCase{Ease::OutBounce, 0.5f, 0.765625f}, EaseCase{Ease::InBounce, 0.5f, 0.234375f},
                      EaseCase{Ease::InOutBounce, 0.25f, 0.1171875f}));

TEST(EaseFamilies, EveryCurveStartsAtZeroEndsAtOneAndClamps) {
  // Walks the enum by number, which needs its values to run from 0 to kCount - 1 without gaps.
  for (int i = 0; i < Ease::kCount; ++i) {
    auto e = static_cast<Ease::Type>(i);
    // The ends are compared exactly, without a tolerance. A bare exponential would miss this,
    // since 2^-10 at t = 0 is about 0.001 and not 0.
    EXPECT_EQ(Ease::Evaluate(e, 0.0f), 0.0f) << Ease::Name(e);
    EXPECT_EQ(Ease::Evaluate(e, 1.0f), 1.0f) << Ease::Name(e);
    EXPECT_EQ(Ease::Evaluate(e, -0.5f), 0.0f) << Ease::Name(e);
    EXPECT_EQ(Ease::Evaluate(e, 2.0f), 1.0f) << Ease::Name(e);
    // NaN fails each ordered comparison and can slip through a plain clamp; it has to come out as
    // 0.
    EXPECT_EQ(Ease::Evaluate(e, std::nanf("")), 0.0f) << Ease::Name(e);
    EXPECT_STRNE(Ease::Name(e), "?");
  }
}

TEST(EaseFamilies, OutMirrorsInAndInOutIsPointSymmetric) {
  // Families in enum order: In, Out, InOut after Linear.
  for (int family = 0; family < (Ease::kCount - 1) / 3; ++family) {
    // Linear is 0, so family 0 takes 1, 2 and 3, family 1 takes 4, 5 and 6, and so on. A new
    // family has to be added as a whole triple in this order.
    auto in = static_cast<Ease::Type>(1 + family * 3);
    auto out = static_cast<Ease::Type>(2 + family * 3);
    auto inOut = static_cast<Ease::Type>(3 + family * 3);
    EXPECT_NEAR(Ease::Evaluate(inOut, 0.5f), 0.5f, 1e-5f) << Ease::Name(inOut);
    // Samples 0.05, 0.15 up to about 0.95, which leaves out the exact ends and the middle checked
    // elsewhere.
    for (float t = 0.05f; t < 1.0f; t += 0.1f) {
      EXPECT_NEAR(Ease::Evaluate(out, t), 1.0f - Ease::Evaluate(in, 1.0f - t), 1e-5f) << Ease::Name(out) << " at " << t;
      EXPECT_NEAR(Ease::Evaluate(inOut, 1.0f - t), 1.0f - Ease::Evaluate(inOut, t), 1e-5f)
          << Ease::Name(inOut) << " at " << t;
      // The first half of InOut is In squeezed into half the time and half the height (Back
      // and Elastic use their own constants for InOut).
      if (t < 0.5f && in != Ease::InBack && in != Ease::InElastic) {
        // For example InOutCubic at 0.25 is InCubic(0.5) / 2 = 0.125 / 2 = 0.0625, the value in
        // the table above.
        EXPECT_NEAR(Ease::Evaluate(inOut, t), Ease::Evaluate(in, 2 * t) / 2, 2e-3f) << Ease::Name(inOut) << " at " << t;
      }
    }
  }
}

}  // namespace
}  // namespace engine
