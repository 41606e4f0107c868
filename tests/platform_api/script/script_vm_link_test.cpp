// Proves the script VM dependencies link and work together: LuaJIT with its bit library, LPeg and
// the LuaSocket core, each opened into one VM and used from a script.
#include <gtest/gtest.h>

#include <string>

#include "tests/common/LuaStackGuard.h"

extern "C" {
#include <lauxlib.h>
#include <lua.h>
#include <lualib.h>
int luaopen_lpeg(lua_State* L);
int luaopen_socket_core(lua_State* L);
}

namespace {

// Storing the opener in package.preload makes a later require(name) run it instead of searching
// for a file. The package library must be open first. The stack ends as it began, since
// lua_setfield pops the opener and the last line pops both tables.
void Preload(lua_State* L, const char* name, lua_CFunction opener) {
  lua_getglobal(L, "package");
  lua_getfield(L, -1, "preload");
  lua_pushcfunction(L, opener);
  lua_setfield(L, -2, name);
  lua_pop(L, 2);
}

// The chunk must return exactly one value, since just one is popped. An error comes back as text,
// so a failed comparison shows the Lua message.
std::string RunForText(lua_State* L, const char* chunk) {
  if (luaL_dostring(L, chunk) != 0) {
    // Copied before the pop, because the pointer belongs to a Lua string that may be collected
    // afterwards.
    std::string err = lua_tostring(L, -1);
    lua_pop(L, 1);
    return "error: " + err;
  }
  std::string out = lua_isstring(L, -1) ? lua_tostring(L, -1) : "(not a string)";
  lua_pop(L, 1);
  return out;
}

}  // namespace

TEST(ScriptVmLink, LpegBitAndSocketCoreWorkInLuaJit) {
  lua_State* L = luaL_newstate();
  ASSERT_NE(L, nullptr);
  luaL_openlibs(L);
  Preload(L, "lpeg", luaopen_lpeg);
  Preload(L, "socket.core", luaopen_socket_core);
  const int top = lua_gettop(L);

  // 0xff and 0x0f share the low four bits, giving 15. Six characters cut the version number off.
  EXPECT_EQ(RunForText(L, "return tostring(bit.band(0xff, 0x0f)) .. ' ' .. jit.version:sub(1, 6)"),
            "15 LuaJIT");
  EXPECT_EQ(RunForText(L,
                       "local lpeg = require('lpeg')\n"
                       "local digits = lpeg.C(lpeg.R('09')^1)\n"
                       "local list = lpeg.Ct(digits * (',' * digits)^0)\n"
                       "return table.concat(list:match('12,7,300'), '+')"),
            "12+7+300");
  EXPECT_EQ(RunForText(L,
                       "local socket = require('socket.core')\n"
                       "local t = socket.gettime()\n"
                       "return type(t) .. ' ' .. tostring(t > 0)"),
            "number true");
  testing_support::LuaStackGuard::ExpectAt(L, top);
  lua_close(L);
}
