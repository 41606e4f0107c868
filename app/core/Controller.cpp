#include "app/core/Controller.h"

#include <algorithm>

namespace app {

namespace {

bool SameOwner(const std::weak_ptr<const void>& a, const std::weak_ptr<const void>& b) {
  return !a.owner_before(b) && !b.owner_before(a);
}

}  // namespace

Controller::Controller() { InitializeController(); }

void Controller::InitializeController() {
  std::lock_guard<std::mutex> guard(m_kSyncRoot);
  m_kCmdMap.clear();
}

const Controller::Entry* Controller::FindEntry(const ICommand& kCmd) const {
  std::weak_ptr<const void> handle = kCmd.ReceiverHandle();
  for (const Entry& e : m_kCmdMap)
    if (e.m_pCmd == &kCmd && SameOwner(e.m_kHandle, handle)) return &e;
  return nullptr;
}

Controller::Entry* Controller::FindEntry(const ICommand& kCmd) {
  return const_cast<Entry*>(static_cast<const Controller*>(this)->FindEntry(kCmd));
}

// Entries of destroyed receivers can never be called again; dropping them keeps the order of
// the others and lets a new receiver at the same address start an entry of its own.
void Controller::PruneDead() {
  m_kCmdMap.erase(std::remove_if(m_kCmdMap.begin(), m_kCmdMap.end(),
                                 [](const Entry& e) { return e.m_kHandle.expired(); }),
                  m_kCmdMap.end());
}

void Controller::RegisterCommands(ICommand& kCmd, const std::vector<std::string>& commandNames) {
  std::lock_guard<std::mutex> guard(m_kSyncRoot);
  PruneDead();
  if (Entry* e = FindEntry(kCmd)) {
    for (const std::string& name : commandNames)
      if (std::find(e->m_kNames.begin(), e->m_kNames.end(), name) == e->m_kNames.end())
        e->m_kNames.push_back(name);
    return;
  }
  m_kCmdMap.push_back(Entry{&kCmd, kCmd.ReceiverHandle(), commandNames});
}

void Controller::RemoveCommands(ICommand& kCmd, const std::vector<std::string>& commandNames) {
  std::lock_guard<std::mutex> guard(m_kSyncRoot);
  Entry* e = FindEntry(kCmd);
  if (!e) return;
  for (const std::string& name : commandNames) {
    auto it = std::find(e->m_kNames.begin(), e->m_kNames.end(), name);
    if (it != e->m_kNames.end()) e->m_kNames.erase(it);
  }
}

std::vector<std::string> Controller::CommandsOf(const ICommand& kCmd) const {
  std::lock_guard<std::mutex> guard(m_kSyncRoot);
  const Entry* e = FindEntry(kCmd);
  return e ? e->m_kNames : std::vector<std::string>{};
}

void Controller::ExecuteCommand(IMessage& message) {
  struct Target {
    ICommand* m_pCmd;
    std::weak_ptr<const void> m_kHandle;
  };
  std::vector<Target> targets;
  {
    std::lock_guard<std::mutex> guard(m_kSyncRoot);
    PruneDead();
    for (const Entry& e : m_kCmdMap)
      if (std::find(e.m_kNames.begin(), e.m_kNames.end(), message.Name()) != e.m_kNames.end())
        targets.push_back(Target{e.m_pCmd, e.m_kHandle});
  }
  for (const Target& t : targets) {
    // A receiver destroyed by an earlier one in this dispatch is skipped.
    std::shared_ptr<const void> alive = t.m_kHandle.lock();
    if (!alive) continue;
    t.m_pCmd->OnMessage(message);
  }
}

}  // namespace app
