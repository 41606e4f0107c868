#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "match_engine/motion/MovementPrimitives.h"

namespace Tobra {
namespace {

struct State {
  CVector3 position, speed, face;
};

State At(const PlayerMotion& m, float time) {
  State s;
  EXPECT_TRUE(EvaluateMotion(m, time, s.position, s.speed, s.face));
  return s;
}

void ExpectNear(const CVector3& v, float x, float y, float tol = 1e-4f) {
  EXPECT_NEAR(v.X(), x, tol);
  EXPECT_NEAR(v.Y(), y, tol);
  EXPECT_NEAR(v.Z(), 0, tol);
}

const CVector3 kZero(0, 0, 0);
const CVector3 kPlusX(1, 0, 0);
const CVector3 kMinusX(-1, 0, 0);
const CVector3 kPlusY(0, 1, 0);

TEST(MovementPrimitives, TopSpeedsAndAccelerations) {
  const struct {
    float speed, acc;
    float gotSpeed, gotAcc;
  } cases[] = {
      {2.5f, 7, ActionWalk::Speed(), ActionWalk::Acc()},
      {2.25f, 5, ActionWalkBackward::Speed(), ActionWalkBackward::Acc()},
      {5, 7, ActionJogging::Speed(), ActionJogging::Acc()},
      {7.5f, 7, ActionRun::Speed(), ActionRun::Acc()},
      {4.25f, 5, ActionRunBackward::Speed(), ActionRunBackward::Acc()},
      {9.5f, 7, ActionRush::Speed(), ActionRush::Acc()},
      {0, 7, ActionStop::Speed(), ActionStop::Acc()},
      {2.5f, 5, ActionSidewaysRunLeft::Speed(), ActionSidewaysRunLeft::Acc()},
      {2.5f, 5, ActionSidewaysRunRight::Speed(), ActionSidewaysRunRight::Acc()},
      {1.75f, 5, ActionSidewaysWalkLeft::Speed(), ActionSidewaysWalkLeft::Acc()},
      {1.75f, 5, ActionSidewaysWalkRight::Speed(), ActionSidewaysWalkRight::Acc()},
  };
  for (const auto& c : cases) {
    EXPECT_FLOAT_EQ(c.gotSpeed, c.speed);
    EXPECT_FLOAT_EQ(c.gotAcc, c.acc);
  }
  EXPECT_EQ(ActionRun::Plan(kZero, kZero, kPlusX, kPlusX, 0).actionType, ActionType::Run);
  EXPECT_EQ(ActionSidewaysWalkRight::ACTION, ActionType::SidewaysWalkRight);
}

TEST(MovementPrimitives, RunFromStandingAcceleratesThenHolds) {
  const PlayerMotion m = ActionRun::Plan(kZero, kZero, kPlusX, kPlusX, 10);
  EXPECT_FLOAT_EQ(m.time, 10);
  EXPECT_NEAR(m.accTime, 7.5 / 7, 1e-6);
  EXPECT_FLOAT_EQ(m.turnTime, 0);

  State s = At(m, 10.5f);
  ExpectNear(s.speed, 3.5f, 0);
  ExpectNear(s.position, 0.875f, 0);
  ExpectNear(s.face, 1, 0);

  s = At(m, 12);
  ExpectNear(s.speed, 7.5f, 0);
  ExpectNear(s.position, 7.5f * 2 - 7.5f * 7.5f / 14, 0);
  EXPECT_NEAR(s.position.X(), 10.98f, 0.005f);
}

TEST(MovementPrimitives, RunBackwardTurnsCounterClockwiseWhileBacking) {
  // Turn target -x from facing +x: the cross product's z is 0, so the turn is counter-clockwise.
  const PlayerMotion m = ActionRunBackward::Plan(kZero, kZero, kPlusX, kMinusX, 0);
  EXPECT_NEAR(m.turnTime, 0.5f, 1e-6);
  EXPECT_NEAR(m.accTime, 4.25f / 5, 1e-6);

  State s = At(m, 0.25f);
  ExpectNear(s.face, 0, 1);
  EXPECT_GT(s.speed.X(), 0);
  s = At(m, 0.5f);
  ExpectNear(s.face, -1, 0);
  s = At(m, 2);
  ExpectNear(s.speed, 4.25f, 0);
  ExpectNear(s.face, -1, 0);
}

TEST(MovementPrimitives, SidewaysMovesAcrossItsFacing) {
  // Left: the target velocity is the turn target turned clockwise.
  PlayerMotion m = ActionSidewaysRunLeft::Plan(kZero, kZero, kPlusY, kPlusY, 0);
  State s = At(m, 3);
  ExpectNear(s.speed, 2.5f, 0);
  ExpectNear(s.face, 0, 1);
  EXPECT_GT(s.position.X(), 0);

  m = ActionSidewaysWalkRight::Plan(kZero, kZero, kPlusY, kPlusY, 0);
  s = At(m, 3);
  ExpectNear(s.speed, -1.75f, 0);
  ExpectNear(s.face, 0, 1);
}

TEST(MovementPrimitives, StopBrakesInAStraightLineAndStands) {
  const PlayerMotion m = ActionStop::Plan(kZero, CVector3(7.5f, 0, 0), kPlusX, kPlusX, 0);
  EXPECT_NEAR(m.accTime, 7.5 / 7, 1e-6);
  State s = At(m, 5);
  ExpectNear(s.speed, 0, 0);
  ExpectNear(s.position, 7.5f * 7.5f / 14, 0);
  EXPECT_NEAR(s.position.X(), 4.02f, 0.005f);

  // A standing player stays where it is.
  const PlayerMotion still = ActionStop::Plan(CVector3(3, 4, 0), kZero, kPlusX, kPlusX, 0);
  s = At(still, 2);
  ExpectNear(s.position, 3, 4);
  ExpectNear(s.speed, 0, 0);
}

TEST(MovementPrimitives, WalkBackwardTimesItsAccelerationFromTheForwardTarget) {
  const PlayerMotion m = ActionWalkBackward::Plan(kZero, CVector3(5, 0, 0), kPlusX, kPlusX, 0);
  EXPECT_NEAR(m.accTime, 0.55f, 1e-6);
  // It aims at -2.25 m/s but holds that from 0.55 s on: just before, 5 - 0.55 * 5 = 2.25.
  State s = At(m, 0.5499f);
  EXPECT_NEAR(s.speed.X(), 2.25f, 0.001f);
  s = At(m, 0.55f);
  ExpectNear(s.speed, -2.25f, 0);
  s = At(m, 1.5f);
  ExpectNear(s.speed, -2.25f, 0);
}

TEST(MovementPrimitives, JoggingBackwardEvaluatesToNothing) {
  PlayerMotion m = ActionJogging::Plan(kZero, kZero, kPlusX, kPlusX, 0);
  m.actionType = ActionType::JoggingBackward;
  CVector3 p(1, 2, 3), v(4, 5, 6), f(7, 8, 9);
  EXPECT_FALSE(EvaluateMotion(m, 1, p, v, f));
  EXPECT_EQ(p.X(), 1);
  EXPECT_EQ(p.Y(), 2);
  EXPECT_EQ(p.Z(), 3);
  EXPECT_EQ(v.X(), 4);
  EXPECT_EQ(f.Z(), 9);
  m.actionType = static_cast<ActionType>(12);
  EXPECT_FALSE(EvaluateMotion(m, 1, p, v, f));
}

TEST(MovementPrimitives, OutputMayBeTheMotionsOwnStartVectors) {
  PlayerMotion m = ActionRun::Plan(kZero, kZero, kPlusX, kPlusX, 0);
  EvaluateMotion(m, 2, m.position, m.speed, m.face);
  EXPECT_NEAR(m.position.X(), 7.5f * 2 - 7.5f * 7.5f / 14, 1e-4);
  EXPECT_NEAR(m.speed.X(), 7.5f, 1e-5);
}

// Positions never jump and facings turn smoothly across the end of the acceleration and of the
// turn; velocities are continuous for the forward kinds, whose target is the one the
// acceleration time is measured against.
TEST(MovementPrimitives, MotionIsContinuousAcrossPhaseChanges) {
  const ActionType kinds[] = {
      ActionType::Walk,
      ActionType::WalkBackward,
      ActionType::Jogging,
      ActionType::Run,
      ActionType::RunBackward,
      ActionType::Rush,
      ActionType::Stop,
      ActionType::SidewaysRunLeft,
      ActionType::SidewaysRunRight,
      ActionType::SidewaysWalkLeft,
      ActionType::SidewaysWalkRight,
  };
  const struct {
    CVector3 speed, face, turnTo;
  } starts[] = {
      {CVector3(0, 0, 0), CVector3(1, 0, 0), CVector3(1, 0, 0)},
      {CVector3(3, 1, 0), CVector3(0.6f, 0.8f, 0), CVector3(-0.8f, 0.6f, 0)},
      {CVector3(-6, 2, 0), CVector3(0, -1, 0), CVector3(0.707107f, 0.707107f, 0)},
      {CVector3(9, 0, 0), CVector3(1, 0, 0), CVector3(-1, 0, 0)},
  };
  const float eps = 1e-3f;
  for (ActionType kind : kinds) {
    for (const auto& st : starts) {
      const PlayerMotion m = MakeMotion(kind, CVector3(50, 30, 0), st.speed, st.face, st.turnTo, 4);
      MotionSpec spec{};
      ASSERT_TRUE(GetMotionSpec(kind, spec));
      for (float change : {m.accTime, m.turnTime}) {
        if (change <= eps) continue;
        const State before = At(m, m.time + change - eps);
        const State after = At(m, m.time + change + eps);
        SCOPED_TRACE(static_cast<int>(kind));
        // A backward or sideways acceleration timed against the forward target may overshoot its
        // target velocity before it snaps to it, so bound the step by the speeds on both sides.
        const float vmax = std::max(before.speed.VectorMag(), after.speed.VectorMag());
        EXPECT_LE((after.position - before.position).VectorMag(), 2 * eps * vmax * 1.05f + 1e-4f);
        EXPECT_LE((after.face - before.face).VectorMag(), 2 * eps * 6.3f + 1e-3f);
        EXPECT_NEAR(after.face.VectorMag(), 1, 1e-3);
        if (spec.kind == MoveKind::Forward) {
          EXPECT_LE((after.speed - before.speed).VectorMag(), 2 * eps * spec.acc + 1e-3f);
        }
      }
    }
  }
}

}  // namespace
}  // namespace Tobra
