/*
 * Works out envelope values from the time alone: evaluating one changes no state, so samples can
 * be asked for in any order. A Curve sorts its points once, when built, and At relies on that
 * order for its binary search.
 */
#include "tools/sfx/envelope.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sound {

float AttackDecay(double t, double attack, double decay) {
  if (t < 0.0) return 0.0f;
  if (t < attack) return static_cast<float>(std::sin(0.5 * std::numbers::pi * t / attack));
  return static_cast<float>(std::exp(-(t - attack) / decay));
}

float Adsr::Value(double t, double gate) const {
  if (t < 0.0) return 0.0f;
  auto held = [&](double u) {
    if (u < attack) return std::sin(0.5 * std::numbers::pi * u / attack);
    if (u < attack + decay) return 1.0 - (1.0 - sustain) * (u - attack) / decay;
    return sustain;
  };
  if (t < gate) return static_cast<float>(held(t));
  // The release starts from the level reached when the gate closes, even in mid-decay: with the
  // defaults, a gate of 0.055 s closes at 0.85, and 0.05 s later the value is 0.425.
  const double atRelease = held(gate);
  if (t >= gate + release) return 0.0f;
  return static_cast<float>(atRelease * (1.0 - (t - gate) / release));
}

Curve::Curve(std::initializer_list<std::pair<double, double>> points) : points_(points) {
  std::sort(points_.begin(), points_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
}

double Curve::At(double t) const {
  if (points_.empty()) return 0.0;
  if (t <= points_.front().first) return points_.front().second;
  if (t >= points_.back().first) return points_.back().second;
  // Finds the first point later than t; the checks above ensure that it exists and has one before
  // it.
  auto next = std::upper_bound(points_.begin(), points_.end(), t, [](double v, const auto& p) { return v < p.first; });
  auto prev = next - 1;
  const double span = next->first - prev->first;
  if (span <= 0.0) return next->second;
  return prev->second + (next->second - prev->second) * (t - prev->first) / span;
}

}  // namespace sound
