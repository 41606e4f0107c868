#include "match_engine/motion/MovementPrimitives.h"

#include "match_engine/config/EntityConfig.h"
#include "match_engine/math/MathUtil.h"

namespace Tobra {

bool GetMotionSpec(ActionType at, MotionSpec& spec) {
  const float base = EntityConfig::BASE_SPEED;
  const float fwd = EntityConfig::PLAYER_ACCEL;
  const float back = EntityConfig::PLAYER_BACK_ACCEL;
  switch (at) {
    case ActionType::Walk:
      spec = {base * 1, fwd, MoveKind::Forward};
      return true;
    case ActionType::WalkBackward:
      spec = {base * 0.9f, back, MoveKind::Backward};
      return true;
    case ActionType::Jogging:
      spec = {base * 2, fwd, MoveKind::Forward};
      return true;
    case ActionType::Run:
      spec = {base * 3, fwd, MoveKind::Forward};
      return true;
    case ActionType::RunBackward:
      spec = {base * 1.7f, back, MoveKind::Backward};
      return true;
    case ActionType::Rush:
      spec = {base * 3.8f, fwd, MoveKind::Forward};
      return true;
    case ActionType::Stop:
      spec = {0, fwd, MoveKind::Forward};
      return true;
    case ActionType::SidewaysRunLeft:
      spec = {base * 1, back, MoveKind::Left};
      return true;
    case ActionType::SidewaysRunRight:
      spec = {base * 1, back, MoveKind::Right};
      return true;
    case ActionType::SidewaysWalkLeft:
      spec = {base * 0.7f, back, MoveKind::Left};
      return true;
    case ActionType::SidewaysWalkRight:
      spec = {base * 0.7f, back, MoveKind::Right};
      return true;
    case ActionType::JoggingBackward:
      break;
  }
  return false;
}

MotionTiming ComputeMotionTiming(const CVector3& speed, const CVector3& face,
                                 const CVector3& turnTo, float maxSpeed, float acc) {
  MotionTiming timing;
  timing.accTime = (turnTo * maxSpeed - speed).VectorMag() / acc;
  timing.turnTime = MathUtil::Acos(turnTo * face) / EntityConfig::AV;
  return timing;
}

PlayerMotion MakeMotion(ActionType at, const CVector3& position, const CVector3& speed,
                        const CVector3& face, const CVector3& turnTo, float time) {
  PlayerMotion motion;
  motion.time = time;
  motion.actionType = at;
  motion.position = position;
  motion.speed = speed;
  motion.face = face;
  motion.turnTo = turnTo;
  MotionSpec spec{};
  GetMotionSpec(at, spec);
  const MotionTiming timing = ComputeMotionTiming(speed, face, turnTo, spec.maxSpeed, spec.acc);
  motion.accTime = timing.accTime;
  motion.turnTime = timing.turnTime;
  return motion;
}

void Move(MoveKind kind, const PlayerMotion& motion, float maxSpeed, float acc, float time,
          CVector3& position, CVector3& speed, CVector3& face) {
  const float tau = time - motion.time;
  const CVector3& ps = motion.position;
  const CVector3& vs = motion.speed;
  const CVector3& fs = motion.face;
  const CVector3& d = motion.turnTo;

  CVector3 target = d * maxSpeed;
  switch (kind) {
    case MoveKind::Forward:
      break;
    case MoveKind::Backward:
      target = -target;
      break;
    case MoveKind::Left:
      target = target.RotateByDegree(-90);
      break;
    case MoveKind::Right:
      target = target.RotateByDegree(90);
      break;
  }
  const CVector3 a = (target - vs).Normalize() * acc;

  CVector3 newPosition;
  CVector3 newSpeed;
  const float accTime = motion.accTime;
  if (accTime <= tau) {
    newSpeed = target;
    newPosition = ps + vs * accTime + a * (0.5f * accTime * accTime) + target * (tau - accTime);
  } else {
    newSpeed = vs + a * tau;
    newPosition = ps + vs * tau + a * (0.5f * tau * tau);
  }

  CVector3 newFace;
  if (tau < motion.turnTime) {
    // Turn toward d: clockwise when d x fs points up, else counter-clockwise.
    const float angle = tau * EntityConfig::AV;
    newFace = fs.Rotate(d.CorssProduct(fs).Z() > 0 ? -angle : angle);
  } else {
    newFace = d;
  }

  position.SetX(newPosition.X());
  position.SetY(newPosition.Y());
  position.SetZ(newPosition.Z());
  speed.SetX(newSpeed.X());
  speed.SetY(newSpeed.Y());
  speed.SetZ(newSpeed.Z());
  face.SetX(newFace.X());
  face.SetY(newFace.Y());
  face.SetZ(newFace.Z());
}

std::shared_ptr<Command> MakeCommand(ActionType at, Command::VectorPtr position,
                                     Command::VectorPtr speed, Command::VectorPtr face,
                                     Command::VectorPtr turnTo, float time) {
  const PlayerMotion m = MakeMotion(at, *position, *speed, *face, *turnTo, time);
  auto command = MakeShared<Command>(at, time, std::move(position), std::move(speed),
                                     std::move(face), std::move(turnTo));
  command->accTime = m.accTime;
  command->turnTime = m.turnTime;
  return command;
}

bool EvaluateMotion(const PlayerMotion& motion, float time, CVector3& position, CVector3& speed,
                    CVector3& face) {
  MotionSpec spec{};
  if (!GetMotionSpec(motion.actionType, spec)) return false;
  Move(spec.kind, motion, spec.maxSpeed, spec.acc, time, position, speed, face);
  return true;
}

}  // namespace Tobra
