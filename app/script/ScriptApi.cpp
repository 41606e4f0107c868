/*
 * Collects extra binder functions in one list and, when a VM starts, runs them after the
 * platform's and framework's own.
 */
#include "app/script/ScriptApi.h"

#include <algorithm>
#include <vector>

#include "platform_api/script/ScriptApi.h"
#include "platform_api/script/ScriptVm.h"

namespace app {

namespace {

// The static is built on first use, so binders can be added even during static initialisation.
std::vector<ScriptBinder>& Binders() {
  static std::vector<ScriptBinder> list;
  return list;
}

}  // namespace

void AddScriptBinder(ScriptBinder binder) {
  std::vector<ScriptBinder>& list = Binders();
  if (binder != nullptr && std::find(list.begin(), list.end(), binder) == list.end()) {
    list.push_back(binder);
  }
}

void BindScriptApi(platform::ScriptVm& vm) {
  platform::BindScene(vm);
  platform::BindUiControls(vm);
  BindAppConst(vm);
  BindNotiConst(vm);
  BindLuaManager(vm);
  BindLuaHelper(vm);
  BindLogCalls(vm);
  BindFPS(vm);
  BindWindows(vm);
  BindTransitions(vm);
  // Binders added after this loop do not reach this VM.
  for (ScriptBinder binder : Binders()) binder(vm);
}

}  // namespace app
