// Kinds of player movement command, as recorded on a command and dispatched by the evaluator.
#pragma once

namespace Tobra {

enum class ActionType : int {
  Walk = 0,
  WalkBackward = 1,
  Jogging = 2,
  JoggingBackward = 3,  // made by no primitive; evaluates to nothing
  Run = 4,
  RunBackward = 5,
  Rush = 6,
  Stop = 7,
  SidewaysRunLeft = 8,
  SidewaysRunRight = 9,
  SidewaysWalkLeft = 10,
  SidewaysWalkRight = 11,
};

}  // namespace Tobra
