#pragma once
// Filters for shaping noise and tones. All run at kSampleRate and accept a new cutoff on every
// sample, so sweeps are smooth.

#include "tools/common/pcm.h"

namespace sound {

// A state-variable filter (trapezoidal, zero-delay feedback): stable under fast modulation and
// giving low-, band- and high-pass outputs from one state.
class StateVariableFilter {
 public:
  // cutoffHz is clamped to 10 Hz .. 0.45 of the sample rate; q of about 0.7 is flat, higher rings.
  void Set(double cutoffHz, double q);

  struct Outputs {
    float low;
    float band;  // peak gain 1 at the cutoff
    float high;
  };
  Outputs Process(float x);

  float Lowpass(float x) { return Process(x).low; }
  float Bandpass(float x) { return Process(x).band; }
  float Highpass(float x) { return Process(x).high; }

 private:
  double a1_ = 1.0, a2_ = 0.0, a3_ = 0.0, k_ = 1.4;
  double ic1_ = 0.0, ic2_ = 0.0;
};

// One-pole smoothing low-pass (6 dB per octave) and its high-pass complement.
class OnePole {
 public:
  void Set(double cutoffHz);
  float Lowpass(float x);
  float Highpass(float x) { return x - Lowpass(x); }

 private:
  float a_ = 1.0f;
  float y_ = 0.0f;
};

}  // namespace sound
