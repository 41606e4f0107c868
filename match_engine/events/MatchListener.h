// A listener on the match's channel. args may be none: some read-out notices carry no payload.
#pragma once

#include <memory>

#include "match_engine/events/EventArgs.h"
#include "match_engine/events/EventType.h"

namespace Tobra {

class MatchListener {
 public:
  virtual ~MatchListener() = default;
  virtual void Notify(EventType eventType, const std::shared_ptr<EventArgs>& args) = 0;
};

}  // namespace Tobra
