#pragma once
// The puzzles' random numbers (the classic shuffle, the cake level, the win screen's floaters
// and clouds). One generator for the run, seeded once, so a run with the same input plays the
// same way (headless checks rely on it).

#include <cstdint>

namespace Tessera {

// A whole number in min .. max - 1 (min when the range is empty).
int RandomRange(int min, int maxExclusive);
// Seeds the generator again (tests, and a run's seed option).
void SeedRandom(std::uint32_t seed);

}  // namespace Tessera
