// The evaluators that move a playback entity from its command in force: the player choreography's
// movement evaluator and the ball's flight. Playback and calculation share them, so what the
// choreography plans is exactly what is played.
#pragma once

#include "match_engine/math/CVector3.h"
#include "match_engine/timeline/Command.h"

namespace Tobra {

class IPlayerEvaluator {
 public:
  virtual ~IPlayerEvaluator() = default;
  // Writes the position, velocity and facing the command gives at timeline time `time`.
  virtual void ExeStep(const Command& command, CVector3& position, CVector3& speed, CVector3& face,
                       float time) const = 0;
};

class IBallEvaluator {
 public:
  virtual ~IBallEvaluator() = default;
  // Writes position and velocity deltaTime seconds after the command's time; the evaluator may
  // keep flight state of its own.
  virtual void CalculatePosition(const Command& command, CVector3& position, CVector3& currentSpeed,
                                 float deltaTime) = 0;
};

}  // namespace Tobra
