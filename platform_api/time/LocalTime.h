// Broken-down local time with a 100-ns fraction, and a formatter for patterns such as
// "yyyy-MM-dd HH:mm:ss:ffff" or "yyyyMMdd_HH_mm_ss".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

struct LocalTime {
  int iYear = 1;
  int iMonth = 1;  // 1..12
  int iDay = 1;    // 1..31
  int iHour = 0;   // 0..23
  int iMinute = 0;
  int iSecond = 0;
  int iTicks = 0;  // 100-ns units within the second, 0..9999999

  // Ticks since 0001-01-01 00:00:00 and back (proleptic Gregorian calendar).
  std::int64_t ToTicks() const;
  static LocalTime FromTicks(std::int64_t iTicks);

  friend bool operator==(const LocalTime&, const LocalTime&) = default;
};

// Pattern letters: yyyy (or yy), MM, dd, HH, mm, ss, f..fffffff (fraction digits, truncated);
// M, d, H, m, s without padding. A quoted 'text' or a backslash-escaped character is literal,
// as is every other character.
std::string FormatLocalTime(const LocalTime& t, std::string_view pattern);

}  // namespace platform
