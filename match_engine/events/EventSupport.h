// What the event classes share: the family bases (commentary, notification, silent), payload
// construction, the commentary-id draw and the team and player lookups of Process.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "match_engine/events/Event.h"
#include "match_engine/intake/TeamEnum.h"

namespace Tobra {

class Player;
class Random;
class Team;

// A payload with its type, team, players (none when not given) and the two times.
std::shared_ptr<EventArgs> MakePayload(EventType type, TeamEnum team, float time, float gameTime,
                                       std::optional<std::vector<std::string>> playerIds = {},
                                       std::vector<EventArg> args = {});

// One draw of the generator: trunc(r * n), 0 .. n - 1.
int DrawTextId(Random& random, int n);

// The team an event names: home for 1, away for 2. Any other value fails with std::out_of_range.
Team& TeamOf(Match& match, TeamEnum team);
// A player of that team by id; an unknown id fails with std::out_of_range.
Player& PlayerOf(Match& match, TeamEnum team, const std::string& playerId);

// Notifies its own type, then the commentary channel, with one payload; both read-out forms are
// the payload text.
class CommentaryEvent : public Event {
 public:
  void Text(Match& match) override;
  std::optional<std::string> ToJsonString(Match& match) override;
  std::optional<std::string> ToTextString(Match& match) override;
};

// Notifies its own type only; no commentary and, unless a class says so, no read-out form.
class NotificationEvent : public Event {
 public:
  void Process(Match&) override {}
  void Text(Match&) override {}
};

// A notification whose payload text is also its entry in the replayed event array.
class JsonNotificationEvent : public NotificationEvent {
 public:
  std::optional<std::string> ToJsonString(Match& match) override;
};

// Changes the match and tells nobody.
class SilentEvent : public Event {
 public:
  void Text(Match&) override {}
  void DoEvent(Match&) override {}
};

}  // namespace Tobra
