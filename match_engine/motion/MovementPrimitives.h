// Movement primitives of the players. A movement command records the state a player starts from
// at a time and the direction it turns to; from there the player accelerates at a fixed rate
// toward a target velocity and holds it, while its facing turns at AV toward the turn target.
//
// PlayerMotion is that record as a value: building one (MakeMotion) is the planning half of a
// primitive's Act, evaluating one (EvaluateMotion) is the evaluator the calculation side and the
// playback side share. PlayerCommands.h applies both to Command.
#pragma once

#include <memory>

#include "match_engine/math/CVector3.h"
#include "match_engine/motion/ActionType.h"
#include "match_engine/timeline/Command.h"

namespace Tobra {

// The motion fields of a player command.
struct PlayerMotion {
  float time = 0;  // start time on the timeline (s)
  ActionType actionType = ActionType::Stop;
  CVector3 position;  // state at `time`
  CVector3 speed;
  CVector3 face;
  CVector3 turnTo;     // turn target; sets the target velocity
  float accTime = 0;   // seconds of acceleration before the target velocity is held
  float turnTime = 0;  // seconds of turning before the facing equals turnTo
};

// Which way the target velocity points relative to the turn target d.
enum class MoveKind { Forward, Backward, Left, Right };

struct MotionTiming {
  float accTime;
  float turnTime;
};

// accTime = |turnTo * maxSpeed - speed| / acc (always the forward target, whatever the kind);
// turnTime = acos(turnTo . face) / AV.
MotionTiming ComputeMotionTiming(const CVector3& speed, const CVector3& face,
                                 const CVector3& turnTo, float maxSpeed, float acc);

// The state `time` of a motion of the given kind, top speed and acceleration, written into the
// three output vectors (which may be the motion's own vectors).
void Move(MoveKind kind, const PlayerMotion& motion, float maxSpeed, float acc, float time,
          CVector3& position, CVector3& speed, CVector3& face);

// Dispatch by action type. JoggingBackward and unknown types leave the outputs unchanged and
// answer false.
bool EvaluateMotion(const PlayerMotion& motion, float time, CVector3& position, CVector3& speed,
                    CVector3& face);

// What a primitive's Act records: a motion of its kind from the given state (copied).
PlayerMotion MakeMotion(ActionType at, const CVector3& position, const CVector3& speed,
                        const CVector3& face, const CVector3& turnTo, float time);

// A new command of type `at` starting at `time` that keeps the given vector handles; its
// accTime and turnTime come from their values now.
std::shared_ptr<Command> MakeCommand(ActionType at, Command::VectorPtr position,
                                     Command::VectorPtr speed, Command::VectorPtr face,
                                     Command::VectorPtr turnTo, float time);
// The same with four vectors of the command's own, holding copies of the given values.
std::shared_ptr<Command> MakeCommand(ActionType at, const CVector3& position, const CVector3& speed,
                                     const CVector3& face, const CVector3& turnTo, float time);

// Top speed, acceleration and kind of each action type; false for JoggingBackward and unknown.
struct MotionSpec {
  float maxSpeed;
  float acc;
  MoveKind kind;
};
bool GetMotionSpec(ActionType at, MotionSpec& spec);

// The primitive families. Act appends a new command of the family's type to a player's plan (the
// player type offers `AddCommand(std::shared_ptr<Command>)`): the handle form keeps the vectors
// it is given, the value form gives the command copies of its own. Plan is the same as a bare
// motion, Evaluate the family's evaluator. Speed() = BASE_SPEED * factor; Acc() is PLAYER_ACCEL for
// the forward kinds and Stop, PLAYER_BACK_ACCEL for the others.
template <ActionType A>
struct MovementPrimitive {
  static constexpr ActionType ACTION = A;

  static float Speed() { return Spec().maxSpeed; }
  static float Acc() { return Spec().acc; }

  template <class TPlayer>
  static void Act(TPlayer& player, Command::VectorPtr position, Command::VectorPtr speed,
                  Command::VectorPtr face, Command::VectorPtr turnTo, float time) {
    player.AddCommand(MakeCommand(A, std::move(position), std::move(speed), std::move(face),
                                  std::move(turnTo), time));
  }
  template <class TPlayer>
  static void Act(TPlayer& player, const CVector3& position, const CVector3& speed,
                  const CVector3& face, const CVector3& turnTo, float time) {
    player.AddCommand(MakeCommand(A, position, speed, face, turnTo, time));
  }

  static PlayerMotion Plan(const CVector3& position, const CVector3& speed, const CVector3& face,
                           const CVector3& turnTo, float time) {
    return MakeMotion(A, position, speed, face, turnTo, time);
  }

  static void Evaluate(const PlayerMotion& motion, CVector3& position, CVector3& speed,
                       CVector3& face, float time) {
    const MotionSpec spec = Spec();
    Move(spec.kind, motion, spec.maxSpeed, spec.acc, time, position, speed, face);
  }

 private:
  static MotionSpec Spec() {
    MotionSpec spec{};
    GetMotionSpec(A, spec);
    return spec;
  }
};

using ActionWalk = MovementPrimitive<ActionType::Walk>;
using ActionWalkBackward = MovementPrimitive<ActionType::WalkBackward>;
using ActionJogging = MovementPrimitive<ActionType::Jogging>;
using ActionRun = MovementPrimitive<ActionType::Run>;
using ActionRunBackward = MovementPrimitive<ActionType::RunBackward>;
using ActionRush = MovementPrimitive<ActionType::Rush>;
using ActionStop = MovementPrimitive<ActionType::Stop>;
using ActionSidewaysRunLeft = MovementPrimitive<ActionType::SidewaysRunLeft>;
using ActionSidewaysRunRight = MovementPrimitive<ActionType::SidewaysRunRight>;
using ActionSidewaysWalkLeft = MovementPrimitive<ActionType::SidewaysWalkLeft>;
using ActionSidewaysWalkRight = MovementPrimitive<ActionType::SidewaysWalkRight>;

}  // namespace Tobra
