// The registry of the 3D stage's objects: ball, keepers, collectors, the footballers handed out
// (by engine player id) and free (per side), the camera and the goal nets' animators. Lives from
// first use until the stage controller goes.
#pragma once

#include <deque>
#include <memory>

#include "match_view/stage3d/OrderedMap.h"
#include "platform_api/core/Object.h"

namespace platform {
class Animator;
}

namespace matchview {

class Ball3d;
class CameraController;
class EventCollection3d;
class Footballer3dBase;
class GoalKeeper;
class TimeCollect3d;

class EngineDataMgr {
 public:
  static EngineDataMgr& Instance();
  // Empties the free queues and forgets the instance: the next use starts a fresh registry.
  static void OnDestroy();

  platform::Ref<GoalKeeper> goalKeeperSelf;
  platform::Ref<GoalKeeper> goalKeeperOppo;
  platform::Ref<EventCollection3d> eventCollectObj;
  platform::Ref<TimeCollect3d> timeCollectObj;
  platform::Ref<Ball3d> ballObj;
  OrderedMap<platform::Ref<Footballer3dBase>> myPlayerCache;
  OrderedMap<platform::Ref<Footballer3dBase>> oppoPlayerCache;
  std::deque<platform::Ref<Footballer3dBase>> objPlayersSelfQue;
  std::deque<platform::Ref<Footballer3dBase>> objPlayersOppoQue;
  platform::Ref<CameraController> cameraController;
  bool IsGameShow = true;
  platform::Ref<platform::Animator> MyNetAnimator;
  platform::Ref<platform::Animator> OppoNetAnimator;

 private:
  static std::unique_ptr<EngineDataMgr>& Slot();
};

}  // namespace matchview
