// The listener a view attaches to the match's channel: every notification it hears goes to the
// callback registry.
#pragma once

#include "match_engine/events/MatchListener.h"

namespace Tobra {

class MatchFunc : public MatchListener {
 public:
  void Notify(EventType eventType, const std::shared_ptr<EventArgs>& args) override;
};

}  // namespace Tobra
