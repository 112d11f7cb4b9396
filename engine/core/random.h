#pragma once
// The seeded random source of a run. Game code draws from it through the Random facade:
//
//   int pick = Random::Range(0, 4);          // 0, 1, 2 or 3
//   float x  = Random::Range(-1.5f, 1.5f);   // -1.5 .. 1.5
//   if (Random::value() < 0.25f) ...         // 0 .. 1
//
// Every engine owns one RandomSource, so a run (or a test world) starts from its own seed and
// never from what an earlier run left behind. The program fixes the seed with `--seed N`;
// without it the seed comes from the clock and is written to the log ("random seed N") so a
// run can be repeated. The sequence is the same on every machine for the same seed (xoshiro256**
// over SplitMix64; no library distribution is involved).

#include <cstdint>

namespace engine {

class RandomSource {
 public:
  explicit RandomSource(std::uint64_t seed = 0) { Seed(seed); }

  // Restarts the sequence from this seed.
  void Seed(std::uint64_t seed);
  std::uint64_t seed() const { return seed_; }

  // 64 random bits.
  std::uint64_t Next();
  // min .. max-1 (like the engine the games were written for); min when max <= min.
  int Range(int min, int maxExclusive);
  // min .. max, both ends included; min when max <= min.
  float Range(float min, float maxInclusive);
  // 0 .. 1, both ends included.
  float Value();

  // A seed from the clock and the address space, for runs that fix none.
  static std::uint64_t SeedFromClock();

 private:
  std::uint64_t seed_ = 0;
  std::uint64_t s_[4] = {};
};

// The current engine's source (see Engine::random()).
struct Random {
  static int Range(int min, int maxExclusive);
  static float Range(float min, float maxInclusive);
  static float value();
  // Restarts the current engine's sequence from this seed.
  static void InitState(std::uint64_t seed);
  static std::uint64_t seed();
};

}  // namespace engine
