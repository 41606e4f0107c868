// Conversions of the math types for the script binding: vectors are Lua tables with the fields
// x, y (and z): {x = 1, y = 2, z = 0}. A missing or non-numeric field reads as 0, nil as the
// zero vector; a pushed vector is a new table. Include this header in the wrap file that binds a
// function taking or answering a vector.
#pragma once

#include "platform_api/math/Vector.h"
#include "platform_api/script/ScriptCore.h"

namespace platform::script {

namespace detail {
// The number in field `name` of the table at the absolute index `idx` (raw access), else 0.
inline float RawNumberField(lua_State* L, int idx, const char* name) {
  lua_pushstring(L, name);
  lua_rawget(L, idx);
  const float v = lua_type(L, -1) == LUA_TNUMBER ? static_cast<float>(lua_tonumber(L, -1)) : 0.0f;
  lua_pop(L, 1);
  return v;
}
inline void SetNumberField(lua_State* L, const char* name, float v) {
  lua_pushnumber(L, static_cast<lua_Number>(v));
  lua_setfield(L, -2, name);
}
inline int AbsIndex(lua_State* L, int i) {
  return i > 0 || i <= LUA_REGISTRYINDEX ? i : lua_gettop(L) + i + 1;
}
}  // namespace detail

template <>
struct Stack<Vector2> {
  static int Is(lua_State* L, int i) {
    const int t = lua_type(L, i);
    return t == LUA_TTABLE ? kExact : (t <= LUA_TNIL ? kCoerce : kNoMatch);
  }
  static Vector2 Get(lua_State* L, int i) {
    if (lua_type(L, i) != LUA_TTABLE) return {};
    const int abs = detail::AbsIndex(L, i);
    return {detail::RawNumberField(L, abs, "x"), detail::RawNumberField(L, abs, "y")};
  }
  static int Push(lua_State* L, Vector2 v) {
    lua_createtable(L, 0, 2);
    detail::SetNumberField(L, "x", v.x);
    detail::SetNumberField(L, "y", v.y);
    return 1;
  }
  static TypeDesc Desc() { return {"Vector2"}; }
};

template <>
struct Stack<Vector3> {
  static int Is(lua_State* L, int i) { return Stack<Vector2>::Is(L, i); }
  static Vector3 Get(lua_State* L, int i) {
    if (lua_type(L, i) != LUA_TTABLE) return {};
    const int abs = detail::AbsIndex(L, i);
    return {detail::RawNumberField(L, abs, "x"), detail::RawNumberField(L, abs, "y"),
            detail::RawNumberField(L, abs, "z")};
  }
  static int Push(lua_State* L, Vector3 v) {
    lua_createtable(L, 0, 3);
    detail::SetNumberField(L, "x", v.x);
    detail::SetNumberField(L, "y", v.y);
    detail::SetNumberField(L, "z", v.z);
    return 1;
  }
  static TypeDesc Desc() { return {"Vector3"}; }
};

}  // namespace platform::script
