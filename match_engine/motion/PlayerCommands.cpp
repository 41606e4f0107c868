/*
 * Evaluates a command by first copying the values behind its vector handles into a PlayerMotion,
 * so writing the outputs cannot alter the inputs midway, even when they are the command's own
 * vectors.
 */
#include "match_engine/motion/PlayerCommands.h"

namespace Tobra {

PlayerMotion MotionOf(const Command& command) {
  PlayerMotion m;
  m.time = command.time;
  m.actionType = command.actionType;
  m.position = command.Position();
  m.speed = command.Speed();
  m.face = command.Face();
  m.turnTo = command.TurnTo();
  m.accTime = command.accTime;
  m.turnTime = command.turnTime;
  return m;
}

void ExeStep(const Command& command, CVector3& position, CVector3& speed, CVector3& face,
             float time) {
  EvaluateMotion(MotionOf(command), time, position, speed, face);
}

}  // namespace Tobra
