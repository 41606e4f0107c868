/*
 * Plays a plan by giving all players destinations from a stance and then advancing the calculation
 * step until the carrier has played his goal. Destinations come first, because choosing the
 * carrier, marking and finding the main defender all compare destinations rather than present
 * positions. A step is then either a placement, which puts players straight onto their
 * destinations, or a Transition, in which they act their way there. The match calculator's step
 * and each player's own step, up to which he is busy, tie the two together.
 */
#include "match_engine/choreo/AnimationRender.h"

#include <array>
#include <string>

#include "match_engine/calc/MatchCalculator.h"
#include "match_engine/calc/PlayerCalculator.h"
#include "match_engine/calc/TeamCalculator.h"
#include "match_engine/choreo/ChoreoMath.h"
#include "match_engine/choreo/PlayerActions.h"
#include "match_engine/config/EntityConfig.h"
#include "match_engine/pitch/Grid.h"
#include "match_engine/stance/StanceCollection.h"

namespace Tobra {

using namespace choreo;

namespace {

bool IsKeeper(const PlayerCalculator& p) { return p.PosId() == KEEPER_SLOT; }

// The player of `team` whose destination is nearest to `point` by squared distance; the first
// in list order wins a tie. Goalkeepers take part only when `keepers` is set.
PlayerCalculator* NearestByDest(const TeamCalculator& team, const CVector3& point, bool keepers) {
  PlayerCalculator* best = nullptr;
  float bestDist = 0;
  for (PlayerCalculator* p : team.Players()) {
    // A player without a destination cannot be compared and is passed over, so the result is null
    // when nobody qualifies.
    if ((!keepers && IsKeeper(*p)) || !p->currentDest) continue;
    const float d = p->currentDest->Distance2(point);
    if (best == nullptr || d < bestDist) {
      best = p;
      bestDist = d;
    }
  }
  return best;
}

// The ball at the carrier's feet, from the current step's time.
void PlaceBallAtFeet(MatchCalculator& mc, const PlayerCalculator& b) {
  // Uses the carrier's computed position and facing, so his status must be refreshed before this
  // is called.
  mc.PlaceBall(b.position + b.face * EntityConfig::CONTROL_DIST, StepTime(mc.calStep()));
}

PlayerCalculator& RequireBaller(MatchCalculator& mc) {
  if (mc.atkTeam->currentBaller == nullptr) mc.Reject("the attacking team has no ball carrier");
  return *mc.atkTeam->currentBaller;
}

// Everybody else with a destination stands there facing the carrier, busy until `busyStep`; the
// defender whose destination is nearest to the carrier becomes the defending team's main
// defender.
void PlaceOthers(MatchCalculator& mc, const PlayerCalculator& b, int busyStep) {
  // The stop command starts at the current time, but the status is calculated for busyStep, so
  // nobody here acts before that step has passed.
  const float t = mc.TimeLine();
  for (PlayerCalculator* p : mc.atkTeam->Players()) {
    if (p == &b || !p->currentDest) continue;
    StopCommandAt(*p, *p->currentDest, Direction(*p->currentDest, b.position), t);
    p->step = busyStep;
    p->CalStatus(StepTime(p->step));
  }
  PlayerCalculator* nearest = nullptr;
  float nearestDist = 0;
  for (PlayerCalculator* p : mc.defTeam->Players()) {
    if (!p->currentDest) continue;
    StopCommandAt(*p, *p->currentDest, Direction(*p->currentDest, b.position), t);
    p->step = busyStep;
    p->CalStatus(StepTime(p->step));
    // Measured to where the carrier actually stands, not to his destination as in
    // FindMainDefender, and the goalkeeper takes part. If no defender has a destination, the main
    // defender becomes null.
    const float d = p->currentDest->Distance(b.position);
    if (nearest == nullptr || d < nearestDist) {
      nearest = p;
      nearestDist = d;
    }
  }
  mc.defTeam->mainDefender = nearest;
}

// Every outfield player of the team must have a destination.
void RequireDestinations(MatchCalculator& mc, const TeamCalculator& team, const Stance& stance,
                         bool atk) {
  for (const PlayerCalculator* p : team.Players()) {
    // Goalkeepers are exempt because their place comes from their own goal and not from the
    // stance.
    if (p->currentDest || IsKeeper(*p)) continue;
    mc.Reject("stance " + std::to_string(stance.StanceId()) + " has no " +
              (atk ? "attacking" : "defending") + " place for slot " + std::to_string(p->PosId()) +
              " of team " + std::to_string(static_cast<int>(team.TeamId())));
  }
}

}  // namespace

void AnimationRender::RenderStances(MatchCalculator& mc, std::vector<StanceMessage>& sms) {
  for (std::size_t i = 0; i < sms.size(); ++i) {
    const Stance& stance = *sms[i].stance;
    MapDestToPlayers(mc, stance);
    // Outside a kick-off the first step only places the players in its stance, and its goal is not
    // played. At a kick-off they are already lined up, so even the first step is played as a
    // transition.
    if (i > 0 || mc.atkTeam->middleKickOff) {
      MapTheDefender(mc);
      Transition(mc, stance, sms[i].tm);
    } else {
      // Covers a plan without build-up passes, where no starting carrier has been chosen; a
      // carrier already set is kept.
      if (mc.atkTeam->currentBaller == nullptr) MapBaller(*mc.atkTeam, stance);
      InitPosition(mc, stance);
    }
  }
}

void AnimationRender::RenderStances(MatchCalculator& mc,
                                    const std::vector<std::shared_ptr<Stance>>& stances) {
  // Cleared so that the first stance names the carrier. From the second stance on, MapBaller finds
  // a carrier in place and stores its choice as his objectBaller instead.
  mc.atkTeam->currentBaller = nullptr;
  for (std::size_t i = 0; i < stances.size(); ++i) {
    const Stance& stance = *stances[i];
    MapDestToPlayers(mc, stance);
    MapBaller(*mc.atkTeam, stance);
    if (i == 0) {
      InitPosition(mc, stance);
      continue;
    }
    PlayerCalculator& b = RequireBaller(mc);
    PlayerCalculator* o = b.objectBaller;
    TransitionMessage tm;
    tm.currentGoal = std::make_shared<BallerGoal>();
    MapTheDefender(mc);
    BallerGoal& goal = *tm.currentGoal;
    // Steps 6 and 8 have fixed goals whoever carries the ball. For the others, a stance that picks
    // the present carrier again means he dribbles, and one that picks another player means a pass
    // to him.
    if (i == 6) {
      goal.goalType = BallerGoalType::Stealed;
    } else if (i == 8) {
      goal.goalType = BallerGoalType::Goal;
      tm.last = true;
    } else if (&b == o) {
      goal.goalType = BallerGoalType::Dribbling;
    } else {
      goal.goalType = BallerGoalType::Pass;
    }
    if (goal.goalType == BallerGoalType::Pass) {
      goal.relevantPlayer = o;
      b.defender = FindMainDefender(mc);
    } else {
      goal.relevantPlayer = FindMainDefender(mc);
    }
    Transition(mc, stance, tm);
  }
}

void AnimationRender::MapDestToPlayers(MatchCalculator& mc, const Stance& stance) {
  MapDestToTeam(*mc.atkTeam, stance, true);
  MapDestToTeam(*mc.defTeam, stance, false);
  RequireDestinations(mc, *mc.atkTeam, stance, true);
  RequireDestinations(mc, *mc.defTeam, stance, false);
}

void AnimationRender::MapDestToTeam(TeamCalculator& team, const Stance& stance, bool atk) {
  const bool away = team.TeamId() == TeamEnum::Away;
  // Both teams are mirrored or neither is, which keeps the stance in one piece. When Away attacks,
  // its attackers and the defending home side are both flipped; when Home attacks, both stay as
  // stored.
  const bool mirror = atk ? away : !away;
  // For every slot, the first placeholder of the side listing a role of that slot.
  constexpr int SLOTS = GridNumbering::ROW * 10;
  std::array<const PlayerPlaceholder*, SLOTS> bySlot{};
  for (const PlaceholderPtr& pp : stance.GetPlayers()) {
    if (pp->Atk() != atk) continue;
    for (Role role : pp->GetRoles()) {
      const int slot = Utils::RoleToPosId(role);
      // One placeholder may list several roles and so serve several slots. When two placeholders
      // list the same role, the earlier one in the stance keeps the slot; roles that map outside
      // the table are ignored.
      if (slot >= 0 && slot < SLOTS && bySlot[slot] == nullptr) bySlot[slot] = pp.get();
    }
  }
  // The goalkeeper always stands two metres in front of his own goal, whatever the stance holds.
  PlayerCalculator* keeper =
      team.HasGrid(KEEPER_SLOT) ? team.GetPlayerByPosId(KEEPER_SLOT) : nullptr;
  const auto keeperDest = std::make_shared<CVector3>(
      team.defGoalPosition + (away ? CVector3(-2, 0, 0) : CVector3(2, 0, 0)));
  for (PlayerCalculator* p : team.Players()) {
    // The old destination is saved before the reset because the distance between the two places is
    // computed from it below. The marking list is emptied here too, since MapTheDefender only
    // appends to it.
    p->lastDest = p->currentDest;
    p->currentDest.reset();
    p->markPlayers.clear();
    const int slot = p->PosId();
    const PlayerPlaceholder* pp = slot >= 0 && slot < SLOTS ? bySlot[slot] : nullptr;
    // A player whose slot has no placeholder is left without a destination, which MapDestToPlayers
    // then rejects for outfield players.
    if (pp != nullptr) {
      auto dest = std::make_shared<CVector3>(pp->Pos());
      if (mirror) Utils::Opposite(*dest);
      p->currentDest = dest;
      // Stays as it was when there is no earlier destination to measure from.
      if (p->lastDest) p->transDist = (*p->currentDest - *p->lastDest).VectorMag();
    }
    if (keeper != nullptr) keeper->currentDest = keeperDest;
  }
}

PlayerCalculator* AnimationRender::GetNextBaller(TeamCalculator& atkTeam, const Stance& stance) {
  CVector3 centre = Utils::GetAGridCentrePoint(stance.Type());
  // The destinations of an attacking away side are already mirrored, so the zone's centre has to
  // be mirrored as well before distances are compared.
  if (atkTeam.TeamId() == TeamEnum::Away) Utils::Opposite(centre);
  return NearestByDest(atkTeam, centre, false);
}

void AnimationRender::MapBaller(TeamCalculator& atkTeam, const Stance& stance) {
  PlayerCalculator* next = GetNextBaller(atkTeam, stance);
  if (atkTeam.currentBaller != nullptr) {
    atkTeam.currentBaller->objectBaller = next;
  } else {
    atkTeam.currentBaller = next;
  }
}

void AnimationRender::InitPosition(MatchCalculator& mc, const Stance&) {
  PlayerCalculator& b = RequireBaller(mc);
  const float t = mc.TimeLine();
  const CVector3 dest = PlacedDest(mc, b);
  b.lastDefender = FindMainDefender(mc);
  StopCommandAt(b, dest, Direction(dest, mc.atkTeam->atkGoalPosition), t);
  b.step = mc.calStep();
  // The ball and the other players are placed relative to the carrier's position and facing, so
  // his status has to be calculated before the two calls below.
  b.CalStatus(t);
  PlaceBallAtFeet(mc, b);
  PlaceOthers(mc, b, mc.calStep());
}

void AnimationRender::InitMiddlePosition(MatchCalculator& mc, const Stance&) {
  PlayerCalculator& b = RequireBaller(mc);
  const CVector3 centre(FieldConfig::FIELD_X / 2, FieldConfig::FIELD_Y / 2, 0);
  b.lastDefender = FindMainDefender(mc);
  // At the kick-off the carrier faces his own goal, whereas InitPosition turns him toward the goal
  // he attacks.
  StopCommandAt(b, centre, Direction(centre, mc.atkTeam->defGoalPosition), mc.TimeLine());
  b.step = mc.calStep();
  b.CalStatus(StepTime(b.step));
  PlaceBallAtFeet(mc, b);
  // The ball is placed at the current step first; only then is the carrier made busy for
  // START_STEP more steps. The others get the same end step, so everyone becomes free together.
  b.step += FieldConfig::START_STEP;
  b.CalStatus(StepTime(b.step));
  PlaceOthers(mc, b, mc.calStep() + FieldConfig::START_STEP);
}

void AnimationRender::MapTheDefender(MatchCalculator& mc) {
  for (PlayerCalculator* a : mc.atkTeam->Players()) {
    if (IsKeeper(*a) || !a->currentDest) continue;
    PlayerCalculator* d = NearestByDest(*mc.defTeam, *a->currentDest, false);
    // One defender can collect several attackers while another gets none. Calling this twice
    // without mapping destinations in between would enter every attacker twice.
    if (d != nullptr) d->markPlayers.push_back(a);
  }
}

PlayerCalculator* AnimationRender::FindMainDefender(MatchCalculator& mc) {
  const PlayerCalculator* b = mc.atkTeam->currentBaller;
  return b != nullptr ? FindMainDefender(mc, *b) : nullptr;
}

PlayerCalculator* AnimationRender::FindMainDefender(MatchCalculator& mc,
                                                    const PlayerCalculator& baller) {
  if (!baller.currentDest) return nullptr;
  return NearestByDest(*mc.defTeam, *baller.currentDest, false);
}

void AnimationRender::Transition(MatchCalculator& mc, const Stance&, TransitionMessage& tm) {
  if (mc.atkTeam->currentBaller != nullptr) {
    mc.atkTeam->currentBaller->defender = FindMainDefender(mc);
  }
  // Runs in two stages: while a goal is pending, it waits for the carrier to become free and play
  // it; once the goal has been cleared, it waits until whoever then has the ball is free. The cap
  // turns a play that never gets there into a rejected round.
  for (int steps = 0;; ++steps) {
    if (steps >= STEP_CAP) {
      mc.Reject("its play did not end within " + std::to_string(STEP_CAP) + " steps");
    }
    mc.calStep(mc.calStep() + 1);
    mc.UpDateBallPosition();
    if (tm.currentGoal) {
      PlayerCalculator& c = RequireBaller(mc);
      if (mc.calStep() >= c.step) {
        // The goal is played at the exact step the carrier becomes free. If the previous
        // transition ended at step 40 with him free at 40, this one starts by advancing to 41, so
        // the clock goes back to 40 and the ball is recalculated for that step.
        if (c.step < mc.calStep()) {
          mc.calStep(c.step);
          mc.UpDateBallPosition();
        }
        FinishBallerGoal(c, mc, tm);
      }
    }
    const int k = mc.CalStep();
    const auto& attackers = mc.atkTeam->Players();
    for (std::size_t i = static_cast<std::size_t>(k); i < attackers.size(); i += 2) {
      PlayerCalculator* p = attackers[i];
      // The comparison is strict in effect: a player busy until step 40 is still skipped at 40 and
      // can act from 41 on, at the next step that matches his list index.
      if (p->step >= mc.calStep()) continue;
      // A goalkeeper who has the ball acts like any other attacker; only one without it follows
      // the goalkeeper's routine.
      if (IsKeeper(*p) && p != mc.atkTeam->currentBaller) {
        AtkKeeper(*p, mc);
      } else {
        DoAttckAction(*p, mc);
      }
    }
    const auto& defenders = mc.defTeam->Players();
    for (std::size_t i = static_cast<std::size_t>(k); i < defenders.size(); i += 2) {
      PlayerCalculator* p = defenders[i];
      if (p->step >= mc.calStep()) continue;
      if (IsKeeper(*p)) {
        DefKeeper(*p, mc);
      } else {
        DoDefendAction(*p, mc);
      }
    }
    if (tm.currentGoal) continue;
    // The carrier is looked up again because playing the goal may have handed the ball to someone
    // else.
    if (mc.calStep() >= RequireBaller(mc).step) return;
  }
}

void AnimationRender::TeamMoveToDest(MatchCalculator& mc, TeamCalculator& team,
                                     bool toCurrentDest) {
  for (PlayerCalculator* p : team.Players()) {
    if (IsKeeper(*p) || p->step >= mc.calStep() || !p->currentDest) continue;
    const double r = mc.GetRandom().NextDouble();
    p->step += static_cast<int>(4 * r) + (toCurrentDest ? 2 : 0);
    p->CalStatus(StepTime(p->step));
  }
}

}  // namespace Tobra
