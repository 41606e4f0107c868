// The ball on the calculation side: its command list for the round being calculated, and its
// position at any step by the stateless flight evaluator.
#pragma once

#include <memory>

#include "match_engine/math/CVector3.h"
#include "match_engine/timeline/Command.h"
#include "match_engine/timeline/SortableList.h"

namespace Tobra {

class BallCalculator {
 public:
  using CommandList = std::shared_ptr<SortableList<Command>>;

  // A new empty command list with period index `index`.
  void InitCommandList(int index);
  // Appends and makes the command current; throws std::logic_error before InitCommandList.
  void AddCommand(std::shared_ptr<Command> command);
  // Where the current command's ball is at timeline time `time`: the stateless evaluation,
  // from copies of its launch point and velocity, `time` - command time after the launch.
  // Throws std::logic_error while there is no command.
  CVector3 GetPosition(float time) const;

  const std::shared_ptr<Command>& CurrentCommand() const { return currentCommand; }
  const CommandList& Commands() const { return commands; }

 private:
  CommandList commands;
  std::shared_ptr<Command> currentCommand;
};

}  // namespace Tobra
