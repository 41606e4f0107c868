/*
 * Builds the commentary events and applies their effects to the match. A constructor sets the time
 * and fills the payload with team, player ids and text id; where an event changes the match,
 * Process later reads team and players back from that payload, so the order of the ids matters.
 * Events with several possible texts draw from Random while being constructed, so the order in
 * which they are created decides which draw each one gets.
 */
#include "match_engine/events/CommentaryEvents.h"

#include <stdexcept>

#include "match_engine/timeline/Match.h"
#include "match_engine/timeline/Random.h"

namespace Tobra {

namespace {

// What a start type turns into: the event type to announce and the id of its text.
struct StartKind {
  EventType type;
  int textId;
};

// The text ids share number ranges with EndKindOf: 800001 here lies between its 800000 and 800002,
// so a new id must be checked against both tables.
StartKind StartKindOf(StartType startType) {
  switch (startType) {
    case StartType::Match:
      return {EventType::MatchStart, 600000};
    case StartType::SecondHalf:
      return {EventType::SecondHalfStart, 800001};
    case StartType::ExFirstHalf:
      return {EventType::ExtraFirstStart, 850000};
    case StartType::ExSecondHalf:
      return {EventType::ExtraSecondStart, 850003};
    case StartType::Penalty:
      return {EventType::PenaltyStart, 900000};
    default:
      // Other start types become a plain text event; StartEvent still puts this 0 into the
      // payload, whereas EndEvent leaves a 0 out.
      return {EventType::Text, 0};
  }
}

// What an end type turns into; fieldChange is the value FieldChanged takes once the event is
// processed.
struct EndKind {
  EventType type;
  int textId;  // 0: none
  bool fieldChange;
};

// Only the ends of the two first halves set the change of ends. The others clear it, so extra time
// begins unmirrored and is mirrored again after its first half.
EndKind EndKindOf(RoundFinishedType endType) {
  switch (endType) {
    case RoundFinishedType::FirstHalf:
      return {EventType::MiddleEnd, 800000, true};
    case RoundFinishedType::SecondHalf:
      return {EventType::SecondHalfEnd, 800002, false};
    case RoundFinishedType::ExFirstHalf:
      return {EventType::ExtraFirstEnd, 850001, true};
    case RoundFinishedType::ExSecondHalf:
      return {EventType::ExtraSecondEnd, 850002, false};
    case RoundFinishedType::MatchEnd:
      return {EventType::MatchEnd, 700000, false};
    default:
      return {EventType::Text, 0, false};
  }
}

using Ids = std::vector<std::string>;

// The last shoot-out mark of the team becomes `mark`; a team other than home or away changes
// nothing, and a team without a started penalty round is an error.
void MarkLastPenalty(Match& match, TeamEnum team, int mark) {
  // Points at the match's own list, so the write at the end changes the match itself.
  std::vector<int>* marks = team == TeamEnum::Home   ? &match.homePenaltyScore
                            : team == TeamEnum::Away ? &match.awayPenaltyScore
                                                     : nullptr;
  if (marks == nullptr) return;
  if (marks->empty()) {
    throw std::logic_error("A penalty kick of team " + std::to_string(static_cast<int>(team)) +
                           " before any penalty round started");
  }
  // Replaces the last entry and adds none, so a second result for the same entry overwrites the
  // first.
  marks->back() = mark;
}

}  // namespace

StartEvent::StartEvent(StartType startType, float t, float matchTime) {
  time = t;
  const StartKind kind = StartKindOf(startType);
  // Team 0 is neither home (1) nor away (2), as a start concerns both sides.
  args = MakePayload(kind.type, TeamEnum{0}, t, matchTime, std::nullopt, {kind.textId});
}

EndEvent::EndEvent(RoundFinishedType endType, float t, float matchTime) {
  time = t;
  const EndKind kind = EndKindOf(endType);
  fieldChange = kind.fieldChange;
  args = MakePayload(kind.type, TeamEnum{0}, t, matchTime);
  // Naming int as the held type leaves no conversion to choose it.
  if (kind.textId != 0) args->args.emplace_back(std::in_place_type<int>, kind.textId);
}

// Assigns the flag and does not toggle it, so the result does not depend on its earlier value.
void EndEvent::Process(Match& match) { match.FieldChanged = fieldChange; }

SwitchEvent::SwitchEvent(std::vector<std::string> onIds, std::vector<std::string> offIds,
                         TeamEnum team, float t, float matchTime)
    : on(std::move(onIds)), off(std::move(offIds)) {
  time = t;
  // Copies the members, since the parameters have been moved from. The payload lists everyone
  // coming on, then everyone going off: on {a, b} and off {c, d} give a, b, c, d. The separate
  // lists stay for Process, which needs the pairs.
  Ids players = on;
  players.insert(players.end(), off.begin(), off.end());
  args = MakePayload(EventType::Switch, team, t, matchTime, std::move(players));
}

void SwitchEvent::Process(Match& match) {
  Team& team = TeamOf(match, args->teamId);
  // The lists have one entry per pair; a player coming on without one going off is an error.
  for (size_t i = 0; i < on.size(); ++i) team.Switch(on[i], off.at(i), match.CurrenFactory());
  std::vector<int>& counts =
      args->teamId == TeamEnum::Home ? match.homeSwitchCount : match.awaySwitchCount;
  // Reached only when every pair has been switched; an exception above leaves the count untouched,
  // though earlier pairs stay switched. Two pairs lower entry 1 by 2. The list must have at least
  // two entries, or at() throws.
  counts.at(1) -= static_cast<int>(on.size());
}

// The payload names playerId first and baller second. The text id is fixed, so no random number is
// drawn.
FoulEvent::FoulEvent(std::string playerId, std::string baller, TeamEnum team, float t,
                     float matchTime) {
  time = t;
  args = MakePayload(EventType::Foul, team, t, matchTime,
                     Ids{std::move(playerId), std::move(baller)}, {1400000});
}

// Sends the same payload object a second time under another event type, so a listener to both must
// go by the type passed to it.
void PlayerStatusCommentaryEvent::ExEvent(Match& match) {
  match.channel.Notify(EventType::UpdatePlayerStatus, args);
}

YellowEvent::YellowEvent(TeamEnum team, std::string playerId, float t, float matchTime) {
  time = t;
  args = MakePayload(EventType::Yellow, team, t, matchTime, Ids{std::move(playerId)}, {1000000});
}

// Sets the card outright, whatever it was before, and leaves the player on the pitch, unlike the
// two events that call SendOff.
void YellowEvent::Process(Match& match) {
  PlayerOf(match, args->teamId, args->playerIds->at(0)).playerData.card = Card::Yellow;
}

RedEvent::RedEvent(TeamEnum team, std::string playerId, float t, float matchTime) {
  time = t;
  args = MakePayload(EventType::Red, team, t, matchTime, Ids{std::move(playerId)}, {1100000});
}

// Marks the card before SendOff, so finding the player does not depend on what SendOff does to the
// team. The id refers into the payload, which must not change meanwhile.
void RedEvent::Process(Match& match) {
  const std::string& id = args->playerIds->at(0);
  Team& team = TeamOf(match, args->teamId);
  team.GetPlayerByPlayerId(id).playerData.card = Card::Red;
  team.SendOff(id);
}

DoubleYelloEvent::DoubleYelloEvent(TeamEnum team, std::string playerId, float t, float matchTime) {
  time = t;
  args =
      MakePayload(EventType::DoubleYellow, team, t, matchTime, Ids{std::move(playerId)}, {1200000});
}

// Same steps as for a red card, but a card value of its own keeps the two cases apart.
void DoubleYelloEvent::Process(Match& match) {
  const std::string& id = args->playerIds->at(0);
  Team& team = TeamOf(match, args->teamId);
  team.GetPlayerByPlayerId(id).playerData.card = Card::DoubleYellow;
  team.SendOff(id);
}

HurtEvent::HurtEvent(Random& random, TeamEnum team, float t, float matchTime,
                     std::string playerId) {
  time = t;
  args = MakePayload(EventType::Hurt, team, t, matchTime, Ids{std::move(playerId)});
  // The text id is appended after the payload is made, so it becomes the first extra argument,
  // where events with a fixed text also have theirs.
  args->args.emplace_back(std::in_place_type<int>, 1500000 + DrawTextId(random, 6));
}

// Changes only the status; the player is not taken off here, nor is he by InjuryEvent.
void HurtEvent::Process(Match& match) {
  PlayerOf(match, args->teamId, args->playerIds->at(0)).playerData.hurt = Hurt::Hurt;
}

InjuryEvent::InjuryEvent(Random& random, TeamEnum team, std::string playerId, float t,
                         float matchTime) {
  time = t;
  args = MakePayload(EventType::Injury, team, t, matchTime, Ids{std::move(playerId)});
  args->args.emplace_back(std::in_place_type<int>, 1300000 + DrawTextId(random, 5));
}

void InjuryEvent::Process(Match& match) {
  PlayerOf(match, args->teamId, args->playerIds->at(0)).playerData.hurt = Hurt::Injury;
}

// The ids have fixed places: playerId, keeper, supporter. The team must be the one credited with
// the goal, since Process passes it to AddScore.
GoalEvent::GoalEvent(Random& random, std::string playerId, std::string keeper,
                     std::string supporter, TeamEnum team, float t, float matchTime) {
  time = t;
  args = MakePayload(EventType::Goal, team, t, matchTime,
                     Ids{std::move(playerId), std::move(keeper), std::move(supporter)});
  args->args.emplace_back(std::in_place_type<int>, 350000 + DrawTextId(random, 6));
}

void GoalEvent::Process(Match& match) { match.AddScore(args->teamId); }

// A header has a text of its own; every other shoot type shares 300000.
ShootEvent::ShootEvent(std::string shooter, TeamEnum team, ShootType type, float t, float matchTime)
    : shootType(type) {
  time = t;
  args = MakePayload(EventType::Shoot, team, t, matchTime, Ids{std::move(shooter)},
                     {type == ShootType::Head ? 300001 : 300000});
}

// Here matchTime comes before t, the reverse of the other events. Both are floats, so swapped
// arguments compile without complaint.
ShootAsideEvent::ShootAsideEvent(std::string shooter, std::string keeper, TeamEnum team,
                                 float matchTime, float t, ShootAsideType asideType)
    : type(asideType) {
  time = t;
  args = MakePayload(EventType::ShootAside, team, t, matchTime,
                     Ids{std::move(shooter), std::move(keeper)}, {310000});
}

PassEvent::PassEvent(Random& random, PassType type, std::string passer, std::string recver,
                     TeamEnum team, float t, float matchTime)
    : passType(type) {
  time = t;
  // The empty middle id keeps the receiver at index 2; without it he would move to index 1.
  args = MakePayload(EventType::Pass, team, t, matchTime,
                     Ids{std::move(passer), std::string(), std::move(recver)});
  // Every type other than ShortPass takes its text from the 150000 range.
  const int textId = type == PassType::ShortPass ? 100000 + DrawTextId(random, 13)
                                                 : 150000 + DrawTextId(random, 6);
  args->args.emplace_back(std::in_place_type<int>, textId);
}

BreakEvent::BreakEvent(Random& random, float t, float gameTime, TeamEnum team, std::string playerid,
                       std::string baller) {
  time = t;
  // The baller comes first here, while StealEvent puts playerid first.
  args =
      MakePayload(EventType::Break, team, t, gameTime, Ids{std::move(baller), std::move(playerid)});
  const double r = random.NextDouble();
  // For r from 0 up to but not including 1, doubling and truncating gives 0 or 1 evenly: 0.3
  // yields 400000 and 0.7 yields 400001.
  args->args.emplace_back(std::in_place_type<int>, 400000 + static_cast<int>(r + r));
}

StealEvent::StealEvent(Random& random, float t, float gameTime, TeamEnum team, std::string playerid,
                       std::string baller) {
  time = t;
  args =
      MakePayload(EventType::Steal, team, t, gameTime, Ids{std::move(playerid), std::move(baller)});
  args->args.emplace_back(std::in_place_type<int>, 200000 + DrawTextId(random, 6));
}

// Names only the keeper; the shooter is not part of this payload.
SaveEvent::SaveEvent(std::string keeper, TeamEnum team, float t, float matchTime) {
  time = t;
  args = MakePayload(EventType::Save, team, t, matchTime, Ids{std::move(keeper)}, {305001});
}

PenaltyGoalEvent::PenaltyGoalEvent(Random& random, TeamEnum team, std::string shooter,
                                   std::string keeper, int round, float t, float matchTime) {
  time = t;
  args = MakePayload(EventType::PenaltyGoal, team, t, matchTime,
                     Ids{std::move(shooter), std::move(keeper)});
  args->args.emplace_back(std::in_place_type<int>, 960000 + DrawTextId(random, 12));
  // The round goes in after the text id, so the text keeps the first place as in other events.
  args->args.emplace_back(std::in_place_type<int>, round);
}

// Mark 1 stands for a scored kick and 2 for a failed one. The list must already have an entry for
// the kick, and the match score is not raised here as GoalEvent does.
void PenaltyGoalEvent::Process(Match& match) { MarkLastPenalty(match, args->teamId, 1); }

// Laid out like PenaltyGoalEvent, with the shooter before the keeper and the text id before the
// round.
PenaltyFailedEvent::PenaltyFailedEvent(Random& random, TeamEnum team, std::string shooter,
                                       std::string keeper, int round, float t, float matchTime) {
  time = t;
  args = MakePayload(EventType::PenaltyFailed, team, t, matchTime,
                     Ids{std::move(shooter), std::move(keeper)});
  args->args.emplace_back(std::in_place_type<int>, 970000 + DrawTextId(random, 9));
  args->args.emplace_back(std::in_place_type<int>, round);
}

void PenaltyFailedEvent::Process(Match& match) { MarkLastPenalty(match, args->teamId, 2); }

}  // namespace Tobra
