// The run's seeded random source and its wall clock.
#include <gtest/gtest.h>

#include <ctime>
#include <set>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/wall_clock.h"

namespace engine {
namespace {

// Builds a fresh engine for each call and draws through the static Random functions while it
// lives. Forty whole numbers and one float cover both kinds of range, and are enough that two
// different sequences won't agree by chance.
std::vector<int> Draw(std::optional<std::uint64_t> seed) {
  EngineOptions o;
  o.randomSeed = seed;
  Engine e(o);
  std::vector<int> out;
  for (int i = 0; i < 40; ++i) out.push_back(Random::Range(0, 1000));
  out.push_back(static_cast<int>(Random::Range(0.0f, 1000.0f)));
  return out;
}

TEST(Random, TheSameSeedGivesTheSameSequenceInEveryRun) {
  EXPECT_EQ(Draw(7), Draw(7));
  EXPECT_NE(Draw(7), Draw(8));
  // Without a seed every engine starts somewhere else.
  EXPECT_NE(Draw(std::nullopt), Draw(std::nullopt));
  EngineOptions o;
  o.randomSeed = 7;
  Engine e(o);
  EXPECT_EQ(Random::seed(), 7u);
  int first = Random::Range(0, 1000);
  // Seeding through the options and seeding by hand must lead to the same first value, so the
  // number drawn before is the reference.
  Random::InitState(7);
  EXPECT_EQ(Random::Range(0, 1000), first) << "InitState restarts the sequence";
}

TEST(Random, RangesKeepTheirBoundsAndReachEveryValue) {
  // Used directly, with no engine: the source stands on its own.
  RandomSource r(3);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    int v = r.Range(-2, 3);
    ASSERT_GE(v, -2);
    ASSERT_LT(v, 3) << "the upper bound of the whole-number range is excluded";
    seen.insert(v);
    float f = r.Range(0.5f, 0.75f);
    ASSERT_GE(f, 0.5f);
    ASSERT_LE(f, 0.75f);
  }
  // The range from -2 up to but not including 3 holds -2, -1, 0, 1 and 2. With 2000 draws, missing
  // one of them is practically impossible.
  EXPECT_EQ(seen.size(), 5u);
  EXPECT_EQ(r.Range(4, 4), 4) << "an empty range gives its minimum";
  // A reversed range is treated like an empty one and gives its first argument.
  EXPECT_EQ(r.Range(4, 1), 4);
  EXPECT_EQ(r.Range(2.0f, 2.0f), 2.0f);
}

TEST(WallClock, ParsesOnlyRealDatesInTheOneFormat) {
  auto t = DateTime::Parse("2024-02-29 23:59:58");
  ASSERT_TRUE(t);
  EXPECT_EQ(t->year, 2024);
  EXPECT_EQ(t->day, 29);
  EXPECT_EQ(t->ToString(), "2024-02-29 23:59:58");
  // The first four have the right shape but a day, month, hour or minute that doesn't exist. The
  // others break the shape: a missing zero, a "T" in the middle, no time, nothing, a trailing
  // space.
  for (const char* bad : {"2023-02-29 10:00:00", "2024-13-01 10:00:00", "2024-01-01 24:00:00", "2024-01-01 10:60:00",
                          "2024-1-01 10:00:00", "2024-01-01T10:00:00", "2024-01-01", "", "2024-01-01 10:00:00 "})
    EXPECT_FALSE(DateTime::Parse(bad)) << bad;
}

TEST(WallClock, SecondsRoundTripAcrossMonthsYearsAndWeekdays) {
  auto t = *DateTime::Parse("2024-12-31 23:59:59");
  // One second that carries through minute, hour, day, month and year together.
  DateTime next = DateTime::FromSeconds(t.ToSeconds() + 1);
  EXPECT_EQ(next.ToString(), "2025-01-01 00:00:00");
  EXPECT_EQ(DateTime::Parse("1970-01-01 00:00:00")->ToSeconds(), 0);
  // Times before 1970 are negative and must round down to the day before, not towards zero.
  EXPECT_EQ(DateTime::FromSeconds(-1).ToString(), "1969-12-31 23:59:59");
  EXPECT_EQ(DateTime::Parse("2026-12-25 12:00:00")->dayOfWeek(), 5) << "a Friday";
  // This noon is 3.5 days before the start of 1970, which has to round down to day -4. That start
  // was a Thursday, 4, and 4 - 4 gives 0.
  EXPECT_EQ(DateTime::Parse("1969-12-28 12:00:00")->dayOfWeek(), 0) << "a Sunday";
  EXPECT_EQ(DateTime::Parse("2024-12-31 00:00:00")->dayOfYear(), 366);
}

TEST(WallClock, AFixedStartAdvancesWithTheFramesOnly) {
  EngineOptions o;
  o.now = DateTime::Parse("2026-03-01 08:00:00");
  Engine e(o);
  EXPECT_EQ(WallClock::Now().ToString(), "2026-03-01 08:00:00");
  // 244 frames of 0.25 s, a step that binary floating point holds exactly, so no rounding error
  // builds up.
  e.Advance(61.0, 0.25);
  EXPECT_EQ(WallClock::Now().ToString(), "2026-03-01 08:01:01");
  // Scaled time stopping (a pause) does not stop the date.
  float scale = Time::timeScale;
  Time::timeScale = 0;
  e.Advance(1.0, 0.25);
  // The scale is a static value and not part of this engine object, so it is put back.
  Time::timeScale = scale;
  EXPECT_EQ(WallClock::Now().ToString(), "2026-03-01 08:01:02");
  // Setting it again starts from there.
  e.clock().Set(*DateTime::Parse("2030-01-01 00:00:00"));
  e.Advance(0.5, 0.25);
  // The half second doesn't reach the text, which stops at whole seconds; it shows only in the
  // millisecond field.
  EXPECT_EQ(WallClock::Now().ToString(), "2030-01-01 00:00:00");
  EXPECT_EQ(WallClock::Now().millisecond, 500);
}

TEST(WallClock, WithoutAFixedStartItReadsTheSystemsLocalTime) {
  Engine e(EngineOptions{});
  EXPECT_FALSE(e.clock().isFixed());
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  DateTime t = WallClock::Now();
  EXPECT_EQ(t.year, local.tm_year + 1900);
  // The system clock is read twice, moments apart, so the two may differ by a little. In std::tm
  // years count from 1900 and months from 0, hence the + 1900 and + 1.
  EXPECT_NEAR(static_cast<double>(t.ToSeconds()),
              static_cast<double>(DateTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                                           local.tm_min, local.tm_sec}.ToSeconds()),
              5.0);
}

}  // namespace
}  // namespace engine
