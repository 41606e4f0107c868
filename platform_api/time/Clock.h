// Time sources: a monotonic clock in 100-ns ticks and the local wall-clock time with a 100-ns
// fraction. The system clock serves the client; a manual clock makes tests exact.
#pragma once

#include "platform_api/time/LocalTime.h"

#include <cstdint>

namespace platform {

constexpr std::int64_t kTicksPerSecond = 10'000'000;
// 1970-01-01 00:00 in ticks since 0001-01-01.
constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000;

class Clock {
 public:
  virtual ~Clock() = default;
  virtual std::int64_t MonotonicTicks() const = 0;
  virtual LocalTime LocalNow() const = 0;
  // Whole seconds since 1970-01-01 00:00 UTC (truncated).
  virtual std::int64_t UnixSeconds() const = 0;
};

class SystemClock final : public Clock {
 public:
  std::int64_t MonotonicTicks() const override;
  LocalTime LocalNow() const override;
  std::int64_t UnixSeconds() const override;
};

// Stands still until advanced; advancing moves the monotonic and the local time together.
class ManualClock final : public Clock {
 public:
  explicit ManualClock(LocalTime start = LocalTime{2020, 1, 1, 0, 0, 0, 0});
  std::int64_t MonotonicTicks() const override { return m_iTicks; }
  LocalTime LocalNow() const override;
  // The local time less the UTC offset.
  std::int64_t UnixSeconds() const override;
  // Local time minus UTC, in seconds (0 by default).
  void SetUtcOffsetSeconds(std::int64_t iSeconds) { m_iUtcOffsetSeconds = iSeconds; }

  void AdvanceTicks(std::int64_t iTicks) { m_iTicks += iTicks; }
  void AdvanceSeconds(double dSeconds);
  void SetLocalTime(const LocalTime& t);  // keeps the monotonic count

 private:
  std::int64_t m_iTicks = 0;
  std::int64_t m_iLocalBase = 0;  // local time at tick 0, in ticks since 0001-01-01
  std::int64_t m_iUtcOffsetSeconds = 0;
};

}  // namespace platform
