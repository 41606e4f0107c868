// Conversions between C++ values and the Lua stack (script::Stack<T>), the protected call from
// C++ into a script, and the calls of ScriptFunction and ScriptTable built on them.
//
// Conversions never raise Lua errors: Is() reports whether a stack slot fits a C++ type, Get()
// converts it, Push() pushes. The wrappers in ScriptBind.h check every argument first and raise
// any error only after all C++ locals are gone.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform_api/core/Object.h"
#include "platform_api/script/LuaApi.h"
#include "platform_api/script/ScriptCoreInternal.h"
#include "platform_api/script/ScriptValue.h"

namespace platform {

namespace script {

// Match levels of a stack slot against a C++ type: overloads are chosen by exact matches first,
// then with the coercions (nil for a text, flag or object; a number for a text).
enum Match : int { kNoMatch = 0, kCoerce = 1, kExact = 2 };

// How a type reads in the registry listing: a Lua type name, or a registered C++ type.
struct TypeDesc {
  const char* pName = "?";
  const std::type_info* pType = nullptr;
};

template <class T>
using Bare = std::remove_cv_t<std::remove_reference_t<T>>;

inline bool IsNilOrNone(lua_State* L, int idx) { return lua_type(L, idx) <= LUA_TNIL; }

// Numbers match exactly; texts that read as numbers (as Lua converts them) by coercion.
inline int NumberMatch(lua_State* L, int idx) {
  const int t = lua_type(L, idx);
  if (t == LUA_TNUMBER) return kExact;
  return t == LUA_TSTRING && lua_isnumber(L, idx) ? kCoerce : kNoMatch;
}

template <class T, class Enable = void>
struct Stack;  // no specialisation: the type is not convertible

template <>
struct Stack<bool> {
  static int Is(lua_State* L, int i) {
    const int t = lua_type(L, i);
    return t == LUA_TBOOLEAN ? kExact : (t <= LUA_TNIL ? kCoerce : kNoMatch);
  }
  static bool Get(lua_State* L, int i) { return lua_toboolean(L, i) != 0; }
  static int Push(lua_State* L, bool b) {
    lua_pushboolean(L, b ? 1 : 0);
    return 1;
  }
  static TypeDesc Desc() { return {"boolean"}; }
};

// Numbers to integers truncate toward zero and saturate at the type's range; NaN gives 0.
template <class T>
T TruncateNumber(double d) {
  if (std::isnan(d)) return T{};
  if (d <= static_cast<double>(std::numeric_limits<T>::lowest()))
    return std::numeric_limits<T>::lowest();
  if (d >= static_cast<double>(std::numeric_limits<T>::max())) return std::numeric_limits<T>::max();
  return static_cast<T>(d);
}

template <class T>
struct Stack<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
  static int Is(lua_State* L, int i) { return NumberMatch(L, i); }
  static T Get(lua_State* L, int i) { return TruncateNumber<T>(lua_tonumber(L, i)); }
  static bool TryGet(lua_State* L, int i, T& out) {
    int ok = 0;
    const lua_Number d = lua_tonumberx(L, i, &ok);
    out = TruncateNumber<T>(d);
    return ok != 0;
  }
  static int Push(lua_State* L, T v) {
    lua_pushnumber(L, static_cast<lua_Number>(v));
    return 1;
  }
  static TypeDesc Desc() { return {"integer"}; }
};

template <class T>
struct Stack<T, std::enable_if_t<std::is_floating_point_v<T>>> {
  static int Is(lua_State* L, int i) { return NumberMatch(L, i); }
  static T Get(lua_State* L, int i) { return static_cast<T>(lua_tonumber(L, i)); }
  static bool TryGet(lua_State* L, int i, T& out) {
    int ok = 0;
    out = static_cast<T>(lua_tonumberx(L, i, &ok));
    return ok != 0;
  }
  static int Push(lua_State* L, T v) {
    lua_pushnumber(L, static_cast<lua_Number>(v));
    return 1;
  }
  static TypeDesc Desc() { return {"number"}; }
};

// Enums are numbers (registered enums are tables of numbers).
template <class T>
struct Stack<T, std::enable_if_t<std::is_enum_v<T>>> {
  using U = std::underlying_type_t<T>;
  static int Is(lua_State* L, int i) { return NumberMatch(L, i); }
  static T Get(lua_State* L, int i) {
    return static_cast<T>(TruncateNumber<U>(lua_tonumber(L, i)));
  }
  static bool TryGet(lua_State* L, int i, T& out) {
    int ok = 0;
    out = static_cast<T>(TruncateNumber<U>(lua_tonumberx(L, i, &ok)));
    return ok != 0;
  }
  static int Push(lua_State* L, T v) {
    lua_pushnumber(L, static_cast<lua_Number>(static_cast<U>(v)));
    return 1;
  }
  static TypeDesc Desc() { return {"integer", &typeid(T)}; }
};

// Texts are binary-safe. A number converts as Lua prints it; nil gives "".
template <>
struct Stack<std::string> {
  static int Is(lua_State* L, int i) {
    const int t = lua_type(L, i);
    if (t == LUA_TSTRING) return kExact;
    return (t == LUA_TNUMBER || t <= LUA_TNIL) ? kCoerce : kNoMatch;
  }
  static std::string Get(lua_State* L, int i) {
    if (lua_type(L, i) <= LUA_TNIL) return {};
    size_t n = 0;
    if (lua_type(L, i) == LUA_TSTRING) {
      const char* p = lua_tolstring(L, i, &n);
      return std::string(p, n);
    }
    lua_pushvalue(L, i);  // convert a copy, so the argument stays a number
    const char* p = lua_tolstring(L, -1, &n);
    std::string s(p != nullptr ? p : "", n);
    lua_pop(L, 1);
    return s;
  }
  static int Push(lua_State* L, const std::string& s) {
    lua_pushlstring(L, s.data(), s.size());
    return 1;
  }
  static TypeDesc Desc() { return {"string"}; }
};

// A view into the Lua string; valid while the argument is on the stack (during the call).
template <>
struct Stack<std::string_view> {
  static int Is(lua_State* L, int i) { return Stack<std::string>::Is(L, i); }
  static std::string_view Get(lua_State* L, int i) {
    if (lua_type(L, i) <= LUA_TNIL) return {};
    size_t n = 0;
    const char* p = lua_tolstring(L, i, &n);  // converts a number argument in place
    return p != nullptr ? std::string_view(p, n) : std::string_view();
  }
  static int Push(lua_State* L, std::string_view s) {
    lua_pushlstring(L, s.data(), s.size());
    return 1;
  }
  static TypeDesc Desc() { return {"string"}; }
};

template <>
struct Stack<std::nullptr_t> {
  static int Push(lua_State* L, std::nullptr_t) {
    lua_pushnil(L);
    return 1;
  }
  static TypeDesc Desc() { return {"nil"}; }
};

template <>
struct Stack<const char*> {
  static int Push(lua_State* L, const char* s) {
    if (s == nullptr) {
      lua_pushnil(L);
    } else {
      lua_pushstring(L, s);
    }
    return 1;
  }
  static TypeDesc Desc() { return {"string"}; }
};

// Byte arrays are Lua strings.
template <>
struct Stack<std::vector<std::uint8_t>> {
  static int Is(lua_State* L, int i) {
    const int t = lua_type(L, i);
    return t == LUA_TSTRING ? kExact : (t <= LUA_TNIL ? kCoerce : kNoMatch);
  }
  static std::vector<std::uint8_t> Get(lua_State* L, int i) {
    if (lua_type(L, i) != LUA_TSTRING) return {};
    size_t n = 0;
    const char* p = lua_tolstring(L, i, &n);
    return std::vector<std::uint8_t>(p, p + n);
  }
  static int Push(lua_State* L, const std::vector<std::uint8_t>& v) {
    lua_pushlstring(L, reinterpret_cast<const char*>(v.data()), v.size());
    return 1;
  }
  static TypeDesc Desc() { return {"bytes"}; }
};

// Arrays are tables 1..n; nil gives an empty array.
template <class T>
struct Stack<std::vector<T>, std::enable_if_t<!std::is_same_v<T, std::uint8_t>>> {
  static int Is(lua_State* L, int i) {
    const int t = lua_type(L, i);
    if (t <= LUA_TNIL) return kCoerce;
    if (t != LUA_TTABLE) return kNoMatch;
    const int abs = i > 0 ? i : lua_gettop(L) + i + 1;
    const int n = static_cast<int>(lua_objlen(L, abs));
    int level = kExact;
    for (int k = 1; k <= n && level != kNoMatch; ++k) {
      lua_rawgeti(L, abs, k);
      level = std::min(level, Stack<T>::Is(L, -1));
      lua_pop(L, 1);
    }
    return level;
  }
  static std::vector<T> Get(lua_State* L, int i) {
    std::vector<T> out;
    if (lua_type(L, i) != LUA_TTABLE) return out;
    const int abs = i > 0 ? i : lua_gettop(L) + i + 1;
    const int n = static_cast<int>(lua_objlen(L, abs));
    out.reserve(static_cast<size_t>(n));
    for (int k = 1; k <= n; ++k) {
      lua_rawgeti(L, abs, k);
      out.push_back(Stack<T>::Get(L, -1));
      lua_pop(L, 1);
    }
    return out;
  }
  static int Push(lua_State* L, const std::vector<T>& v) {
    lua_createtable(L, static_cast<int>(v.size()), 0);
    for (size_t k = 0; k < v.size(); ++k) {
      Stack<T>::Push(L, v[k]);
      lua_rawseti(L, -2, static_cast<int>(k + 1));
    }
    return 1;
  }
  static TypeDesc Desc() { return {"array"}; }
};

template <class T>
struct Stack<std::optional<T>> {
  static int Is(lua_State* L, int i) { return IsNilOrNone(L, i) ? kExact : Stack<T>::Is(L, i); }
  static std::optional<T> Get(lua_State* L, int i) {
    if (IsNilOrNone(L, i)) return std::nullopt;
    return Stack<T>::Get(L, i);
  }
  static int Push(lua_State* L, const std::optional<T>& v) {
    if (!v) {
      lua_pushnil(L);
      return 1;
    }
    return Stack<T>::Push(L, *v);
  }
  static TypeDesc Desc() { return Stack<T>::Desc(); }
};

template <>
struct Stack<ScriptFunction> {
  static int Is(lua_State* L, int i) {
    const int t = lua_type(L, i);
    return t == LUA_TFUNCTION ? kExact : (t <= LUA_TNIL ? kCoerce : kNoMatch);
  }
  static ScriptFunction Get(lua_State* L, int i) { return ScriptFunction(L, i); }
  static int Push(lua_State* L, const ScriptFunction& f) {
    f.Push(L);
    return 1;
  }
  static TypeDesc Desc() { return {"function"}; }
};

template <>
struct Stack<ScriptTable> {
  static int Is(lua_State* L, int i) {
    const int t = lua_type(L, i);
    return t == LUA_TTABLE ? kExact : (t <= LUA_TNIL ? kCoerce : kNoMatch);
  }
  static ScriptTable Get(lua_State* L, int i) { return ScriptTable(L, i); }
  static int Push(lua_State* L, const ScriptTable& t) {
    t.Push(L);
    return 1;
  }
  static TypeDesc Desc() { return {"table"}; }
};

template <>
struct Stack<ScriptValue> {
  static int Is(lua_State*, int) { return kExact; }
  static ScriptValue Get(lua_State* L, int i) { return ScriptValue::FromStack(L, i); }
  static int Push(lua_State* L, const ScriptValue& v) {
    v.Push(L);
    return 1;
  }
  static TypeDesc Desc() { return {"any"}; }
};

// Delegates: a Lua function becomes a std::function calling it (protected); nil gives an empty
// std::function. A failing call is logged and answers R{}.
template <class R, class... A>
struct Stack<std::function<R(A...)>> {
  static int Is(lua_State* L, int i) { return Stack<ScriptFunction>::Is(L, i); }
  static std::function<R(A...)> Get(lua_State* L, int i) {
    ScriptFunction f(L, i);
    if (!f) return {};
    return [f](A... args) -> R {
      if constexpr (std::is_void_v<R>) {
        f.Call(args...);
      } else {
        return f.template Invoke<R>(args...).value_or(R{});
      }
    };
  }
  static TypeDesc Desc() { return {"function", &typeid(std::function<R(A...)>)}; }
};

template <class Tag, class R, class... A>
struct Stack<ScriptDelegate<Tag, R(A...)>> {
  static int Is(lua_State* L, int i) { return Stack<ScriptFunction>::Is(L, i); }
  static ScriptDelegate<Tag, R(A...)> Get(lua_State* L, int i) {
    ScriptDelegate<Tag, R(A...)> d(Stack<std::function<R(A...)>>::Get(L, i));
    d.source = ScriptFunction(L, i);
    return d;
  }
  static int Push(lua_State* L, const ScriptDelegate<Tag, R(A...)>& d) {
    d.source.Push(L);
    return 1;
  }
  static TypeDesc Desc() { return {"function", &typeid(ScriptDelegate<Tag, R(A...)>)}; }
};

// Objects derived from platform::Object: weak handles. A destroyed object reads as nil.
template <class T>
struct Stack<T*, std::enable_if_t<std::is_base_of_v<Object, T>>> {
  static int Is(lua_State* L, int i) {
    if (IsNilOrNone(L, i)) return kCoerce;
    const ScriptBox* box = ToBox(L, i);
    if (box == nullptr || box->data.eKind != ScriptObjectData::Kind::Handle) return kNoMatch;
    Object* o = box->data.LiveObject();
    if (o == nullptr) return kCoerce;  // destroyed: passed on as missing
    return dynamic_cast<T*>(o) != nullptr ? kExact : kNoMatch;
  }
  static T* Get(lua_State* L, int i) {
    const ScriptBox* box = ToBox(L, i);
    if (box == nullptr || box->data.eKind != ScriptObjectData::Kind::Handle) return nullptr;
    return dynamic_cast<T*>(box->data.LiveObject());
  }
  static int Push(lua_State* L, T* p) {
    PushObject(L, p, typeid(T));
    return 1;
  }
  static TypeDesc Desc() { return {"object", &typeid(T)}; }
};

// Other registered classes: shared or weak pointers. Arguments arrive as plain pointers, valid
// during the call.
template <class T>
struct Stack<T*, std::enable_if_t<std::is_class_v<T> && !std::is_base_of_v<Object, T>>> {
  static int Is(lua_State* L, int i) {
    if (IsNilOrNone(L, i)) return kCoerce;
    const ScriptBox* box = ToBox(L, i);
    if (box == nullptr || box->data.eKind == ScriptObjectData::Kind::Handle) return kNoMatch;
    if (!BoxIsA(*box, typeid(T))) return kNoMatch;
    return box->data.Live() != nullptr ? kExact : kCoerce;
  }
  static T* Get(lua_State* L, int i) {
    const ScriptBox* box = ToBox(L, i);
    if (box == nullptr || box->data.eKind == ScriptObjectData::Kind::Handle) return nullptr;
    return static_cast<T*>(CastBox(*box, typeid(T)));
  }
  static TypeDesc Desc() { return {"object", &typeid(T)}; }
};

// The object as its most derived registered class when that is a subclass of T.
template <class T>
ScriptObjectData SharedData(lua_State* L, const std::shared_ptr<T>& p, bool bWeak) {
  ScriptObjectData d;
  d.eKind = bWeak ? ScriptObjectData::Kind::Weak : ScriptObjectData::Kind::Shared;
  d.pRaw = const_cast<void*>(static_cast<const void*>(p.get()));
  d.pType = &typeid(T);
  if constexpr (std::is_polymorphic_v<T>) {
    const std::type_info& dyn = typeid(*p);
    if (dyn != typeid(T) && HasClass(L, dyn)) {
      d.pRaw = const_cast<void*>(dynamic_cast<const void*>(p.get()));
      d.pType = &dyn;
    }
  }
  if (bWeak) {
    d.pWeak = std::const_pointer_cast<std::remove_const_t<T>>(p);
  } else {
    d.pShared = std::const_pointer_cast<std::remove_const_t<T>>(p);
  }
  return d;
}

template <class T>
struct Stack<std::shared_ptr<T>> {
  static int Is(lua_State* L, int i) { return Stack<T*>::Is(L, i); }
  static std::shared_ptr<T> Get(lua_State* L, int i) {
    const ScriptBox* box = ToBox(L, i);
    if (box == nullptr || box->data.eKind == ScriptObjectData::Kind::Handle) return nullptr;
    T* p = static_cast<T*>(CastBox(*box, typeid(T)));
    if (p == nullptr) return nullptr;
    std::shared_ptr<void> owner = box->data.eKind == ScriptObjectData::Kind::Shared
                                      ? box->data.pShared
                                      : box->data.pWeak.lock();
    if (!owner) return nullptr;
    return std::shared_ptr<T>(owner, p);
  }
  static int Push(lua_State* L, const std::shared_ptr<T>& p) {
    if (!p) {
      lua_pushnil(L);
    } else {
      PushPointer(L, SharedData(L, p, false));
    }
    return 1;
  }
  static TypeDesc Desc() { return {"object", &typeid(T)}; }
};

template <class T>
struct Stack<std::weak_ptr<T>> {
  static int Is(lua_State* L, int i) { return Stack<T*>::Is(L, i); }
  static std::weak_ptr<T> Get(lua_State* L, int i) { return Stack<std::shared_ptr<T>>::Get(L, i); }
  static int Push(lua_State* L, const std::weak_ptr<T>& w) {
    std::shared_ptr<T> p = w.lock();
    if (!p) {
      lua_pushnil(L);
    } else {
      PushPointer(L, SharedData(L, p, true));
    }
    return 1;
  }
  static TypeDesc Desc() { return {"object", &typeid(T)}; }
};

template <class T>
struct Stack<Ref<T>> {
  static int Is(lua_State* L, int i) { return Stack<T*>::Is(L, i); }
  static Ref<T> Get(lua_State* L, int i) { return Ref<T>(Stack<T*>::Get(L, i)); }
  static int Push(lua_State* L, const Ref<T>& r) { return Stack<T*>::Push(L, r.Get()); }
  static TypeDesc Desc() { return Stack<T*>::Desc(); }
};

// Several results.
template <class... T>
struct Stack<std::tuple<T...>> {
  static int Push(lua_State* L, const std::tuple<T...>& t) {
    return std::apply([L](const T&... v) { return (0 + ... + Stack<Bare<T>>::Push(L, v)); }, t);
  }
  static TypeDesc Desc() { return {"..."}; }
};

template <class T>
int Push(lua_State* L, const T& v) {
  if constexpr (std::is_array_v<T>) {
    return Stack<const char*>::Push(L, v);
  } else {
    return Stack<Bare<T>>::Push(L, v);
  }
}

// lua_pcall with the message handler at `iHandler` (the VM's traceback function, an absolute or
// negative index), run as one binding frame; a failure is reported to the VM's error sink
// (message left on the stack). Answers the pcall status.
inline int ProtectedCall(lua_State* L, const ScriptVmCore& core, int nargs, int nresults,
                         int iHandler) {
  const int status = FramedPcall(L, nargs, nresults, iHandler);
  if (status != 0) core.ReportTop(L, {});
  return status;
}

}  // namespace script

// ---- template members ----

template <class... A>
bool ScriptFunction::Call(const A&... args) const {
  if (m_p == nullptr) return false;
  const ScriptVmCore& core = *m_p->core;
  lua_State* L = core.L;
  if (L == nullptr) return false;
  int status = 0;
  if (script::g_iNativeDepth == 0 && core.bBaseHandler) {
    // No script runs: the handler waits in slot 1.
    lua_rawgeti(L, LUA_REGISTRYINDEX, m_p->iRef);
    const int n = (0 + ... + script::Push(L, args));
    status = script::ProtectedCall(L, core, n, 0, 1);
    if (status != 0) lua_pop(L, 1);
  } else {
    // Nested in a script call: the handler goes below the function and its arguments.
    lua_rawgeti(L, LUA_REGISTRYINDEX, core.iTraceback);
    lua_rawgeti(L, LUA_REGISTRYINDEX, m_p->iRef);
    const int n = (0 + ... + script::Push(L, args));
    status = script::ProtectedCall(L, core, n, 0, -(n + 2));
    lua_pop(L, status == 0 ? 1 : 2);
  }
  return status == 0;
}

template <class R, class... A>
std::optional<R> ScriptFunction::Invoke(const A&... args) const {
  if (m_p == nullptr) return std::nullopt;
  const ScriptVmCore& core = *m_p->core;
  lua_State* L = core.L;
  if (L == nullptr) return std::nullopt;
  const int top = lua_gettop(L);
  lua_rawgeti(L, LUA_REGISTRYINDEX, core.iTraceback);
  lua_rawgeti(L, LUA_REGISTRYINDEX, m_p->iRef);
  const int n = (0 + ... + script::Push(L, args));
  std::optional<R> out;
  const int status = script::ProtectedCall(L, core, n, 1, top + 1);
  if (status == 0 && script::Stack<R>::Is(L, -1) != script::kNoMatch) {
    out = script::Stack<R>::Get(L, -1);
  }
  lua_settop(L, top);
  return out;
}

template <class... A>
std::optional<std::vector<ScriptValue>> ScriptFunction::CallAll(const A&... args) const {
  if (m_p == nullptr) return std::nullopt;
  const ScriptVmCore& core = *m_p->core;
  lua_State* L = core.L;
  if (L == nullptr) return std::nullopt;
  const int top = lua_gettop(L);
  lua_rawgeti(L, LUA_REGISTRYINDEX, core.iTraceback);
  lua_rawgeti(L, LUA_REGISTRYINDEX, m_p->iRef);
  const int n = (0 + ... + script::Push(L, args));
  std::optional<std::vector<ScriptValue>> out;
  const int status = script::ProtectedCall(L, core, n, LUA_MULTRET, top + 1);
  if (status == 0) {
    std::vector<ScriptValue> results;
    const int now = lua_gettop(L);
    for (int i = top + 2; i <= now; ++i) results.push_back(ScriptValue::FromStack(L, i));
    out = std::move(results);
  }
  lua_settop(L, top);
  return out;
}

template <class T>
std::optional<T> ScriptTable::GetAs(std::string_view strKey) const {
  lua_State* L = State();
  if (L == nullptr) return std::nullopt;
  ScriptValue v = Get(strKey);
  const int top = lua_gettop(L);
  v.Push(L);
  std::optional<T> out;
  if (script::Stack<T>::Is(L, -1) == script::kExact) out = script::Stack<T>::Get(L, -1);
  lua_settop(L, top);
  return out;
}

template <class T>
void ScriptTable::Set(std::string_view strKey, const T& value) const {
  lua_State* L = State();
  if (L == nullptr) return;
  const int top = lua_gettop(L);
  Push(L);
  lua_pushlstring(L, strKey.data(), strKey.size());
  script::Push(L, value);
  lua_rawset(L, -3);
  lua_settop(L, top);
}

}  // namespace platform
