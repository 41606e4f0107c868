// The decisions of the players who are not playing the ball, taken on the AI step loop's steps:
// support runs of the attackers, closing down of the defenders, the goalkeepers' positions, and
// the movement routines they share with the ball carrier's actions. Every draw sits exactly where
// the decision takes it, also when its value is not used.
#include <stdexcept>

#include "match_engine/calc/MatchCalculator.h"
#include "match_engine/calc/PlayerCalculator.h"
#include "match_engine/calc/StanceMessage.h"
#include "match_engine/calc/TeamCalculator.h"
#include "match_engine/choreo/ChoreoMath.h"
#include "match_engine/config/EntityConfig.h"
#include "match_engine/motion/Ground.h"

namespace Tobra {

using namespace choreo;

namespace {

const CVector3& DestOf(const PlayerCalculator& p, const CVector3* dest) {
  if (dest != nullptr) return *dest;
  if (!p.currentDest) throw std::logic_error("Player " + p.PlayerId() + " has no destination");
  return *p.currentDest;
}

// A move of type `at` toward the destination, turned by up to 10 degrees either way (one draw),
// after which the player stands at `endStep`.
void MoveTurned(PlayerCalculator& p, MatchCalculator& mc, const CVector3* dest, int endStep,
                ActionType at) {
  const float t = StepTime(p.step);
  const CVector3 m = Direction(p.position, DestOf(p, dest));
  const double r = mc.GetRandom().NextDouble();
  ActFromState(p, at, m.RotateByDegree(static_cast<float>(r * 20 - 10)), t);
  p.step = endStep;
  p.CalStatus(StepTime(p.step));
}

// Row and column of the player's slot.
std::array<int, 2> SlotOf(const PlayerCalculator& p) {
  if (p.Grid() == nullptr) throw std::logic_error("Player " + p.PlayerId() + " has no slot");
  return p.Grid()->Pos();
}

// The goalkeepers' target: a tenth of the way from the own goal toward the ball.
struct KeeperAim {
  CVector3 m;
  CVector3 l;
  float d;
};

KeeperAim AimOfKeeper(const PlayerCalculator& p, const MatchCalculator& mc) {
  const CVector3 g = p.team->defGoalPosition;
  CVector3 v = mc.ballPosition - g;
  v.Complanation();
  const CVector3 target = g + v * 0.1f;
  CVector3 l = v;
  l.Normalize();
  return {Direction(p.position, target), l, p.position.Distance(target)};
}

}  // namespace

void PlayerCalculator::Idle(MatchCalculator& mc, const CVector3* dest, int endStep) {
  const float t = StepTime(step);
  const CVector3 m = Direction(position, DestOf(*this, dest));
  Random& random = mc.GetRandom();
  const double r1 = random.NextDouble();
  const CVector3 l =
      FlatDirection(position, mc.ballPosition).RotateByDegree(static_cast<float>(r1 * 40 - 20));
  const double theta = Angle(m, l);
  const double r2 = random.NextDouble();
  if (r2 > 0.8) {
    if (theta > THREE_QUARTER_PI) {
      ActFromState(*this, ActionType::WalkBackward, l, t);
    } else {
      ActFromState(*this, ActionType::Walk, m, t);
    }
  } else {
    GradedMove(*this, WALKING, m, l, QUARTER_PI, THREE_QUARTER_PI, t);
  }
  step = endStep;
  CalStatus(StepTime(step));
}

void PlayerCalculator::MoveToDestSlowly(MatchCalculator& mc, const CVector3* dest, int endStep) {
  const float t = StepTime(step);
  const CVector3 m = Direction(position, DestOf(*this, dest));
  mc.GetRandom().NextDouble();
  ActFromState(*this, ActionType::Jogging, m, t);
  step = endStep;
  CalStatus(StepTime(step));
}

void PlayerCalculator::MoveToDestFast(MatchCalculator& mc, const CVector3* dest, int endStep) {
  MoveTurned(*this, mc, dest, endStep, ActionType::Run);
}

void PlayerCalculator::RushToDest(MatchCalculator& mc, const CVector3* dest, int endStep) {
  MoveTurned(*this, mc, dest, endStep, ActionType::Rush);
}

void PlayerCalculator::DoAttckAction(MatchCalculator& mc) {
  Random& random = mc.GetRandom();
  const double r1 = random.NextDouble();
  if (mc.actStep - step > static_cast<int>(r1 * 5) + 5) {
    Idle(mc, nullptr, mc.step);
    return;
  }
  const float d = position.Distance(DestOf(*this, nullptr));
  const auto pos = SlotOf(*this);
  if (pos[0] <= 2 && pos[1] >= 1 && pos[1] <= 4) {
    const double r2 = random.NextDouble();
    if (r2 > 0.5) {
      Idle(mc, nullptr, mc.step);
      return;
    }
  }
  const float fromDest = mc.ballerFromDest;
  if (d < 3) {
    Idle(mc, nullptr, mc.step);
  } else if (d > fromDest && d > 30) {
    RushToDest(mc, nullptr, mc.step);
  } else if (fromDest > 20) {
    Idle(mc, nullptr, mc.step);
  } else if (fromDest > 15) {
    if (d < 8) {
      Idle(mc, nullptr, mc.step);
    } else {
      MoveToDestSlowly(mc, nullptr, mc.step);
    }
  } else if (d < 5) {
    Idle(mc, nullptr, mc.step);
  } else if (d < 10) {
    MoveToDestSlowly(mc, nullptr, mc.step);
  } else if (d < 20) {
    MoveToDestFast(mc, nullptr, mc.step);
  } else {
    RushToDest(mc, nullptr, mc.step);
  }
}

void PlayerCalculator::DoDefendAction(MatchCalculator& mc) {
  const float t = StepTime(step);
  const bool away = team->TeamId() == TeamEnum::Away;
  CVector3 target = DestOf(*this, nullptr);
  bool flag = false;
  for (const PlayerCalculator* a : markPlayers) {
    const CVector3 m = a->position + (team->defGoalPosition - a->position) * 0.3f;
    target = target + (m - target) * 0.5f;
    const float ax = a->position.X();
    const bool withinReach = away ? ax > position.X() - 5 : ax < position.X() + 5;
    if (!flag && !withinReach) continue;
    flag = true;
    if (away) {
      if (ax > target.X()) target.SetX(ax + 2);
    } else if (ax < target.X()) {
      target.SetX(ax - 2);
    }
  }
  const CVector3 m = Direction(position, target);
  const float d = position.Distance(target);
  const CVector3 l = FlatDirection(position, mc.ballPosition);
  if (d < 3) {
    GradedMove(*this, WALKING, m, l, QUARTER_PI, THREE_QUARTER_PI, t);
  } else if (d < 15) {
    GradedMove(*this, Running(ActionType::Jogging), m, l, THIRD_PI, TWO_THIRD_PI, t);
  } else if (d < 25) {
    GradedMove(*this, Running(ActionType::Run), m, l, THIRD_PI, TWO_THIRD_PI, t);
  } else {
    ActFromState(*this, ActionType::Rush, m, t);
  }
  step = mc.step;
  CalStatus(StepTime(step));
}

void PlayerCalculator::AtkKeeper(MatchCalculator& mc) {
  const float t = StepTime(step);
  const KeeperAim aim = AimOfKeeper(*this, mc);
  if (aim.d < 6) {
    GradedMove(*this, WALKING, aim.m, aim.l, QUARTER_PI, THREE_QUARTER_PI, t);
  } else if (aim.d < 10) {
    ActFromState(*this, ActionType::Jogging, aim.m, t);
  } else if (aim.d < 20) {
    ActFromState(*this, ActionType::Run, aim.m, t);
  } else {
    ActFromState(*this, ActionType::Rush, aim.m, t);
  }
  step = mc.step;
  CalStatus(StepTime(step));
}

void PlayerCalculator::DefKeeper(MatchCalculator& mc) {
  const float t = StepTime(step);
  const KeeperAim aim = AimOfKeeper(*this, mc);
  if (aim.d < 3) {
    GradedMove(*this, WALKING, aim.m, aim.l, QUARTER_PI, THREE_QUARTER_PI, t);
  } else if (aim.d < 6) {
    GradedMove(*this, Running(ActionType::Jogging), aim.m, aim.l, QUARTER_PI, THREE_QUARTER_PI, t);
  } else if (aim.d < 10) {
    ActFromState(*this, ActionType::Jogging, aim.m, t);
  } else if (aim.d < 20) {
    ActFromState(*this, ActionType::Run, aim.m, t);
  } else {
    ActFromState(*this, ActionType::Rush, aim.m, t);
  }
  step = mc.step;
  CalStatus(StepTime(step));
}

bool PlayerCalculator::CanPassDirectly(MatchCalculator& mc, const CVector3& dest) const {
  const float d = position.Distance(dest);
  if (d < 10) return true;
  const CVector3 toDest = Direction(position, dest);
  for (const PlayerCalculator* p : mc.defTeam->Players()) {
    if (p->PosId() == KEEPER_SLOT) continue;
    if (position.Distance(p->position) < d &&
        Angle(Direction(position, p->position), toDest) < 0.15707963267948966) {
      return false;
    }
  }
  return true;
}

int PlayerCalculator::TurnTo(const CVector3& turnTo) const {
  return static_cast<int>(Angle(turnTo, face) / (EntityConfig::AV + 1.5f) / 0.2f);
}

CVector3 PlayerCalculator::Dribbling1(MatchCalculator& mc, const CVector3& f, DribblingType type) {
  const CVector3 control = Dribbling(mc, f, type);
  mc.ball->AddCommand(BallCommand(StepTime(step), control));
  step += 1;
  CalStatus(StepTime(step));
  return control;
}

void PlayerCalculator::Crosswise(MatchCalculator& mc, const CVector3& f, bool left,
                                 DribblingType type) {
  if (Angle(f, face) > THIRD_PI) {
    Dribbling(mc, f, DribblingType::Walk);
    return;
  }
  const float t = StepTime(step);
  mc.ball->AddCommand(BallCommand(t, mc.ballPosition));
  CVector3 ball = mc.ballPosition;
  CVector3 ballSpeed;
  Ground::CalculatePosition(ball, ballSpeed, FieldConfig::AI_STEP_TIME);
  if (type == DribblingType::Run) {
    ActFromState(*this, left ? ActionType::SidewaysRunLeft : ActionType::SidewaysRunRight, f, t);
  } else if (type == DribblingType::Walk) {
    ActFromState(*this, left ? ActionType::SidewaysWalkLeft : ActionType::SidewaysWalkRight, f, t);
  }
  step += 3;
  CalStatus(StepTime(step));
  const CVector3 point = position + face;
  const float moveTime = t + FieldConfig::AI_STEP_TIME;
  mc.ball->AddCommand(
      BallCommand(moveTime, ball, Ground::CalculateSpeed(ball, point, StepTime(step) - moveTime)));
  mc.ballPosition = point;
}

int PlayerCalculator::skillGoalTypeCode(BallerGoalType goalType) {
  switch (goalType) {
    case BallerGoalType::Pass:
      return 200;
    case BallerGoalType::Goal:
      return 100;
    default:
      return 300;
  }
}

}  // namespace Tobra
