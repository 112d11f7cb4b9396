/*
 * Turns a seed into a repeatable stream of numbers and shapes it into coloured noise. Noise draws
 * white samples live from its Random, or loops a table filled once at construction, then filters
 * them through state kept between calls. Output therefore depends on how many draws came before.
 */
#include "tools/sfx/random.h"

namespace sound {

Random::Random(std::uint64_t seed) : state_(0) {
  Next();
  state_ += seed;
  Next();
}

std::uint32_t Random::Next() {
  const std::uint64_t old = state_;
  state_ = old * 6364136223846793005ULL + 1442695040888963407ULL;
  const auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
  const auto rot = static_cast<std::uint32_t>(old >> 59u);
  // The top five bits of the old state pick the rotation. Masking with 31 turns the left shift
  // into 0 when rot is 0; a shift by 32 would be undefined.
  return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

// Keeps 24 bits, which a float holds exactly, so the largest result is 16777215/16777216 and never
// rounds up to 1.
float Random::Uniform() { return static_cast<float>(Next() >> 8) * (1.0f / 16777216.0f); }

float Random::Range(float lo, float hi) { return lo + (hi - lo) * Uniform(); }

float Random::Bipolar() { return 2.0f * Uniform() - 1.0f; }

std::uint64_t SeedFor(std::string_view name) {
  std::uint64_t h = 1469598103934665603ULL;
  for (char c : name) {
    // Without the cast, bytes above 127 would sign-extend where char is signed and change the
    // seed.
    h ^= static_cast<unsigned char>(c);
    h *= 1099511628211ULL;
  }
  return h;
}

Noise::Noise(std::uint64_t seed, NoiseColour colour, std::size_t period) : random_(seed), colour_(colour) {
  if (period > 0) {
    table_.resize(period);
    for (float& v : table_) v = random_.Bipolar();
  }
}

float Noise::White() {
  if (table_.empty()) return random_.Bipolar();
  const float v = table_[position_];
  position_ = position_ + 1 == table_.size() ? 0 : position_ + 1;
  return v;
}

float Noise::Next() {
  const float w = White();
  switch (colour_) {
    case NoiseColour::White:
      return w;
    case NoiseColour::Pink: {
      // Paul Kellet's pink filter: a sum of one-pole sections spaced over the audio band.
      b0_ = 0.99886f * b0_ + w * 0.0555179f;
      b1_ = 0.99332f * b1_ + w * 0.0750759f;
      b2_ = 0.96900f * b2_ + w * 0.1538520f;
      b3_ = 0.86650f * b3_ + w * 0.3104856f;
      b4_ = 0.55000f * b4_ + w * 0.5329522f;
      b5_ = -0.7616f * b5_ - w * 0.0168980f;
      const float pink = b0_ + b1_ + b2_ + b3_ + b4_ + b5_ + b6_ + w * 0.5362f;
      // Set after the sum, so b6_ contributes the previous sample's white value.
      b6_ = w * 0.115926f;
      return pink * 0.2f;
    }
    case NoiseColour::Brown:
      // A leaky integrator: the leak keeps it centred and lets a periodic input settle.
      b0_ = 0.995f * b0_ + w * 0.05f;
      return b0_ * 3.0f;
  }
  return w;
}

}  // namespace sound
