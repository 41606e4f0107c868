// A component that receives messages: subclasses fill m_kMsgList and register it.
#pragma once

#include <string>
#include <vector>

#include "app/core/ICommand.h"
#include "platform_api/scene/Component.h"

namespace app {

class View : public platform::Component, public ICommand {
 public:
  View() = default;

  void OnMessage(IMessage& message) override { (void)message; }

  // Hand the names to the facade's controller; an empty list does nothing.
  void RegisterMessages(ICommand& kCmd, const std::vector<std::string>& messages);
  void RemoveMessages(ICommand& kCmd, const std::vector<std::string>& messages);

 protected:
  std::vector<std::string> m_kMsgList;
};

}  // namespace app
