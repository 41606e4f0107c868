// A script VM with the client's script API and the UI toolkit bound, its error sink captured; the
// destructor checks the Lua stack is back where it started. Counter(name) makes a script function
// that counts its calls under that name, Hits(name) reads the count. A test that closes the VM
// skips the stack check.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "app/script/ScriptApi.h"
#include "tests/platform_api/script/ScriptTestSupport.h"
#include "platform_api/script/ScriptVm.h"
#include "tests/common/LuaStackGuard.h"
#include "ui/InstallUiToolkit.h"

namespace ui::test {

class ToolkitVm {
 public:
  ToolkitVm() {
    InstallUiToolkit();
    vm.OpenNativeModules();
    app::BindScriptApi(vm);
    vm.Start();
    vm.SetErrorSink([this](const std::string& s) { errors.push_back(s); });
    stack.emplace(vm);
    Run("hits = {} function Hit(name) return function() hits[name] = (hits[name] or 0) + 1 end "
        "end");
  }
  // The chunk's first result as text, or "error: <message>".
  std::string Run(const std::string& chunk) { return script_test::RunChunk(vm.State(), chunk); }
  // Sets the global `name` to the object (nil for null) and returns the object.
  template <class T>
  T* Global(const char* name, T* o) {
    platform::script::Stack<platform::Object*>::Push(vm.State(), o);
    lua_setglobal(vm.State(), name);
    return o;
  }
  // The value of an expression, held.
  platform::ScriptValue Value(const std::string& expr) {
    lua_State* L = vm.State();
    const std::string chunk = "return " + expr;
    platform::ScriptValue v;
    if (luaL_loadbuffer(L, chunk.data(), chunk.size(), "=value") == 0 && lua_pcall(L, 0, 1, 0) == 0)
      v = platform::ScriptValue::FromStack(L, -1);
    lua_pop(L, 1);
    return v;
  }
  platform::ScriptFunction Counter(const std::string& name) {
    lua_State* L = vm.State();
    lua_getglobal(L, "Hit");
    lua_pushstring(L, name.c_str());
    lua_call(L, 1, 1);
    platform::ScriptFunction fn(L, -1);
    lua_pop(L, 1);
    return fn;
  }
  int Hits(const std::string& name) {
    return std::atoi(Run("return hits['" + name + "'] or 0").c_str());
  }

  platform::ScriptVm vm;
  std::vector<std::string> errors;
  std::optional<testing_support::LuaStackGuard> stack;
};

}  // namespace ui::test
