/*
 * Turns a movement action into speeds and durations, and evaluates it at a given time. MakeMotion
 * and both MakeCommand forms look up the action in SPECS and record how long the speed change and
 * the turn take; EvaluateMotion looks up the same row and passes it to Move. Move works from the
 * recorded start alone, so times can be asked in any order. The action's number is the index into
 * SPECS, so the order of its rows must follow ActionType.
 */
#include "match_engine/motion/MovementPrimitives.h"

#include <cmath>
#include <iterator>
#include <numbers>

#include "match_engine/config/EntityConfig.h"
#include "match_engine/math/MathUtil.h"

namespace Tobra {

namespace {

constexpr float BASE = EntityConfig::BASE_SPEED;
constexpr float FWD = EntityConfig::PLAYER_ACCEL;
constexpr float BACK = EntityConfig::PLAYER_BACK_ACCEL;

// An entry with known false holds the place of a number without a motion, keeping the later rows
// at their index.
struct SpecEntry {
  bool known;
  MotionSpec spec;
};

// By action type number.
constexpr SpecEntry SPECS[] = {
    {true, {BASE * 1, FWD, MoveKind::Forward}},       // Walk
    {true, {BASE * 0.9f, BACK, MoveKind::Backward}},  // WalkBackward
    {true, {BASE * 2, FWD, MoveKind::Forward}},       // Jogging
    {false, {0, 0, MoveKind::Forward}},               // JoggingBackward
    {true, {BASE * 3, FWD, MoveKind::Forward}},       // Run
    {true, {BASE * 1.7f, BACK, MoveKind::Backward}},  // RunBackward
    {true, {BASE * 3.8f, FWD, MoveKind::Forward}},    // Rush
    {true, {0, FWD, MoveKind::Forward}},              // Stop
    {true, {BASE * 1, BACK, MoveKind::Left}},         // SidewaysRunLeft
    {true, {BASE * 1, BACK, MoveKind::Right}},        // SidewaysRunRight
    {true, {BASE * 0.7f, BACK, MoveKind::Left}},      // SidewaysWalkLeft
    {true, {BASE * 0.7f, BACK, MoveKind::Right}},     // SidewaysWalkRight
};

// The sideways targets' quarter turns, as RotateByDegree(-90) and RotateByDegree(90) compute
// them.
struct Turn {
  double c;
  double s;
};
Turn QuarterTurn(float degrees) {
  // Rounded to float as in RotateByDegree; keeping the angle in double would give slightly
  // different targets.
  const auto theta = static_cast<float>(static_cast<double>(degrees) * std::numbers::pi / 180.0);
  return {std::cos(static_cast<double>(theta)), std::sin(static_cast<double>(theta))};
}
// Both turns are set during static initialisation, so a sideways Move must not run from another
// file's static initialiser.
const Turn LEFT_TURN = QuarterTurn(-90);
const Turn RIGHT_TURN = QuarterTurn(90);

// v turned as CVector3::Rotate turns it, from the turn's cosine and sine.
CVector3 Turned(const CVector3& v, const Turn& t) {
  const double dx = v.X();
  const double dy = v.Y();
  return {static_cast<float>(dx * t.c - dy * t.s), static_cast<float>(dx * t.s + dy * t.c), v.Z()};
}

}  // namespace

bool GetMotionSpec(ActionType at, MotionSpec& spec) {
  // The unsigned cast makes a negative number huge, so one comparison rejects both ends of the
  // range. On false, spec keeps its previous contents.
  const auto i = static_cast<unsigned>(at);
  if (i >= std::size(SPECS) || !SPECS[i].known) return false;
  spec = SPECS[i].spec;
  return true;
}

MotionTiming ComputeMotionTiming(const CVector3& speed, const CVector3& face,
                                 const CVector3& turnTo, float maxSpeed, float acc) {
  MotionTiming timing;
  // Length of the velocity change divided by the acceleration: from (3, 0, 0) to (6, 0, 0) at 2
  // takes 1.5 s.
  timing.accTime = (turnTo * maxSpeed - speed).VectorMag() / acc;
  // The dot product serves as the cosine, so turnTo and face must have unit length. Acos absorbs a
  // product that rounding has pushed slightly past 1.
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

// Computes the state at time from the start state: first a stretch of constant acceleration, then
// constant velocity, with the turn of the face running independently beside them.
void Move(MoveKind kind, const PlayerMotion& motion, float maxSpeed, float acc, float time,
          CVector3& position, CVector3& speed, CVector3& face) {
  const float tau = time - motion.time;
  const CVector3& ps = motion.position;
  const CVector3& vs = motion.speed;
  const CVector3& fs = motion.face;
  const CVector3& d = motion.turnTo;

  // The face turns toward d whatever the kind; only the direction of travel differs. With d (1, 0,
  // 0), Backward travels along -x, Left along -y and Right along +y.
  CVector3 target = d * maxSpeed;
  switch (kind) {
    case MoveKind::Forward:
      break;
    case MoveKind::Backward:
      target = -target;
      break;
    case MoveKind::Left:
      target = Turned(target, LEFT_TURN);
      break;
    case MoveKind::Right:
      target = Turned(target, RIGHT_TURN);
      break;
  }
  // When vs already equals target, Normalize leaves the zero vector alone and the acceleration is
  // 0.
  const CVector3 a = (target - vs).Normalize() * acc;

  CVector3 newPosition;
  CVector3 newSpeed;
  const float accTime = motion.accTime;
  // From accTime on the speed is target itself, free of accumulated rounding. Forward from rest to
  // speed 4 at acceleration 2, accTime is 2, and after 3 s the distance is 4 + 4 * 1 = 8.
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
    // With d (1, 0, 0) and fs (0, 1, 0) the product is 1, so the face turns clockwise from +y to
    // +x. A product of exactly 0, as for opposite directions, turns counter-clockwise.
    newFace = fs.Rotate(d.CorssProduct(fs).Z() > 0 ? -angle : angle);
  } else {
    // Taking d itself ends the turn without overshoot; a turnTime of 0 gives it from the start.
    newFace = d;
  }

  // The start state has been fully read by now, so the outputs may even be the vectors inside
  // motion.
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
  // Has to run before the handles are moved into the command below. All four are dereferenced
  // here, so none may be null.
  const PlayerMotion m = MakeMotion(at, *position, *speed, *face, *turnTo, time);
  auto command = MakeShared<Command>(at, time, std::move(position), std::move(speed),
                                     std::move(face), std::move(turnTo));
  command->accTime = m.accTime;
  command->turnTime = m.turnTime;
  return command;
}

// Gets the same timing from plain vectors, without building a PlayerMotion in between.
std::shared_ptr<Command> MakeCommand(ActionType at, const CVector3& position, const CVector3& speed,
                                     const CVector3& face, const CVector3& turnTo, float time) {
  MotionSpec spec{};
  GetMotionSpec(at, spec);
  const MotionTiming timing = ComputeMotionTiming(speed, face, turnTo, spec.maxSpeed, spec.acc);
  auto command = MakeShared<Command>(at, time, position, speed, face, turnTo);
  command->accTime = timing.accTime;
  command->turnTime = timing.turnTime;
  return command;
}

// Returns false and leaves position, speed and face untouched for an action type without a motion,
// so a caller must check the result before relying on them.
bool EvaluateMotion(const PlayerMotion& motion, float time, CVector3& position, CVector3& speed,
                    CVector3& face) {
  MotionSpec spec{};
  if (!GetMotionSpec(motion.actionType, spec)) return false;
  Move(spec.kind, motion, spec.maxSpeed, spec.acc, time, position, speed, face);
  return true;
}

}  // namespace Tobra
