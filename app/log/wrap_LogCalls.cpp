// The log calls of the scripts' helper table "LuaHelper": lines through the log manager. The
// table's other operations are registered in app/script/wrap_LuaHelper.cpp; both registrations fill
// one table.
#include "app/core/AppFacade.h"
#include "app/log/LogManager.h"
#include "app/script/ScriptApi.h"
#include "platform_api/script/ScriptVm.h"

namespace app {
namespace {

namespace script = platform::script;

void Log(std::string str) {
  if (LogManager* log = AppFacade::Instance().LogMgr()) log->Log(str);
}
void ColorLog(std::string str, std::string strColor) {
  if (LogManager* log = AppFacade::Instance().LogMgr()) log->ColorLog(strColor, str);
}
void LogWarning(std::string str) {
  if (LogManager* log = AppFacade::Instance().LogMgr()) log->LogWarning(str);
}
void LogError(std::string str) {
  if (LogManager* log = AppFacade::Instance().LogMgr()) log->LogError(str);
}

const luaL_Reg kFunctions[] = {
    {"Log", script::Fn<&Log>},
    {"ColorLog", script::Fn<&ColorLog>},
    {"LogWarning", script::Fn<&LogWarning>},
    {"LogError", script::Fn<&LogError>},
    {nullptr, nullptr},
};

}  // namespace

void BindLogCalls(platform::ScriptVm& vm) { vm.RegisterStatic("LuaHelper", kFunctions); }

}  // namespace app
