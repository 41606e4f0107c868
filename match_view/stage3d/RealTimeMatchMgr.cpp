#include "match_view/stage3d/RealTimeMatchMgr.h"

#include "match_view/stage3d/Ball3d.h"
#include "match_view/stage3d/EngineDataMgr.h"
#include "match_view/stage3d/GoalKeeper.h"

namespace matchview {

RealTimeMatchMgr& RealTimeMatchMgr::Instance() {
  static RealTimeMatchMgr instance;
  return instance;
}

void RealTimeMatchMgr::ResetState() {
  _teamInControlId = Tobra::TeamEnum{1};
  IsInPenaltyShootOut = false;
  IsInCorner = false;
  IsInFreeKick = false;
  CurrentControlBallPlayer.Reset();
}

void RealTimeMatchMgr::Notify(std::optional<Tobra::EventType> type,
                              const std::shared_ptr<Tobra::EventArgs>& args) {
  if (OnNotify) OnNotify(type, args);
  if (!type) return;
  using Tobra::EventType;
  switch (*type) {
    case EventType::EntitiesShow: {
      EngineDataMgr& data = EngineDataMgr::Instance();
      if (Ball3d* b = data.ballObj.Get()) b->Reset();
      if (GoalKeeper* k = data.goalKeeperSelf.Get()) k->Reset();
      if (GoalKeeper* k = data.goalKeeperOppo.Get()) k->Reset();
      for (auto& [id, f] : data.myPlayerCache)
        if (f) f->Reset();
      for (auto& [id, f] : data.oppoPlayerCache)
        if (f) f->Reset();
      if (args) _teamInControlId = args->TeamId();
      break;
    }
    case EventType::EntitiesHide:
      IsInCorner = false;
      break;
    case EventType::FreeKick:
      IsInFreeKick = true;
      break;
    case EventType::Shoot:
      IsInFreeKick = false;
      break;
    case EventType::PenaltyStart:
      IsInPenaltyShootOut = true;
      break;
    case EventType::Corner:
      IsInCorner = true;
      break;
    default:
      break;
  }
}

}  // namespace matchview
