/*
 * Each constructor fixes the firing time and the payload through one helper, and a later Process
 * applies the state change. Events that act on a player or team keep no copy of the ids: Process
 * reads them back from the payload, so the positions chosen in the constructor must match those
 * read there. Process only changes state and leaves notifying to DoEvent, which lets a seek replay
 * it silently.
 */
#include "match_engine/events/NotificationEvents.h"

#include <stdexcept>

#include "match_engine/timeline/Match.h"

namespace Tobra {

namespace {

using Ids = std::vector<std::string>;
constexpr TeamEnum kNoTeam{0};

// Writes the same t to the event and to its payload, so the time it is sorted by and the time
// listeners read agree.
void Notifies(Event& event, EventType type, TeamEnum team, float t, float gameTime,
              std::optional<Ids> players = {}, std::vector<EventArg> extra = {}) {
  event.time = t;
  event.args = MakePayload(type, team, t, gameTime, std::move(players), std::move(extra));
}

// Rejects a value whose text is not a whole number and names it in the error, instead of letting
// the initial 0 pass as data.
int IntegerOf(const JsonValue& value) {
  int n = 0;
  if (!value.AsIntegerText(n)) {
    throw std::invalid_argument("A tactics instruction holds " + value.Describe() +
                                " where a whole number belongs");
  }
  return n;
}

}  // namespace

DisplayEvent::DisplayEvent(float t, TeamEnum atk, float gameTime) {
  Notifies(*this, EventType::EntitiesShow, atk, t, gameTime);
}

void DisplayEvent::Process(Match& match) {
  // Without a view factory neither the display flag nor the animation changes, but the
  // notification still goes out, because DoEvent is a separate step.
  if (match.CurrenFactory() == nullptr) return;
  match.SetDisplayStateChanged(true);
  match.AnimationOn();
}

HideEvent::HideEvent(float t, float matchTime) {
  Notifies(*this, EventType::EntitiesHide, kNoTeam, t, matchTime);
}

void HideEvent::Process(Match& match) {
  if (match.CurrenFactory() == nullptr) return;
  match.SetDisplayStateChanged(true);
  match.AnimationOff();
}

PlaceKickStartEvent::PlaceKickStartEvent(StartType startType, float t, float matchTime,
                                         TeamEnum team) {
  // A start type of Penalty, for example, ends up as Text and reaches the commentary channel once,
  // since Text() is empty in this family.
  const EventType type = startType == StartType::FreeKick ? EventType::FreeKick
                         : startType == StartType::Corner ? EventType::Corner
                                                          : EventType::Text;
  Notifies(*this, type, team, t, matchTime);
}

PenaltyRoundStart::PenaltyRoundStart(int round, float t, float matchTime) {
  // The round is stored as the integer alternative of EventArg, so round 3 reads out as
  // "args":[3].
  Notifies(*this, EventType::PenaltyRoundStart, kNoTeam, t, matchTime, std::nullopt, {round});
}

void PenaltyRoundStart::Process(Match& match) {
  // Both lists grow together, keeping one mark per round for each side. The goal and miss events
  // overwrite the last mark, so this must run before them; each further run appends another pair.
  match.homePenaltyScore.push_back(0);
  match.awayPenaltyScore.push_back(0);
}

PenaltyShootEvent::PenaltyShootEvent(TeamEnum team, float t, float matchTime, std::string shooter,
                                     std::string keeper) {
  Notifies(*this, EventType::PenaltyShoot, team, t, matchTime,
           Ids{std::move(shooter), std::move(keeper)});
}

UpdatePenaltyScore::UpdatePenaltyScore(float t, float matchTime) {
  Notifies(*this, EventType::UpdatePenaltyState, kNoTeam, t, matchTime);
}

SkillEvent::SkillEvent(float t, float matchTime, TeamEnum team, std::string skillid,
                       std::string playerId) {
  Notifies(*this, EventType::Skill, team, t, matchTime, Ids{std::move(playerId)},
           {std::move(skillid)});
}

void SkillEvent::Process(Match& match) {
  // The lookup comes before the model check, so an unknown id throws even when no model would be
  // shown. std::get relies on the constructor having stored the skill id as text.
  Player& player = PlayerOf(match, args->teamId, args->playerIds->at(0));
  if (player.model) player.model->Skill(std::get<std::string>(args->args.at(0)));
}

UpdateScoreEvent::UpdateScoreEvent(float t, float matchTime, TeamEnum team) {
  Notifies(*this, EventType::UpdateScore, team, t, matchTime);
}

UpdateFormationEvent::UpdateFormationEvent(TeamEnum team, float t, float matchTime) {
  Notifies(*this, EventType::UpdateFormation, team, t, matchTime);
}

UpdatePlayerStatEvent::UpdatePlayerStatEvent(float t, float matchTime) {
  Notifies(*this, EventType::UpdatePlayerStatistics, kNoTeam, t, matchTime);
}

UpdateTeamStatEvent::UpdateTeamStatEvent(float t, float matchTime) {
  Notifies(*this, EventType::UpdateStatistics, kNoTeam, t, matchTime);
}

UpdatePlayerStatusEvent::UpdatePlayerStatusEvent(TeamEnum team, float t, float matchTime,
                                                 std::vector<std::string> players) {
  // The list counts as set even when it is empty, so listeners see an empty list and not a missing
  // one.
  Notifies(*this, EventType::UpdatePlayerStatus, team, t, matchTime, std::move(players));
}

UpdateTacticsEvent::UpdateTacticsEvent(std::vector<Instruction> instructions, TeamEnum team,
                                       float t, float matchTime)
    : ins(std::move(instructions)) {
  Notifies(*this, EventType::UpdateTactics, team, t, matchTime);
}

void UpdateTacticsEvent::Process(Match& match) {
  // Every team value except Home, including 0, selects the away list; no team lookup guards this
  // choice.
  auto& tactics = args->teamId == TeamEnum::Home ? match.homeTactics : match.awayTactics;
  // Instructions take effect one by one: if the third throws, the first two stay applied. When two
  // name the same index, the later one wins.
  for (const Instruction& instruction : ins) {
    if (instruction.data.empty()) {
      throw std::invalid_argument("A tactics instruction without an index");
    }
    const int index = IntegerOf(instruction.data[0]);
    // The negative test comes first because the cast to size_t would turn -1 into a huge number.
    // With 5 tactics, indexes 0 to 4 pass and 5 throws.
    if (index < 0 || static_cast<size_t>(index) >= tactics.size()) {
      throw std::out_of_range("Tactics index " + std::to_string(index) + " outside the " +
                              std::to_string(tactics.size()) + " tactics of team " +
                              std::to_string(static_cast<int>(args->teamId)));
    }
    // The entry is built completely before it replaces the old one, so a bad element leaves that
    // index as it was. Data [2, 4, 7] puts {4, 7} at index 2, and data [2] puts an empty entry
    // there.
    std::vector<int> entry;
    for (size_t i = 1; i < instruction.data.size(); ++i) {
      entry.push_back(IntegerOf(instruction.data[i]));
    }
    tactics[static_cast<size_t>(index)] = std::move(entry);
  }
}

UpdateDutyEvent::UpdateDutyEvent(TeamEnum team, float t, float matchTime) {
  Notifies(*this, EventType::UpdateDuties, team, t, matchTime);
}

ReadyEvent::ReadyEvent(float t, float gameTime) {
  Notifies(*this, EventType::Ready, kNoTeam, t, gameTime);
}

Highlight::Highlight(TeamEnum team, float t, float matchTime, std::string playerId) {
  Notifies(*this, EventType::Hightlight, team, t, matchTime, Ids{std::move(playerId)});
}

void Highlight::Process(Match& match) {
  // Resolving the team first makes a bad team value throw before any flag changes and before the
  // other team is dereferenced.
  Team& team = TeamOf(match, args->teamId);
  const std::string& id = args->playerIds->at(0);
  for (Player* p : match.GetTheOtherTeam(args->teamId)->Players()) p->highLighted = false;
  // Assigning the comparison sets the named player and clears the rest in one pass; an id that
  // matches nobody leaves the team without a highlight.
  for (Player* p : team.Players()) p->highLighted = p->playerData.playerID == id;
}

MarkEvent::MarkEvent(TeamEnum team, float t, float matchTime, std::string playerId) {
  Notifies(*this, EventType::Mark, team, t, matchTime, Ids{std::move(playerId)});
}

void MarkEvent::Process(Match& match) {
  Team& team = TeamOf(match, args->teamId);
  const std::string& id = args->playerIds->at(0);
  // Same single pass as for the highlight, on a separate flag, so a player can be marked and
  // highlighted at once.
  for (Player* p : team.Players()) p->marked = p->playerData.playerID == id;
  for (Player* p : match.GetTheOtherTeam(args->teamId)->Players()) p->marked = false;
}

AllinEvent::AllinEvent(float t, float gameTime, TeamEnum team) {
  Notifies(*this, EventType::Allin, team, t, gameTime);
}

ShineEvent::ShineEvent(float t, float matchTime, TeamEnum team, int shineValue, int colorValue,
                       std::string playerId)
    : shine(shineValue), color(colorValue) {
  // The shine and colour values stay in the event's own fields, so listeners receive only the
  // player id.
  Notifies(*this, EventType::Shine, team, t, matchTime, Ids{std::move(playerId)});
}

void ShineEvent::Process(Match& match) {
  Player& player = PlayerOf(match, args->teamId, args->playerIds->at(0));
  if (player.model) player.model->Shine(shine, color);
}

TailEvent::TailEvent(float t, float matchTime, bool tailValue) : tail(tailValue) {
  Notifies(*this, EventType::Tail, kNoTeam, t, matchTime);
}

void TailEvent::Process(Match& match) {
  // With no ball present the flag change is skipped without an error.
  if (Ball* ball = match.GetBall()) ball->tail = tail;
}

}  // namespace Tobra
