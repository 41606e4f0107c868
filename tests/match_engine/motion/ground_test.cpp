#include "match_engine/motion/Ground.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace Tobra {
namespace {

struct Eval {
  CVector3 position, speed;
};

Eval Stateless(const CVector3& p, const CVector3& v, float delta) {
  Eval e{p, v};
  Ground::CalculatePosition(e.position, e.speed, delta);
  return e;
}

TEST(Ground, FlightsAndBouncesOfABallKickedUpFromTheGround) {
  float vz = 5;
  const float expected[] = {1.0204f, 0.3952f, 0.1531f, 0.0593f};
  for (float flight : expected) {
    const float t = Ground::CalculateFallTime(0, vz);
    EXPECT_NEAR(t, flight, 5e-4f);
    vz = Ground::CalculateVZ(vz, t);
  }
  // The next flight would last 0.023 s, under 0.05 s: no flight.
  EXPECT_NEAR(2 * vz / 9.8f, 0.023f, 5e-4f);
  EXPECT_EQ(Ground::CalculateFallTime(0, vz), 0);
  EXPECT_NEAR(Ground::CalculateVZ(5, Ground::CalculateFallTime(0, 5)), 1.9365f, 1e-4f);
  EXPECT_NEAR(Ground::CalculateFallTimeAtAll(0, 5), 1.628f, 1e-3f);
}

TEST(Ground, FallTimesFromAHeight) {
  EXPECT_NEAR(Ground::CalculateFallTime(1, 0), 0.4518f, 1e-4f);
  EXPECT_NEAR(Ground::CalculateFallTimeAtAll(1, 0), 0.99f, 5e-3f);
  EXPECT_EQ(Ground::CalculateFallTime(-1, 0), 0);    // below ground counts as on it
  EXPECT_EQ(Ground::CalculateFallTime(0, 0.2f), 0);  // 0.041 s: too short
  EXPECT_EQ(Ground::CalculateFallTime(0, -3), 0);    // moving down on the ground
  EXPECT_EQ(Ground::CalculateFallTime(0, NAN), 0);
  EXPECT_EQ(Ground::CalculateFallTimeAtAll(0, INFINITY), 0);
}

TEST(Ground, LaunchSpeedForAFlightAndARoll) {
  const CVector3 v = Ground::CalculateSpeed(CVector3(0, 0, 0), CVector3(20, 0, 0), 1.4f);
  EXPECT_NEAR(v.Z(), 2.5f, 1e-5f);  // hop 0.08 * 20 + 0.9
  const float flights = Ground::CalculateFallTimeAtAll(0, 2.5f);
  EXPECT_NEAR(flights, 0.784f, 1e-3f);
  EXPECT_NEAR(v.X(), (20 + 10 * (1.4f - flights) * (1.4f - flights)) / 1.4f, 1e-4f);
  EXPECT_NEAR(v.X(), 16.99f, 0.01f);
  EXPECT_EQ(v.Y(), 0);
  // Still rolling on arrival, exactly at the point.
  const Eval at = Stateless(CVector3(0, 0, 0), v, 1.4f);
  EXPECT_NEAR(at.position.X(), 20, 1e-3f);
  EXPECT_GT(at.speed.X(), 0);
}

TEST(Ground, LaunchSpeedThatStopsTheBallAtTheTarget) {
  const CVector3 v = Ground::CalculateSpeed(CVector3(0, 0, 0), CVector3(3, 0, 0), 1.0f);
  EXPECT_NEAR(v.Z(), 1.14f, 1e-5f);
  EXPECT_NEAR(v.X(), 6.26f, 0.005f);
  // Lies still at the target before the second is over.
  const float flights = Ground::CalculateFallTimeAtAll(0, v.Z());
  const float rest = flights + v.X() / 20;
  EXPECT_LT(rest, 1.0f);
  for (float t : {rest + 0.001f, 1.0f, 5.0f}) {
    const Eval e = Stateless(CVector3(0, 0, 0), v, t);
    EXPECT_NEAR(e.position.X(), 3, 1e-3f);
    EXPECT_EQ(e.speed.X(), 0);
  }
}

TEST(Ground, LaunchSpeedForADirectFlight) {
  // Into the air: a direct flight, at the point's height after the time.
  CVector3 v = Ground::CalculateSpeed(CVector3(0, 0, 0), CVector3(40, 0, 1), 3);
  EXPECT_NEAR(v.X(), 13.333f, 1e-3f);
  EXPECT_NEAR(v.Z(), (1 + 4.9f * 9) / 3, 1e-4f);
  EXPECT_NEAR(v.Z(), 15.03f, 0.005f);
  Eval e = Stateless(CVector3(0, 0, 0), v, 3);
  EXPECT_NEAR(e.position.X(), 40, 1e-3f);
  EXPECT_NEAR(e.position.Z(), 1, 1e-3f);

  // A time shorter than the drop from the launch height: direct as well.
  v = Ground::CalculateSpeed(CVector3(10, 10, 2), CVector3(13, 14, 0), 0.5f);
  EXPECT_NEAR(v.X(), 6, 1e-4f);
  EXPECT_NEAR(v.Y(), 8, 1e-4f);
  e = Stateless(CVector3(10, 10, 2), v, 0.5f);
  EXPECT_NEAR(e.position.X(), 13, 1e-3f);
  EXPECT_NEAR(e.position.Y(), 14, 1e-3f);
  EXPECT_NEAR(e.position.Z(), 0, 1e-3f);
}

TEST(Ground, StatelessEvaluatorFollowsTheFlightsThenTheRoll) {
  const CVector3 p(10, 20, 0), v(4, 3, 5);
  Eval e = Stateless(p, v, 0);
  EXPECT_EQ(e.position.X(), 10);
  EXPECT_EQ(e.speed.Z(), 5);

  e = Stateless(p, v, 0.5f);
  EXPECT_NEAR(e.position.X(), 12, 1e-5f);
  EXPECT_NEAR(e.position.Y(), 21.5f, 1e-5f);
  EXPECT_NEAR(e.position.Z(), 5 * 0.5f - 4.9f * 0.25f, 1e-5f);
  EXPECT_NEAR(e.speed.Z(), 5 - 9.8f * 0.5f, 1e-5f);

  // After 1.628 s of flights the ball rolls at 5 m/s, slowing at 20 m/s^2 for 0.25 s.
  const float flights = Ground::CalculateFallTimeAtAll(0, 5);
  e = Stateless(p, v, flights + 0.1f);
  EXPECT_EQ(e.position.Z(), 0);
  const float along = 5 * 0.1f - 10 * 0.01f;
  EXPECT_NEAR(e.position.X(), 10 + 4 * flights + 0.8f * along, 1e-4f);
  EXPECT_NEAR(e.speed.X(), 4 - 20 * 0.8f * 0.1f, 1e-4f);
  e = Stateless(p, v, 30);
  EXPECT_NEAR(e.position.X(), 10 + 4 * flights + 0.8f * 0.625f, 1e-4f);
  EXPECT_NEAR(e.position.Y(), 20 + 3 * flights + 0.6f * 0.625f, 1e-4f);
  EXPECT_EQ(e.speed.X(), 0);
  EXPECT_EQ(e.speed.Y(), 0);

  // A ball rolling toward -x reports its negative velocity.
  e = Stateless(CVector3(50, 30, 0), CVector3(-6, 0, 0), 0.1f);
  EXPECT_NEAR(e.speed.X(), -4, 1e-5f);
  EXPECT_NEAR(e.position.X(), 50 - 0.5f, 1e-5f);
}

TEST(Ground, HeldBallStaysInTheAirOnlyOnPlayback) {
  const CVector3 p(105, 37, 1.5f), zero(0, 0, 0);
  Ground ground;
  CVector3 pos, speed(7, 7, 7);
  int command = 0;
  for (float t : {0.0f, 0.5f, 2.0f}) {
    ground.CalculatePosition({&command, p, zero, false}, pos, speed, t);
    EXPECT_EQ(pos.X(), 105);
    EXPECT_EQ(pos.Z(), 1.5f);
    EXPECT_EQ(speed.X(), 7);  // the reported velocity is not written
  }
  // The calculation side lets the same ball drop.
  const Eval e = Stateless(p, zero, 2);
  EXPECT_EQ(e.position.X(), 105);
  EXPECT_EQ(e.position.Z(), 0);
}

// Playback evaluation at the playback steps of a display: the stateful evaluator follows the same
// flights as the stateless one, one flight per call, and rolls out to the same point.
TEST(Ground, StatefulEvaluatorTracksTheStatelessOne) {
  const CVector3 p(20, 30, 0), v(10, -2, 4);
  Ground ground;
  int command = 0;
  const float step = 1.6f / 60;
  CVector3 pos, speed;
  float maxHeightGap = 0;
  for (int i = 0; i <= 200; ++i) {
    const float delta = i * step;
    ground.CalculatePosition({&command, p, v, true}, pos, speed, delta);
    const Eval e = Stateless(p, v, delta);
    if (delta < Ground::CalculateFallTimeAtAll(0, 4)) {
      EXPECT_NEAR(pos.X(), e.position.X(), 1e-4f) << delta;
      EXPECT_NEAR(pos.Y(), e.position.Y(), 1e-4f) << delta;
    }
    maxHeightGap = std::max(maxHeightGap, std::fabs(pos.Z() - e.position.Z()));
    EXPECT_GE(pos.Z(), -0.05f);
  }
  EXPECT_LT(maxHeightGap, 0.1f);
  const Eval rest = Stateless(p, v, 200 * step);
  EXPECT_NEAR(pos.X(), rest.position.X(), 0.05f);
  EXPECT_NEAR(pos.Y(), rest.position.Y(), 0.05f);
  EXPECT_EQ(pos.Z(), 0);
}

TEST(Ground, StatefulEvaluatorStartsOverForANewCommandOrAnEarlierTime) {
  const CVector3 p(20, 30, 0), v(10, 0, 4);
  int first = 0, second = 0;
  Ground ground;
  CVector3 pos, speed;
  for (int i = 0; i <= 60; ++i)
    ground.CalculatePosition({&first, p, v, true}, pos, speed, i * 0.05f);

  // Seek back within the same command: the same as a fresh evaluator.
  Ground fresh;
  CVector3 freshPos, freshSpeed;
  ground.CalculatePosition({&first, p, v, true}, pos, speed, 0.3f);
  fresh.CalculatePosition({&first, p, v, true}, freshPos, freshSpeed, 0.3f);
  EXPECT_EQ(pos.X(), freshPos.X());
  EXPECT_EQ(pos.Z(), freshPos.Z());

  // Another command, even at a later time, resets the flight state.
  const CVector3 q(60, 10, 0), w(0, 5, 3);
  ground.CalculatePosition({&second, q, w, true}, pos, speed, 0.4f);
  Ground fresh2;
  fresh2.CalculatePosition({&second, q, w, true}, freshPos, freshSpeed, 0.4f);
  EXPECT_EQ(pos.Y(), freshPos.Y());
  EXPECT_EQ(pos.Z(), freshPos.Z());
  EXPECT_NEAR(pos.Z(), 3 * 0.4f - 4.9f * 0.16f, 1e-5f);
}

}  // namespace
}  // namespace Tobra
