// The process-wide registry of the four callbacks through which a match reaches the scripts:
// match event, clock, score and penalty score. At most one of each kind; a dispatch calls it only
// when one is set. Used from the main thread only.
#pragma once

#include "match_engine/facade/Dispath.h"
#include "match_engine/facade/Singleton.h"

namespace Tobra {

class EngineMatchMgr : public Singleton<EngineMatchMgr> {
 public:
  // Each replaces the stored callback of its kind; an empty one clears it.
  void RegisterEvent(DispathInfo myEvent) { mMatchEvent = std::move(myEvent); }
  void RegisterTimeUpdate(DispathTime timeUpdate) { mUpdateTime = std::move(timeUpdate); }
  void RegisterScoreUpdate(DispathScore updateScore) { mUpdateScore = std::move(updateScore); }
  void RegisterPenaltyScoreUpdate(DispathEvent updatePenaltyScore) {
    mUpdatePenaltyScore = std::move(updatePenaltyScore);
  }

  void RemoveEvent() { mMatchEvent = nullptr; }
  // Clears the match-event, clock and score callbacks; the penalty-score callback stays.
  void RemoveAllEvents();

  // An error raised by a callback passes to the caller.
  void DispathEngineEvent(EventType eventType, const std::shared_ptr<EventArgs>& args);
  void DispathTimeUpdate(float time);
  void DispathScoreUpdate(int score1, int score2);
  void DispathPenaltyScoreUpdate(const std::string& score);

 private:
  friend class Singleton<EngineMatchMgr>;
  EngineMatchMgr() = default;

  DispathInfo mMatchEvent;
  DispathTime mUpdateTime;
  DispathScore mUpdateScore;
  DispathEvent mUpdatePenaltyScore;
};

}  // namespace Tobra
