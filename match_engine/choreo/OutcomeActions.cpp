// The ball carrier's outcome actions: each call of FinishBallerGoal plays the goal of the current
// plan step, or one more stretch of it: dribble past a defender, lose the ball, pass, dribble to
// a place (the shot is ShotAndSave.cpp). Defenders react by closing down (Mark) or going for the
// pass (Strive). A goal that names nobody where it needs a player is finished at once.
#include <algorithm>

#include "match_engine/calc/MatchCalculator.h"
#include "match_engine/calc/PlayerCalculator.h"
#include "match_engine/calc/StanceMessage.h"
#include "match_engine/calc/TeamCalculator.h"
#include "match_engine/choreo/AnimationRender.h"
#include "match_engine/choreo/ChoreoMath.h"
#include "match_engine/choreo/PlayerActions.h"
#include "match_engine/choreo/Skills.h"
#include "match_engine/config/EntityConfig.h"
#include "match_engine/motion/Ground.h"

namespace Tobra {

using namespace choreo;

namespace {

// D is ahead of A in A's direction of attack.
bool InFront(const PlayerCalculator& a, const PlayerCalculator& d) {
  // The away side attacks toward smaller X, so the comparison flips with the team. Equal X counts
  // as not in front for either side.
  return a.team->TeamId() == TeamEnum::Away ? d.position.X() < a.position.X()
                                            : d.position.X() > a.position.X();
}

// The engagement that opens a duel: D's plan catches up with A's first. Without a defender
// there is nothing to engage and nobody is in front.
bool Engage(PlayerCalculator& a, PlayerCalculator* d, float k) {
  if (d == nullptr) return false;
  bool inFront = InFront(a, *d);
  // Mark moves the defender and refreshes his position, so the flag read before it may be stale
  // and is taken again. A defender whose plan already reaches the carrier's step is left as he is.
  if (d->step < a.step) {
    Mark(a, *d, inFront, k);
    inFront = InFront(a, *d);
  }
  return inFront;
}

struct DribbleChoice {
  CVector3 face;
  DribblingType type;
};

// Speed and direction of a dribble toward the carrier's destination.
DribbleChoice ChooseDribble(MatchCalculator& mc, const PlayerCalculator& a, bool inFront) {
  // This rejects a carrier without a destination. Approach and the dribble goal dereference
  // currentDest after calling here and rely on that.
  const CVector3& dest = PlacedDest(mc, a);
  const float d = a.position.Distance(dest);
  DribblingType type;
  // The bands depend on the distance left, and from 7.5 m on a defender in front costs one pace.
  // At 12 m the carrier jogs with a defender ahead and runs without one; at 20 m he runs or
  // rushes.
  if (d < 5) {
    type = DribblingType::Walk;
  } else if (d < 7.5f) {
    type = DribblingType::Jogging;
  } else if (d < 15) {
    type = inFront ? DribblingType::Jogging : DribblingType::Run;
  } else {
    type = inFront ? DribblingType::Run : DribblingType::Rush;
  }
  CVector3 face = Direction(a.position, dest);
  if (inFront) {
    // The draw is taken only with a defender in front, so the flag also decides how far the random
    // sequence advances. It turns the direction by -15 to +15 degrees: 0.5 keeps it straight, 0.9
    // turns it by 12.
    const double r = mc.GetRandom().NextDouble();
    face = face.RotateByDegree(static_cast<float>(r * 30 - 15));
  }
  return {face, type};
}

// Resetting destroys the goal, so its player and skill lists have to be read before this call. A
// goal that is not reset stays in the message, and the next FinishBallerGoal continues it.
void Finish(TransitionMessage& tm) { tm.currentGoal.reset(); }

struct Duel {
  PlayerCalculator* defender = nullptr;
  // From the defender to the carrier, and its length.
  CVector3 v;
  float dist = 0;
};

// The carrier's approach to the defender of a break or a steal: while the defender is more than
// 4 m away and the carrier has dribbled fewer than three steps, the carrier dribbles on and the
// defender marks him at `markDist`. The duel is due when a defender is returned; without a
// defender the goal is finished.
Duel Approach(MatchCalculator& mc, PlayerCalculator& a, TransitionMessage& tm, float markDist) {
  PlayerCalculator* d = tm.currentGoal->relevantPlayer;
  if (d == nullptr) {
    Finish(tm);
    return {};
  }
  const bool inFront = Engage(a, d, 0);
  const CVector3 v = a.position - d->position;
  const float dist = v.VectorMag();
  // stepCount lives on the player and survives between calls, which limits the approach. With the
  // defender staying 10 m away, the calls that find 0, 1 and 2 dribble on, and the one that finds
  // 3 returns the duel whatever the distance.
  if (dist > 4 && a.stepCount < 3) {
    const DribbleChoice c = ChooseDribble(mc, a, inFront);
    // The dribble goes first because it advances the carrier's step, and Mark plans the defender
    // up to that new step. In the other order the defender would end a stretch behind.
    Dribbling(a, mc, c.face, c.type);
    ++a.stepCount;
    // The support runs in DoAttckAction read this distance to choose their pace, so it is renewed
    // after each stretch.
    mc.ballerFromDest = a.position.Distance(*a.currentDest);
    Mark(a, *d, inFront, markDist);
    return {};
  }
  return {d, v, dist};
}

}  // namespace

// The event calls run even when no goal is set. Otherwise the goal type picks the action, and that
// action decides whether the goal is finished or kept for another call.
void choreo::FinishBallerGoal(PlayerCalculator& p, MatchCalculator& mc, TransitionMessage& tm) {
  const TeamEnum own = p.team->TeamId();
  mc.Highlight(own, p.PlayerId());
  mc.MarkEvent(own, p.PlayerId());
  mc.Tail(false);
  if (!tm.currentGoal) return;
  const BallerGoal& goal = *tm.currentGoal;
  switch (goal.goalType) {
    case BallerGoalType::Break:
      Break(p, mc, tm);
      break;
    case BallerGoalType::Stealed:
      Stealed(p, mc, tm);
      break;
    case BallerGoalType::Pass:
      Pass(p, mc, tm);
      break;
    case BallerGoalType::Dribbling:
      Dribbling(p, mc, tm);
      break;
    case BallerGoalType::Goal: {
      // The id is copied into a string of its own, and a goal without a supporter gives an empty
      // one.
      const std::string supporter =
          goal.relevantPlayer != nullptr ? goal.relevantPlayer->PlayerId() : std::string();
      ShootAction(p, mc, tm, ShootResult::Goal, supporter);
      break;
    }
    case BallerGoalType::Saved:
      ShootAction(p, mc, tm, ShootResult::Saved, "");
      break;
    case BallerGoalType::ShootAside:
      ShootAction(p, mc, tm, ShootResult::ShootAside, "");
      break;
    default:
      break;
  }
}

void choreo::skillTrigger(MatchCalculator& mc, const std::vector<SkillData>& list,
                          BallerGoalType goalType) {
  // Pass and Goal have codes of their own and the remaining types share one, so Break, Stealed and
  // Defend select by the same code. For those the caller's choice of list makes the difference.
  const int code = skillGoalTypeCode(goalType);
  for (const SkillData& skill : list) {
    if (skill.ac == code) ShowSkill(mc, skill);
  }
}

CVector3 choreo::Dribbling(PlayerCalculator& p, MatchCalculator& mc, const CVector3& f,
                           DribblingType type) {
  const float t = StepTime(p.step);
  // The span is the number of steps this stretch covers. Slow, Walk and Jogging keep 4, while the
  // faster types cover more steps per call.
  int span = 4;
  switch (type) {
    case DribblingType::Stop:
      ActFromState(p, ActionType::Stop, f, t);
      span = 1;
      break;
    case DribblingType::Slow:
    case DribblingType::Walk:
      ActFromState(p, ActionType::Walk, f, t);
      break;
    case DribblingType::Jogging:
      ActFromState(p, ActionType::Jogging, f, t);
      break;
    case DribblingType::Run:
      ActFromState(p, ActionType::Run, f, t);
      span = 5;
      break;
    case DribblingType::Rush:
      ActFromState(p, ActionType::Rush, f, t);
      span = 6;
      break;
  }
  // The state must be refreshed at the new step before the control point is computed, since that
  // point lies ahead of where the carrier ends. The movement command above keeps the starting time
  // in t.
  p.step += span;
  p.CalStatus(StepTime(p.step));
  const CVector3 control = p.position + p.face * EntityConfig::CONTROL_DIST;
  // The ball leaves its current position at the starting time, with the speed that brings it to
  // the control point as the stretch ends. A run allows 5 * AI_STEP_TIME for it. mc.ballPosition
  // is read here but not changed.
  mc.ball->AddCommand(
      BallCommand(t, mc.ballPosition,
                  Ground::CalculateSpeed(mc.ballPosition, control,
                                         static_cast<float>(span) * FieldConfig::AI_STEP_TIME)));
  return control;
}

void choreo::Break(PlayerCalculator& p, MatchCalculator& mc, TransitionMessage& tm) {
  const Duel duel = Approach(mc, p, tm, 2);
  PlayerCalculator* d = duel.defender;
  if (d == nullptr) return;
  skillTrigger(mc, tm.currentGoal->atkSkillList, BallerGoalType::Break);
  // The defender is stopped at the step where the break begins, facing the carrier, so this has to
  // come before the dribble advances p.step.
  StopWhereHeStands(*d, duel.v / duel.dist, StepTime(p.step));
  // The draw turns the run at goal by up to 20 degrees either way; 0.75 gives 10.
  const double r = mc.GetRandom().NextDouble();
  Dribbling(p, mc,
            Direction(p.position, p.team->atkGoalPosition)
                .RotateByDegree(static_cast<float>(r * 40 - 20)),
            DribblingType::Run);
  mc.Break(p.team->TeamId(), p.PlayerId(), d->PlayerId(), StepTime(p.step));
  // The beaten defender's plan jumps to the end of the break, so Mark, which only fills steps
  // behind the carrier, does not move him during it.
  d->step = p.step;
  d->CalStatus(StepTime(d->step));
  Finish(tm);
  p.stepCount = 0;
}

void choreo::Stealed(PlayerCalculator& p, MatchCalculator& mc, TransitionMessage& tm) {
  const Duel duel = Approach(mc, p, tm, 0);
  PlayerCalculator* d = duel.defender;
  if (d == nullptr) return;
  skillTrigger(mc, tm.currentGoal->atkSkillList, BallerGoalType::Stealed);
  skillTrigger(mc, tm.currentGoal->defSkillList, BallerGoalType::Defend);
  d->team->currentBaller = d;
  // duel.v points from the defender to the carrier, so the new carrier runs off in that direction.
  // This refreshes his position, which the loser then turns to face below.
  Dribbling(*d, mc, duel.v / duel.dist, DribblingType::Run);
  mc.Steal(d->team->TeamId(), p.PlayerId(), d->PlayerId());
  StopWhereHeStands(p, Direction(p.position, d->position), StepTime(p.step));
  p.step += 4;
  p.CalStatus(StepTime(p.step));
  Finish(tm);
  // The loser's team is cleared before the swap. After it, atkTeam would be the other side, and
  // the carrier just set there would be lost.
  mc.atkTeam->currentBaller = nullptr;
  std::swap(mc.atkTeam, mc.defTeam);
  // The calculator's step is moved to the end of the new carrier's dribble first, and the ball
  // position is refreshed after that.
  mc.calStep(d->step);
  mc.UpDateBallPosition();
  p.stepCount = 0;
}

void choreo::Dribbling(PlayerCalculator& p, MatchCalculator& mc, TransitionMessage& tm) {
  const float d = p.position.Distance(PlacedDest(mc, p));
  // Within 1.5 m the carrier counts as arrived: no movement is planned and the goal ends.
  if (d < 1.5f) {
    Finish(tm);
    mc.calStep(mc.calStep() - 1);
    mc.UpDateBallPosition();
    return;
  }
  // The goal's own defender takes over once less than 80 % of transDist is left. With transDist 20
  // that is below 16 m; until then lastDefender keeps pressing. Either may be null, which Engage
  // and the test below allow for.
  PlayerCalculator* rival =
      d < p.transDist * 0.8f ? tm.currentGoal->relevantPlayer : p.lastDefender;
  const bool inFront = Engage(p, rival, 2);
  const DribbleChoice c = ChooseDribble(mc, p, inFront);
  Dribbling(p, mc, c.face, c.type);
  mc.ballerFromDest = p.position.Distance(*p.currentDest);
  // A defender in front who is still over 20 m away is not sent yet. His step then stays behind,
  // and Engage catches him up on the next call.
  if (rival != nullptr && !(rival->position.Distance(p.position) > 20 && inFront)) {
    Mark(p, *rival, inFront, 2);
  }
}

void choreo::Pass(PlayerCalculator& p, MatchCalculator& mc, TransitionMessage& tm) {
  PlayerCalculator* r = tm.currentGoal->relevantPlayer;
  if (r == nullptr || r == &p) {
    Finish(tm);
    return;
  }
  const CVector3 u = Direction(p.position, r->position);
  float dR = r->position.Distance(PlacedDest(mc, *r));
  // The passer has to face within 45 degrees of the receiver. Otherwise he walks the ball toward
  // him and returns with the goal still set, so the pass is tried again on the next call.
  if (Angle(u, p.face) > QUARTER_PI) {
    Dribbling(p, mc, u, DribblingType::Walk);
    if (dR < 5) {
      // A receiver already near his place comes toward the passer instead, aiming at where the
      // passer stands after the dribble.
      const CVector3 to = p.position;
      MoveToDestSlowly(*r, mc, &to, p.step);
    } else if (dR < 10) {
      MoveToDestSlowly(*r, mc, nullptr, p.step);
    } else if (dR < 20) {
      MoveToDestFast(*r, mc, nullptr, p.step);
    } else {
      RushToDest(*r, mc, nullptr, p.step);
    }
    return;
  }
  const float toReceiver = p.position.Distance(r->position);
  // The flight lasts more steps the longer the pass: 35 m takes 10, 8 m takes 5. s is the step at
  // which the ball arrives.
  const int a = toReceiver > 50 ? 15 : toReceiver > 30 ? 10 : toReceiver > 10 ? 7 : 5;
  const int s = p.step + a;
  const CVector3 p0 = mc.ballPosition;
  Random& random = mc.GetRandom();
  // count is 0 to 3 and i starts at 1, so the receiver idles for at most two stretches before he
  // moves: a count of 3 idles at i = 1 and 2, while 0 or 1 idles only if he is under 5 m from his
  // place.
  const int count = static_cast<int>(random.NextDouble() * 4);
  int i = 1;
  do {
    dR = r->position.Distance(*r->currentDest);
    // Capping at s makes the loop land exactly on it, which its exit test needs. From step 40 with
    // s = 47 the stretches end at 42, 44, 46 and 47.
    const int e = std::min(r->step + 2, s);
    if (i < count || dR < 5) {
      Idle(*r, mc, nullptr, e);
    } else if (dR < 10) {
      MoveToDestSlowly(*r, mc, nullptr, e);
    } else if (dR < 20) {
      MoveToDestFast(*r, mc, nullptr, e);
    } else {
      RushToDest(*r, mc, nullptr, e);
    }
    ++i;
  } while (r->step != s);
  // The aim is the receiver's control point at the arrival step, so it can be computed only after
  // the loop has planned him that far.
  CVector3 q = r->position + r->face * EntityConfig::CONTROL_DIST;
  bool lofted = false;
  if (q.Distance(p.position) > 30) {
    // A ball going more than 30 m arrives at a height of 0.5 to 1.5. Shorter passes skip this
    // draw.
    q.SetZ(static_cast<float>(random.NextDouble() + 0.5));
    lofted = true;
  }
  auto ballCommand =
      BallCommand(StepTime(p.step), p0,
                  Ground::CalculateSpeed(p0, q, static_cast<float>(a) * FieldConfig::AI_STEP_TIME));
  skillTrigger(mc, tm.currentGoal->atkSkillList, BallerGoalType::Pass);
  skillTrigger(mc, tm.currentGoal->defSkillList, BallerGoalType::Defend);
  const TeamEnum own = p.team->TeamId();
  mc.Pass(own, p.PlayerId(), r->PlayerId(), ballCommand->time, PassType::ShortPass);
  mc.ball->AddCommand(ballCommand);
  mc.atkTeam->currentBaller = r;
  PlayerCalculator* d2 = AnimationRender::FindMainDefender(mc);
  r->lastDefender = d2;
  // The receiver already stands at the arrival step, so Strive plans the defender up to that
  // moment.
  if (d2 != nullptr) Strive(*d2, mc, *r);
  Finish(tm);
  mc.ballerFromDest = dR;
  // DoAttckAction measures from this step: attackers whose plans lag too far behind it idle.
  mc.actStep = s;
  StopWhereHeStands(p, p.face, StepTime(p.step));
  p.step += 3;
  p.CalStatus(StepTime(p.step));
  // The event starts PASS_TIME before the ball leaves and lasts until three steps after it,
  // matching the steps for which the passer was just stopped.
  mc.PassActionEvent(ballCommand->time - EntityConfig::PASS_TIME, p.PlayerId(), own,
                     lofted ? PassTypeEnum::LongPass : PassTypeEnum::ShortPass,
                     ballCommand->Position(), std::make_shared<CVector3>(ballCommand->Speed()),
                     3 * FieldConfig::AI_STEP_TIME + EntityConfig::PASS_TIME,
                     std::make_shared<CVector3>(p.position), std::make_shared<CVector3>(p.face),
                     std::make_shared<CVector3>(p.speed));
}

void choreo::Mark(PlayerCalculator& p, PlayerCalculator& d, bool inFront, float dist) {
  while (d.step < p.step) {
    // The defender aims ahead of a moving carrier. Above a speed of 7 the lead grows by 1.4, so 8
    // gives 11.2. Only the part along the pitch's X axis counts sideways-free, as Y is cleared.
    CVector3 lead = p.speed * (p.speed.VectorMag() > 7 ? 1.4f : 1.0f);
    lead.SetY(0);
    const CVector3 target =
        p.position + Direction(p.position, p.team->atkGoalPosition) * dist + lead;
    const CVector3 m = Direction(d.position, target);
    const CVector3 l = Direction(d.position, p.position);
    const double theta = Angle(m, l);
    // This is the speed needed to reach the target exactly at the carrier's step. The loop
    // condition keeps the step difference above zero.
    const float v = (target - d.position).VectorMag() /
                    (static_cast<float>(p.step - d.step) * FieldConfig::AI_STEP_TIME);
    const float t = StepTime(d.step);
    if (inFront) {
      const bool walk = v < 2;
      if (theta < QUARTER_PI) {
        ActFromState(d, walk ? ActionType::Jogging : ActionType::Run, m, t);
      } else if (theta >= THREE_QUARTER_PI) {
        ActFromState(d, walk ? ActionType::WalkBackward : ActionType::RunBackward, l, t);
      } else {
        const bool left = SidewaysLeft(l, m);
        const ActionType side =
            walk ? (left ? ActionType::SidewaysWalkLeft : ActionType::SidewaysWalkRight)
                 : (left ? ActionType::SidewaysRunLeft : ActionType::SidewaysRunRight);
        ActFromState(d, side, l, t);
      }
    } else {
      // A defender who is not in front gives up watching the carrier and chases the target facing
      // forward.
      ActFromState(d, v < 10 ? ActionType::Run : ActionType::Rush, m, t);
    }
    // Each stretch is three steps at most and never passes the carrier's step. The target stays
    // the same throughout, but direction and needed speed are taken anew from the defender's
    // refreshed position.
    d.step = std::min(d.step + 3, p.step);
    d.CalStatus(StepTime(d.step));
  }
}

void choreo::Strive(PlayerCalculator& p, MatchCalculator& mc, PlayerCalculator& r) {
  // The target is fixed before the loop, at four steps of the receiver's movement beyond his
  // position.
  const CVector3 target = r.position + r.speed * FieldConfig::AI_STEP_TIME * 4.0f;
  while (p.step < r.step) {
    const CVector3 m = Direction(p.position, target);
    const float d = p.position.Distance(target);
    const CVector3 l = FlatDirection(p.position, mc.ballPosition);
    const float t = StepTime(p.step);
    if (d < 0.5f) {
      // Up to 10 m the defender keeps the ball in view and may go sideways or backward; farther
      // away he runs or rushes straight at the target.
      GradedMove(p, WALKING, m, l, QUARTER_PI, THREE_QUARTER_PI, t);
    } else if (d < 6) {
      GradedMove(p, Running(ActionType::Jogging), m, l, QUARTER_PI, THREE_QUARTER_PI, t);
    } else if (d < 10) {
      GradedMove(p, Running(ActionType::Run), m, l, QUARTER_PI, THREE_QUARTER_PI, t);
    } else if (d < 20) {
      ActFromState(p, ActionType::Run, m, t);
    } else {
      ActFromState(p, ActionType::Rush, m, t);
    }
    // The cap makes the plan end exactly at the receiver's step, even when an odd number of steps
    // is left.
    p.step = std::min(p.step + 2, r.step);
    p.CalStatus(StepTime(p.step));
  }
}

}  // namespace Tobra
