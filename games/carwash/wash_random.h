#pragma once
// The car wash's random draws. One generator per run, seeded once (a fixed seed in tests and
// scripted checks makes the dirty layers, the tool choice and the offers repeat exactly).

#include <cstdint>

namespace bramblet {

class WashRandom {
 public:
  // A whole number in lo … hi, both included (hi < lo swaps them).
  static int RangeInclusive(int lo, int hi);
  // True with even odds.
  static bool Coin();
  // Restarts the run's sequence from `seed`.
  static void Seed(std::uint64_t seed);
};

}  // namespace bramblet
