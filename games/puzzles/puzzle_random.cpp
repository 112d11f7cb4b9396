/*
 * A single generator, built on first use from a fixed seed, feeds every draw, so the order of
 * calls decides each result.
 */
#include "games/puzzles/puzzle_random.h"

#include <random>

namespace Tessera {
namespace {

std::mt19937& Generator() {
  static std::mt19937 generator{20261225u};
  return generator;
}

}  // namespace

int RandomRange(int min, int maxExclusive) {
  if (maxExclusive <= min) return min;
  return std::uniform_int_distribution<int>(min, maxExclusive - 1)(Generator());
}

void SeedRandom(std::uint32_t seed) { Generator().seed(seed); }

}  // namespace Tessera
