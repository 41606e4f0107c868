#include "app/log/AppLog.h"

#include "app/core/AppFacade.h"
#include "app/log/LogManager.h"
#include "platform_api/log/Console.h"

namespace app::applog {

void Info(const std::string& strText) {
  if (LogManager* log = AppFacade::Instance().LogMgr()) {
    log->Log(strText);
  } else {
    platform::Console::Log(strText);
  }
}

void Warning(const std::string& strText) {
  if (LogManager* log = AppFacade::Instance().LogMgr()) {
    log->LogWarning(strText);
  } else {
    platform::Console::LogWarning(strText);
  }
}

void Error(const std::string& strText) {
  if (LogManager* log = AppFacade::Instance().LogMgr()) {
    log->LogError(strText);
  } else {
    platform::Console::LogError(strText);
  }
}

void ConsoleOnlyInfo(const std::string& strText) { platform::Console::Log(strText); }
void ConsoleOnlyError(const std::string& strText) { platform::Console::LogError(strText); }

}  // namespace app::applog
