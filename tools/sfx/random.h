#pragma once
// Deterministic randomness for the effect synthesiser: every effect seeds its own generator from
// its name, so each build renders the same bytes and adding an effect never changes another.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace sound {

// PCG32: small, fast, and identical on every platform and compiler.
class Random {
 public:
  explicit Random(std::uint64_t seed);

  std::uint32_t Next();
  // Uniform in [0, 1).
  float Uniform();
  // Uniform in [lo, hi).
  float Range(float lo, float hi);
  // Uniform in [-1, 1).
  float Bipolar();

 private:
  std::uint64_t state_;
};

// A stable 64-bit seed for a name (FNV-1a).
std::uint64_t SeedFor(std::string_view name);

enum class NoiseColour {
  White,  // flat spectrum
  Pink,   // -3 dB per octave: softer, like wind or water
  Brown,  // -6 dB per octave: a rumble
};

// A noise generator with a fixed seed. With a period of n > 0 frames the underlying white
// sequence repeats exactly every n frames, so once the colouring filter has settled the output
// is periodic too: the basis of seamless loops.
class Noise {
 public:
  Noise(std::uint64_t seed, NoiseColour colour, std::size_t period = 0);

  // The next sample, roughly in -1..1 (pink and brown are scaled to a similar loudness).
  float Next();

 private:
  float White();

  Random random_;
  NoiseColour colour_;
  std::vector<float> table_;
  std::size_t position_ = 0;
  float b0_ = 0, b1_ = 0, b2_ = 0, b3_ = 0, b4_ = 0, b5_ = 0, b6_ = 0;
};

}  // namespace sound
