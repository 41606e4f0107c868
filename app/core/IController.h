/*
 * Interface between message senders and receivers: receivers are registered or removed under lists
 * of names, and a message is passed in by mutable reference.
 */
#pragma once

#include <string>
#include <vector>

#include "app/core/ICommand.h"
#include "app/core/IMessage.h"

namespace app {

class IController {
 public:
  virtual ~IController() = default;
  virtual void RegisterCommands(ICommand& kCmd, const std::vector<std::string>& commandNames) = 0;
  virtual void ExecuteCommand(IMessage& message) = 0;
  virtual void RemoveCommands(ICommand& kCmd, const std::vector<std::string>& commandNames) = 0;
};

}  // namespace app
