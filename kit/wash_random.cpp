/*
 * Forwards each draw to engine::Random, whose integer Range leaves out its upper bound: hence hi +
 * 1, and 0 or 1 for a coin.
 */
#include "kit/wash_random.h"

#include <utility>

#include "engine/core/random.h"

namespace bramblet {

int WashRandom::RangeInclusive(int lo, int hi) {
  if (hi < lo) std::swap(lo, hi);
  return engine::Random::Range(lo, hi + 1);
}

bool WashRandom::Coin() { return engine::Random::Range(0, 2) == 1; }

void WashRandom::Seed(std::uint64_t seed) { engine::Random::InitState(seed); }

}  // namespace bramblet
