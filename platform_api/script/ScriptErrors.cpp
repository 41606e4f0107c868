// Error messages of the wrappers and the signature records of the registry listing.
#include <map>
#include <string>

#include "platform_api/script/ScriptBind.h"
#include "platform_api/script/ScriptVm.h"

namespace platform::script {

namespace {

// A function-local static, because the wrapper templates register from static member initialisers,
// whose order across translation units is not fixed; the table is built by whichever call comes
// first.
std::map<lua_CFunction, Signature>& Signatures() {
  static std::map<lua_CFunction, Signature> table;
  return table;
}

}  // namespace

// Answers true only so that a static initialiser can make the call; registering the same function
// again replaces its record.
bool RegisterSignature(lua_CFunction fn, Signature sig) {
  Signatures()[fn] = std::move(sig);
  return true;
}

// The pointer stays good while other functions register, since map nodes do not move.
const Signature* FindSignature(lua_CFunction fn) {
  auto it = Signatures().find(fn);
  return it == Signatures().end() ? nullptr : &it->second;
}

namespace detail {

namespace {

struct CallName {
  std::string name = "?";
  bool bMethod = false;
};

// Level 0 is the running C function. Lua derives the name from the calling code, so it can be
// missing and "?" stays.
CallName CurrentName(lua_State* L) {
  CallName out;
  lua_Debug ar;
  if (lua_getstack(L, 0, &ar) && lua_getinfo(L, "n", &ar)) {
    if (ar.name != nullptr) out.name = ar.name;
    out.bMethod = ar.namewhat != nullptr && std::string(ar.namewhat) == "method";
  }
  return out;
}

std::string TypeOfArg(lua_State* L, int idx) {
  if (lua_type(L, idx) == LUA_TNONE) return "no value";
  if (const ScriptBox* box = ToBox(L, idx)) {
    std::string name = box->pClass != nullptr ? box->pClass->strName : "object";
    // Live() is null once the C++ object is gone, although its box still exists.
    return box->data.Live() == nullptr ? "destroyed " + name : name;
  }
  return luaL_typename(L, idx);
}

}  // namespace

int PushError(lua_State* L, const char* msg) {
  lua_pushstring(L, msg != nullptr ? msg : "error");
  return -1;
}

int PushError(lua_State* L, const std::string& msg) {
  lua_pushlstring(L, msg.data(), msg.size());
  return -1;
}

// Leaves by lua_error, which does not return, so callers must have closed their NativeScope first.
// The position goes below the message to come out as its prefix.
int RaiseTop(lua_State* L) {
  luaL_where(L, 1);
  lua_insert(L, -2);
  lua_concat(L, 2);
  return lua_error(L);
}

int PushArgError(lua_State* L, int iArg, const char* expected, bool bAccessor) {
  if (bAccessor) {
    return PushError(
        L, std::string("bad value (") + expected + " expected, got " + TypeOfArg(L, iArg) + ")");
  }
  const CallName call = CurrentName(L);
  // A colon call puts self at index 1: for `o:f("x")` a bad "x" is at index 2 and is shown as #1.
  const int shown = call.bMethod ? iArg - 1 : iArg;
  const std::string msg = "bad argument #" + std::to_string(shown) + " to '" + call.name + "' (" +
                          expected + " expected, got " + TypeOfArg(L, iArg) + ")";
  return PushError(L, msg);
}

int PushNoOverload(lua_State* L, int iBase) {
  const CallName call = CurrentName(L);
  std::string types;
  const int top = lua_gettop(L);
  // Skips self for a colon call, so `o:f(1, "a")` lists "number, string".
  for (int i = call.bMethod ? iBase + 1 : iBase; i <= top; ++i) {
    if (!types.empty()) types += ", ";
    types += TypeOfArg(L, i);
  }
  return PushError(L, "no overload of '" + call.name + "' takes (" + types + ")");
}

int PushSelfError(lua_State* L, const char* expected, bool bDestroyed) {
  const CallName call = CurrentName(L);
  if (bDestroyed) {
    return PushError(L, "calling '" + call.name + "' on a destroyed " + expected);
  }
  return PushError(L, "calling '" + call.name + "' on bad self (" + expected + " expected, got " +
                          TypeOfArg(L, 1) + ")");
}

// Prefers the name registered with the VM, and falls back to the descriptor's own.
const char* ExpectedName(lua_State* L, const TypeDesc& d) {
  if (d.pType != nullptr) {
    if (ScriptVm* vm = ScriptVm::FromState(L)) {
      if (const char* n = vm->NameOfType(*d.pType)) return n;
    }
  }
  return d.pName;
}

}  // namespace detail
}  // namespace platform::script
