// The "pb" module: no protocol-buffers library for the VM is available, so the module is an
// empty table that scripts can require; reading any field of it raises an error naming the
// field, so a script that needs protocol buffers fails loudly instead of misbehaving.
#include "platform_api/script/LuaApi.h"

namespace {

int PbMissing(lua_State* L) {
  const char* key = lua_type(L, 2) == LUA_TSTRING ? lua_tostring(L, 2) : luaL_typename(L, 2);
  return luaL_error(L, "pb.%s is not available: this client has no protocol-buffers support", key);
}

}  // namespace

extern "C" int luaopen_pb(lua_State* L) {
  lua_newtable(L);
  lua_createtable(L, 0, 1);
  lua_pushcfunction(L, PbMissing);
  lua_setfield(L, -2, "__index");
  lua_setmetatable(L, -2);
  lua_pushvalue(L, -1);
  lua_setfield(L, LUA_GLOBALSINDEX, "pb");
  return 1;
}
