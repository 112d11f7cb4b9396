#pragma once
// The date and time the games read (daily rewards, screenshot names, "today"), as local time.
//
//   DateTime now = WallClock::Now();          // now.year, now.hour ...
//   std::int64_t s = WallClock::NowSeconds(); // for differences: seconds on the local calendar
//
// Every engine owns one WallClock. By default it reads the system's local time. The program's
// `--now "YYYY-MM-DD HH:MM:SS"` (or Engine::clock().Set in a test) fixes the time at that moment
// instead; from then on the clock advances with the frames by the engine's unscaled time (an
// exact step per frame headless), so scripts can check dates exactly and a wait of 60 s in a
// script moves the clock by a minute. Seconds count on the local calendar as if every day had
// 86400 s (no time-zone or daylight shifts), so differences of stored times stay whole days.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct DateTime {
  int year = 1970, month = 1, day = 1;  // month 1..12, day 1..31
  int hour = 0, minute = 0, second = 0;
  int millisecond = 0;

  // "YYYY-MM-DD HH:MM:SS"; nullopt for anything else or an impossible date (2025-02-30).
  static std::optional<DateTime> Parse(std::string_view text);
  std::string ToString() const;  // "YYYY-MM-DD HH:MM:SS"
  // Seconds since 1970-01-01 00:00:00 on the same calendar (milliseconds dropped), and back.
  std::int64_t ToSeconds() const;
  static DateTime FromSeconds(std::int64_t seconds, int millisecond = 0);
  int dayOfWeek() const;  // 0 Sunday .. 6 Saturday
  int dayOfYear() const;  // 1 .. 366
  bool operator==(const DateTime&) const = default;
};

class WallClock {
 public:
  // Fixes the time to `at` now; it advances with the engine's unscaled time from here.
  void Set(const DateTime& at);
  // Back to the system's local time.
  void UseSystemTime() { fixed_.reset(); }
  bool isFixed() const { return fixed_.has_value(); }
  DateTime NowLocal() const;

  // The current engine's clock.
  static DateTime Now();
  static std::int64_t NowSeconds() { return Now().ToSeconds(); }

 private:
  struct Fixed {
    std::int64_t startSeconds;
    int startMillisecond;
    double engineSecondsAtSet;  // Time::realtimeSinceStartup when Set was called
  };
  std::optional<Fixed> fixed_;
};

}  // namespace engine
