#include "tools/sfx/oscillator.h"

#include <cmath>
#include <numbers>

namespace sound {
namespace {

// Polynomial band-limited step: removes the aliasing of a hard edge at phase 0 spread over one
// sample on each side. t is the phase, dt the phase increment per sample.
double PolyBlep(double t, double dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

}  // namespace

Oscillator::Oscillator(Wave wave, double phase, int sampleRate)
    : wave_(wave), phase_(phase - std::floor(phase)), sampleRate_(sampleRate) {}

float Oscillator::Next(double hz) {
  const double dt = std::fabs(hz) / sampleRate_;
  double v = 0.0;
  switch (wave_) {
    case Wave::Sine:
      v = std::sin(2.0 * std::numbers::pi * phase_);
      break;
    case Wave::Triangle:
      v = phase_ < 0.5 ? 4.0 * phase_ - 1.0 : 3.0 - 4.0 * phase_;
      break;
    case Wave::Square: {
      v = phase_ < 0.5 ? 1.0 : -1.0;
      v += PolyBlep(phase_, dt);
      double shifted = phase_ + 0.5;
      shifted -= std::floor(shifted);
      v -= PolyBlep(shifted, dt);
      break;
    }
    case Wave::Saw:
      v = 2.0 * phase_ - 1.0 - PolyBlep(phase_, dt);
      break;
  }
  phase_ += dt;
  phase_ -= std::floor(phase_);
  return static_cast<float>(v);
}

}  // namespace sound
