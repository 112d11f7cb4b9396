/*
 * Two recursive filters that take one sample at a time and carry their state to the next. Set
 * changes only coefficients, so a cutoff can be swept in mid-sound without clearing that state.
 */
#include "tools/sfx/filter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sound {

void StateVariableFilter::Set(double cutoffHz, double q) {
  // The upper limit stays below half the sample rate, where the tangent would blow up.
  const double fc = std::clamp(cutoffHz, 10.0, 0.45 * kSampleRate);
  const double g = std::tan(std::numbers::pi * fc / kSampleRate);
  k_ = 1.0 / std::max(q, 0.05);
  a1_ = 1.0 / (1.0 + g * (g + k_));
  a2_ = g * a1_;
  a3_ = g * a2_;
}

StateVariableFilter::Outputs StateVariableFilter::Process(float x) {
  const double v3 = x - ic2_;
  const double v1 = a1_ * ic1_ + a2_ * v3;
  const double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
  // The states are updated only after v1 and v2 are worked out, as both need the old values.
  ic1_ = 2.0 * v1 - ic1_;
  ic2_ = 2.0 * v2 - ic2_;
  // k * v1 is the band output normalised to unit gain at the cutoff.
  return {static_cast<float>(v2), static_cast<float>(k_ * v1), static_cast<float>(x - k_ * v1 - v2)};
}

void OnePole::Set(double cutoffHz) {
  const double fc = std::clamp(cutoffHz, 1.0, 0.45 * kSampleRate);
  a_ = static_cast<float>(1.0 - std::exp(-2.0 * std::numbers::pi * fc / kSampleRate));
}

float OnePole::Lowpass(float x) {
  y_ += a_ * (x - y_);
  return y_;
}

}  // namespace sound
