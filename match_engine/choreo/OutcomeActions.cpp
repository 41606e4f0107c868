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
#include "match_engine/choreo/Skills.h"
#include "match_engine/config/EntityConfig.h"
#include "match_engine/motion/Ground.h"

namespace Tobra {

using namespace choreo;

namespace {

// D is ahead of A in A's direction of attack.
bool InFront(const PlayerCalculator& a, const PlayerCalculator& d) {
  return a.team->TeamId() == TeamEnum::Away ? d.position.X() < a.position.X()
                                            : d.position.X() > a.position.X();
}

// The engagement that opens a duel: D's plan catches up with A's first. Without a defender
// there is nothing to engage and nobody is in front.
bool Engage(PlayerCalculator& a, PlayerCalculator* d, float k) {
  if (d == nullptr) return false;
  bool inFront = InFront(a, *d);
  if (d->step < a.step) {
    a.Mark(*d, inFront, k);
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
  const CVector3& dest = PlacedDest(mc, a);
  const float d = a.position.Distance(dest);
  DribblingType type;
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
    const double r = mc.GetRandom().NextDouble();
    face = face.RotateByDegree(static_cast<float>(r * 30 - 15));
  }
  return {face, type};
}

void Finish(TransitionMessage& tm) { tm.currentGoal.reset(); }

// A stop command from the player's state at `time`, turning to `turnTo`.
void StopAt(PlayerCalculator& p, const CVector3& turnTo, float time) {
  ActFromState(p, ActionType::Stop, turnTo, time);
}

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
  if (dist > 4 && a.stepCount < 3) {
    const DribbleChoice c = ChooseDribble(mc, a, inFront);
    a.Dribbling(mc, c.face, c.type);
    ++a.stepCount;
    mc.ballerFromDest = a.position.Distance(*a.currentDest);
    a.Mark(*d, inFront, markDist);
    return {};
  }
  return {d, v, dist};
}

}  // namespace

void PlayerCalculator::FinishBallerGoal(MatchCalculator& mc, TransitionMessage& tm) {
  const TeamEnum own = team->TeamId();
  mc.Highlight(own, playerId);
  mc.MarkEvent(own, playerId);
  mc.Tail(false);
  if (!tm.currentGoal) return;
  const BallerGoal& goal = *tm.currentGoal;
  switch (goal.goalType) {
    case BallerGoalType::Break:
      Break(mc, tm);
      break;
    case BallerGoalType::Stealed:
      Stealed(mc, tm);
      break;
    case BallerGoalType::Pass:
      Pass(mc, tm);
      break;
    case BallerGoalType::Dribbling:
      Dribbling(mc, tm);
      break;
    case BallerGoalType::Goal: {
      const std::string supporter =
          goal.relevantPlayer != nullptr ? goal.relevantPlayer->PlayerId() : std::string();
      ShootAction(mc, tm, ShootResult::Goal, supporter);
      break;
    }
    case BallerGoalType::Saved:
      ShootAction(mc, tm, ShootResult::Saved, "");
      break;
    case BallerGoalType::ShootAside:
      ShootAction(mc, tm, ShootResult::ShootAside, "");
      break;
    default:
      break;
  }
}

void PlayerCalculator::skillTrigger(MatchCalculator& mc, const std::vector<SkillData>& list,
                                    BallerGoalType goalType) {
  const int code = skillGoalTypeCode(goalType);
  for (const SkillData& skill : list) {
    if (skill.ac == code) ShowSkill(mc, skill);
  }
}

CVector3 PlayerCalculator::Dribbling(MatchCalculator& mc, const CVector3& f, DribblingType type) {
  const float t = StepTime(step);
  int span = 4;
  switch (type) {
    case DribblingType::Stop:
      ActFromState(*this, ActionType::Stop, f, t);
      span = 1;
      break;
    case DribblingType::Slow:
    case DribblingType::Walk:
      ActFromState(*this, ActionType::Walk, f, t);
      break;
    case DribblingType::Jogging:
      ActFromState(*this, ActionType::Jogging, f, t);
      break;
    case DribblingType::Run:
      ActFromState(*this, ActionType::Run, f, t);
      span = 5;
      break;
    case DribblingType::Rush:
      ActFromState(*this, ActionType::Rush, f, t);
      span = 6;
      break;
  }
  step += span;
  CalStatus(StepTime(step));
  const CVector3 control = position + face * EntityConfig::CONTROL_DIST;
  mc.ball->AddCommand(
      BallCommand(t, mc.ballPosition,
                  Ground::CalculateSpeed(mc.ballPosition, control,
                                         static_cast<float>(span) * FieldConfig::AI_STEP_TIME)));
  return control;
}

void PlayerCalculator::Break(MatchCalculator& mc, TransitionMessage& tm) {
  const Duel duel = Approach(mc, *this, tm, 2);
  PlayerCalculator* d = duel.defender;
  if (d == nullptr) return;
  skillTrigger(mc, tm.currentGoal->atkSkillList, BallerGoalType::Break);
  StopAt(*d, duel.v / duel.dist, StepTime(step));
  const double r = mc.GetRandom().NextDouble();
  Dribbling(
      mc,
      Direction(position, team->atkGoalPosition).RotateByDegree(static_cast<float>(r * 40 - 20)),
      DribblingType::Run);
  mc.Break(team->TeamId(), playerId, d->PlayerId(), StepTime(step));
  d->step = step;
  d->CalStatus(StepTime(d->step));
  Finish(tm);
  stepCount = 0;
}

void PlayerCalculator::Stealed(MatchCalculator& mc, TransitionMessage& tm) {
  const Duel duel = Approach(mc, *this, tm, 0);
  PlayerCalculator* d = duel.defender;
  if (d == nullptr) return;
  skillTrigger(mc, tm.currentGoal->atkSkillList, BallerGoalType::Stealed);
  skillTrigger(mc, tm.currentGoal->defSkillList, BallerGoalType::Defend);
  d->team->currentBaller = d;
  d->Dribbling(mc, duel.v / duel.dist, DribblingType::Run);
  mc.Steal(d->team->TeamId(), playerId, d->PlayerId());
  StopAt(*this, Direction(position, d->position), StepTime(step));
  step += 4;
  CalStatus(StepTime(step));
  Finish(tm);
  mc.atkTeam->currentBaller = nullptr;
  std::swap(mc.atkTeam, mc.defTeam);
  mc.calStep(d->step);
  mc.UpDateBallPosition();
  stepCount = 0;
}

void PlayerCalculator::Dribbling(MatchCalculator& mc, TransitionMessage& tm) {
  const float d = position.Distance(PlacedDest(mc, *this));
  if (d < 1.5f) {
    Finish(tm);
    mc.calStep(mc.step - 1);
    mc.UpDateBallPosition();
    return;
  }
  PlayerCalculator* defender = d < transDist * 0.8f ? tm.currentGoal->relevantPlayer : lastDefender;
  const bool inFront = Engage(*this, defender, 2);
  const DribbleChoice c = ChooseDribble(mc, *this, inFront);
  Dribbling(mc, c.face, c.type);
  mc.ballerFromDest = position.Distance(*currentDest);
  if (defender != nullptr && !(defender->position.Distance(position) > 20 && inFront)) {
    Mark(*defender, inFront, 2);
  }
}

void PlayerCalculator::Pass(MatchCalculator& mc, TransitionMessage& tm) {
  PlayerCalculator* r = tm.currentGoal->relevantPlayer;
  if (r == nullptr || r == this) {
    Finish(tm);
    return;
  }
  const CVector3 u = Direction(position, r->position);
  float dR = r->position.Distance(PlacedDest(mc, *r));
  if (Angle(u, face) > QUARTER_PI) {
    Dribbling(mc, u, DribblingType::Walk);
    if (dR < 5) {
      const CVector3 to = position;
      r->MoveToDestSlowly(mc, &to, step);
    } else if (dR < 10) {
      r->MoveToDestSlowly(mc, nullptr, step);
    } else if (dR < 20) {
      r->MoveToDestFast(mc, nullptr, step);
    } else {
      r->RushToDest(mc, nullptr, step);
    }
    return;
  }
  const float toReceiver = position.Distance(r->position);
  const int a = toReceiver > 50 ? 15 : toReceiver > 30 ? 10 : toReceiver > 10 ? 7 : 5;
  const int s = step + a;
  const CVector3 p0 = mc.ballPosition;
  Random& random = mc.GetRandom();
  const int count = static_cast<int>(random.NextDouble() * 4);
  int i = 1;
  do {
    dR = r->position.Distance(*r->currentDest);
    const int e = std::min(r->step + 2, s);
    if (i < count || dR < 5) {
      r->Idle(mc, nullptr, e);
    } else if (dR < 10) {
      r->MoveToDestSlowly(mc, nullptr, e);
    } else if (dR < 20) {
      r->MoveToDestFast(mc, nullptr, e);
    } else {
      r->RushToDest(mc, nullptr, e);
    }
    ++i;
  } while (r->step != s);
  CVector3 q = r->position + r->face * EntityConfig::CONTROL_DIST;
  bool lofted = false;
  if (q.Distance(position) > 30) {
    q.SetZ(static_cast<float>(random.NextDouble() + 0.5));
    lofted = true;
  }
  auto ballCommand =
      BallCommand(StepTime(step), p0,
                  Ground::CalculateSpeed(p0, q, static_cast<float>(a) * FieldConfig::AI_STEP_TIME));
  skillTrigger(mc, tm.currentGoal->atkSkillList, BallerGoalType::Pass);
  skillTrigger(mc, tm.currentGoal->defSkillList, BallerGoalType::Defend);
  const TeamEnum own = team->TeamId();
  mc.Pass(own, playerId, r->PlayerId(), ballCommand->time, PassType::ShortPass);
  mc.ball->AddCommand(ballCommand);
  mc.atkTeam->currentBaller = r;
  PlayerCalculator* d2 = AnimationRender::FindMainDefender(mc);
  r->lastDefender = d2;
  if (d2 != nullptr) d2->Strive(mc, *r);
  Finish(tm);
  mc.ballerFromDest = dR;
  mc.actStep = s;
  StopAt(*this, face, StepTime(step));
  step += 3;
  CalStatus(StepTime(step));
  mc.PassActionEvent(ballCommand->time - EntityConfig::PASS_TIME, playerId, own,
                     lofted ? PassTypeEnum::LongPass : PassTypeEnum::ShortPass,
                     *ballCommand->position, std::make_shared<CVector3>(*ballCommand->speed),
                     3 * FieldConfig::AI_STEP_TIME + EntityConfig::PASS_TIME,
                     std::make_shared<CVector3>(position), std::make_shared<CVector3>(face),
                     std::make_shared<CVector3>(speed));
}

void PlayerCalculator::Mark(PlayerCalculator& d, bool inFront, float dist) {
  while (d.step < step) {
    CVector3 lead = speed * (speed.VectorMag() > 7 ? 1.4f : 1.0f);
    lead.SetY(0);
    const CVector3 target = position + Direction(position, team->atkGoalPosition) * dist + lead;
    const CVector3 m = Direction(d.position, target);
    const CVector3 l = Direction(d.position, position);
    const double theta = Angle(m, l);
    const float v = (target - d.position).VectorMag() /
                    (static_cast<float>(step - d.step) * FieldConfig::AI_STEP_TIME);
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
      ActFromState(d, v < 10 ? ActionType::Run : ActionType::Rush, m, t);
    }
    d.step = std::min(d.step + 3, step);
    d.CalStatus(StepTime(d.step));
  }
}

void PlayerCalculator::Strive(MatchCalculator& mc, PlayerCalculator& r) {
  const CVector3 target = r.position + r.speed * FieldConfig::AI_STEP_TIME * 4.0f;
  while (step < r.step) {
    const CVector3 m = Direction(position, target);
    const float d = position.Distance(target);
    const CVector3 l = FlatDirection(position, mc.ballPosition);
    const float t = StepTime(step);
    if (d < 0.5f) {
      GradedMove(*this, WALKING, m, l, QUARTER_PI, THREE_QUARTER_PI, t);
    } else if (d < 6) {
      GradedMove(*this, Running(ActionType::Jogging), m, l, QUARTER_PI, THREE_QUARTER_PI, t);
    } else if (d < 10) {
      GradedMove(*this, Running(ActionType::Run), m, l, QUARTER_PI, THREE_QUARTER_PI, t);
    } else if (d < 20) {
      ActFromState(*this, ActionType::Run, m, t);
    } else {
      ActFromState(*this, ActionType::Rush, m, t);
    }
    step = std::min(step + 2, r.step);
    CalStatus(StepTime(step));
  }
}

}  // namespace Tobra
