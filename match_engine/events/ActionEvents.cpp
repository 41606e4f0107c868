/*
 * Carries action cues from the timeline to the players' view models. A constructor only stores its
 * values, unmirrored; Process finds the model, mirrors the vectors by the match's FieldChanged at
 * that moment, turns durations into display seconds and calls one hook. A cue made before a change
 * of ends and processed after it is therefore still shown on the right side.
 */
#include "match_engine/events/ActionEvents.h"

#include <stdexcept>

#include "match_engine/config/EntityConfig.h"
#include "match_engine/config/FieldConfig.h"
#include "match_engine/facade/Mirror.h"
#include "match_engine/timeline/Match.h"

namespace Tobra {

namespace {

using Point3 = PlayerModel::Point3;
using Point2 = PlayerModel::Point2;

// For positions only. With the ends changed, (10, 5, 0) becomes (100, 70, 0) on the 110 by 75
// pitch.
Point3 PointOf(const Match& match, const CVector3& p) {
  return Mirror::Point(p, match.FieldChanged);
}

// For velocities and facings, which are negated and not shifted: (3, 1, 0) becomes (-3, -1, 0).
// Sent through PointOf they would wrongly gain the size of the pitch.
Point3 VelocityOf(const Match& match, const CVector3& v) {
  return Mirror::Direction(v, match.FieldChanged);
}

// Drops the height, for the hook values that are pairs on the ground.
Point2 Flat(const Point3& p) { return {p[0], p[1]}; }

}  // namespace

// Tests for the model here so that each Process can use the reference without a check of its own.
// The error text gives player and team number, since the same lookup serves all the cues.
PlayerModel& ActionModelOf(Match& match, TeamEnum teamId, const std::string& playerId) {
  Player& player = PlayerOf(match, teamId, playerId);
  if (!player.model) {
    throw std::logic_error("Player \"" + playerId + "\" of team " +
                           std::to_string(static_cast<int>(teamId)) + " has no view model");
  }
  return *player.model;
}

PassActionEvent::PassActionEvent(const CVector3& ballPointValue, PassTypeEnum passType,
                                 TeamEnum team, std::string player, float t, float endTime,
                                 VectorPtr endPos, VectorPtr endFace, VectorPtr endSpeed,
                                 VectorPtr ballSpeedValue)
    : ballPoint(ballPointValue),
      type(passType),
      teamId(team),
      playerId(std::move(player)),
      ballSpeed(std::move(ballSpeedValue)),
      actionEndTime(endTime),
      actionEndPos(std::move(endPos)),
      actionEndFace(std::move(endFace)),
      actionEndSpeed(std::move(endSpeed)) {
  // The time belongs to a base class, so it cannot be set in the initializer list.
  time = t;
}

// Dereferences all four vector handles, so none may be null by the time the cue is processed. The
// pass lasts 0.5 / 1.6 = 0.3125 display seconds.
void PassActionEvent::Process(Match& match) {
  PlayerModel& model = ActionModelOf(match, teamId, playerId);
  model.Pass(type, EntityConfig::PASS_TIME / FieldConfig::TIME_SCALE, PointOf(match, ballPoint),
             VelocityOf(match, *ballSpeed), actionEndTime, Flat(PointOf(match, *actionEndPos)),
             Flat(VelocityOf(match, *actionEndFace)), Flat(VelocityOf(match, *actionEndSpeed)));
}

ShootActionEvent::ShootActionEvent(const CVector3& ballPointValue, TeamEnum team,
                                   std::string player, float t, float endTime, VectorPtr endPos,
                                   VectorPtr endFace, VectorPtr endSpeed, VectorPtr ballSpeedValue)
    : ballPoint(ballPointValue),
      teamId(team),
      playerId(std::move(player)),
      ballSpeed(std::move(ballSpeedValue)),
      actionEndTime(endTime),
      actionEndPos(std::move(endPos)),
      actionEndFace(std::move(endFace)),
      actionEndSpeed(std::move(endSpeed)) {
  time = t;
}

// Same conversion as for a pass, without a type; the four handles must again be non-null.
void ShootActionEvent::Process(Match& match) {
  PlayerModel& model = ActionModelOf(match, teamId, playerId);
  model.Shoot(EntityConfig::SHOOT_TIME / FieldConfig::TIME_SCALE, PointOf(match, ballPoint),
              VelocityOf(match, *ballSpeed), actionEndTime, Flat(PointOf(match, *actionEndPos)),
              Flat(VelocityOf(match, *actionEndFace)), Flat(VelocityOf(match, *actionEndSpeed)));
}

SaveActionEvent::SaveActionEvent(const CVector3& ballPointValue, TeamEnum team, std::string player,
                                 float t, VectorPtr ballSpeedValue)
    : ballPoint(ballPointValue),
      teamId(team),
      playerId(std::move(player)),
      ballSpeed(std::move(ballSpeedValue)) {
  time = t;
}

// A save hands over no end state, so ballSpeed is the only handle that must be non-null.
void SaveActionEvent::Process(Match& match) {
  PlayerModel& model = ActionModelOf(match, teamId, playerId);
  model.Save(EntityConfig::SAVE_TIME / FieldConfig::TIME_SCALE, PointOf(match, ballPoint),
             VelocityOf(match, *ballSpeed));
}

SnapActionEvent::SnapActionEvent(const CVector3& endPointValue, TeamEnum team, std::string player,
                                 float t)
    : endPoint(endPointValue), teamId(team), playerId(std::move(player)) {
  time = t;
}

// The end point is held by value, so it is unaffected by later changes to the maker's vector and
// needs no null rule.
void SnapActionEvent::Process(Match& match) {
  PlayerModel& model = ActionModelOf(match, teamId, playerId);
  model.Snap(EntityConfig::SAVE_TIME / FieldConfig::TIME_SCALE, PointOf(match, endPoint));
}

// Takes the time first, while the other cues begin with a point.
DribblingActionEvent::DribblingActionEvent(float t, TeamEnum team, std::string player,
                                           VectorPtr ballPointValue, VectorPtr speedValue)
    : teamId(team),
      playerId(std::move(player)),
      ballPoint(std::move(ballPointValue)),
      speed(std::move(speedValue)) {
  time = t;
}

// Both handles are read only now and must be non-null. The duration is 0.3 / 1.6 = 0.1875 display
// seconds.
void DribblingActionEvent::Process(Match& match) {
  PlayerModel& model = ActionModelOf(match, teamId, playerId);
  // Mirrored like the other cues, so the pose is right after the change of ends.
  model.Dribbling(deltaTime / FieldConfig::TIME_SCALE, PointOf(match, *ballPoint),
                  VelocityOf(match, *speed));
}

}  // namespace Tobra
