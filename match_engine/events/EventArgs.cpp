/*
 * Turns a payload into one JSON object through a writer, with a fixed key order and both enums
 * written as integers.
 */
#include "match_engine/events/EventArgs.h"

#include "match_engine/config/JsonWriter.h"

namespace Tobra {

std::string EventArgs::ToString() const {
  JsonWriter w;
  w.BeginObject();
  w.Key("type").Int(static_cast<int>(type));
  w.Key("team").Int(static_cast<int>(teamId));
  w.Key("time").Float(time);
  // Ids that are set but empty still give an empty "players" array, whereas empty args drop their
  // key.
  if (playerIds) {
    w.Key("players").BeginArray();
    for (const std::string& id : *playerIds) w.String(id);
    w.EndArray();
  }
  if (!args.empty()) {
    w.Key("args").BeginArray();
    for (const EventArg& a : args) {
      if (const int* n = std::get_if<int>(&a)) {
        w.Int(*n);
      } else {
        w.String(std::get<std::string>(a));
      }
    }
    w.EndArray();
  }
  w.Key("gameTime").Float(gameTime);
  w.EndObject();
  return w.Take();
}

}  // namespace Tobra
