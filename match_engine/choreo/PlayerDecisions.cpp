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
#include "match_engine/choreo/PlayerActions.h"
#include "match_engine/config/EntityConfig.h"
#include "match_engine/motion/Ground.h"

namespace Tobra {

using namespace choreo;

namespace {

const CVector3& DestOf(const PlayerCalculator& p, const CVector3* dest) {
  if (dest != nullptr) return *dest;
  // A missing destination throws here, where PlacedDest would reject the round instead.
  if (!p.currentDest) throw std::logic_error("Player " + p.PlayerId() + " has no destination");
  return *p.currentDest;
}

// A move of type `at` toward the destination, turned by up to 10 degrees either way (one draw),
// after which the player stands at `endStep`.
void MoveTurned(PlayerCalculator& p, MatchCalculator& mc, const CVector3* dest, int endStep,
                ActionType at) {
  // The start time is taken before p.step moves to endStep, because the command has to begin where
  // the player's plan ended so far.
  const float t = StepTime(p.step);
  const CVector3 m = Direction(p.position, DestOf(p, dest));
  const double r = mc.GetRandom().NextDouble();
  ActFromState(p, at, m.RotateByDegree(static_cast<float>(r * 20 - 10)), t);
  p.step = endStep;
  p.CalStatus(StepTime(p.step));
}

// Row and column of the player's slot.
std::array<int, 2> SlotOf(const PlayerCalculator& p) {
  // Without a slot there is no row or column to decide by, so the call throws.
  if (p.Grid() == nullptr) throw std::logic_error("Player " + p.PlayerId() + " has no slot");
  return p.Grid()->Pos();
}

// The goalkeepers' target: a tenth of the way from the own goal toward the ball.
struct KeeperAim {
  // m is the direction to the target, l the look direction and d the distance to the target.
  CVector3 m;
  CVector3 l;
  float d;
};

KeeperAim AimOfKeeper(const PlayerCalculator& p, const MatchCalculator& mc) {
  const CVector3 g = p.team->defGoalPosition;
  CVector3 v = mc.ballPosition - g;
  v.Complanation();
  // With the ball 50 m from the goal, the target lies 5 m out on the line between them. The look
  // direction follows that same line, from the goal and not from the keeper's own place.
  const CVector3 target = g + v * 0.1f;
  CVector3 l = v;
  l.Normalize();
  return {Direction(p.position, target), l, p.position.Distance(target)};
}

}  // namespace

void choreo::Idle(PlayerCalculator& p, MatchCalculator& mc, const CVector3* dest, int endStep) {
  const float t = StepTime(p.step);
  const CVector3 m = Direction(p.position, DestOf(p, dest));
  Random& random = mc.GetRandom();
  // The first draw turns the look direction by up to 20 degrees either way, so idle players do not
  // all face the ball exactly.
  const double r1 = random.NextDouble();
  const CVector3 l =
      FlatDirection(p.position, mc.ballPosition).RotateByDegree(static_cast<float>(r1 * 40 - 20));
  const double theta = Angle(m, l);
  const double r2 = random.NextDouble();
  // For about one draw in five the sideways walk is left out. At 90 degrees between move and look
  // the player then walks forward toward his place, where the graded move would step sideways.
  if (r2 > 0.8) {
    if (theta > THREE_QUARTER_PI) {
      ActFromState(p, ActionType::WalkBackward, l, t);
    } else {
      ActFromState(p, ActionType::Walk, m, t);
    }
  } else {
    GradedMove(p, WALKING, m, l, QUARTER_PI, THREE_QUARTER_PI, t);
  }
  p.step = endStep;
  p.CalStatus(StepTime(p.step));
}

void choreo::MoveToDestSlowly(PlayerCalculator& p, MatchCalculator& mc, const CVector3* dest,
                              int endStep) {
  const float t = StepTime(p.step);
  const CVector3 m = Direction(p.position, DestOf(p, dest));
  // The value is dropped, but the draw still advances the generator; without it, later decisions
  // would get other values.
  mc.GetRandom().NextDouble();
  ActFromState(p, ActionType::Jogging, m, t);
  p.step = endStep;
  p.CalStatus(StepTime(p.step));
}

void choreo::MoveToDestFast(PlayerCalculator& p, MatchCalculator& mc, const CVector3* dest,
                            int endStep) {
  MoveTurned(p, mc, dest, endStep, ActionType::Run);
}

void choreo::RushToDest(PlayerCalculator& p, MatchCalculator& mc, const CVector3* dest,
                        int endStep) {
  MoveTurned(p, mc, dest, endStep, ActionType::Rush);
}

void choreo::DoAttckAction(PlayerCalculator& p, MatchCalculator& mc) {
  Random& random = mc.GetRandom();
  const double r1 = random.NextDouble();
  // The allowed lag is 5 to 9 steps. With r1 = 0.5 it is 7, so a player 8 steps behind actStep
  // idles.
  if (mc.actStep - p.step > static_cast<int>(r1 * 5) + 5) {
    Idle(p, mc, nullptr, mc.calStep());
    return;
  }
  const float d = p.position.Distance(DestOf(p, nullptr));
  const auto pos = SlotOf(p);
  // Only slots in rows up to 2 and columns 1 to 4 take the second draw, and about half the time
  // they stay back. A slot in row 3 goes straight on to the distances.
  if (pos[0] <= 2 && pos[1] >= 1 && pos[1] <= 4) {
    const double r2 = random.NextDouble();
    if (r2 > 0.5) {
      Idle(p, mc, nullptr, mc.calStep());
      return;
    }
  }
  const float fromDest = mc.ballerFromDest;
  if (d < 3) {
    Idle(p, mc, nullptr, mc.calStep());
  } else if (d > fromDest && d > 30) {
    // This test precedes those on fromDest, so a player more than 30 m from his place, and farther
    // from it than the carrier is from his, rushes even while the others still wait.
    RushToDest(p, mc, nullptr, mc.calStep());
  } else if (fromDest > 20) {
    // While the carrier has more than 20 m left, the other runs wait, so that players do not
    // arrive long before him.
    Idle(p, mc, nullptr, mc.calStep());
  } else if (fromDest > 15) {
    if (d < 8) {
      Idle(p, mc, nullptr, mc.calStep());
    } else {
      // With 15 to 20 m left for the carrier, only players at least 8 m from their own place set
      // off, and at a jog.
      MoveToDestSlowly(p, mc, nullptr, mc.calStep());
    }
  } else if (d < 5) {
    Idle(p, mc, nullptr, mc.calStep());
  } else if (d < 10) {
    // Once the carrier is within 15 m, the player's own distance sets the pace: 7 m jogs, 12 m
    // runs, 20 m rushes.
    MoveToDestSlowly(p, mc, nullptr, mc.calStep());
  } else if (d < 20) {
    MoveToDestFast(p, mc, nullptr, mc.calStep());
  } else {
    RushToDest(p, mc, nullptr, mc.calStep());
  }
}

void choreo::DoDefendAction(PlayerCalculator& p, MatchCalculator& mc) {
  const float t = StepTime(p.step);
  const bool away = p.team->TeamId() == TeamEnum::Away;
  // This is a copy, so shifting the target below leaves currentDest unchanged.
  CVector3 target = DestOf(p, nullptr);
  bool flag = false;
  for (const PlayerCalculator* a : p.markPlayers) {
    const CVector3 m = a->position + (p.team->defGoalPosition - a->position) * 0.3f;
    // Each marked attacker pulls the target halfway toward a point 30 % of the way from him to the
    // own goal. Later ones weigh more: without the X corrections, two of them leave a quarter for
    // the destination, a quarter for the first and half for the second.
    target = target + (m - target) * 0.5f;
    const float ax = a->position.X();
    const bool withinReach = away ? ax > p.position.X() - 5 : ax < p.position.X() + 5;
    // The flag stays set, so once one attacker is within reach, those after him in the list are
    // handled too, whatever their distance. The order of markPlayers therefore matters.
    if (!flag && !withinReach) continue;
    flag = true;
    if (away) {
      // The target may not leave an attacker nearer the own goal. For the away side, an attacker
      // at X 40 moves a target at 38 to 42; the home side mirrors this.
      if (ax > target.X()) target.SetX(ax + 2);
    } else if (ax < target.X()) {
      target.SetX(ax - 2);
    }
  }
  const CVector3 m = Direction(p.position, target);
  const float d = p.position.Distance(target);
  const CVector3 l = FlatDirection(p.position, mc.ballPosition);
  if (d < 3) {
    GradedMove(p, WALKING, m, l, QUARTER_PI, THREE_QUARTER_PI, t);
  } else if (d < 15) {
    // The faster grades use 60 and 120 degrees, so the defender turns to run forward, or backs
    // off, at angles where the walking grade would still go sideways.
    GradedMove(p, Running(ActionType::Jogging), m, l, THIRD_PI, TWO_THIRD_PI, t);
  } else if (d < 25) {
    GradedMove(p, Running(ActionType::Run), m, l, THIRD_PI, TWO_THIRD_PI, t);
  } else {
    // From 25 m on he rushes straight to the target and no longer keeps the ball in view.
    ActFromState(p, ActionType::Rush, m, t);
  }
  p.step = mc.calStep();
  p.CalStatus(StepTime(p.step));
}

void choreo::AtkKeeper(PlayerCalculator& p, MatchCalculator& mc) {
  const float t = StepTime(p.step);
  const KeeperAim aim = AimOfKeeper(p, mc);
  if (aim.d < 6) {
    // The attacking keeper may walk up to 6 m and faces where he runs beyond that.
    GradedMove(p, WALKING, aim.m, aim.l, QUARTER_PI, THREE_QUARTER_PI, t);
  } else if (aim.d < 10) {
    ActFromState(p, ActionType::Jogging, aim.m, t);
  } else if (aim.d < 20) {
    ActFromState(p, ActionType::Run, aim.m, t);
  } else {
    ActFromState(p, ActionType::Rush, aim.m, t);
  }
  p.step = mc.calStep();
  p.CalStatus(StepTime(p.step));
}

void choreo::DefKeeper(PlayerCalculator& p, MatchCalculator& mc) {
  const float t = StepTime(p.step);
  const KeeperAim aim = AimOfKeeper(p, mc);
  if (aim.d < 3) {
    GradedMove(p, WALKING, aim.m, aim.l, QUARTER_PI, THREE_QUARTER_PI, t);
  } else if (aim.d < 6) {
    // The defending keeper hurries sooner: at 5 m he already jogs, still watching the ball, where
    // AtkKeeper walks.
    GradedMove(p, Running(ActionType::Jogging), aim.m, aim.l, QUARTER_PI, THREE_QUARTER_PI, t);
  } else if (aim.d < 10) {
    ActFromState(p, ActionType::Jogging, aim.m, t);
  } else if (aim.d < 20) {
    ActFromState(p, ActionType::Run, aim.m, t);
  } else {
    ActFromState(p, ActionType::Rush, aim.m, t);
  }
  p.step = mc.calStep();
  p.CalStatus(StepTime(p.step));
}

bool choreo::CanPassDirectly(const PlayerCalculator& p, MatchCalculator& mc, const CVector3& dest) {
  const float d = p.position.Distance(dest);
  if (d < 10) return true;
  const CVector3 toDest = Direction(p.position, dest);
  for (const PlayerCalculator* o : mc.defTeam->Players()) {
    if (o->PosId() == KEEPER_SLOT) continue;
    // A defender blocks only if he is nearer than the destination and within about 9 degrees of
    // the line to it. One standing behind the receiver does not count.
    if (p.position.Distance(o->position) < d &&
        Angle(Direction(p.position, o->position), toDest) < 0.15707963267948966) {
      return false;
    }
  }
  return true;
}

int choreo::TurnTo(const PlayerCalculator& p, const CVector3& turnTo) {
  // The cast drops the fraction, so a small enough angle gives 0.
  return static_cast<int>(Angle(turnTo, p.face) / (EntityConfig::AV + 1.5f) / 0.2f);
}

CVector3 choreo::Dribbling1(PlayerCalculator& p, MatchCalculator& mc, const CVector3& f,
                            DribblingType type) {
  const CVector3 control = Dribbling(p, mc, f, type);
  // This command is stamped with the step where the dribble ended, so it has to come before the
  // extra step is added.
  mc.ball->AddCommand(BallCommand(StepTime(p.step), control));
  p.step += 1;
  p.CalStatus(StepTime(p.step));
  return control;
}

void choreo::Crosswise(PlayerCalculator& p, MatchCalculator& mc, const CVector3& f, bool left,
                       DribblingType type) {
  if (Angle(f, p.face) > THIRD_PI) {
    // If he faces more than 60 degrees away from f, a walking dribble toward it replaces the
    // sideways move.
    Dribbling(p, mc, f, DribblingType::Walk);
    return;
  }
  const float t = StepTime(p.step);
  mc.ball->AddCommand(BallCommand(t, mc.ballPosition));
  CVector3 ball = mc.ballPosition;
  CVector3 ballSpeed;
  Ground::CalculatePosition(ball, ballSpeed, FieldConfig::AI_STEP_TIME);
  if (type == DribblingType::Run) {
    ActFromState(p, left ? ActionType::SidewaysRunLeft : ActionType::SidewaysRunRight, f, t);
  } else if (type == DribblingType::Walk) {
    ActFromState(p, left ? ActionType::SidewaysWalkLeft : ActionType::SidewaysWalkRight, f, t);
  }
  p.step += 3;
  p.CalStatus(StepTime(p.step));
  const CVector3 point = p.position + p.face;
  const float moveTime = t + FieldConfig::AI_STEP_TIME;
  // The second ball command starts one step time after the first, and its speed covers only the
  // time left until the player's new step, so ball and player finish together.
  mc.ball->AddCommand(BallCommand(
      moveTime, ball, Ground::CalculateSpeed(ball, point, StepTime(p.step) - moveTime)));
  // The ball position is written here, which the plain dribble leaves to its callers.
  mc.ballPosition = point;
}

int choreo::skillGoalTypeCode(BallerGoalType goalType) {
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
