// A script VM for one test, with the error sink captured and helpers that run a chunk and give
// its first result as text ("error: ..." when it fails). TearDown checks the Lua stack is back
// where it started; stack->Check() checks it on the way.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform_api/script/ScriptVm.h"
#include "tests/common/LuaStackGuard.h"

namespace script_test {

// Runs the chunk on L; its first result in text form, or "error: <message>". The stack is left
// as it was.
inline std::string RunChunk(lua_State* L, const std::string& chunk) {
  const int base = lua_gettop(L);
  std::string out;
  if (luaL_loadbuffer(L, chunk.data(), chunk.size(), "=test") != 0 || lua_pcall(L, 0, 1, 0) != 0) {
    out = std::string("error: ") + (lua_tostring(L, -1) ? lua_tostring(L, -1) : "?");
  } else {
    out = platform::ScriptValue::FromStack(L, -1).ToText();
  }
  lua_settop(L, base);
  return out;
}

class VmTest : public ::testing::Test {
 protected:
  void SetUp() override {
    vm = std::make_unique<platform::ScriptVm>();
    vm->SetErrorSink([this](const std::string& s) { errors.push_back(s); });
    stack.emplace(*vm);
  }
  void TearDown() override { stack.reset(); }

  // Runs the chunk; its first result in text form, or "error: <message>".
  std::string Run(const std::string& chunk) { return RunChunk(vm->State(), chunk); }

  bool ErrorsContain(const std::string& fragment) const {
    for (const auto& e : errors) {
      if (e.find(fragment) != std::string::npos) return true;
    }
    return false;
  }

  std::unique_ptr<platform::ScriptVm> vm;
  std::vector<std::string> errors;
  std::optional<testing_support::LuaStackGuard> stack;
};

}  // namespace script_test
