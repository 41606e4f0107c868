// The event makers: each stamps its event (the current TimeLine() unless a time is given), takes
// the match clock at the stamp, constructs the event (the commentary events that pick a text id
// draw then, after the clock) and appends it to the round's event list or, for the model action
// cues, to its action list.
#include <cmath>

#include "match_engine/calc/MatchCalculator.h"
#include "match_engine/events/ActionEvents.h"
#include "match_engine/events/CommentaryEvents.h"
#include "match_engine/events/NotificationEvents.h"
#include "match_engine/events/SilentEvents.h"
#include "match_engine/timeline/Match.h"

namespace Tobra {

namespace {

// The later period starts show whole hundreds of match seconds.
float RoundedDown(float clock) { return clock - std::fmod(clock, 100.0f); }

}  // namespace

// Turns a timeline stamp into the match clock through the match timer, at the match's time rate.
// The stamp need not be the current step: the makers with an explicit time pass that time here, so
// stamp and clock of an event describe the same moment.
float MatchCalculator::Clock(float stamp) const {
  return match.timer.GetTime(stamp, match.timeRate);
}

// Takes the pointer by value and moves it into the list, so a caller that passes a copy keeps a
// handle to the same event. `events` is dereferenced unchecked and must already point to a list.
void MatchCalculator::Add(std::shared_ptr<Event> e) { events->Add(std::move(e)); }

// Same hand-over as Add, but into the separate list for model cues, which must also exist before
// the first cue is made.
void MatchCalculator::AddAction(std::shared_ptr<Event> e) { actionEvents->Add(std::move(e)); }

// Period and presentation events.

void MatchCalculator::BindModels() { Add(std::make_shared<BindEvent>(TimeLine())); }

void MatchCalculator::DisplayModels(TeamEnum atk) {
  // The team sits between stamp and clock here, while the start events below take the team last.
  Add(std::make_shared<DisplayEvent>(TimeLine(), atk, Clock(TimeLine())));
}

void MatchCalculator::HideModels() {
  Add(std::make_shared<HideEvent>(TimeLine(), Clock(TimeLine())));
}

void MatchCalculator::Ready() { Add(std::make_shared<ReadyEvent>(TimeLine(), Clock(TimeLine()))); }

void MatchCalculator::MatchStart() {
  // The clock is passed unrounded, unlike the later period starts.
  Add(std::make_shared<StartEvent>(StartType::Match, TimeLine(), Clock(TimeLine())));
}

void MatchCalculator::SecondHalfStart() {
  // Only the clock is rounded, never the stamp. A clock of 2730 has a remainder of 30 and becomes
  // 2700; one that is already 2700 stays as it is. The event therefore keeps its true place on the
  // timeline while showing an even period time.
  Add(std::make_shared<StartEvent>(StartType::SecondHalf, TimeLine(),
                                   RoundedDown(Clock(TimeLine()))));
}

void MatchCalculator::ExFirstHalfStart() {
  Add(std::make_shared<StartEvent>(StartType::ExFirstHalf, TimeLine(),
                                   RoundedDown(Clock(TimeLine()))));
}

void MatchCalculator::ExSecondHalfStart() {
  Add(std::make_shared<StartEvent>(StartType::ExSecondHalf, TimeLine(),
                                   RoundedDown(Clock(TimeLine()))));
}

void MatchCalculator::PenaltyStart() {
  // The shoot-out start is rounded in the same way as the later halves, so a clock of 7215 is
  // shown as 7200.
  Add(std::make_shared<StartEvent>(StartType::Penalty, TimeLine(), RoundedDown(Clock(TimeLine()))));
}

void MatchCalculator::FreeKickStart(TeamEnum team) {
  // A set piece can begin at any moment of a half, so its clock stays exact. The team is passed
  // along as well, which the plain StartEvent has no argument for.
  Add(std::make_shared<PlaceKickStartEvent>(StartType::FreeKick, TimeLine(), Clock(TimeLine()),
                                            team));
}

void MatchCalculator::CornerStart(TeamEnum team) {
  Add(std::make_shared<PlaceKickStartEvent>(StartType::Corner, TimeLine(), Clock(TimeLine()),
                                            team));
}

void MatchCalculator::AllinEvent(TeamEnum team) {
  // The Tobra:: prefix is needed: inside this class the bare name AllinEvent finds the method,
  // which hides the event type of the same name. The same holds for the other prefixed types
  // below.
  Add(std::make_shared<Tobra::AllinEvent>(TimeLine(), Clock(TimeLine()), team));
}

void MatchCalculator::MatchEnd() {
  // The 15 is added to the clock alone. With a clock of 5400 the event carries 5415 but is still
  // stamped with the current step, so its place on the timeline does not move.
  Add(std::make_shared<EndEvent>(RoundFinishedType::MatchEnd, TimeLine(), Clock(TimeLine()) + 15));
}

void MatchCalculator::FirstHalfEnd() {
  // The one period end whose clock gets no addition.
  Add(std::make_shared<EndEvent>(RoundFinishedType::FirstHalf, TimeLine(), Clock(TimeLine())));
}

void MatchCalculator::SecondHalfEnd() {
  // Adds 60 where the other lengthened ends add 15, so a clock of 5400 becomes 5460. The stamp is
  // again left alone.
  Add(std::make_shared<EndEvent>(RoundFinishedType::SecondHalf, TimeLine(),
                                 Clock(TimeLine()) + 60));
}

void MatchCalculator::ExFirstHalfEnd() {
  Add(std::make_shared<EndEvent>(RoundFinishedType::ExFirstHalf, TimeLine(),
                                 Clock(TimeLine()) + 15));
}

void MatchCalculator::ExSecondHalfEnd() {
  Add(std::make_shared<EndEvent>(RoundFinishedType::ExSecondHalf, TimeLine(),
                                 Clock(TimeLine()) + 15));
}

// Read-out and instruction events.

void MatchCalculator::UpdateFormation(TeamEnum team) {
  // Only the team is named; the formation itself is not handed over here.
  Add(std::make_shared<UpdateFormationEvent>(team, TimeLine(), Clock(TimeLine())));
}

void MatchCalculator::UpdateTactics(const std::vector<Instruction>& ins, TeamEnum team) {
  // Without instructions nothing is appended, so callers may pass an empty list freely and no
  // event without content reaches the round.
  if (ins.empty()) return;
  Add(std::make_shared<UpdateTacticsEvent>(ins, team, TimeLine(), Clock(TimeLine())));
}

void MatchCalculator::UpdateDuty(TeamEnum team) {
  Add(std::make_shared<UpdateDutyEvent>(team, TimeLine(), Clock(TimeLine())));
}

void MatchCalculator::UpdatePlayerStat() {
  Add(std::make_shared<UpdatePlayerStatEvent>(TimeLine(), Clock(TimeLine())));
}

void MatchCalculator::UpdateTeamStat() {
  Add(std::make_shared<UpdateTeamStatEvent>(TimeLine(), Clock(TimeLine())));
}

void MatchCalculator::UpdatePlayerStatus(TeamEnum team, const std::vector<std::string>& players) {
  Add(std::make_shared<UpdatePlayerStatusEvent>(team, TimeLine(), Clock(TimeLine()), players));
}

void MatchCalculator::Switch(const std::vector<std::string>& on,
                             const std::vector<std::string>& off, const std::vector<int>& posId,
                             TeamEnum team) {
  // One event covers the whole substitution, with both player lists in it. It is added before the
  // position events of the incoming players. Two players coming on thus give three events: this
  // one and two from Refine.
  Add(std::make_shared<SwitchEvent>(on, off, team, TimeLine(), Clock(TimeLine())));
  // Pairs on[i] with posId[i] without a bounds check, so posId must hold at least as many entries
  // as `on`. The length of `off` plays no part, and an empty `on` adds no position events.
  for (size_t i = 0; i < on.size(); ++i) Refine(on[i], posId[i], team);
}

void MatchCalculator::Refine(const std::string& player, int posId, TeamEnum team) {
  // Carries neither stamp nor clock; the event is built from team, player and position id alone.
  Add(std::make_shared<RefineEvent>(team, player, posId));
}

// Play events at the current step.

void MatchCalculator::Skill(TeamEnum team, const std::string& skillid,
                            const std::string& playerid) {
  Add(std::make_shared<SkillEvent>(TimeLine(), Clock(TimeLine()), team, skillid, playerid));
}

void MatchCalculator::Shine(TeamEnum team, const std::string& playerid, int shine, int color) {
  // The two ints come before the player id here, the reverse of the method's own order. Swapping
  // shine and color would still compile.
  Add(std::make_shared<ShineEvent>(TimeLine(), Clock(TimeLine()), team, shine, color, playerid));
}

void MatchCalculator::Tail(bool tail) {
  Add(std::make_shared<TailEvent>(TimeLine(), Clock(TimeLine()), tail));
}

void MatchCalculator::Highlight(TeamEnum team, const std::string& playerId) {
  Add(std::make_shared<Tobra::Highlight>(team, TimeLine(), Clock(TimeLine()), playerId));
}

void MatchCalculator::MarkEvent(TeamEnum team, const std::string& playerId) {
  Add(std::make_shared<Tobra::MarkEvent>(team, TimeLine(), Clock(TimeLine()), playerId));
}

void MatchCalculator::PenaltyRoundStart(int round) {
  Add(std::make_shared<Tobra::PenaltyRoundStart>(round, TimeLine(), Clock(TimeLine())));
}

void MatchCalculator::PenaltyGoal(TeamEnum team, const std::string& shooter,
                                  const std::string& keeper, int round) {
  // The clock is read into a local first because C++ does not fix the order in which arguments of
  // one call are evaluated. The same pattern appears in the other makers that pass GetRandom().
  const float clock = Clock(TimeLine());
  Add(std::make_shared<PenaltyGoalEvent>(GetRandom(), team, shooter, keeper, round, TimeLine(),
                                         clock));
}

void MatchCalculator::PenaltyFailed(TeamEnum team, const std::string& shooter,
                                    const std::string& keeper, int round) {
  const float clock = Clock(TimeLine());
  Add(std::make_shared<PenaltyFailedEvent>(GetRandom(), team, shooter, keeper, round, TimeLine(),
                                           clock));
}

void MatchCalculator::UpdatePenaltyScore() {
  Add(std::make_shared<Tobra::UpdatePenaltyScore>(TimeLine(), Clock(TimeLine())));
}

void MatchCalculator::Steal(TeamEnum team, const std::string& baller, const std::string& playerid) {
  // Forwards to the overload with an explicit time, so both forms build the event in one place.
  // The extra float selects that overload; without it the call would recurse.
  Steal(team, baller, playerid, TimeLine());
}

void MatchCalculator::Pass(TeamEnum team, const std::string& passer, const std::string& recver,
                           PassType type) {
  // The stamp goes before the type here, whereas ShootAside takes it after the type.
  Pass(team, passer, recver, TimeLine(), type);
}

void MatchCalculator::Shoot(TeamEnum team, const std::string& shooter, ShootType type) {
  Shoot(team, shooter, TimeLine(), type);
}

void MatchCalculator::Goal(TeamEnum team, const std::string& shooter, const std::string& supporter,
                           const std::string& keeper) {
  Goal(team, shooter, supporter, keeper, TimeLine());
}

void MatchCalculator::Save(TeamEnum team, const std::string& keeper) {
  Save(team, keeper, TimeLine());
}

void MatchCalculator::ShootAside(TeamEnum team, const std::string& shooter,
                                 const std::string& keeper, ShootAsideType type) {
  ShootAside(team, shooter, keeper, type, TimeLine());
}

void MatchCalculator::Break(TeamEnum team, const std::string& baller, const std::string& playerid) {
  Break(team, baller, playerid, TimeLine());
}

void MatchCalculator::Hurt(TeamEnum team, const std::string& playerId) {
  const float clock = Clock(TimeLine());
  Add(std::make_shared<HurtEvent>(GetRandom(), team, TimeLine(), clock, playerId));
}

std::shared_ptr<InjuryEvent> MatchCalculator::Injury(TeamEnum team, const std::string& playerId) {
  const float clock = Clock(TimeLine());
  auto e = std::make_shared<InjuryEvent>(GetRandom(), team, playerId, TimeLine(), clock);
  // Passes a copy of the pointer, not a move, because `e` is still returned below. The caller's
  // handle refers to the same event that was added.
  Add(e);
  return e;
}

void MatchCalculator::Foul(const std::string& playerId, const std::string& baller, TeamEnum team) {
  Add(std::make_shared<FoulEvent>(playerId, baller, team, TimeLine(), Clock(TimeLine())));
}

std::shared_ptr<YellowEvent> MatchCalculator::Yellow(TeamEnum team, const std::string& playerid) {
  // Unlike Injury, this only builds and returns the event; nothing is appended here, so the caller
  // decides what becomes of it. Stamp and clock are fixed at this call, even if the event is used
  // at a later step. Red and DoubleYellow work the same way.
  return std::make_shared<YellowEvent>(team, playerid, TimeLine(), Clock(TimeLine()));
}

std::shared_ptr<RedEvent> MatchCalculator::Red(TeamEnum team, const std::string& playerid) {
  return std::make_shared<RedEvent>(team, playerid, TimeLine(), Clock(TimeLine()));
}

std::shared_ptr<DoubleYelloEvent> MatchCalculator::DoubleYellow(TeamEnum team,
                                                                const std::string& playerid) {
  return std::make_shared<DoubleYelloEvent>(team, playerid, TimeLine(), Clock(TimeLine()));
}

// Play events with an explicit stamp.

void MatchCalculator::Pass(TeamEnum team, const std::string& passer, const std::string& recver,
                           float time, PassType type) {
  const float clock = Clock(time);
  // The stamp may lie away from the current step; the clock was computed from that same stamp, so
  // the two stay in agreement.
  Add(std::make_shared<PassEvent>(GetRandom(), type, passer, recver, team, time, clock));
}

void MatchCalculator::Shoot(TeamEnum team, const std::string& shooter, float time, ShootType type) {
  Add(std::make_shared<ShootEvent>(shooter, team, type, time, Clock(time)));
}

void MatchCalculator::Goal(TeamEnum team, const std::string& shooter, const std::string& supporter,
                           const std::string& keeper, float t) {
  const float clock = Clock(t);
  // GoalEvent takes the keeper before the supporter, the reverse of this method's parameters. Both
  // are strings, so the compiler would not notice a swap.
  Add(std::make_shared<GoalEvent>(GetRandom(), shooter, keeper, supporter, team, t, clock));
  // A goal gives two events. The score update follows the goal and reuses its stamp and clock, so
  // both belong to the same moment.
  Add(std::make_shared<UpdateScoreEvent>(t, clock, team));
}

void MatchCalculator::Save(TeamEnum team, const std::string& keeper, float time) {
  Add(std::make_shared<SaveEvent>(keeper, team, time, Clock(time)));
}

void MatchCalculator::ShootAside(TeamEnum team, const std::string& shooter,
                                 const std::string& keeper, ShootAsideType type, float time) {
  // The clock is passed before the stamp, the other way round from SaveEvent above. Both are
  // floats, so the order has to be kept by hand.
  Add(std::make_shared<ShootAsideEvent>(shooter, keeper, team, Clock(time), time, type));
}

void MatchCalculator::Break(TeamEnum team, const std::string& baller, const std::string& playerid,
                            float time) {
  const float clock = Clock(time);
  // The player who takes the action goes in before the ball carrier, the reverse of the method's
  // parameters; StealEvent is filled in the same order.
  Add(std::make_shared<BreakEvent>(GetRandom(), time, clock, team, playerid, baller));
}

void MatchCalculator::Steal(TeamEnum team, const std::string& baller, const std::string& playerid,
                            float time) {
  const float clock = Clock(time);
  Add(std::make_shared<StealEvent>(GetRandom(), time, clock, team, playerid, baller));
}

// Model action cues.

void MatchCalculator::PassActionEvent(float time, const std::string& playerId, TeamEnum teamId,
                                      PassTypeEnum type, const CVector3& ballPoint,
                                      VectorPtr ballSpeed, float endTime, VectorPtr endPos,
                                      VectorPtr endFace, VectorPtr endSpeed) {
  // Cues get the caller's time and no match clock. The ball speed moves from the middle of the
  // parameters to the end of the constructor call, behind the three end-state vectors. These four
  // share one type, so a mix-up would compile. They are moved on without being read here.
  AddAction(std::make_shared<Tobra::PassActionEvent>(ballPoint, type, teamId, playerId, time,
                                                     endTime, std::move(endPos), std::move(endFace),
                                                     std::move(endSpeed), std::move(ballSpeed)));
}

void MatchCalculator::ShootActionEvent(float time, const std::string& playerId, TeamEnum teamId,
                                       const CVector3& ballPoint, VectorPtr ballSpeed,
                                       float endTime, VectorPtr endPos, VectorPtr endFace,
                                       VectorPtr endSpeed) {
  // Same order as the pass cue, without a pass type.
  AddAction(std::make_shared<Tobra::ShootActionEvent>(ballPoint, teamId, playerId, time, endTime,
                                                      std::move(endPos), std::move(endFace),
                                                      std::move(endSpeed), std::move(ballSpeed)));
}

void MatchCalculator::SaveActionEvent(float time, const std::string& playerId, TeamEnum teamId,
                                      const CVector3& ballPoint, VectorPtr ballSpeed) {
  // A save has no end time or end state, only the ball's point and speed.
  AddAction(std::make_shared<Tobra::SaveActionEvent>(ballPoint, teamId, playerId, time,
                                                     std::move(ballSpeed)));
}

void MatchCalculator::SnapActionEvent(float time, const std::string& playerId, TeamEnum teamId,
                                      const CVector3& endPoint) {
  AddAction(std::make_shared<Tobra::SnapActionEvent>(endPoint, teamId, playerId, time));
}

void MatchCalculator::DribblingActionEvent(float time, const std::string& playerId, TeamEnum teamId,
                                           VectorPtr ballPoint, VectorPtr speed) {
  // Here the ball point is a handle rather than a reference, and the time comes first in the
  // constructor.
  AddAction(std::make_shared<Tobra::DribblingActionEvent>(time, teamId, playerId,
                                                          std::move(ballPoint), std::move(speed)));
}

}  // namespace Tobra
