// Delivers named messages to the receivers that registered those names. Receivers are kept in
// the order of their first registration and are called outside the lock, so a receiver may
// register, remove or send while it handles a message.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "app/core/IController.h"

namespace app {

class Controller : public IController {
 public:
  Controller();

  virtual void InitializeController();
  void ExecuteCommand(IMessage& message) override;
  void RegisterCommands(ICommand& kCmd, const std::vector<std::string>& commandNames) override;
  void RemoveCommands(ICommand& kCmd, const std::vector<std::string>& commandNames) override;

  // Names currently held for a live receiver (empty when it has no entry).
  std::vector<std::string> CommandsOf(const ICommand& kCmd) const;

 private:
  struct Entry {
    ICommand* m_pCmd;
    std::weak_ptr<const void> m_kHandle;
    std::vector<std::string> m_kNames;
  };

  Entry* FindEntry(const ICommand& kCmd);
  const Entry* FindEntry(const ICommand& kCmd) const;
  void PruneDead();

  mutable std::mutex m_kSyncRoot;
  std::vector<Entry> m_kCmdMap;
};

}  // namespace app
