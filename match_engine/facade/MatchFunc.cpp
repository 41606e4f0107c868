/*
 * Passes type and payload on unchanged to the process-wide registry, on the notifying thread.
 */
#include "match_engine/facade/MatchFunc.h"

#include "match_engine/facade/EngineMatchMgr.h"

namespace Tobra {

void MatchFunc::Notify(EventType eventType, const std::shared_ptr<EventArgs>& args) {
  EngineMatchMgr::Instance().DispathEngineEvent(eventType, args);
}

}  // namespace Tobra
