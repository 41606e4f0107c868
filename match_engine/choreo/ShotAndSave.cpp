// The end of a round that ends in a shot: the carrier's approach while the goalkeeper comes off
// his line, then the shot with the result the server decided (goal, saved, wide): where the
// goalkeeper goes, where the ball ends, the ball's flight, both players' reactions, the
// possession change and the shot's events and animation cues.
#include <algorithm>
#include <cmath>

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

// The shooter counts as level with the goalkeeper's target below this x difference; the shot
// line is then taken straight along x.
constexpr float LEVEL_EPSILON = 1e-4f;

}  // namespace

// Finds where the shot line meets the back or side net, at height 0; the caller adds the height.
// With a goal centre of (100, 34), posts at 30.5 and 37.5 and a depth of 2, a home shot from (90,
// 30) at (100, 32) has slope 0.2 and c = 12, and ends at (102, 32.4).
CVector3 ShotEndPoint(const CVector3& shooter, const CVector3& target, const CVector3& g,
                      bool home) {
  const float lowY = g.Y() - FieldConfig::GOAL_LENGTH / 2;
  const float highY = g.Y() + FieldConfig::GOAL_LENGTH / 2;
  const float backX = home ? g.X() + FieldConfig::GOAL_DEPTH : g.X() - FieldConfig::GOAL_DEPTH;
  if (std::fabs(target.X() - shooter.X()) < LEVEL_EPSILON) return CVector3(backX, target.Y(), 0);
  const float slope = (target.Y() - shooter.Y()) / (target.X() - shooter.X());
  const float c = target.Y() - slope * target.X();
  const float y = c + slope * backX;
  if (lowY < y && y < highY) return CVector3(backX, y, 0);
  // The line left the goal's width before the back. It ends at the low side if it crosses there
  // within the depth, otherwise at the high side.
  const float x1 = (lowY - c) / slope;
  const bool inside = home ? g.X() < x1 && x1 < g.X() + FieldConfig::GOAL_DEPTH
                           : g.X() - FieldConfig::GOAL_DEPTH < x1 && x1 < g.X();
  return inside ? CVector3(x1, lowY, 0) : CVector3((highY - c) / slope, highY, 0);
}

namespace {

// True when the defender is nearer the goal under attack; equal x counts as not in front.
bool InFront(const PlayerCalculator& a, const PlayerCalculator& d) {
  return a.team->TeamId() == TeamEnum::Away ? d.position.X() < a.position.X()
                                            : d.position.X() > a.position.X();
}

}  // namespace

// Plays one stage of the approach per call. Far out, the carrier dribbles; within 6 of his
// destination the keeper is brought up to his step and tm.end is set; the call after that shoots.
void choreo::ShootAction(PlayerCalculator& p, MatchCalculator& mc, TransitionMessage& tm,
                         ShootResult result, const std::string& supporter) {
  TeamCalculator* other = mc.GetTheOtherTeam(p.team->TeamId());
  PlayerCalculator* keeper = other != nullptr ? other->GetPlayerByPosId(KEEPER_SLOT) : nullptr;
  if (keeper == nullptr) mc.Reject("the defending p.team has no goalkeeper to p.face the shot");
  const float d = p.position.Distance(PlacedDest(mc, p));
  bool inFront = false;
  if (p.defender != nullptr) {
    inFront = InFront(p, *p.defender);
    // The defender catches up before any branch is taken. His move may change who is ahead, so
    // inFront is worked out again.
    if (p.defender->step < p.step) {
      Mark(p, *p.defender, inFront, 2);
      inFront = InFront(p, *p.defender);
    }
  }
  if (tm.end) {
    skillTrigger(mc, tm.currentGoal->atkSkillList, BallerGoalType::Goal);
    skillTrigger(mc, tm.currentGoal->defSkillList, BallerGoalType::Defend);
    // Released only after both skill lists have been read through it.
    tm.currentGoal.reset();
    Shoot(p, mc, *keeper, result, supporter);
    return;
  }
  if (d < 6) {
    KeeperMark(*keeper, p);
    tm.end = true;
    return;
  }
  CVector3 f = Direction(p.position, *p.currentDest);
  // With a defender in the way the carrier veers by up to 15 degrees. A free run makes no draw
  // here.
  if (inFront) {
    const double r = mc.GetRandom().NextDouble();
    f = f.RotateByDegree(static_cast<float>(r * 30 - 15));
  }
  // At 20 away he rushes, or runs if a defender is in front; at 7 he jogs in either case.
  const DribblingType type = d < 8               ? DribblingType::Jogging
                             : inFront || d < 15 ? DribblingType::Run
                                                 : DribblingType::Rush;
  Dribbling(p, mc, f, type);
  mc.ballerFromDest = p.position.Distance(*p.currentDest);
  if (p.defender != nullptr) Mark(p, *p.defender, inFront, 2);
}

// Moves the keeper in stretches of up to two steps until he has caught up with the carrier; if he
// is already there, nothing happens. He heads for a point a fifth of the way from goal to carrier,
// so a carrier 30 out draws him 6 off his line.
void choreo::KeeperMark(PlayerCalculator& p, PlayerCalculator& a) {
  const CVector3 g = p.team->defGoalPosition;
  while (p.step < a.step) {
    const CVector3 target = g + (a.position - g) * 0.2f;
    const CVector3 m = Direction(p.position, target);
    const CVector3 l = Direction(p.position, a.position);
    const float d = p.position.Distance(target);
    const double theta = Angle(m, l);
    const float t = StepTime(p.step);
    // Close to the target he walks. Far from it, or when it lies nearly in the carrier's
    // direction, he turns and jogs; in between he keeps facing the carrier and moves sideways or
    // backward.
    if (d < 1) {
      GradedMove(p, WALKING, m, l, QUARTER_PI, THREE_QUARTER_PI, t);
    } else if (d >= 6 || theta < QUARTER_PI) {
      ActFromState(p, ActionType::Jogging, m, t);
    } else if (theta < THREE_QUARTER_PI) {
      ActFromState(
          p, SidewaysLeft(l, m) ? ActionType::SidewaysRunLeft : ActionType::SidewaysRunRight, l, t);
    } else {
      ActFromState(p, ActionType::RunBackward, l, t);
    }
    p.step = std::min(p.step + 2, a.step);
    p.CalStatus(StepTime(p.step));
  }
}

// The result is given, so only its details are drawn. Ball commands and the shot event are timed
// from p.step, which shooterStops advances; they must therefore be built before it is called.
void choreo::Shoot(PlayerCalculator& p, MatchCalculator& mc, PlayerCalculator& k,
                   ShootResult result, const std::string& supporter) {
  constexpr int SHOOT_STEP = FieldConfig::SHOOT_STEP;
  Random& random = mc.GetRandom();
  const CVector3 p0 = mc.ballPosition;
  const double r1 = random.NextDouble();
  k.step += 1;
  k.CalStatus(StepTime(k.step));

  const CVector3 g = k.team->defGoalPosition;
  const float lowY = g.Y() - FieldConfig::GOAL_LENGTH / 2;
  // Stays 1 inside each post: r1 = 0 gives lowY + 1, and r1 near 1 approaches the same margin at
  // the other post.
  const CVector3 target(g.X(), static_cast<float>(lowY + 1 + r1 * (FieldConfig::GOAL_LENGTH - 2)),
                        0);

  // The goalkeeper's move toward his target; his plan ends SHOOT_STEP steps after it began.
  const int s = k.step;
  const CVector3 m = Direction(k.position, target);
  const float d = k.position.Distance(target);
  const double theta = Angle(k.face, m);
  const ActionType side =
      SidewaysLeft(k.face, m) ? ActionType::SidewaysRunLeft : ActionType::SidewaysRunRight;
  if (d < 1) {
    StopWhereHeStands(k, k.face, StepTime(s));
    k.step = s + SHOOT_STEP - 1;
  } else if (d < 3) {
    if (theta >= QUARTER_PI) {
      ActFromState(k, side, k.face, StepTime(s));
    } else {
      ActFromState(k, ActionType::Walk, m, StepTime(s));
    }
    k.step = s + 2;
    k.CalStatus(StepTime(k.step));
    StopWhereHeStands(k, k.face, StepTime(s + 2));
    // Comes to s + SHOOT_STEP - 1, like the other two branches. If keeper and shooter began on the
    // same step, that is when the ball arrives.
    k.step = s + 2 + SHOOT_STEP - 3;
  } else {
    if (theta >= QUARTER_PI) {
      ActFromState(k, side, k.face, StepTime(s));
    } else {
      ActFromState(k, ActionType::Run, m, StepTime(s));
    }
    k.step = s + SHOOT_STEP - 1;
  }
  k.CalStatus(StepTime(k.step));

  const TeamEnum own = p.team->TeamId();
  mc.Shoot(own, p.PlayerId(), StepTime(p.step), ShootType::ShortShoot);

  const bool home = own == TeamEnum::Home;
  CVector3 end = ShotEndPoint(p.position, target, g, home);

  const float flight = static_cast<float>(SHOOT_STEP) * FieldConfig::AI_STEP_TIME;
  // The cue starts SHOOT_TIME before the ball leaves. `steps` and the step count inside `endTime`
  // go together: 4 with shortEnd, 5 for a goal.
  auto shooterStops = [&](int steps, float endTime, const std::shared_ptr<Command>& c1) {
    StopWhereHeStands(p, p.face, StepTime(p.step));
    p.step += steps;
    p.CalStatus(StepTime(p.step));
    mc.ShootActionEvent(c1->time - EntityConfig::SHOOT_TIME, p.PlayerId(), own, c1->Position(),
                        std::make_shared<CVector3>(c1->Speed()), endTime,
                        std::make_shared<CVector3>(p.position), std::make_shared<CVector3>(p.face),
                        std::make_shared<CVector3>(p.speed));
  };
  // Whatever the result, the goalkeeper's p.team has the ball afterwards.
  auto possessionToKeeper = [&]() {
    // defTeam must be switched before its baller is cleared, or the keeper's side would be cleared
    // instead. Later events still name the shooting side through `own`.
    mc.atkTeam = k.team;
    mc.defTeam = mc.GetTheOtherTeam(k.team->TeamId());
    mc.defTeam->currentBaller = nullptr;
    k.team->currentBaller = &k;
  };
  const float shortEnd =
      (4 * FieldConfig::AI_STEP_TIME + EntityConfig::SHOOT_TIME) / FieldConfig::TIME_SCALE;

  switch (result) {
    case ShootResult::Saved: {
      const int sK = k.step;
      StopWhereHeStands(k, k.face, StepTime(sK));
      k.step += 5;
      k.CalStatus(StepTime(k.step));
      // A saved ball goes to where the keeper comes to rest, at a height of up to 1.5, and not to
      // `end`.
      CVector3 b = k.position;
      b.SetZ(static_cast<float>(random.NextDouble() * 1.5));
      const CVector3 v = Ground::CalculateSpeed(p0, b, flight);
      auto c1 = BallCommand(StepTime(p.step), p0, v);
      auto c2 = BallCommand(StepTime(p.step + SHOOT_STEP), b);
      c2->evnEffect = false;
      mc.ball->AddCommand(c1);
      mc.ball->AddCommand(c2);
      shooterStops(4, shortEnd, c1);
      possessionToKeeper();
      mc.SaveActionEvent(StepTime(sK) - EntityConfig::SAVE_TIME, k.PlayerId(), k.team->TeamId(), b,
                         std::make_shared<CVector3>(v));
      mc.Save(own, k.PlayerId(), StepTime(p.step));
      break;
    }
    case ShootResult::ShootAside: {
      // The miss passes 0 to 3 above the bar; its x and y are still those of a shot on goal.
      end.SetZ(static_cast<float>(FieldConfig::GOAL_HEIGHT + random.NextDouble() * 3));
      const CVector3 v = Ground::CalculateSpeed(p0, end, flight);
      auto c1 = BallCommand(StepTime(p.step), p0, v);
      mc.ball->AddCommand(c1);
      shooterStops(4, shortEnd, c1);
      possessionToKeeper();
      StopWhereHeStands(k, k.face, StepTime(k.step));
      k.step += 5;
      k.CalStatus(StepTime(k.step));
      mc.ShootAside(own, p.PlayerId(), k.PlayerId(), ShootAsideType::Fly, StepTime(p.step));
      break;
    }
    case ShootResult::Goal: {
      end.SetZ(static_cast<float>(FieldConfig::GOAL_HEIGHT * random.NextDouble()));
      const CVector3 v = Ground::CalculateSpeed(p0, end, flight);
      auto c1 = BallCommand(StepTime(p.step), p0, v);
      mc.ball->AddCommand(c1);
      // More than 1 inside the posts the ball bounces back with 6 percent of its speed; nearer a
      // post, or in the side net, it stops dead. With a goal length of 7 the limit is 2.5 from the
      // centre.
      const bool middle = std::fabs(end.Y() - g.Y()) < FieldConfig::GOAL_LENGTH / 2 - 1;
      mc.ball->AddCommand(
          BallCommand(StepTime(p.step + SHOOT_STEP), end, middle ? -v * 0.06f : CVector3()));
      shooterStops(
          5, (5 * FieldConfig::AI_STEP_TIME + EntityConfig::SHOOT_TIME) / FieldConfig::TIME_SCALE,
          c1);
      possessionToKeeper();
      const int sK = k.step;
      StopWhereHeStands(k, k.face, StepTime(sK));
      k.step += 5;
      k.CalStatus(StepTime(k.step));
      mc.SnapActionEvent(StepTime(sK) - EntityConfig::SAVE_TIME, k.PlayerId(), k.team->TeamId(),
                         k.position);
      mc.Goal(own, p.PlayerId(), supporter, k.PlayerId(), StepTime(sK));
      break;
    }
  }
}

}  // namespace Tobra
