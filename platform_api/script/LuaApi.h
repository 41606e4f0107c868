// The LuaJIT C API and the native module openers the client links in.
#pragma once

extern "C" {
#include <lauxlib.h>
#include <lua.h>
#include <lualib.h>

int luaopen_lpeg(lua_State* L);
int luaopen_socket_core(lua_State* L);
// Our own "pb" module (ScriptPb.cpp).
int luaopen_pb(lua_State* L);
}
