// Small helpers the choreography sources share, over the step geometry and the player moves:
// the angle thresholds, a player's placed destination, and the graded moves (forward, sideways
// or backward by the angle between the move direction and a look direction).
#pragma once

#include <string>

#include "match_engine/calc/MatchCalculator.h"
#include "match_engine/calc/PlayerCalculator.h"
#include "match_engine/calc/PlayerMoves.h"
#include "match_engine/config/PositionConfig.h"
#include "match_engine/math/CVector3.h"
#include "match_engine/motion/ActionType.h"
#include "match_engine/motion/MovementPrimitives.h"
#include "match_engine/motion/StepGeometry.h"

namespace Tobra::choreo {

// Angle thresholds, in radians (double, as the angles are compared).
inline constexpr double QUARTER_PI = 0.7853981633974483;
inline constexpr double THREE_QUARTER_PI = 2.356194490192345;
inline constexpr double THIRD_PI = 1.0471975511965976;
inline constexpr double TWO_THIRD_PI = 2.0943951023931953;

// The player's destination in the current stance; a player the stance renderer gave none (one
// who is not on the pitch) cannot take part, and the round is rejected.
inline const CVector3& PlacedDest(MatchCalculator& mc, const PlayerCalculator& p) {
  if (!p.currentDest) {
    mc.Reject("player " + p.PlayerId() + " has no place in the current stance");
  }
  return *p.currentDest;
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
