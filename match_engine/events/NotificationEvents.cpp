#include "match_engine/events/NotificationEvents.h"

#include "match_engine/timeline/Match.h"

namespace Tobra {

namespace {

using Ids = std::vector<std::string>;
constexpr TeamEnum kNoTeam{0};

void Notifies(Event& event, EventType type, TeamEnum team, float t, float gameTime,
              std::optional<Ids> players = {}, std::vector<EventArg> extra = {}) {
  event.time = t;
  event.args = MakePayload(type, team, t, gameTime, std::move(players), std::move(extra));
}

}  // namespace

DisplayEvent::DisplayEvent(float t, TeamEnum atk, float gameTime) {
  Notifies(*this, EventType::EntitiesShow, atk, t, gameTime);
}

void DisplayEvent::Process(Match& match) {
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
  const EventType type = startType == StartType::FreeKick ? EventType::FreeKick
                         : startType == StartType::Corner ? EventType::Corner
                                                          : EventType::Text;
  Notifies(*this, type, team, t, matchTime);
}

PenaltyRoundStart::PenaltyRoundStart(int round, float t, float matchTime) {
  Notifies(*this, EventType::PenaltyRoundStart, kNoTeam, t, matchTime, std::nullopt, {round});
}

void PenaltyRoundStart::Process(Match& match) {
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
  Notifies(*this, EventType::UpdatePlayerStatus, team, t, matchTime, std::move(players));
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
  Team& team = TeamOf(match, args->teamId);
  const std::string& id = args->playerIds->at(0);
  for (Player* p : match.GetTheOtherTeam(args->teamId)->Players()) p->highLighted = false;
  for (Player* p : team.Players()) p->highLighted = p->playerData.playerID == id;
}

MarkEvent::MarkEvent(TeamEnum team, float t, float matchTime, std::string playerId) {
  Notifies(*this, EventType::Mark, team, t, matchTime, Ids{std::move(playerId)});
}

void MarkEvent::Process(Match& match) {
  Team& team = TeamOf(match, args->teamId);
  const std::string& id = args->playerIds->at(0);
  for (Player* p : team.Players()) p->marked = p->playerData.playerID == id;
  for (Player* p : match.GetTheOtherTeam(args->teamId)->Players()) p->marked = false;
}

AllinEvent::AllinEvent(float t, float gameTime, TeamEnum team) {
  Notifies(*this, EventType::Allin, team, t, gameTime);
}

ShineEvent::ShineEvent(float t, float matchTime, TeamEnum team, int shineValue, int colorValue,
                       std::string playerId)
    : shine(shineValue), color(colorValue) {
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
  if (Ball* ball = match.GetBall()) ball->tail = tail;
}

}  // namespace Tobra
