// The model-action cues of the action timeline: a player passes, shoots, saves, snaps the ball or
// dribbles now. Each cue hands its values to one hook of the player's view model, in pitch
// metres, mirrored while the teams have changed ends (a point p as (FIELD_X - x, FIELD_Y - y, z),
// a velocity or facing v as (-x, -y, z)). They carry no payload, notify nobody and have no
// read-out form.
//
// The ball point of a pass, shot or save and the end point of a snap are copied when the cue is
// made; every other vector is a shared handle the cue keeps, so a change the maker makes to it
// afterwards is what the cue hands over.
#pragma once

#include <memory>
#include <string>

#include "match_engine/events/EventSupport.h"
#include "match_engine/facade/PlayerModel.h"
#include "match_engine/math/CVector3.h"

namespace Tobra {

// The view model of the player a cue names. A team other than home or away, an unknown player
// and a player without a view model are errors.
PlayerModel& ActionModelOf(Match& match, TeamEnum teamId, const std::string& playerId);

class ModelActionEvent : public SilentEvent {
 public:
  using VectorPtr = std::shared_ptr<CVector3>;
};

// Hook Pass(type, PASS_TIME / TIME_SCALE, ballPoint, ballSpeed, actionEndTime, end position,
// end facing, end speed); the end values as (x, y) pairs.
class PassActionEvent : public ModelActionEvent {
 public:
  PassActionEvent(const CVector3& ballPoint, PassTypeEnum type, TeamEnum teamId,
                  std::string playerId, float time, float endTime, VectorPtr endPos,
                  VectorPtr endFace, VectorPtr endSpeed, VectorPtr ballSpeed);
  void Process(Match& match) override;

  CVector3 ballPoint;
  PassTypeEnum type;
  TeamEnum teamId;
  std::string playerId;
  VectorPtr ballSpeed;
  // Handed over as stored, not scaled to display time.
  float actionEndTime;
  VectorPtr actionEndPos;
  VectorPtr actionEndFace;
  VectorPtr actionEndSpeed;
};

// Hook Shoot(SHOOT_TIME / TIME_SCALE, ballPoint, ballSpeed, actionEndTime, end position, end
// facing, end speed).
class ShootActionEvent : public ModelActionEvent {
 public:
  ShootActionEvent(const CVector3& ballPoint, TeamEnum teamId, std::string playerId, float time,
                   float endTime, VectorPtr endPos, VectorPtr endFace, VectorPtr endSpeed,
                   VectorPtr ballSpeed);
  void Process(Match& match) override;

  CVector3 ballPoint;
  TeamEnum teamId;
  std::string playerId;
  VectorPtr ballSpeed;
  float actionEndTime;
  VectorPtr actionEndPos;
  VectorPtr actionEndFace;
  VectorPtr actionEndSpeed;
};

// Hook Save(SAVE_TIME / TIME_SCALE, ballPoint, ballSpeed).
class SaveActionEvent : public ModelActionEvent {
 public:
  SaveActionEvent(const CVector3& ballPoint, TeamEnum teamId, std::string playerId, float time,
                  VectorPtr ballSpeed);
  void Process(Match& match) override;

  CVector3 ballPoint;
  TeamEnum teamId;
  std::string playerId;
  VectorPtr ballSpeed;
};

// Hook Snap(SAVE_TIME / TIME_SCALE, endPoint): a snap lasts as long as a save.
class SnapActionEvent : public ModelActionEvent {
 public:
  SnapActionEvent(const CVector3& endPoint, TeamEnum teamId, std::string playerId, float time);
  void Process(Match& match) override;

  CVector3 endPoint;
  TeamEnum teamId;
  std::string playerId;
};

// Hook Dribbling(deltaTime / TIME_SCALE, ballPoint, speed). Both vectors are kept as given.
class DribblingActionEvent : public ModelActionEvent {
 public:
  // Timeline seconds.
  static constexpr float deltaTime = 0.3f;

  DribblingActionEvent(float time, TeamEnum teamId, std::string playerId, VectorPtr ballPoint,
                       VectorPtr speed);
  void Process(Match& match) override;

  TeamEnum teamId;
  std::string playerId;
  VectorPtr ballPoint;
  VectorPtr speed;
};

}  // namespace Tobra
