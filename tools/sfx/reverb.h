#pragma once
// Space for the effects: a small room reverb and a soft echo. Both return only the wet signal;
// the caller mixes it with the dry one.

#include <cstddef>
#include <vector>

namespace sound {

// Parallel damped comb filters into series all-passes (the classic Schroeder-Moorer layout),
// tuned for 44.1 kHz.
class Reverb {
 public:
  // roomSize 0..1 lengthens the tail (about 0.3 s to 2 s); damping 0..1 darkens it.
  explicit Reverb(double roomSize = 0.5, double damping = 0.5);

  float Process(float x);

 private:
  struct Comb {
    std::vector<float> line;
    std::size_t pos = 0;
    float store = 0.0f;
  };
  struct AllPass {
    std::vector<float> line;
    std::size_t pos = 0;
  };
  std::vector<Comb> combs_;
  std::vector<AllPass> allPasses_;
  float feedback_;
  float damping_;
};

// A feedback delay whose repeats lose treble as they fade, like a distant wall.
class Echo {
 public:
  // delaySeconds between repeats; feedback 0..0.95 sets how many repeats are heard; toneHz is
  // the low-pass cutoff applied on every repeat.
  Echo(double delaySeconds, double feedback, double toneHz);

  float Process(float x);

 private:
  std::vector<float> line_;
  std::size_t pos_ = 0;
  float feedback_;
  float a_;
  float y_ = 0.0f;
};

}  // namespace sound
