/*
 * Converts between calendar fields and a count of 100-ns ticks, and formats the fields by a
 * pattern. Both directions go through a day number relative to 1970, shifted by kEpochDays so that
 * 0001-01-01 is day 0.
 */
#include "platform_api/time/LocalTime.h"

#include <cstdio>

namespace platform {
namespace {

constexpr std::int64_t kTicksPerSec = 10'000'000;
constexpr std::int64_t kTicksPerDay = kTicksPerSec * 86'400;

// Days since 1970-01-01 of a civil date, and back (Gregorian, valid for all int years).
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
  // Years are counted from March, which puts the leap day last. January and February therefore
  // belong to the year before.
  y -= m <= 2;
  // The calendar repeats every 400 years, or 146097 days. The shift by 399 makes the division
  // round down for negative years: -1 falls in era -1 as year 399.
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  // Day within the March-based year: 1 March gives 0 and 1 April gives 31.
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // Day 0 of the eras is 0000-03-01. For 1970-01-01 the sum is 4 * 146097 + 135080 = 719468, so
  // the result is 0.
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

void CivilFromDays(std::int64_t z, int& y, int& m, int& d) {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  // Takes the leap days out before dividing, so the last day of an era, 146096, still gives year
  // 399 and not 400.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = static_cast<int>(static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2));
}

const std::int64_t kEpochDays = DaysFromCivil(1, 1, 1);  // 0001-01-01 relative to 1970

void AppendNumber(std::string& out, long long value, int width) {
  char buf[32];
  // The width is a minimum: a longer number is written in full.
  std::snprintf(buf, sizeof buf, "%0*lld", width, value);
  out += buf;
}

}  // namespace

std::int64_t LocalTime::ToTicks() const {
  const std::int64_t days =
      DaysFromCivil(iYear, static_cast<unsigned>(iMonth), static_cast<unsigned>(iDay)) - kEpochDays;
  // The time fields simply add up, so 90 minutes count as an hour and a half. The LL factors keep
  // the arithmetic in 64 bits.
  return days * kTicksPerDay + ((iHour * 60LL + iMinute) * 60LL + iSecond) * kTicksPerSec + iTicks;
}

LocalTime LocalTime::FromTicks(std::int64_t iTicksTotal) {
  std::int64_t days = iTicksTotal / kTicksPerDay;
  std::int64_t rest = iTicksTotal % kTicksPerDay;
  // Ticks below 0 borrow a day: -1 is the last tick of the day before.
  if (rest < 0) {
    rest += kTicksPerDay;
    --days;
  }
  LocalTime t;
  CivilFromDays(days + kEpochDays, t.iYear, t.iMonth, t.iDay);
  const std::int64_t secs = rest / kTicksPerSec;
  t.iTicks = static_cast<int>(rest % kTicksPerSec);
  t.iHour = static_cast<int>(secs / 3600);
  t.iMinute = static_cast<int>(secs / 60 % 60);
  t.iSecond = static_cast<int>(secs % 60);
  return t;
}

std::string FormatLocalTime(const LocalTime& t, std::string_view pattern) {
  std::string out;
  std::size_t i = 0;
  while (i < pattern.size()) {
    const char c = pattern[i];
    // The length of a run of one letter selects the width.
    std::size_t n = 1;
    while (i + n < pattern.size() && pattern[i + n] == c) ++n;
    const int run = static_cast<int>(n);
    switch (c) {
      case 'y':
        // 2005 gives "5" for y, "05" for yy and "2005" for yyyy.
        if (run <= 2) {
          AppendNumber(out, t.iYear % 100, run);
        } else {
          AppendNumber(out, t.iYear, run);
        }
        break;
      case 'M':
        AppendNumber(out, t.iMonth, run >= 2 ? 2 : 1);
        break;
      case 'd':
        AppendNumber(out, t.iDay, run >= 2 ? 2 : 1);
        break;
      case 'H':
        AppendNumber(out, t.iHour, run >= 2 ? 2 : 1);
        break;
      case 'm':
        AppendNumber(out, t.iMinute, run >= 2 ? 2 : 1);
        break;
      case 's':
        AppendNumber(out, t.iSecond, run >= 2 ? 2 : 1);
        break;
      case 'f': {
        const int digits = run > 7 ? 7 : run;
        long long value = t.iTicks;
        // Drops digits without rounding: 50000 ticks under ffff become 50, written as "0050".
        for (int k = digits; k < 7; ++k) value /= 10;
        AppendNumber(out, value, digits);
        break;
      }
      case '\'': {
        // Without a closing quote the rest of the pattern is literal. This case sets i itself, so
        // it must skip the step at the loop's end.
        const std::size_t end = pattern.find('\'', i + 1);
        const std::size_t stop = end == std::string_view::npos ? pattern.size() : end;
        out.append(pattern.substr(i + 1, stop - i - 1));
        i = stop == pattern.size() ? stop : stop + 1;
        continue;
      }
      case '\\':
        // A backslash at the very end writes nothing.
        if (i + 1 < pattern.size()) out += pattern[i + 1];
        i += 2;
        continue;
      default:
        out.append(n, c);
        break;
    }
    i += n;
  }
  return out;
}

}  // namespace platform
