// Evaluating player commands: ExeStep serves the calculation side and, through MotionEvaluator
// (the match's player evaluator), the playback side alike, so what is planned is what is played.
#pragma once

#include <memory>

#include "match_engine/motion/MovementPrimitives.h"
#include "match_engine/timeline/Command.h"
#include "match_engine/timeline/Evaluators.h"

namespace Tobra {

// The motion a command records, read through its vector handles.
PlayerMotion MotionOf(const Command& command);

// Writes the state the command gives at timeline time `time` into the three vectors, by the
// evaluator of its action type; JoggingBackward and unknown types leave them unchanged.
void ExeStep(const Command& command, CVector3& position, CVector3& speed, CVector3& face,
             float time);

class MotionEvaluator final : public IPlayerEvaluator {
 public:
  void ExeStep(const Command& command, CVector3& position, CVector3& speed, CVector3& face,
               float time) const override {
    Tobra::ExeStep(command, position, speed, face, time);
  }
};

}  // namespace Tobra
