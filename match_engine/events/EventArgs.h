// The payload of every notification. One object per event, shared by reference with every
// listener, both notifications of a commentary event and the read-outs.
#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "match_engine/events/EventType.h"
#include "match_engine/intake/TeamEnum.h"

namespace Tobra {

// A further value of a payload: an integer (a commentary text id, a penalty round) or a text (a
// skill id).
using EventArg = std::variant<int, std::string>;

class EventArgs {
 public:
  EventArgs() = default;
  explicit EventArgs(TeamEnum team) : teamId(team) {}

  TeamEnum TeamId() const { return teamId; }
  const std::optional<std::vector<std::string>>& PlayerIds() const { return playerIds; }
  float Time() const { return time; }
  float GameTime() const { return gameTime; }
  const std::vector<EventArg>& Args() const { return args; }

  // {"type":..,"team":..,"time":..,["players":[..],]["args":[..],]"gameTime":..}: "players"
  // only when ids are set (a missing id is an empty text), "args" only when not empty.
  std::string ToString() const;

  EventType type = EventType::Text;
  // 1 home, 2 away, 0 none.
  TeamEnum teamId = TeamEnum{0};
  // The players concerned in the order the event fixes, or none.
  std::optional<std::vector<std::string>> playerIds;
  // Timeline seconds at which the event fires.
  float time = 0;
  // Match clock at that moment.
  float gameTime = 0;
  std::vector<EventArg> args;
};

}  // namespace Tobra
