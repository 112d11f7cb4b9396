#pragma once
// A phase-accumulating oscillator whose frequency may change on every sample (sweeps, vibrato).

#include "tools/common/pcm.h"

namespace sound {

enum class Wave {
  Sine,
  Triangle,
  Square,  // band-limited
  Saw,     // band-limited, rising
};

class Oscillator {
 public:
  // phase is the starting point of the cycle, 0..1.
  explicit Oscillator(Wave wave, double phase = 0.0, int sampleRate = kSampleRate);

  // Returns the current value (-1..1) and advances by one sample at frequency hz.
  float Next(double hz);

 private:
  Wave wave_;
  double phase_;
  double sampleRate_;
};

}  // namespace sound
