/*
 * Produces a repeatable stream of 64-bit numbers and maps it to int and float ranges. Seed() fills
 * the four state words, Next() advances them, and Value() and both Range() overloads draw from
 * Next(), so one extra draw shifts the results after it. The Random statics forward to the current
 * engine's source.
 */
#include "engine/core/random.h"

#include <chrono>

#include "engine/core/engine.h"

namespace engine {
namespace {

std::uint64_t SplitMix(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// k must stay in 1..63, since shifting a 64-bit value by 64 is undefined.
std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

}  // namespace

void RandomSource::Seed(std::uint64_t seed) {
  seed_ = seed;
  std::uint64_t x = seed;
  // The mixing is one-to-one and x changes on each call, so the words differ and cannot all be
  // zero, a state Next() would never leave.
  for (auto& s : s_) s = SplitMix(x);
}

std::uint64_t RandomSource::Next() {
  std::uint64_t result = Rotl(s_[1] * 5, 7) * 9;
  std::uint64_t t = s_[1] << 17;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = Rotl(s_[3], 45);
  return result;
}

int RandomSource::Range(int min, int maxExclusive) {
  // An empty range returns without drawing, so the sequence stays where it was.
  if (maxExclusive <= min) return min;
  // Widened first, because INT_MAX - INT_MIN overflows int. For span 10, UINT64_MAX % 10 is 5, so
  // the five highest draws are repeated.
  std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
  // Rejection keeps every value equally likely.
  std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  std::uint64_t r;
  do r = Next();
  while (r >= limit);
  return static_cast<int>(min + static_cast<std::int64_t>(r % span));
}

float RandomSource::Value() {
  // 24 bits: every float step of 0..1 at that precision, 1 included.
  return static_cast<float>(Next() >> 40) / static_cast<float>((1u << 24) - 1);
}

float RandomSource::Range(float min, float maxInclusive) {
  // The negated test also returns min when either bound is NaN.
  if (!(maxInclusive > min)) return min;
  return min + (maxInclusive - min) * Value();
}

std::uint64_t RandomSource::SeedFromClock() {
  auto t = static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
  std::uint64_t x = t ^ reinterpret_cast<std::uintptr_t>(&t);
  // Short, readable seeds: the log line is meant to be typed back as --seed.
  return SplitMix(x) % 1000000000ull;
}

int Random::Range(int min, int maxExclusive) { return Engine::Current().random().Range(min, maxExclusive); }
float Random::Range(float min, float maxInclusive) { return Engine::Current().random().Range(min, maxInclusive); }
float Random::value() { return Engine::Current().random().Value(); }
void Random::InitState(std::uint64_t seed) { Engine::Current().random().Seed(seed); }
std::uint64_t Random::seed() { return Engine::Current().random().seed(); }

}  // namespace engine
