#include "app/core/AppFacade.h"

#include <memory>

#include "app/core/Base.h"
#include "app/core/View.h"
#include "app/log/LogManager.h"

namespace app {

namespace {

std::unique_ptr<AppFacade>& Slot() {
  static std::unique_ptr<AppFacade> instance;
  return instance;
}

}  // namespace

AppFacade::AppFacade() { InitFramework(); }

AppFacade& AppFacade::Instance() {
  std::unique_ptr<AppFacade>& slot = Slot();
  if (!slot) slot.reset(new AppFacade());
  return *slot;
}

void AppFacade::ResetInstance() { Slot().reset(); }

void AppFacade::InitFramework() { Facade::InitFramework(); }

LogManager* AppFacade::LogMgr() { return Cached<LogManager>(m_LogMgr); }

AppFacade& Base::facade() const { return AppFacade::Instance(); }

void View::RegisterMessages(ICommand& kCmd, const std::vector<std::string>& messages) {
  if (messages.empty()) return;
  AppFacade::Instance().Controller().RegisterCommands(kCmd, messages);
}

void View::RemoveMessages(ICommand& kCmd, const std::vector<std::string>& messages) {
  if (messages.empty()) return;
  AppFacade::Instance().Controller().RemoveCommands(kCmd, messages);
}

}  // namespace app
