// Abstract timed event. The match fires an event when playback reaches its time (Process, then
// DoEvent, then Text for events of the main timeline) and replays it on a seek (Process, then its
// read-out forms), without notifying anyone.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "match_engine/events/EventArgs.h"
#include "match_engine/timeline/Sortable.h"

namespace Tobra {

class Match;

class Event : public Sortable {
 public:
  // Changes the match state; also called by the replay of a seek.
  virtual void Process(Match& match) = 0;
  // Commentary events notify the Text channel with their payload; others do nothing.
  virtual void Text(Match& match) = 0;
  // Notifies the channel of args->type with args, then calls ExEvent. Events without a payload
  // override it.
  virtual void DoEvent(Match& match);
  virtual void ExEvent(Match& match);
  // The event's object in the replayed event array, or none.
  virtual std::optional<std::string> ToJsonString(Match& match);
  // The event's object in the replayed commentary array, or none.
  virtual std::optional<std::string> ToTextString(Match& match);

  // None for the events that never notify.
  std::shared_ptr<EventArgs> args;
};

}  // namespace Tobra
