// The 3D playback state: every event leaving a stage buffer passes here on its way to the match
// view host, and sets the flags the footballers, keepers and camera consult.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "match_engine/events/EventArgs.h"
#include "platform_api/core/Object.h"

namespace matchview {

class MovingEntity;

class RealTimeMatchMgr {
 public:
  using NotifyEvent = std::function<void(std::optional<Tobra::EventType>,
                                         const std::shared_ptr<Tobra::EventArgs>&)>;

  static RealTimeMatchMgr& Instance();

  Tobra::TeamEnum TeamInControlId() const { return _teamInControlId; }
  bool CheckIfInControl(Tobra::TeamEnum team) const { return team == _teamInControlId; }
  bool IsInPenaltyShootOut = false;
  bool IsInCorner = false;
  bool IsInFreeKick = false;
  NotifyEvent OnNotify;
  platform::Ref<MovingEntity> CurrentControlBallPlayer;

  void Notify(std::optional<Tobra::EventType> type, const std::shared_ptr<Tobra::EventArgs>& args);
  // Back to the state of a new process (tests, and a reclaim's flags).
  void ResetState();

 private:
  Tobra::TeamEnum _teamInControlId = Tobra::TeamEnum{1};
};

}  // namespace matchview
