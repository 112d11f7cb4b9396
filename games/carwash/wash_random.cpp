#include "games/carwash/wash_random.h"

#include <chrono>
#include <random>
#include <utility>

namespace bramblet {

namespace {

// The run's generator: seeded from the clock unless a test or a check fixes the seed.
std::mt19937_64& Generator() {
  static std::mt19937_64 g(static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
  return g;
}

}  // namespace

int WashRandom::RangeInclusive(int lo, int hi) {
  if (hi < lo) std::swap(lo, hi);
  std::uniform_int_distribution<int> d(lo, hi);
  return d(Generator());
}

bool WashRandom::Coin() { return RangeInclusive(0, 1) == 1; }

void WashRandom::Seed(std::uint64_t seed) { Generator().seed(seed); }

}  // namespace bramblet
