/*
 * Builds the payloads that event constructors store, and resolves a team or player when Process
 * runs. The commentary and JSON families read the stored payload back, so their args must be set
 * before any read-out.
 */
#include "match_engine/events/EventSupport.h"

#include <stdexcept>

#include "match_engine/timeline/Match.h"

namespace Tobra {

std::shared_ptr<EventArgs> MakePayload(EventType type, TeamEnum team, float time, float gameTime,
                                       std::optional<std::vector<std::string>> playerIds,
                                       std::vector<EventArg> args) {
  auto payload = std::make_shared<EventArgs>(team);
  payload->type = type;
  payload->time = time;
  payload->gameTime = gameTime;
  payload->playerIds = std::move(playerIds);
  payload->args = std::move(args);
  return payload;
}

// The cast cuts off the fraction: with n = 6, a draw of 0.5 gives 3 and 0.99 gives 5.
int DrawTextId(Random& random, int n) { return static_cast<int>(random.NextDouble() * n); }

Team& TeamOf(Match& match, TeamEnum team) {
  // A null team becomes an exception here, so callers can use the reference unchecked.
  if (Team* t = match.GetTeam(team)) return *t;
  throw std::out_of_range("No team " + std::to_string(static_cast<int>(team)));
}

Player& PlayerOf(Match& match, TeamEnum team, const std::string& playerId) {
  return TeamOf(match, team).GetPlayerByPlayerId(playerId);
}

void CommentaryEvent::Text(Match& match) { match.channel.Notify(EventType::Text, args); }

std::optional<std::string> CommentaryEvent::ToJsonString(Match&) { return args->ToString(); }

std::optional<std::string> CommentaryEvent::ToTextString(Match&) { return args->ToString(); }

std::optional<std::string> JsonNotificationEvent::ToJsonString(Match&) { return args->ToString(); }

}  // namespace Tobra
