#pragma once
// Envelopes as plain functions of time in seconds, so a voice can be evaluated at any sample.

#include <initializer_list>
#include <utility>
#include <vector>

namespace sound {

// 0 before t = 0, a smooth (raised-sine) rise to 1 over `attack` seconds, then an exponential
// decay with time constant `decay` seconds (1/e after `decay`).
float AttackDecay(double t, double attack, double decay);

// Attack, decay to a sustain level, held while the gate is open (gate seconds from t = 0), then
// a release to 0 over `release` seconds. Segments are linear apart from the curved attack.
struct Adsr {
  double attack = 0.005;
  double decay = 0.1;
  double sustain = 0.7;
  double release = 0.1;

  float Value(double t, double gate) const;
  // Total length of the sound for a gate of this length.
  double Length(double gate) const { return gate + release; }
};

// A piecewise-linear curve through (time, value) points, flat beyond both ends: used for pitch
// and cutoff sweeps as well as for amplitude shapes.
class Curve {
 public:
  Curve(std::initializer_list<std::pair<double, double>> points);
  double At(double t) const;

 private:
  std::vector<std::pair<double, double>> points_;
};

}  // namespace sound
