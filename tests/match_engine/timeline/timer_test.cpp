#include <gtest/gtest.h>

#include "match_engine/timeline/Timer.h"

namespace Tobra {
namespace {

TEST(TimerTest, ClockValues) {
  Timer timer;
  EXPECT_EQ(timer.GetTime(50, 0.05f), 0);

  timer.AddTime(1, 0, true);
  EXPECT_EQ(timer.GetTime(0.5f, 0.05f), 0);
  EXPECT_EQ(timer.GetTime(1, 0.05f), 0);
  // 24 timeline seconds are 15 display seconds are 300 match seconds.
  EXPECT_EQ(timer.GetTime(25, 0.05f), 300);
  EXPECT_EQ(timer.GetTime(2, 0.05f), 12.5f);

  timer.AddTime(40, 900, false);
  EXPECT_EQ(timer.GetTime(40, 0.05f), 900);
  EXPECT_EQ(timer.GetTime(4000, 0.05f), 900);
  timer.AddTime(60, 900, true);
  EXPECT_EQ(timer.GetTime(61.6f, 0.05f), 900 + (1.6f / 1.6f / 0.05f));

  // Backwards: the point in effect at the target, not the last one added.
  EXPECT_EQ(timer.GetTime(25, 0.05f), 300);
}

TEST(TimerTest, UpdateAndSetTimeStoreTheValue) {
  Timer timer;
  timer.AddTime(0, 100, true);
  timer.Update(1.6f, 1);
  EXPECT_EQ(timer.Time(), 101);
  timer.SetTime(0, 1);
  EXPECT_EQ(timer.Time(), 100);
}

}  // namespace
}  // namespace Tobra
