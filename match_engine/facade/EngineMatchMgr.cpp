/*
 * Forwards match notifications to whichever callbacks are registered, on the calling thread. An
 * unset kind is dropped silently.
 */
#include "match_engine/facade/EngineMatchMgr.h"

namespace Tobra {

void EngineMatchMgr::RemoveAllEvents() {
  mMatchEvent = nullptr;
  mUpdateTime = nullptr;
  mUpdateScore = nullptr;
}

void EngineMatchMgr::DispathEngineEvent(EventType eventType,
                                        const std::shared_ptr<EventArgs>& args) {
  // Calling an empty std::function throws std::bad_function_call, hence the test here and in the
  // other dispatches.
  if (mMatchEvent) mMatchEvent(eventType, args);
}

void EngineMatchMgr::DispathTimeUpdate(float time) {
  if (mUpdateTime) mUpdateTime(time);
}

void EngineMatchMgr::DispathScoreUpdate(int score1, int score2) {
  if (mUpdateScore) mUpdateScore(score1, score2);
}

void EngineMatchMgr::DispathPenaltyScoreUpdate(const std::string& score) {
  if (mUpdatePenaltyScore) mUpdatePenaltyScore(score);
}

}  // namespace Tobra
