// Ball flight: the ball flies under gravity, bounces with a fixed loss of vertical speed until the
// bounces are too short to matter (under 0.05 s), then rolls with a fixed deceleration until it
// stands. The static operations serve the calculation side; a Ground instance is the stateful
// evaluator of one playback ball.
#pragma once

#include "match_engine/math/CVector3.h"
#include "match_engine/timeline/Command.h"
#include "match_engine/timeline/Evaluators.h"

namespace Tobra {

// The launch a ball command records. `command` only identifies the command: a different one
// resets the stateful evaluator.
struct BallLaunch {
  const void* command = nullptr;
  CVector3 position;
  CVector3 speed;
  bool evnEffect = true;  // false: straight line at constant velocity (a ball held still)
};

class Ground final : public IBallEvaluator {
 public:
  // Duration of one flight from height z (below 0 counts as 0) with vertical speed vz; a flight
  // shorter than 0.05 s is 0.
  static float CalculateFallTime(float z, float vz);
  // Vertical speed after the bounce ending a flight of duration t started with lastVz.
  static float CalculateVZ(float lastVz, float t);
  // Total duration of all flights until the ball rolls.
  static float CalculateFallTimeAtAll(float z, float vz);
  // Launch velocity taking the ball from `position` to `point` in `time` seconds: a direct flight
  // when the point is in the air or the time is no longer than the drop, else a hop and a roll.
  static CVector3 CalculateSpeed(const CVector3& position, const CVector3& point, float time);
  // Stateless evaluation: overwrites position and speed with the state deltaTime seconds after a
  // launch from them. The roll ends exactly where the ball stops.
  static void CalculatePosition(CVector3& position, CVector3& speed, float deltaTime);

  // Stateful evaluation of the playback ball, deltaTime seconds after the launch. It carries its
  // flight state from call to call, advancing one flight per call; it starts over for another
  // command and when the time goes back.
  void CalculatePosition(const BallLaunch& launch, CVector3& position, CVector3& currentSpeed,
                         float deltaTime);
  // The same for a ball command (the playback ball's evaluator).
  void CalculatePosition(const Command& command, CVector3& position, CVector3& currentSpeed,
                         float deltaTime) override {
    CalculatePosition(BallLaunch{&command, command.Position(), command.Speed(), command.evnEffect},
                      position, currentSpeed, deltaTime);
  }

 private:
  void Reset(const BallLaunch& launch);

  bool hasCommand = false;
  BallLaunch currentCommand;
  float lastDelta = 0;

  float currentTime = 0;
  float vz = 0;
  float sx = 0, sy = 0, sz = 0;
  float pz = 0;
  float t = 0;
  float lastTime = 0;
  float lastVz = 0;
  float x = 0, y = 0, z = 0;
  float lastX = 0, lastY = 0;
  float tOnGround = 0;
  float speed = 0;
  float dx = 0, dy = 0;
};

}  // namespace Tobra
