#pragma once
// The car wash's random draws, taken from the run's seeded source (engine::Random): a fixed
// seed (`--seed N`, or a test's) repeats the dirty layers, the tool choice and the offers.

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
