// A message receiver. The controller holds receivers only through the weak handle below, so a
// receiver that is destroyed while still registered is skipped instead of being called.
#pragma once

#include <memory>

#include "app/core/IMessage.h"

namespace app {

class ICommand {
 public:
  ICommand() : m_kLife(std::make_shared<char>(0)) {}
  // A copy is a receiver of its own: it gets a fresh handle and no registrations.
  ICommand(const ICommand&) : ICommand() {}
  ICommand& operator=(const ICommand&) { return *this; }
  virtual ~ICommand() = default;

  virtual void OnMessage(IMessage& message) = 0;

  // Expires when the receiver is destroyed or calls ExpireReceiverHandle.
  std::weak_ptr<const void> ReceiverHandle() const { return m_kLife; }

 protected:
  // For receivers that are dead before their memory goes (a destroyed component): from now on
  // the controller skips this receiver. A later registration gets a new entry.
  void ExpireReceiverHandle() { m_kLife = std::make_shared<char>(0); }

 private:
  std::shared_ptr<const void> m_kLife;
};

}  // namespace app
