// Object handles as userdata: one box per live object (an identity cache with weak values keeps
// the same userdata while scripts hold it), the class metatables' metamethods, and the casts
// between boxes and C++ pointers. The metamethods here raise Lua errors, so they keep no C++
// object with a destructor in their frames.
#include <cstring>
#include <new>
#include <string>

#include "platform_api/core/TypeName.h"
#include "platform_api/script/ScriptInternal.h"
#include "platform_api/script/ScriptVm.h"

namespace platform::script {

namespace internal {
// Objects reach scripts through PushObject and PushPointer, which meet in PushBox; there a
// registry cache keyed by address decides between reusing a userdata and making a new one. The way
// back starts at ToBox, which knows a box by a marker in its metatable, and CastBox then walks the
// class chain to adjust the pointer. Member access runs through index closures that find a getter
// or setter among their upvalues and run it through CallAccessor. A box may outlive its object, so
// instance accessors ask whether the object still lives first.
char kBoxMarker;
char kVmKey;
}  // namespace internal

ScriptBox* ToBox(lua_State* L, int idx) {
  if (lua_type(L, idx) != LUA_TUSERDATA) return nullptr;
  void* p = lua_touserdata(L, idx);
  // Nothing has been pushed yet, so a negative idx still names the right slot here; later lines
  // must not use idx again.
  if (p == nullptr || !lua_getmetatable(L, idx)) return nullptr;
  lua_pushlightuserdata(L, &internal::kBoxMarker);
  // A raw read, so an __index on a foreign metatable cannot run or answer for the marker.
  lua_rawget(L, -2);
  const bool ours = lua_toboolean(L, -1) != 0;
  lua_pop(L, 2);
  return ours ? static_cast<ScriptBox*>(p) : nullptr;
}

namespace {

bool SameIdentity(const ScriptObjectData& a, const ScriptObjectData& b) {
  // A handle matches only another handle. The generation separates users of one slot: slot 7
  // generation 3 and slot 7 generation 4 are different objects.
  if (a.eKind == ScriptObjectData::Kind::Handle || b.eKind == ScriptObjectData::Kind::Handle) {
    return a.eKind == b.eKind && a.uSlot == b.uSlot && a.uGeneration == b.uGeneration;
  }
  // Shared and Weak data with the same raw pointer count as the same object; two null pointers do
  // not.
  return a.pRaw == b.pRaw && a.pRaw != nullptr;
}

// Pushes the cached box for `key` when it holds the same object; else a new box, cached.
void PushBox(lua_State* L, ScriptVm& vm, const ScriptClass* cls, ScriptObjectData data, void* key) {
  lua_rawgeti(L, LUA_REGISTRYINDEX, vm.ObjectCacheRef());
  const int cache = lua_gettop(L);
  lua_pushlightuserdata(L, key);
  lua_rawget(L, cache);
  // The address alone proves nothing, since a new object may occupy the memory of a destroyed one;
  // hence the identity and liveness tests. On a hit the box keeps the class it was made with, and
  // cls is not used.
  if (ScriptBox* found = ToBox(L, -1)) {
    if (SameIdentity(found->data, data) && found->data.Live() != nullptr) {
      lua_remove(L, cache);
      return;
    }
  }
  // Drops the nil or the stale box; the rawset below overwrites a stale entry under the same key.
  lua_pop(L, 1);
  void* mem = lua_newuserdata(L, sizeof(ScriptBox));
  ScriptBox* box = new (mem) ScriptBox();
  box->pClass = cls;
  box->data = std::move(data);
  // The metatable goes on after the box is constructed and filled, because it brings __gc: a
  // collection before that point must not run a destructor on raw memory.
  lua_rawgeti(L, LUA_REGISTRYINDEX, cls->iMetatable);
  lua_setmetatable(L, -2);
  lua_pushlightuserdata(L, key);
  lua_pushvalue(L, -2);
  lua_rawset(L, cache);
  // Leaves just the box on the stack, as the cache-hit path does.
  lua_remove(L, cache);
}

}  // namespace

// Pushes one value on every path, nil for a null object or a state without a VM, so callers can
// count on the stack height.
void PushObject(lua_State* L, Object* pObj, const std::type_info& kStaticType) {
  ScriptVm* vm = ScriptVm::FromState(L);
  if (pObj == nullptr || vm == nullptr) {
    lua_pushnil(L);
    return;
  }
  const ScriptClass* cls = vm->ClassOfObject(pObj, kStaticType);
  ScriptObjectData d;
  d.eKind = ScriptObjectData::Kind::Handle;
  d.uSlot = pObj->Slot();
  d.uGeneration = pObj->Generation();
  d.pType = cls->pType;
  PushBox(L, *vm, cls, std::move(d), pObj);
}

void PushPointer(lua_State* L, ScriptObjectData kData) {
  ScriptVm* vm = ScriptVm::FromState(L);
  // Read before kData is moved from; it also serves as the cache key.
  void* live = kData.Live();
  if (vm == nullptr || live == nullptr) {
    lua_pushnil(L);
    return;
  }
  // Handles take PushObject's route, so an object pushed either way has the same cache key and
  // class lookup.
  if (kData.eKind == ScriptObjectData::Kind::Handle) {
    PushObject(L, kData.LiveObject(), kData.pType != nullptr ? *kData.pType : typeid(Object));
    return;
  }
  const ScriptClass* cls = kData.pType != nullptr ? vm->FindClass(*kData.pType) : nullptr;
  // An unregistered type borrows the class of Object for its members, while data.pType keeps the
  // real type, which BoxIsA and CastBox test first.
  if (cls == nullptr) cls = vm->FindClass(typeid(Object));
  PushBox(L, *vm, cls, std::move(kData), live);
}

// Looks at types and not at liveness: the box of a destroyed object still matches here, whereas
// CastBox answers null for it.
bool BoxIsA(const ScriptBox& box, const std::type_info& kWanted) {
  if (box.data.pType != nullptr && *box.data.pType == kWanted) return true;
  for (const ScriptClass* c = box.pClass; c != nullptr; c = c->pBase) {
    if (*c->pType == kWanted) return true;
  }
  return false;
}

void* CastBox(const ScriptBox& box, const std::type_info& kWanted) {
  void* p = box.data.Live();
  if (p == nullptr) return nullptr;
  if (box.data.pType != nullptr && *box.data.pType == kWanted) return p;
  for (const ScriptClass* c = box.pClass; c != nullptr; c = c->pBase) {
    if (*c->pType == kWanted) return p;
    if (c->toBase == nullptr) return nullptr;
    // p moves to the base together with c, so both describe the same type at the top of the loop.
    // For a chain C, B, A and a wanted A, toBase runs for C, then for B, and the third pass
    // returns p.
    p = c->toBase(p);
  }
  return nullptr;
}

const char* RegisteredName(lua_State* L, const std::type_info& kType) {
  ScriptVm* vm = ScriptVm::FromState(L);
  const char* name = vm != nullptr ? vm->NameOfType(kType) : nullptr;
  return name != nullptr ? name : "object";
}

bool HasClass(lua_State* L, const std::type_info& kType) {
  ScriptVm* vm = ScriptVm::FromState(L);
  return vm != nullptr && vm->FindClass(kType) != nullptr;
}

namespace internal {

int BoxGc(lua_State* L) {
  if (ScriptBox* box = ToBox(L, 1)) {
    const NativeScope scope;  // releasing a C++ object may run C++ code that calls scripts
    // Ends the object that PushBox built in place, dropping a shared reference if it holds one;
    // the memory itself belongs to Lua.
    box->~ScriptBox();
  }
  return 0;
}

// Liveness plays no part: two boxes with the same slot and generation stay equal after the object
// is gone. An operand that is not a box gives false.
int BoxEq(lua_State* L) {
  const ScriptBox* a = ToBox(L, 1);
  const ScriptBox* b = ToBox(L, 2);
  lua_pushboolean(L, a != nullptr && b != nullptr && SameIdentity(a->data, b->data) ? 1 : 0);
  return 1;
}

int BoxToString(lua_State* L) {
  const ScriptBox* box = ToBox(L, 1);
  // A destroyed object prints as null instead of raising, so scripts can still log it.
  if (box == nullptr || box->data.Live() == nullptr) {
    lua_pushliteral(L, "null");
    return 1;
  }
  if (Object* o = box->data.LiveObject()) {
    lua_pushfstring(L, "%s: %d", box->pClass->strName.c_str(), o->InstanceId());
  } else {
    lua_pushfstring(L, "%s: %p", box->pClass->strName.c_str(), box->data.Live());
  }
  return 1;
}

namespace {

// The type is tested first because lua_tostring would turn a number key into a string in place. A
// key of 5 is shown as "number".
const char* KeyText(lua_State* L, int idx) {
  if (lua_type(L, idx) == LUA_TSTRING) return lua_tostring(L, idx);
  return luaL_typename(L, idx);
}

}  // namespace

// Runs the accessor on top with `nargs` arguments below it; a failure is raised again, prefixed
// with what was accessed.
int CallAccessor(lua_State* L, int nargs, int nresults, const char* what, int iNameUpvalue) {
  // lua_pcall expects the accessor first and its arguments pushed after it, and consumes them all,
  // so the key at index 2 is still there for the message.
  if (lua_pcall(L, nargs, nresults, 0) != 0) {
    return luaL_error(L, "%s %s.%s: %s", what, lua_tostring(L, lua_upvalueindex(iNameUpvalue)),
                      KeyText(L, 2), lua_tostring(L, -1));
  }
  return nresults;
}

// Also false when argument 1 is no box at all, which then gets the same "destroyed" error.
bool SelfIsLive(lua_State* L) {
  const ScriptBox* box = ToBox(L, 1);
  return box != nullptr && box->data.Live() != nullptr;
}

int InstanceIndex(lua_State* L) {
  lua_pushvalue(L, 2);
  lua_gettable(L, lua_upvalueindex(1));  // methods, own then inherited
  // Methods win over getters of the same name, and are answered without a liveness test, so one
  // can be fetched from a destroyed object.
  if (!lua_isnil(L, -1)) return 1;
  lua_pop(L, 1);
  lua_pushvalue(L, 2);
  lua_gettable(L, lua_upvalueindex(2));  // getters
  if (lua_isfunction(L, -1)) {
    if (!SelfIsLive(L)) {
      return luaL_error(L, "reading %s of a destroyed %s", KeyText(L, 2),
                        lua_tostring(L, lua_upvalueindex(3)));
    }
    lua_pushvalue(L, 1);
    return CallAccessor(L, 1, 1, "reading", 3);
  }
  // Raises where a plain table would read as nil, so a misspelt member shows up at once.
  return luaL_error(L, "%s has no member '%s'", lua_tostring(L, lua_upvalueindex(3)),
                    KeyText(L, 2));
}

// Error for a key with no setter: read-only when the getters (upvalue 2) know it. Upvalue 3 names
// the class.
int NoWriterError(lua_State* L, bool bRaw) {
  lua_pushvalue(L, 2);
  // Instance tables are read through their metatables to reach inherited getters; static ones are
  // read raw, as StaticIndex does.
  if (bRaw) {
    lua_rawget(L, lua_upvalueindex(2));
  } else {
    lua_gettable(L, lua_upvalueindex(2));
  }
  const bool readable = !lua_isnil(L, -1);
  lua_pop(L, 1);
  if (readable) {
    return luaL_error(L, "%s.%s is read-only", lua_tostring(L, lua_upvalueindex(3)), KeyText(L, 2));
  }
  return luaL_error(L, "%s has no writable member '%s'", lua_tostring(L, lua_upvalueindex(3)),
                    KeyText(L, 2));
}

int InstanceNewIndex(lua_State* L) {
  lua_pushvalue(L, 2);
  lua_gettable(L, lua_upvalueindex(1));  // setters
  if (lua_isfunction(L, -1)) {
    if (!SelfIsLive(L)) {
      return luaL_error(L, "writing %s of a destroyed %s", KeyText(L, 2),
                        lua_tostring(L, lua_upvalueindex(3)));
    }
    // The setter receives self, then the value, in that order.
    lua_pushvalue(L, 1);
    lua_pushvalue(L, 3);
    return CallAccessor(L, 2, 0, "writing", 3);
  }
  lua_pop(L, 1);
  return NoWriterError(L, false);
}

int StaticIndex(lua_State* L) {
  lua_pushvalue(L, 2);
  lua_rawget(L, lua_upvalueindex(1));
  // A static getter takes no arguments. The name is upvalue 2 here, against 3 in the other
  // closures, which carry one more table.
  if (lua_isfunction(L, -1)) return CallAccessor(L, 0, 1, "reading", 2);
  return luaL_error(L, "%s has no member '%s'", lua_tostring(L, lua_upvalueindex(2)),
                    KeyText(L, 2));
}

int StaticNewIndex(lua_State* L) {
  lua_pushvalue(L, 2);
  lua_rawget(L, lua_upvalueindex(1));
  if (lua_isfunction(L, -1)) {
    lua_pushvalue(L, 3);
    return CallAccessor(L, 1, 0, "writing", 3);
  }
  lua_pop(L, 1);
  return NoWriterError(L, true);
}

int IsNullGlobal(lua_State* L) {
  // LUA_TNONE is -1 and LUA_TNIL is 0, so a call without arguments counts as null too.
  bool isNull = lua_type(L, 1) <= LUA_TNIL;
  if (!isNull) {
    if (const ScriptBox* box = ToBox(L, 1)) isNull = box->data.Live() == nullptr;
  }
  lua_pushboolean(L, isNull ? 1 : 0);
  return 1;
}

int Traceback(lua_State* L) {
  const char* msg = lua_tostring(L, 1);
  if (msg == nullptr) {
    // For error objects that are not text: a __tostring result is used if it is a string,
    // otherwise the message gives the type of the object.
    if (luaL_callmeta(L, 1, "__tostring") && lua_type(L, -1) == LUA_TSTRING) {
      msg = lua_tostring(L, -1);
    } else {
      msg = lua_pushfstring(L, "(error object is a %s value)", luaL_typename(L, 1));
    }
  }
  // Level 1 leaves this handler itself out of the trace.
  luaL_traceback(L, L, msg, 1);
  return 1;
}

int LookupPath(lua_State* L) {
  size_t n = 0;
  const char* path = lua_tolstring(L, 1, &n);
  lua_pushvalue(L, LUA_GLOBALSINDEX);
  size_t start = 0;
  // For "a.b", n is 3: the pieces are [0,1) and [2,3), then start is 4 and the loop ends. With <=,
  // a trailing dot still looks up an empty last key.
  while (start <= n) {
    size_t end = start;
    while (end < n && path[end] != '.') ++end;
    // A missing or non-table step answers nil instead of raising; this also stops at userdata.
    if (!lua_istable(L, -1)) {
      lua_pushnil(L);
      return 1;
    }
    lua_pushlstring(L, path + start, end - start);
    lua_gettable(L, -2);
    // Drops the parent, so one value stays on the stack per step.
    lua_remove(L, -2);
    start = end + 1;
  }
  return 1;
}

namespace {

// Loads the module's chunk; answers 1 (chunk or "not found" text pushed) or -1 (error pushed).
int LoadModuleChunk(lua_State* L, const char* name) {
  ScriptVm* vm = ScriptVm::FromState(L);
  std::string path(name);
  for (char& c : path) {
    if (c == '.') c = '/';
  }
  std::optional<std::string> bytes = vm != nullptr ? vm->ReadScript(path) : std::nullopt;
  if (!bytes) {
    // Returned as a plain result, not an error: require gathers such texts from its loaders and
    // goes on to the next one.
    lua_pushfstring(L, "\n\tno script file '%s'", path.c_str());
    return 1;
  }
  // The "@" tells Lua that the chunk name is a file name, so messages show it as path:line.
  const std::string chunkName = "@" + path;
  if (luaL_loadbuffer(L, bytes->data(), bytes->size(), chunkName.c_str()) != 0) {
    lua_pushfstring(L, "error loading module '%s':\n\t%s", name, lua_tostring(L, -1));
    // The old message is removed after the new text has been built from it.
    lua_remove(L, -2);
    return -1;
  }
  return 1;
}

}  // namespace

int RequireLoader(lua_State* L) {
  const char* name = luaL_checkstring(L, 1);
  int n = 0;
  {
    const NativeScope scope;
    n = LoadModuleChunk(L, name);
  }
  // Raised outside the block: lua_error may jump past destructors, so the scope and the strings of
  // LoadModuleChunk must be gone by now.
  if (n < 0) return lua_error(L);
  return 1;
}

}  // namespace internal
}  // namespace platform::script
