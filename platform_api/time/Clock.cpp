/*
 * Reads time from the system's clocks or from a counter moved by hand. ManualClock derives local
 * and Unix time from one tick count plus a local base, so advancing the count moves them together.
 */
#include "platform_api/time/Clock.h"

#include <chrono>
#include <cmath>
#include <ctime>

namespace platform {

std::int64_t SystemClock::MonotonicTicks() const {
  const auto now = std::chrono::steady_clock::now().time_since_epoch();
  return std::chrono::duration_cast<std::chrono::nanoseconds>(now).count() / 100;
}

LocalTime SystemClock::LocalNow() const {
  const auto now = std::chrono::system_clock::now();
  const auto ns =
      std::chrono::duration_cast<std::chrono::nanoseconds>(now.time_since_epoch()).count();
  std::time_t secs = static_cast<std::time_t>(ns / 1'000'000'000);
  long long fraction = ns % 1'000'000'000;
  // Before 1970 the remainder is negative, so a second is borrowed: -0.5 s becomes second -1 with
  // a fraction of 0.5.
  if (fraction < 0) {
    fraction += 1'000'000'000;
    --secs;
  }
  std::tm tm{};
  localtime_r(&secs, &tm);
  LocalTime t;
  // tm_year counts from 1900 and tm_mon from 0.
  t.iYear = tm.tm_year + 1900;
  t.iMonth = tm.tm_mon + 1;
  t.iDay = tm.tm_mday;
  t.iHour = tm.tm_hour;
  t.iMinute = tm.tm_min;
  t.iSecond = tm.tm_sec;
  t.iTicks = static_cast<int>(fraction / 100);
  return t;
}

std::int64_t SystemClock::UnixSeconds() const {
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

ManualClock::ManualClock(LocalTime start) : m_iLocalBase(start.ToTicks()) {}

LocalTime ManualClock::LocalNow() const { return LocalTime::FromTicks(m_iLocalBase + m_iTicks); }

std::int64_t ManualClock::UnixSeconds() const {
  const std::int64_t ticks = m_iLocalBase + m_iTicks - kUnixEpochTicks;
  // Rounds down on both sides of 1970: one tick before it gives -1, one tick after it gives 0.
  const std::int64_t local =
      ticks >= 0 ? ticks / kTicksPerSecond : -((-ticks + kTicksPerSecond - 1) / kTicksPerSecond);
  return local - m_iUtcOffsetSeconds;
}

void ManualClock::AdvanceSeconds(double dSeconds) {
  // Rounded to the nearest tick, so a product just below a whole tick does not lose one.
  m_iTicks +=
      static_cast<std::int64_t>(std::llround(dSeconds * static_cast<double>(kTicksPerSecond)));
}

// Taking off the ticks already counted makes LocalNow() return t right away.
void ManualClock::SetLocalTime(const LocalTime& t) { m_iLocalBase = t.ToTicks() - m_iTicks; }

}  // namespace platform
