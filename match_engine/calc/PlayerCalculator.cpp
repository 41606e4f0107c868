/*
 * Appends commands to a player's movement plan and evaluates the latest one to find where he is,
 * how fast he moves and where he faces. A list must be set before commands are added, and a
 * command must exist before the state is asked for. CalStatus stores the result and may shift the
 * front line shared by his team.
 */
#include "match_engine/calc/PlayerCalculator.h"

#include <stdexcept>

#include "match_engine/calc/TeamCalculator.h"
#include "match_engine/motion/PlayerCommands.h"

namespace Tobra {

PlayerCalculator::PlayerCalculator(std::string id) : playerId(std::move(id)) {}

void PlayerCalculator::InitCommandList(int index) {
  // The current command is not reset, so state queries still answer from the old plan until a
  // command is added.
  commands = std::make_shared<SortableList<Command>>();
  commands->SetIndex(index);
  // A player takes a few dozen commands in a round.
  commands->Reserve(COMMANDS_PER_ROUND);
}

void PlayerCalculator::AddCommand(std::shared_ptr<Command> command) {
  if (!commands) throw std::logic_error("Player " + playerId + " has no command list");
  // Copied before the next line moves the pointer away.
  currentCommand = command;
  commands->Add(std::move(command));
}

void PlayerCalculator::ExeStep(const Command& command, CVector3& p, CVector3& s, CVector3& f,
                               float time) {
  Tobra::ExeStep(command, p, s, f, time);
}

std::array<CVector3, 3> PlayerCalculator::GetCurrentStatus(float time) const {
  if (!currentCommand) throw std::logic_error("Player " + playerId + " has no command");
  std::array<CVector3, 3> status{};
  ExeStep(*currentCommand, status[0], status[1], status[2], time);
  return status;
}

void PlayerCalculator::CalStatus(float time) {
  const auto status = GetCurrentStatus(time);
  position = status[0];
  speed = status[1];
  face = status[2];
  if (team == nullptr) return;
  if (team->TeamId() == TeamEnum::Home) {
    // Home's front only grows and Away's only shrinks: at front 10, a home player at 12 moves it
    // to 12, one at 8 changes nothing.
    if (position.X() > team->front) team->front = position.X();
  } else if (team->TeamId() == TeamEnum::Away) {
    if (position.X() < team->front) team->front = position.X();
  }
}

CVector3 PlayerCalculator::GetPosition(float time) const {
  if (!currentCommand) throw std::logic_error("Player " + playerId + " has no command");
  return currentCommand->Position() + currentCommand->Speed() * (time - currentCommand->time);
}

int PlayerCalculator::GetTeamId() const {
  return team != nullptr ? static_cast<int>(team->TeamId()) : 0;
}

}  // namespace Tobra
