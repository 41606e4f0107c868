/*
 * Defaults that an event class falls back on: firing needs a payload and throws std::logic_error
 * without one, while the ExEvent hook and both read-out forms do nothing.
 */
#include "match_engine/events/Event.h"

#include <stdexcept>

#include "match_engine/timeline/Match.h"

namespace Tobra {

void Event::DoEvent(Match& match) {
  if (!args) throw std::logic_error("An event without payload must override DoEvent");
  match.channel.Notify(args->type, args);
  ExEvent(match);
}

void Event::ExEvent(Match&) {}

std::optional<std::string> Event::ToJsonString(Match&) { return std::nullopt; }

std::optional<std::string> Event::ToTextString(Match&) { return std::nullopt; }

}  // namespace Tobra
