// The monotonic clock, local-time break-down and the time formatter.
#include "platform_api/core/MainThread.h"
#include "platform_api/time/Clock.h"

#include <gtest/gtest.h>

#include <thread>

using namespace platform;

namespace {

// Checks time arithmetic against values worked out by hand. A LocalTime is formatted by pattern or
// turned into ticks and back, while a ManualClock shows how local time, monotonic ticks and the
// UTC offset relate. The system clock gets plausibility checks, since its readings vary. The
// main-thread mark is queried from two threads.
TEST(LocalTimeFormat, PatternsTheLogsUse) {
  const LocalTime t{2024, 3, 7, 9, 5, 2, 1234567};
  struct Case {
    const char* pattern;
    const char* expected;
  };
  // The number of f's picks leading digits of the seven-digit fraction and cuts the rest: ffff
  // gives 1234, where rounding would give 1235.
  const Case cases[] = {
      {"yyyy-MM-dd HH:mm:ss:ffff", "2024-03-07 09:05:02:1234"},
      {"yyyyMMdd_HH_mm_ss", "20240307_09_05_02"},
      {"fffffff", "1234567"},
      {"f", "1"},
      {"yy/M/d H:m:s", "24/3/7 9:5:2"},
      {"'at' HH\\h", "at 09h"},
      {"[HH]", "[09]"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatLocalTime(t, c.pattern), c.expected) << c.pattern;
}

TEST(LocalTimeFormat, TicksRoundTripAcrossMonthsYearsAndLeapDays) {
  const LocalTime cases[] = {
      {1, 1, 1, 0, 0, 0, 0},
      {1970, 1, 1, 0, 0, 0, 0},
      {2000, 2, 29, 23, 59, 59, 9999999},
      {2023, 12, 31, 23, 59, 59, 1},
      {2100, 3, 1, 12, 0, 0, 500},
  };
  for (const LocalTime& t : cases) EXPECT_EQ(LocalTime::FromTicks(t.ToTicks()), t);
  // 2000 is divisible by 400 and so a leap year: the extra second lands on 29 February, not 1
  // March.
  EXPECT_EQ(LocalTime::FromTicks(LocalTime{2000, 2, 28, 23, 59, 59, 0}.ToTicks() + kTicksPerSecond),
            (LocalTime{2000, 2, 29, 0, 0, 0, 0}));
  EXPECT_EQ(LocalTime::FromTicks(LocalTime{1999, 12, 31, 23, 59, 59, 9999999}.ToTicks() + 1),
            (LocalTime{2000, 1, 1, 0, 0, 0, 0}));
}

TEST(ClockTest, ManualClockAdvancesBothTimes) {
  ManualClock clock(LocalTime{2024, 12, 31, 23, 59, 59, 0});
  EXPECT_EQ(clock.MonotonicTicks(), 0);
  // 1.5 s is 15,000,000 ticks; the local time carries into the new year with half a second,
  // 5,000,000 ticks, left over.
  clock.AdvanceSeconds(1.5);
  EXPECT_EQ(clock.MonotonicTicks(), 15'000'000);
  EXPECT_EQ(clock.LocalNow(), (LocalTime{2025, 1, 1, 0, 0, 0, 5'000'000}));
  clock.SetLocalTime(LocalTime{2030, 6, 1, 8, 0, 0, 0});
  EXPECT_EQ(clock.MonotonicTicks(), 15'000'000);
  clock.AdvanceTicks(1);
  EXPECT_EQ(clock.LocalNow().iTicks, 1);
}

TEST(ClockTest, UnixSecondsAreTheLocalTimeLessTheUtcOffset) {
  ManualClock clock(LocalTime{1970, 1, 1, 0, 0, 1, 9'999'999});
  EXPECT_EQ(clock.UnixSeconds(), 1) << "truncated";
  clock.SetLocalTime(LocalTime{2024, 3, 5, 9, 0, 0, 0});
  clock.SetUtcOffsetSeconds(2 * 3600);
  EXPECT_EQ(clock.UnixSeconds(), 1709622000);  // 07:00 UTC
  // Half a second before the epoch is -0.5 s, which must become -1; cutting toward zero would give
  // 0.
  clock.SetLocalTime(LocalTime{1969, 12, 31, 23, 59, 59, 5'000'000});
  clock.SetUtcOffsetSeconds(0);
  EXPECT_EQ(clock.UnixSeconds(), -1) << "toward the past before 1970";
  const std::int64_t system = SystemClock().UnixSeconds();
  EXPECT_GT(system, 1'700'000'000);
}

TEST(ClockTest, SystemClockIsMonotonicAndLocalTimeIsPlausible) {
  SystemClock clock;
  const std::int64_t a = clock.MonotonicTicks();
  const std::int64_t b = clock.MonotonicTicks();
  EXPECT_LE(a, b);
  const LocalTime now = clock.LocalNow();
  EXPECT_GE(now.iYear, 2020);
  EXPECT_GE(now.iMonth, 1);
  EXPECT_LE(now.iMonth, 12);
  EXPECT_GE(now.iTicks, 0);
  EXPECT_LT(now.iTicks, 10'000'000);
}

TEST(MainThreadTest, OnlyTheMarkedThreadIsMain) {
  MarkMainThread();
  EXPECT_TRUE(IsMainThread());
  // Starts as true so that a worker that failed to write it would fail the test.
  bool workerIsMain = true;
  std::thread([&] { workerIsMain = IsMainThread(); }).join();
  EXPECT_FALSE(workerIsMain);
}

}  // namespace
