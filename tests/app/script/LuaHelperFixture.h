// Running LuaHelper calls as scripts make them: a script VM carrying the client's script API.
// Exec() answers the chunk's first result as text, or "error: <first line of the error>"; after
// every chunk the VM's stack must be back at its base. LuaHelperTest adds a client world with the
// archive and resource managers.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/app/assets/AssetFixture.h"
#include "app/script/ScriptApi.h"
#include "platform_api/script/ScriptVm.h"
#include "tests/common/LuaStackGuard.h"

namespace app::test {

class ScriptRunner {
 public:
  struct Case {
    std::string chunk;
    std::string expected;
  };

  ScriptRunner() {
    BindScriptApi(vm);
    vm.Start();
    vm.SetErrorSink([this](const std::string& s) { errors.push_back(s); });
  }

  std::string Exec(const std::string& chunk) {
    auto r = vm.DoString(chunk);
    testing_support::LuaStackGuard::ExpectAt(vm.State(), 1, "after: " + chunk);
    EXPECT_EQ(platform::script::g_iNativeDepth, 0);
    if (!r) {
      const std::string e = errors.empty() ? std::string() : errors.back();
      return "error: " + e.substr(0, e.find('\n'));
    }
    return r->empty() ? "" : (*r)[0].ToText();
  }
  void RunCases(const std::vector<Case>& cases) {
    for (const Case& c : cases) EXPECT_EQ(Exec(c.chunk), c.expected) << c.chunk;
  }

  template <class T>
  void SetGlobal(const char* name, T* pObj) {
    platform::script::Push(vm.State(), pObj);
    lua_setglobal(vm.State(), name);
  }

  platform::ScriptVm vm;
  std::vector<std::string> errors;
};

class LuaHelperTest : public AssetWorld, public ScriptRunner {};

}  // namespace app::test
