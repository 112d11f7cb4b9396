/*
 * Supplies calendar dates and times, either from the system clock in local time or from a set
 * moment that advances with the engine's real time. Dates convert to and from counts of days and
 * seconds by integer arithmetic, with no time zone involved. Once Set has stored a start, NowLocal
 * adds the engine time passed since then instead of asking the system.
 */
#include "engine/core/wall_clock.h"

#include <cmath>
#include <cstdio>
#include <ctime>

#include "engine/core/engine.h"
#include "engine/core/time.h"

namespace engine {
namespace {

// Days from 1970-01-01 to a civil date (proleptic Gregorian), and back (H. Hinnant's method).
std::int64_t DaysFromCivil(int y, int m, int d) {
  // Years are counted from March, so January and February belong to the year before and a leap day
  // falls at the year's end. 2000-03-01 thus starts era 5 and gives 5 * 146097 - 719468 = 11017.
  y -= m <= 2;
  // Rounds down for negative years too, which keeps yoe within 0 to 399.
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * static_cast<unsigned>(m + (m > 2 ? -3 : 9)) + 2) / 5 + static_cast<unsigned>(d) - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

void CivilFromDays(std::int64_t z, int& y, int& m, int& d) {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  // Takes out the leap days before dividing by 365. On the last day of an era, 146096, this gives
  // 145999 / 365 = 399; without the final term it would spill into year 400.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = static_cast<int>(static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2));
}

int DaysInMonth(int y, int m) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  return m == 2 && leap ? 29 : kDays[m - 1];
}

}  // namespace

std::optional<DateTime> DateTime::Parse(std::string_view text) {
  // Exactly "YYYY-MM-DD HH:MM:SS": digits where digits belong, the separators in place.
  if (text.size() != 19) return std::nullopt;
  const char* pattern = "dddd-dd-dd dd:dd:dd";
  for (std::size_t i = 0; i < 19; ++i) {
    bool digit = text[i] >= '0' && text[i] <= '9';
    if (pattern[i] == 'd' ? !digit : text[i] != pattern[i]) return std::nullopt;
  }
  auto num = [&](std::size_t at, std::size_t n) {
    int v = 0;
    for (std::size_t i = at; i < at + n; ++i) v = v * 10 + (text[i] - '0');
    return v;
  };
  DateTime t;
  t.year = num(0, 4);
  t.month = num(5, 2);
  t.day = num(8, 2);
  t.hour = num(11, 2);
  t.minute = num(14, 2);
  t.second = num(17, 2);
  // The month is checked before the day because DaysInMonth uses it as a table index. 2023-02-29
  // is refused, 2024-02-29 passes.
  if (t.month < 1 || t.month > 12 || t.day < 1 || t.day > DaysInMonth(t.year, t.month) || t.hour > 23 ||
      t.minute > 59 || t.second > 59)
    return std::nullopt;
  return t;
}

std::string DateTime::ToString() const {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", year, month, day, hour, minute, second);
  return buf;
}

std::int64_t DateTime::ToSeconds() const {
  return DaysFromCivil(year, month, day) * 86400 + hour * 3600 + minute * 60 + second;
}

DateTime DateTime::FromSeconds(std::int64_t seconds, int millisecond) {
  // Rounds down before 1970 so the rest stays within the day: -1 second is day -1 with 86399 left,
  // or 23:59:59.
  std::int64_t days = seconds >= 0 ? seconds / 86400 : -((-seconds + 86399) / 86400);
  std::int64_t rest = seconds - days * 86400;
  DateTime t;
  CivilFromDays(days, t.year, t.month, t.day);
  t.hour = static_cast<int>(rest / 3600);
  t.minute = static_cast<int>(rest / 60 % 60);
  t.second = static_cast<int>(rest % 60);
  t.millisecond = millisecond;
  return t;
}

int DateTime::dayOfWeek() const {
  std::int64_t z = DaysFromCivil(year, month, day);
  // Adding 7 lifts the negative remainders of days before 1970; the result runs from 0 for Sunday
  // to 6.
  return static_cast<int>((z % 7 + 7 + 4) % 7);  // 1970-01-01 was a Thursday
}

int DateTime::dayOfYear() const { return static_cast<int>(DaysFromCivil(year, month, day) - DaysFromCivil(year, 1, 1)) + 1; }

void WallClock::Set(const DateTime& at) {
  fixed_ = Fixed{at.ToSeconds(), at.millisecond, Time::realtimeSinceStartup};
}

DateTime WallClock::NowLocal() const {
  if (fixed_) {
    double passed = Time::realtimeSinceStartup - fixed_->engineSecondsAtSet;
    // Never runs back before the set moment, even if engine time was reset. From 900 ms, 0.25 s
    // later makes 1150: one whole second and 150 ms.
    double ms = fixed_->startMillisecond + std::max(0.0, passed) * 1000.0;
    auto whole = static_cast<std::int64_t>(std::floor(ms / 1000.0));
    return DateTime::FromSeconds(fixed_->startSeconds + whole, static_cast<int>(ms - static_cast<double>(whole) * 1000.0));
  }
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  std::time_t now = ts.tv_sec;
  std::tm local{};
  localtime_r(&now, &local);
  DateTime t;
  t.year = local.tm_year + 1900;
  t.month = local.tm_mon + 1;
  t.day = local.tm_mday;
  t.hour = local.tm_hour;
  t.minute = local.tm_min;
  t.second = std::min(local.tm_sec, 59);  // a leap second reads as :59
  t.millisecond = static_cast<int>(ts.tv_nsec / 1000000);
  return t;
}

DateTime WallClock::Now() { return Engine::Current().clock().NowLocal(); }

}  // namespace engine
