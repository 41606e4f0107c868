// Where a shot ends: the back of the net, a side net, and a shooter level with the target.
#include <gtest/gtest.h>

#include "match_engine/choreo/ChoreoMath.h"

namespace Tobra {
namespace {

TEST(ShotEndPointTest, TheLineEndsAtTheBackOrLeavesThroughASideNet) {
  struct Case {
    const char* name;
    CVector3 shooter;
    CVector3 target;
    bool home;
    float x;
    float y;
  };
  const CVector3 far(110, 37.5f, 0);
  const CVector3 near(0, 37.5f, 0);
  const Case cases[] = {
      // y at x = 113 is 36 + 16 * 0.3 = 40.8, inside the posts (33.84, 41.16).
      {"back of the net", {100, 20, 0}, {110, 36, 0}, true, 113, 40.8f},
      // y at x = 113 would be 60; the line meets y = 33.84 before the goal line (x ~ 108.9),
      // so it leaves through the far side net at y = 41.16.
      {"far side net", {108, 20, 0}, {110, 36, 0}, true, 110.645f, 41.16f},
      // Mirrored for a shooter playing toward x = 0.
      {"back of the near net", {10, 55, 0}, {0, 39, 0}, false, -3, 34.2f},
      // A shooter level with the target would divide by zero: the ball goes straight back.
      {"level", {110, 20, 0}, {110, 36, 0}, true, 113, 36},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CVector3 e = ShotEndPoint(c.shooter, c.target, c.home ? far : near, c.home);
    EXPECT_NEAR(e.X(), c.x, 1e-3);
    EXPECT_NEAR(e.Y(), c.y, 1e-3);
    EXPECT_EQ(e.Z(), 0);
  }
}

}  // namespace
}  // namespace Tobra
