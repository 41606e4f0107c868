// Small helpers the choreography sources share: step times, directions and angles, movement
// commands from a player's own state, and the graded moves (forward, sideways or backward by the
// angle between the move direction and a look direction).
#pragma once

#include <memory>
#include <string>

#include "match_engine/calc/MatchCalculator.h"
#include "match_engine/calc/PlayerCalculator.h"
#include "match_engine/config/FieldConfig.h"
#include "match_engine/math/CVector3.h"
#include "match_engine/math/MathUtil.h"
#include "match_engine/motion/ActionType.h"
#include "match_engine/motion/MovementPrimitives.h"
#include "match_engine/timeline/Command.h"

namespace Tobra::choreo {

// Angle thresholds, in radians (double, as the angles are compared).
inline constexpr double QUARTER_PI = 0.7853981633974483;
inline constexpr double THREE_QUARTER_PI = 2.356194490192345;
inline constexpr double THIRD_PI = 1.0471975511965976;
inline constexpr double TWO_THIRD_PI = 2.0943951023931953;

inline constexpr int KEEPER_SLOT = 2;

// Timeline time of a calculation step.
inline float StepTime(int step) { return static_cast<float>(step) * FieldConfig::AI_STEP_TIME; }

// A ball command: from `position` at `time` with `speed`.
inline std::shared_ptr<Command> BallCommand(float time, const CVector3& position,
                                            const CVector3& speed = CVector3()) {
  auto c = MakeShared<Command>();
  c->time = time;
  *c->position = position;
  *c->speed = speed;
  return c;
}

// Unit vector from `from` to `to` (zero when they coincide).
inline CVector3 Direction(const CVector3& from, const CVector3& to) {
  CVector3 d = to - from;
  d.Normalize();
  return d;
}

// The player's destination in the current stance; a player the stance renderer gave none (one
// who is not on the pitch) cannot take part, and the round is rejected.
inline const CVector3& PlacedDest(MatchCalculator& mc, const PlayerCalculator& p) {
  if (!p.currentDest) {
    mc.Reject("player " + p.PlayerId() + " has no place in the current stance");
  }
  return *p.currentDest;
}

// Angle between two unit vectors: acos of their dot product, clamped.
inline float Angle(const CVector3& a, const CVector3& b) { return MathUtil::Acos(a * b); }

// Direction from the player to `point` in the ground plane.
inline CVector3 FlatDirection(const CVector3& from, const CVector3& point) {
  CVector3 d = point - from;
  d.Complanation();
  d.Normalize();
  return d;
}

// A command of type `at` from copies of the player's state at `time`, turning to `turnTo`.
inline void ActFromState(PlayerCalculator& p, ActionType at, const CVector3& turnTo, float time) {
  auto v = Command::MakeVectors(p.position, p.speed, p.face, turnTo);
  p.AddCommand(
      MakeCommand(at, std::move(v[0]), std::move(v[1]), std::move(v[2]), std::move(v[3]), time));
}

// Which way a sideways move goes: left when the z component of look x move is below 0.
inline bool SidewaysLeft(const CVector3& look, const CVector3& move) {
  return look.CorssProduct(move).Z() < 0;
}

struct Grade {
  ActionType forward;
  ActionType left;
  ActionType right;
  ActionType backward;
};

inline constexpr Grade WALKING{ActionType::Walk, ActionType::SidewaysWalkLeft,
                               ActionType::SidewaysWalkRight, ActionType::WalkBackward};
// The running grade with the given forward action.
inline constexpr Grade Running(ActionType forward) {
  return Grade{forward, ActionType::SidewaysRunLeft, ActionType::SidewaysRunRight,
               ActionType::RunBackward};
}

// Forward toward m below angle a, sideways keeping l in view below b, else backward facing l.
inline void GradedMove(PlayerCalculator& p, const Grade& grade, const CVector3& m,
                       const CVector3& l, double a, double b, float time) {
  const double theta = Angle(m, l);
  if (theta < a) {
    ActFromState(p, grade.forward, m, time);
  } else if (theta < b) {
    ActFromState(p, SidewaysLeft(l, m) ? grade.left : grade.right, l, time);
  } else {
    ActFromState(p, grade.backward, l, time);
  }
}

}  // namespace Tobra::choreo

namespace Tobra {

// Where a shot from `shooter` toward the goalkeeper's target on the goal line of the goal
// centred at g ends: at the back of the net on the line through both, or where that line leaves
// through a side of the net. `home`: the shooter plays toward x = FIELD_X.
CVector3 ShotEndPoint(const CVector3& shooter, const CVector3& target, const CVector3& g,
                      bool home);

}  // namespace Tobra
