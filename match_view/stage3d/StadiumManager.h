// The controller of the 3D match stage, in the scene "Match": loads the stage entities over 24
// frames, keeps the outfield footballers in per-side pools, routes every engine notification into
// the buffer of the entity that plays it, and runs every entity's consumer and the camera each
// fixed step (after every match view host's step: it consumes what they produce).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "match_engine/events/MatchListener.h"
#include "platform_api/core/Object.h"
#include "platform_api/routine/Routine.h"
#include "platform_api/scene/Component.h"

namespace matchview {

class Ball3d;
class Footballer3dBase;
class GoalKeeper;
class MovingEntity;

class StadiumManager : public platform::Component {
 public:
  static constexpr int kExecutionOrder = 100;
  static constexpr const char* kLoaderName = "StadiumLoadPlayer";

  static inline platform::Ref<StadiumManager> Instance;

  // "team id" blank "player id"; an unusable key logs an error and answers none.
  Footballer3dBase* GetAPlayer(const std::string& key);
  Footballer3dBase* GetAPlayer(int teamId, const std::string& modelId, bool isGK);
  void RecycleAPlayer(Footballer3dBase* footballer);
  // A closed 3D match gives every footballer back to its side's pool.
  void ReclaimUsingPlayers();
  Ball3d* GetTheBall();
  GoalKeeper* GetGK(int team);
  std::vector<Footballer3dBase*> GetFootBallersOneTeam(int team);

  // The engine's notification of any type, in 3D mode.
  void Notify(Tobra::EventType eventType, const std::shared_ptr<Tobra::EventArgs>& args);
  // The listener the facade holds: it forwards to this controller while it lives.
  std::shared_ptr<Tobra::MatchListener> Listener();

  bool Loaded() const { return m_bLoaded; }

  static std::string LookKey(int team, const std::string& playerId);
  static void RegisterFactory();

 protected:
  void OnCreate() override;
  void OnFixedUpdate(float dt) override;
  void OnDestroy() override;

 private:
  platform::Routine LoadPlayer();
  void ClearAllFrames();
  platform::SceneObject* Spawn(const std::string& strTemplate);

  platform::Ref<platform::Component> m_kLoaderHost;
  platform::RoutineId loadPlayer = 0;
  bool _bGoalKeeperSelfOccupied = false;
  bool _bGoalKeeperOppoOccupied = false;
  bool m_bLoaded = false;
  std::shared_ptr<Tobra::MatchListener> m_kListener;
};

}  // namespace matchview
