// Checks that code under test leaves the Lua stack as it found it. The guard notes the stack's
// height when it is made and expects the same height when it goes (and at each Check on the
// way). Made from a VM object, it reads the VM's state afresh each time and checks nothing once
// the VM is closed (its State() is null); made from a lua_State, that state must outlive it.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

extern "C" {
#include <lua.h>
}

namespace testing_support {

class LuaStackGuard {
 public:
  explicit LuaStackGuard(lua_State* L) : LuaStackGuard([L] { return L; }) {}
  template <class Vm, class = decltype(std::declval<const Vm&>().State())>
  explicit LuaStackGuard(const Vm& vm) : LuaStackGuard([&vm] { return vm.State(); }) {}
  ~LuaStackGuard() { Check(); }
  LuaStackGuard(const LuaStackGuard&) = delete;
  LuaStackGuard& operator=(const LuaStackGuard&) = delete;

  // The stack is back at the guarded height; `where` names the moment in the failure.
  void Check(const std::string& where = {}) const {
    if (lua_State* L = m_fnState()) ExpectAt(L, m_iTop, where);
  }

  // One check of an absolute height, for stacks that keep a fixed base between calls.
  static void ExpectAt(lua_State* L, int iTop, const std::string& where = {}) {
    EXPECT_EQ(lua_gettop(L), iTop)
        << "Lua stack not balanced" << (where.empty() ? "" : " ") << where;
  }

 private:
  explicit LuaStackGuard(std::function<lua_State*()> fnState)
      : m_fnState(std::move(fnState)), m_iTop(Height()) {}
  int Height() const {
    lua_State* L = m_fnState();
    return L != nullptr ? lua_gettop(L) : 0;
  }

  std::function<lua_State*()> m_fnState;
  int m_iTop;
};

}  // namespace testing_support
