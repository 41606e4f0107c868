// The start-up command: the receiver of "StartUp", which registers the managers in order, runs
// the hot update and, when it calls back, adds the audio manager, the script manager, the window
// host and switches the frame-rate governor on.
#pragma once

#include <string>
#include <vector>

#include "app/core/ICommand.h"

namespace app {

class AppCmds : public ICommand {
 public:
  // Registers the command for m_kMsgList ("StartUp").
  AppCmds();

  void OnMessage(IMessage& message) override;
  void OnStartup();
  // One name for this command with the controller (m_kMsgList is not changed).
  void RegisterCommand(const std::string& strName);
  void RemoveCommand(const std::string& strName);
  // Removes every name of m_kMsgList from the controller.
  void Dispose();

  std::vector<std::string> m_kMsgList;
};

}  // namespace app
