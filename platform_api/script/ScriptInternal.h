// Lua-side pieces of the binding shared by its source files (not for callers).
#pragma once

#include "platform_api/script/LuaApi.h"

namespace platform::script::internal {

// Key of the field that marks a class metatable, so userdata of other libraries are told apart.
extern char kBoxMarker;
// Registry key of the owning ScriptVm (a light userdata).
extern char kVmKey;

// Metamethods shared by every class metatable.
int BoxGc(lua_State* L);
int BoxEq(lua_State* L);
int BoxToString(lua_State* L);
// Closures: instance (methods, getters, class name) / (setters, getters, class name); static
// tables (getters, name) / (setters, getters, name).
int InstanceIndex(lua_State* L);
int InstanceNewIndex(lua_State* L);
int StaticIndex(lua_State* L);
int StaticNewIndex(lua_State* L);

// Globals and loaders installed by ScriptVm::Start.
int IsNullGlobal(lua_State* L);
int RequireLoader(lua_State* L);
int Traceback(lua_State* L);
// Pushes the value at the dotted path in arg 1 (protected use: metamethods may run).
int LookupPath(lua_State* L);

}  // namespace platform::script::internal
