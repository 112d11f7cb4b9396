/*
 * Computes eased progress from linear progress and looks up the names of the curves. Evaluate
 * first settles the two ends and NaN, then picks a formula that can count on t lying strictly
 * between 0 and 1. Power and bounce curves go through small helpers, while the others are written
 * out in the switch.
 */
#include "engine/anim/ease.h"

#include <cmath>

#include "engine/math/math.h"

namespace engine {
namespace {

constexpr float kBack = 1.70158f;             // 10% overshoot
// An in-out curve halves the height of each half, so the plain constant would overshoot less. The
// larger one brings the dip of InOutBack back to about 0.1.
constexpr float kBackInOut = kBack * 1.525f;
constexpr float kElastic = 2.0f * kPi / 3.0f;
constexpr float kElasticInOut = 2.0f * kPi / 4.5f;

// Four parabolas that meet at height 1. Since n is d squared, the first reaches 1 at t = 1/d; the
// next starts 0.5/d from its centre, giving 0.25 + 0.75 = 1. Changing one constant breaks these
// joins.
float BounceOut(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1.0f / d) return n * t * t;
  if (t < 2.0f / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

float InPow(float t, int n) { return std::pow(t, static_cast<float>(n)); }
float OutPow(float t, int n) { return 1.0f - std::pow(1.0f - t, static_cast<float>(n)); }
// Both halves meet at 0.5. With n = 2, t = 0.25 gives 2 * 0.0625 = 0.125, and t = 0.75 gives 1 -
// 0.25 / 2 = 0.875.
float InOutPow(float t, int n) {
  return t < 0.5f ? std::pow(2.0f, static_cast<float>(n - 1)) * std::pow(t, static_cast<float>(n))
                  : 1.0f - std::pow(-2.0f * t + 2.0f, static_cast<float>(n)) / 2.0f;
}

}  // namespace

float Ease::Evaluate(Type ease, float t) {
  // The end checks also make the ends exact: the InExpo formula alone would give 2^-10, about
  // 0.001, at t = 0.
  if (!(t > 0.0f)) return 0.0f;  // NaN reads as the start
  if (t >= 1.0f) return 1.0f;
  switch (ease) {
    case Linear: return t;
    case InSine: return 1.0f - std::cos(t * kPi / 2.0f);
    case OutSine: return std::sin(t * kPi / 2.0f);
    case InOutSine: return -(std::cos(kPi * t) - 1.0f) / 2.0f;
    case InQuad: return InPow(t, 2);
    case OutQuad: return OutPow(t, 2);
    case InOutQuad: return InOutPow(t, 2);
    case InCubic: return InPow(t, 3);
    case OutCubic: return OutPow(t, 3);
    case InOutCubic: return InOutPow(t, 3);
    case InQuart: return InPow(t, 4);
    case OutQuart: return OutPow(t, 4);
    case InOutQuart: return InOutPow(t, 4);
    case InQuint: return InPow(t, 5);
    case OutQuint: return OutPow(t, 5);
    case InOutQuint: return InOutPow(t, 5);
    case InExpo: return std::pow(2.0f, 10.0f * t - 10.0f);
    case OutExpo: return 1.0f - std::pow(2.0f, -10.0f * t);
    case InOutExpo:
      return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) / 2.0f : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) / 2.0f;
    case InCirc: return 1.0f - std::sqrt(1.0f - t * t);
    case OutCirc: return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
    case InOutCirc:
      return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) / 2.0f
                      : (std::sqrt(1.0f - (-2.0f * t + 2.0f) * (-2.0f * t + 2.0f)) + 1.0f) / 2.0f;
    case InBack: return (kBack + 1.0f) * t * t * t - kBack * t * t;
    case OutBack: {
      float u = t - 1.0f;
      return 1.0f + (kBack + 1.0f) * u * u * u + kBack * u * u;
    }
    case InOutBack: {
      float u = 2.0f * t;
      if (t < 0.5f) return u * u * ((kBackInOut + 1.0f) * u - kBackInOut) / 2.0f;
      // Shifts u to the range -1..0, so the second half mirrors the first and ends at 1.
      u -= 2.0f;
      return (u * u * ((kBackInOut + 1.0f) * u + kBackInOut) + 2.0f) / 2.0f;
    }
    case InElastic: return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * kElastic);
    case OutElastic: return std::pow(2.0f, -10.0f * t) * std::sin((10.0f * t - 0.75f) * kElastic) + 1.0f;
    case InOutElastic:
      return t < 0.5f ? -(std::pow(2.0f, 20.0f * t - 10.0f) * std::sin((20.0f * t - 11.125f) * kElasticInOut)) / 2.0f
                      : std::pow(2.0f, -20.0f * t + 10.0f) * std::sin((20.0f * t - 11.125f) * kElasticInOut) / 2.0f + 1.0f;
    // The in curve is the out curve turned round in both time and value.
    case InBounce: return 1.0f - BounceOut(1.0f - t);
    case OutBounce: return BounceOut(t);
    case InOutBounce: return t < 0.5f ? (1.0f - BounceOut(1.0f - 2.0f * t)) / 2.0f : (1.0f + BounceOut(2.0f * t - 1.0f)) / 2.0f;
  }
  // Reached only by a value outside the enum, which is treated as linear.
  return t;
}

const char* Ease::Name(Type ease) {
  for (const auto& [value, name] : EnumNames<Type>::values)
    if (value == ease) return name;
  return "?";
}

}  // namespace engine
