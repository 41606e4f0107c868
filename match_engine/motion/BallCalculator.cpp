/*
 * Records the ball commands of a round and evaluates the latest one on request. InitCommandList
 * has to come before the first AddCommand, and replacing the list leaves the current command in
 * place, so GetPosition keeps answering from it.
 */
#include "match_engine/motion/BallCalculator.h"

#include <stdexcept>

#include "match_engine/motion/Ground.h"

namespace Tobra {

void BallCalculator::InitCommandList(int index) {
  commands = std::make_shared<SortableList<Command>>();
  commands->SetIndex(index);
}

void BallCalculator::AddCommand(std::shared_ptr<Command> command) {
  if (!commands) {
    throw std::logic_error("ball command added before its command list was made");
  }
  // Copied before the move on the next line, which gives the handle away.
  currentCommand = command;
  commands->Add(std::move(command));
}

CVector3 BallCalculator::GetPosition(float time) const {
  if (!currentCommand) {
    throw std::logic_error("ball position asked before any ball command");
  }
  CVector3 position = currentCommand->Position();
  CVector3 speed = currentCommand->Speed();
  // The evaluator overwrites its arguments, hence the local vectors. A command at 12 asked at 12.5
  // is evaluated 0.5 s after launch.
  Ground::CalculatePosition(position, speed, time - currentCommand->time);
  return position;
}

}  // namespace Tobra
