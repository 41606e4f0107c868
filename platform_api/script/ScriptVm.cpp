/*
 * Runs one Lua state for the host: it creates and closes it, loads and calls scripts, and
 * registers native classes, static tables, enums and functions as script globals. Registration
 * builds Lua tables and metatables whose handles are kept as registry references, and in parallel
 * fills m_kEntries, from which the API listing is printed. Methods reach the state through the
 * shared core, whose state pointer turns null on Close, so each entry point checks it first. The
 * constructor must finish the traceback, the identity cache and the shared handlers before the
 * first class is registered. Methods that use the Lua stack note its top and restore it before
 * returning.
 */
#include "platform_api/script/ScriptVm.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform_api/core/TypeName.h"
#include "platform_api/files/Folders.h"
#include "platform_api/log/Console.h"
#include "platform_api/script/ScriptInternal.h"

namespace platform {

using script::internal::kBoxMarker;
using script::internal::kVmKey;

namespace {

// Pops the top value and returns its registry key, so push a copy first when the value is still
// needed on the stack.
int NewRef(lua_State* L) { return luaL_ref(L, LUA_REGISTRYINDEX); }

// Leaves the function on the stack; the caller turns it into a reference with NewRef.
void PushFunctionRef(lua_State* L, lua_CFunction fn) { lua_pushcfunction(L, fn); }

}  // namespace

ScriptVm::ScriptVm() : m_pCore(std::make_shared<ScriptVmCore>()) {
  lua_State* L = luaL_newstate();
  if (L == nullptr) throw std::runtime_error("cannot create the script VM");
  m_pCore->L = L;
  m_pCore->pVm = this;
  luaL_openlibs(L);

  // The address of kVmKey serves as a registry key that no string or integer key can collide with.
  // FromState reads the pointer back through the same key.
  lua_pushlightuserdata(L, &kVmKey);
  lua_pushlightuserdata(L, this);
  lua_rawset(L, LUA_REGISTRYINDEX);

  lua_pushcfunction(L, script::internal::Traceback);
  // The copy is consumed by NewRef, while the original stays in slot 1. ClearStack keeps exactly
  // that one slot.
  lua_pushvalue(L, -1);
  m_pCore->iTraceback = NewRef(L);
  m_pCore->bBaseHandler = true;  // and slot 1 keeps it for calls from the base level

  lua_newtable(L);  // identity cache: object address -> userdata, weak values
  lua_createtable(L, 0, 1);
  // Weak values let the collector drop a userdata that only this cache still mentions; a strong
  // table would keep each cached box alive until the state closes.
  lua_pushliteral(L, "v");
  lua_setfield(L, -2, "__mode");
  lua_setmetatable(L, -2);
  m_iObjectCache = NewRef(L);

  // These three function values are made once and put into each class metatable. For __eq this
  // matters: Lua calls it on two userdata with different metatables only if both hold the same
  // function value, and pushing the C function anew for each class would create distinct values.
  PushFunctionRef(L, script::internal::BoxEq);
  m_iSharedEq = NewRef(L);
  PushFunctionRef(L, script::internal::BoxToString);
  m_iSharedToString = NewRef(L);
  PushFunctionRef(L, script::internal::BoxGc);
  m_iSharedGc = NewRef(L);

  // Comes last because registration reads the shared references above, and before other classes
  // because Object-derived classes without a stated base are attached to this one.
  RegisterClass<Object>({"Object"});
}

ScriptVm::~ScriptVm() { Close(); }

void ScriptVm::ClearStack() {
  if (lua_State* L = State()) lua_settop(L, 1);
}

// Coroutines share the registry of their main state, so the lookup works from either. When the key
// is absent the raw get yields nil, which lua_touserdata turns into null.
ScriptVm* ScriptVm::FromState(lua_State* L) {
  if (L == nullptr) return nullptr;
  lua_pushlightuserdata(L, &kVmKey);
  lua_rawget(L, LUA_REGISTRYINDEX);
  void* p = lua_touserdata(L, -1);
  lua_pop(L, 1);
  return static_cast<ScriptVm*>(p);
}

// Whoever shares the core sees the null state pointer at once, even while lua_close is still
// running finalizers. The class maps hold pointers into m_kClasses, so they are emptied along with
// it. The listing entries and the enum and delegate names are kept.
void ScriptVm::Close() {
  lua_State* L = m_pCore->L;
  if (L == nullptr) return;
  m_pCore->L = nullptr;  // references and boxes released during the close must not touch L
  lua_close(L);
  m_kClasses.clear();
  m_kClassByType.clear();
  m_kClassByName.clear();
  m_kDynamicClass.clear();
  m_kStatics.clear();
}

void ScriptVm::OpenNativeModules() {
  lua_State* L = State();
  if (L == nullptr) throw std::runtime_error("the script VM is closed");
  struct Native {
    const char* name;
    lua_CFunction open;
  };
  static const Native kNatives[] = {{"pb", luaopen_pb},
                                    {"lpeg", luaopen_lpeg},
                                    {"bit", luaopen_bit},
                                    {"socket.core", luaopen_socket_core}};
  // Each opener gets the module name as its single argument, as `require` would pass it. Modules
  // opened before a failing one stay loaded and listed.
  for (const Native& n : kNatives) {
    const int top = lua_gettop(L);
    lua_pushcfunction(L, n.open);
    lua_pushstring(L, n.name);
    if (script::FramedPcall(L, 1, 1, 0) != 0) {
      // The message is copied into a std::string before the stack is cut, because lua_tostring
      // points into a value that the stack keeps alive. An error value that is neither string nor
      // number gives "?".
      const std::string err = std::string("cannot open native module ") + n.name + ": " +
                              (lua_tostring(L, -1) != nullptr ? lua_tostring(L, -1) : "?");
      lua_settop(L, top);
      throw std::runtime_error(err);
    }
    // `require` looks in package.loaded before it asks a searcher, so the entry made here lets
    // scripts require the module although Start removes the native searchers. A nil result is not
    // stored.
    if (!lua_isnil(L, -1)) {
      lua_getglobal(L, "package");
      lua_getfield(L, -1, "loaded");
      lua_pushvalue(L, -3);
      lua_setfield(L, -2, n.name);
    }
    lua_settop(L, top);
    m_kModules.push_back(n.name);
  }
}

void ScriptVm::Start() {
  lua_State* L = State();
  if (L == nullptr) throw std::runtime_error("the script VM is closed");
  const int top = lua_gettop(L);
  lua_getglobal(L, "package");
  if (!lua_istable(L, -1)) {
    lua_settop(L, top);
    throw std::runtime_error("the package library is missing");
  }
  // Keep the preload searcher, replace the file and native searchers by the script reader.
  lua_getfield(L, -1, "loaders");
  // Builds a fresh list instead of editing the old one, so no later searcher survives. With the
  // usual loaders table the result is {preload searcher, RequireLoader}; if that field is no
  // table, RequireLoader lands at index 1.
  lua_createtable(L, 2, 0);
  if (lua_istable(L, -2)) {
    lua_rawgeti(L, -2, 1);
    lua_rawseti(L, -2, 1);
  }
  lua_pushcfunction(L, script::internal::RequireLoader);
  // The function sits on top, so index -2 is the new list both for the length and for the store.
  // With the preload searcher at 1 the length is 1 and the function goes to 2.
  lua_rawseti(L, -2, static_cast<int>(lua_objlen(L, -2)) + 1);
  lua_setfield(L, -3, "loaders");
  lua_settop(L, top);
  RegisterGlobal("IsNull", script::internal::IsNullGlobal);
  m_bStarted = true;
}

// An exception from the host's reader is reported here and becomes the same nullopt as a missing
// file, so callers need no handler of their own. DoFile then adds its own "cannot open" report.
std::optional<std::string> ScriptVm::ReadScript(const std::string& strName) const {
  if (!m_kFileReader) return std::nullopt;
  try {
    return m_kFileReader(strName);
  } catch (const std::exception& e) {
    m_pCore->Report("reading script file " + strName + " failed: " + e.what());
  } catch (...) {
    m_pCore->Report("reading script file " + strName + " failed");
  }
  return std::nullopt;
}

std::optional<std::string> ScriptVm::ReadAsString(const std::string& strName) const {
  if (!IsSafeRelativePath(strName)) return std::nullopt;
  // Patterns are tried in order and the first file that opens wins. Only the first "?" is
  // replaced: "/data/Lua/?.lua" with "ui/Main" gives "/data/Lua/ui/Main.lua". A pattern without
  // "?" is skipped, since it could not depend on the name.
  for (const std::string& pattern : m_kSearchPaths) {
    std::string path = pattern;
    const size_t q = path.find('?');
    if (q == std::string::npos) continue;
    path.replace(q, 1, strName);
    std::ifstream in(path, std::ios::binary);
    if (!in) continue;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  return std::nullopt;
}

namespace {

// Runs a chunk that DoString has loaded. The call replaces the chunk with its results, so they
// begin at top + 2, just above the traceback. With top = 1 and two results, slots 3 and 4 are
// read. A chunk that returns nothing gives an empty vector, which differs from the nullopt of a
// failure.
std::optional<std::vector<ScriptValue>> RunLoaded(lua_State* L, const ScriptVmCore& core, int top) {
  // stack: top+1 traceback, top+2 chunk
  if (script::ProtectedCall(L, core, 0, LUA_MULTRET, top + 1) != 0) {
    lua_settop(L, top);
    return std::nullopt;
  }
  std::vector<ScriptValue> results;
  const int now = lua_gettop(L);
  for (int i = top + 2; i <= now; ++i) results.push_back(ScriptValue::FromStack(L, i));
  lua_settop(L, top);
  return results;
}

}  // namespace

std::optional<std::vector<ScriptValue>> ScriptVm::DoFile(const std::string& strName) {
  lua_State* L = State();
  if (L == nullptr) return std::nullopt;
  std::optional<std::string> bytes = ReadScript(strName);
  if (!bytes) {
    m_pCore->Report("cannot open " + strName);
    return std::nullopt;
  }
  // The leading "@" tells Lua that the chunk name is a file name, so error messages show it as a
  // path rather than as quoted source text.
  return DoString(*bytes, "@" + strName);
}

std::optional<std::vector<ScriptValue>> ScriptVm::DoString(std::string_view strChunk,
                                                           const std::string& strChunkName) {
  lua_State* L = State();
  if (L == nullptr) return std::nullopt;
  const int top = lua_gettop(L);
  // The handler goes below the chunk because RunLoaded passes its slot, top + 1, as the error
  // function. A compile error takes the chunk's place on top and is reported from there.
  lua_rawgeti(L, LUA_REGISTRYINDEX, m_pCore->iTraceback);
  if (luaL_loadbuffer(L, strChunk.data(), strChunk.size(), strChunkName.c_str()) != 0) {
    m_pCore->ReportTop(L, {});
    lua_settop(L, top);
    return std::nullopt;
  }
  return RunLoaded(L, *m_pCore, top);
}

// The lookup runs inside a protected call because indexing can run metamethods, such as the static
// getters installed by EnsureStatic, and an error raised there would otherwise have no handler. A
// failed lookup is reported and reads as nil, just like an absent value.
ScriptValue ScriptVm::GetValue(const std::string& strPath) const {
  lua_State* L = State();
  if (L == nullptr || strPath.empty()) return {};
  const int top = lua_gettop(L);
  lua_pushcfunction(L, script::internal::LookupPath);
  lua_pushlstring(L, strPath.data(), strPath.size());
  ScriptValue out;
  if (script::FramedPcall(L, 1, 1, 0) == 0) {
    out = ScriptValue::FromStack(L, -1);
  } else {
    m_pCore->ReportTop(L, "looking up " + strPath + " failed");
  }
  lua_settop(L, top);
  return out;
}

ScriptFunction ScriptVm::GetFunction(const std::string& strPath) const {
  return GetValue(strPath).AsFunction();
}

ScriptTable ScriptVm::GetTable(const std::string& strPath) const {
  return GetValue(strPath).AsTable();
}

ScriptTable ScriptVm::NewTable() const {
  lua_State* L = State();
  if (L == nullptr) return {};
  lua_newtable(L);
  ScriptTable t(L, -1);
  lua_pop(L, 1);
  return t;
}

ScriptTable ScriptVm::ClassTable(const std::string& strName) const {
  lua_State* L = State();
  const ScriptClass* cls = FindClass(strName);
  // The reference is the one EnsureStatic stored, so this finds the class's table even if a script
  // has since assigned something else to the global name.
  if (L == nullptr || cls == nullptr || cls->iStatics == LUA_NOREF) return {};
  lua_rawgeti(L, LUA_REGISTRYINDEX, cls->iStatics);
  ScriptTable t(L, -1);
  lua_pop(L, 1);
  return t;
}

// A failed call is turned into an empty list so that nullopt is left to mean "no such function". A
// caller therefore can't tell a failure from a function that returns nothing, except through the
// error sink.
std::optional<std::vector<ScriptValue>> ScriptVm::CallFunction(
    const std::string& strPath, const std::vector<ScriptValue>& kArgs) const {
  ScriptFunction f = GetFunction(strPath);
  if (!f) return std::nullopt;
  std::optional<std::vector<ScriptValue>> results = f.CallWith(kArgs);
  if (!results) return std::vector<ScriptValue>();
  return results;
}

void ScriptVm::Collect() {
  if (lua_State* L = State()) lua_gc(L, LUA_GCCOLLECT, 0);
}

// ---- registration ----

ScriptVm::TableEntry& ScriptVm::Entry(const std::string& strKind, const std::string& strName) {
  // The kind in the key keeps a class and a static table of one name apart. The newline sorts
  // below printable characters, so "Foo\nclass" comes before "Foo.Bar\nenum" and the map's order
  // is the listing's order by name. A repeated call returns the existing entry with its members.
  TableEntry& e = m_kEntries[strName + "\n" + strKind];
  e.strKind = strKind;
  e.strName = strName;
  return e;
}

// Leaves exactly one new value on the stack, the table at the path. For "A.B" it starts with the
// globals table, finds or creates A, drops the globals, then finds or creates B and drops A. On a
// throw the stack is back at its old height, but tables created for earlier parts remain. The VM
// must be open.
void ScriptVm::PushPath(const std::string& strPath) {
  lua_State* L = State();
  lua_pushvalue(L, LUA_GLOBALSINDEX);
  size_t start = 0;
  // The "<=" allows one more round when the path is empty or ends in a dot. That round finds an
  // empty part and throws, so "" and "A." are rejected like "A..B".
  while (start <= strPath.size()) {
    size_t end = strPath.find('.', start);
    if (end == std::string::npos) end = strPath.size();
    const std::string part = strPath.substr(start, end - start);
    if (part.empty()) {
      lua_pop(L, 1);
      throw std::logic_error("bad script name '" + strPath + "'");
    }
    lua_pushlstring(L, part.data(), part.size());
    // Raw access bypasses the metatables that EnsureStatic sets, whose __newindex refuses new
    // keys; a nested name such as "Foo.Bar" could not be created below a registered Foo otherwise.
    lua_rawget(L, -2);
    if (lua_isnil(L, -1)) {
      lua_pop(L, 1);
      lua_newtable(L);
      lua_pushlstring(L, part.data(), part.size());
      lua_pushvalue(L, -2);
      lua_rawset(L, -4);
    } else if (!lua_istable(L, -1)) {
      lua_pop(L, 2);
      throw std::logic_error("script name '" + strPath + "' is taken by a value that is no table");
    }
    lua_remove(L, -2);
    start = end + 1;
  }
}

// The first call for a path builds the table and its metatable; later calls return the stored
// references, so registering again extends the same getters and setters. The returned reference
// points into a std::map and stays valid while other paths are added, until Close clears the map.
ScriptVm::StaticRefs& ScriptVm::EnsureStatic(const std::string& strPath) {
  auto it = m_kStatics.find(strPath);
  if (it != m_kStatics.end()) return it->second;
  lua_State* L = State();
  const int top = lua_gettop(L);
  PushPath(strPath);
  const int table = lua_gettop(L);
  StaticRefs refs;
  lua_newtable(L);
  const int getters = lua_gettop(L);
  lua_newtable(L);
  const int setters = lua_gettop(L);
  lua_createtable(L, 0, 2);
  lua_pushvalue(L, getters);
  lua_pushlstring(L, strPath.data(), strPath.size());
  // The closures hold the getter and setter tables themselves as upvalues, so members that
  // AddStaticMembers enters later take effect without rebuilding the metatable. The upvalue order,
  // getters then path here and setters, getters, path below, must match what the handlers read.
  lua_pushcclosure(L, script::internal::StaticIndex, 2);
  lua_setfield(L, -2, "__index");
  lua_pushvalue(L, setters);
  lua_pushvalue(L, getters);
  lua_pushlstring(L, strPath.data(), strPath.size());
  lua_pushcclosure(L, script::internal::StaticNewIndex, 3);
  lua_setfield(L, -2, "__newindex");
  lua_setmetatable(L, table);
  lua_pushvalue(L, setters);
  refs.iSetters = NewRef(L);
  lua_pushvalue(L, getters);
  refs.iGetters = NewRef(L);
  lua_pushvalue(L, table);
  refs.iTable = NewRef(L);
  lua_settop(L, top);
  return m_kStatics.emplace(strPath, refs).first->second;
}

// Functions become plain raw entries of the global table, so reading them never reaches __index.
// Properties go only into the getter and setter tables and stay absent from the table itself,
// which is what makes Lua call the metamethods for them. Both arrays end at an entry with a null
// name, and a null array adds nothing.
void ScriptVm::AddStaticMembers(const StaticRefs& refs, const luaL_Reg* functions,
                                const ScriptPropertyReg* properties, TableEntry& entry) {
  lua_State* L = State();
  const int top = lua_gettop(L);
  lua_rawgeti(L, LUA_REGISTRYINDEX, refs.iTable);
  for (const luaL_Reg* f = functions; f != nullptr && f->name != nullptr; ++f) {
    lua_pushstring(L, f->name);
    lua_pushcfunction(L, f->func);
    lua_rawset(L, -3);  // raw: the table's __newindex refuses new keys
    entry.members.push_back({"function", f->name, f->func, nullptr, 0});
  }
  lua_settop(L, top);
  lua_rawgeti(L, LUA_REGISTRYINDEX, refs.iGetters);
  lua_rawgeti(L, LUA_REGISTRYINDEX, refs.iSetters);
  for (const ScriptPropertyReg* p = properties; p != nullptr && p->name != nullptr; ++p) {
    lua_pushcfunction(L, p->get);
    lua_setfield(L, top + 1, p->name);
    // A property without a setter gets no entry in the setter table, and the listing shows it as
    // read-only.
    if (p->set != nullptr) {
      lua_pushcfunction(L, p->set);
      lua_setfield(L, top + 2, p->name);
    }
    entry.members.push_back({"field", p->name, p->get, p->set, 0});
  }
  lua_settop(L, top);
}

void ScriptVm::RegisterStatic(const char* name, const luaL_Reg* functions,
                              const ScriptPropertyReg* properties) {
  if (State() == nullptr) throw std::logic_error("the script VM is closed");
  const StaticRefs& refs = EnsureStatic(name);
  AddStaticMembers(refs, functions, properties, Entry("static", name));
}

// The first registration of a C++ type creates its record, metatable and global table; a later one
// with the same name only adds members and leaves the base as it was. One type under two names, or
// two types under one name, throws std::logic_error.
const ScriptClass& ScriptVm::RegisterClassImpl(const ScriptClassReg& kReg, const ClassTraits& t) {
  lua_State* L = State();
  if (L == nullptr) throw std::logic_error("the script VM is closed");
  if (kReg.name == nullptr) throw std::logic_error("a script class needs a name");
  ScriptClass* cls = nullptr;
  auto found = m_kClassByType.find(std::type_index(*t.pType));
  if (found != m_kClassByType.end()) {
    cls = found->second;
    if (cls->strName != kReg.name) {
      throw std::logic_error(std::string("class registered as ") + cls->strName + " and " +
                             kReg.name);
    }
  } else {
    if (m_kClassByName.count(kReg.name) != 0) {
      throw std::logic_error(std::string("two classes registered as ") + kReg.name);
    }
    // The base must already have its tables, because the new ones link to them below. An
    // Object-derived class with no stated base gets Object, Object itself gets none, and other
    // classes without a base stand alone.
    const ScriptClass* base = nullptr;
    if (t.pBaseType != nullptr) {
      base = FindClass(*t.pBaseType);
      if (base == nullptr) {
        throw std::logic_error(std::string("the base class of ") + kReg.name +
                               " is not registered");
      }
    } else if (t.bObject && *t.pType != typeid(Object)) {
      base = FindClass(typeid(Object));
    }
    // Growing a deque at its end doesn't move existing elements, so the pointers kept in the maps
    // and in pBase stay good. A vector would invalidate them when it reallocates.
    ScriptClass& c = m_kClasses.emplace_back();
    c.strName = kReg.name;
    c.pType = t.pType;
    c.pBase = base;
    c.bObject = t.bObject;
    c.isA = t.isA;
    c.toBase = t.toBase;

    const int top = lua_gettop(L);
    // methods / getters / setters, each inheriting from the base's through __index
    int* refs[3] = {&c.iMethods, &c.iGetters, &c.iSetters};
    const int baseRefs[3] = {base ? base->iMethods : LUA_NOREF, base ? base->iGetters : LUA_NOREF,
                             base ? base->iSetters : LUA_NOREF};
    // The link goes to the base's live table, not to a copy, so a method added to the base later
    // is also found through its subclasses. A subclass entry of the same name hides the inherited
    // one.
    for (int k = 0; k < 3; ++k) {
      lua_newtable(L);
      if (baseRefs[k] != LUA_NOREF) {
        lua_createtable(L, 0, 1);
        lua_rawgeti(L, LUA_REGISTRYINDEX, baseRefs[k]);
        lua_setfield(L, -2, "__index");
        lua_setmetatable(L, -2);
      }
      *refs[k] = NewRef(L);
    }
    lua_createtable(L, 0, 8);
    lua_rawgeti(L, LUA_REGISTRYINDEX, c.iMethods);
    lua_rawgeti(L, LUA_REGISTRYINDEX, c.iGetters);
    lua_pushstring(L, kReg.name);
    lua_pushcclosure(L, script::internal::InstanceIndex, 3);
    lua_setfield(L, -2, "__index");
    lua_rawgeti(L, LUA_REGISTRYINDEX, c.iSetters);
    lua_rawgeti(L, LUA_REGISTRYINDEX, c.iGetters);
    lua_pushstring(L, kReg.name);
    lua_pushcclosure(L, script::internal::InstanceNewIndex, 3);
    lua_setfield(L, -2, "__newindex");
    lua_rawgeti(L, LUA_REGISTRYINDEX, m_iSharedEq);
    lua_setfield(L, -2, "__eq");
    lua_rawgeti(L, LUA_REGISTRYINDEX, m_iSharedToString);
    lua_setfield(L, -2, "__tostring");
    lua_rawgeti(L, LUA_REGISTRYINDEX, m_iSharedGc);
    lua_setfield(L, -2, "__gc");
    // Marks this metatable under a key that scripts can't write as a string or number. The raw set
    // stores it as an ordinary table entry.
    lua_pushlightuserdata(L, &kBoxMarker);
    lua_pushboolean(L, 1);
    lua_rawset(L, -3);
    c.iMetatable = NewRef(L);
    lua_settop(L, top);

    // If RegisterStatic has already used this name, the class takes over the same global table and
    // its existing functions.
    c.iStatics = EnsureStatic(kReg.name).iTable;
    m_kClassByType[std::type_index(*t.pType)] = &c;
    m_kClassByName[c.strName] = &c;
    // A cached answer may name a more distant ancestor than the class just added, so it has to be
    // worked out again.
    m_kDynamicClass.clear();
    cls = &c;
    TableEntry& e = Entry("class", c.strName);
    e.strBase = base != nullptr ? base->strName : "";
  }

  TableEntry& entry = Entry("class", cls->strName);
  const int top = lua_gettop(L);
  // From here the methods sit at top + 1, the getters at top + 2 and the setters at top + 3. Their
  // metatables have only __index, so lua_setfield writes into the class's own table and leaves the
  // base's unchanged.
  lua_rawgeti(L, LUA_REGISTRYINDEX, cls->iMethods);
  for (const luaL_Reg* m = kReg.methods; m != nullptr && m->name != nullptr; ++m) {
    lua_pushcfunction(L, m->func);
    lua_setfield(L, top + 1, m->name);
    entry.members.push_back({"method", m->name, m->func, nullptr, 0});
  }
  lua_rawgeti(L, LUA_REGISTRYINDEX, cls->iGetters);
  lua_rawgeti(L, LUA_REGISTRYINDEX, cls->iSetters);
  for (const ScriptPropertyReg* p = kReg.properties; p != nullptr && p->name != nullptr; ++p) {
    lua_pushcfunction(L, p->get);
    lua_setfield(L, top + 2, p->name);
    if (p->set != nullptr) {
      lua_pushcfunction(L, p->set);
      lua_setfield(L, top + 3, p->name);
    }
    entry.members.push_back({"property", p->name, p->get, p->set, 0});
  }
  lua_settop(L, top);
  // The at() finds its entry because the first registration ran EnsureStatic under this same name.
  AddStaticMembers(m_kStatics.at(cls->strName), kReg.statics, kReg.staticProperties, entry);
  return *cls;
}

// The values are raw numbers in a plain global table, without the getters and metatable of static
// tables. The optional C++ type only feeds NameOfType, so signatures can print the enum's script
// name.
void ScriptVm::RegisterEnumImpl(const char* name, const ScriptEnumReg* values,
                                const std::type_info* pType) {
  lua_State* L = State();
  if (L == nullptr) throw std::logic_error("the script VM is closed");
  const int top = lua_gettop(L);
  PushPath(name);
  TableEntry& entry = Entry("enum", name);
  for (const ScriptEnumReg* v = values; v != nullptr && v->name != nullptr; ++v) {
    lua_pushstring(L, v->name);
    lua_pushnumber(L, v->value);
    lua_rawset(L, -3);
    entry.members.push_back({"value", v->name, nullptr, nullptr, v->value});
  }
  lua_settop(L, top);
  if (pType != nullptr) m_kEnumNames[std::type_index(*pType)] = name;
}

void ScriptVm::RegisterGlobal(const char* name, lua_CFunction fn) {
  lua_State* L = State();
  if (L == nullptr) throw std::logic_error("the script VM is closed");
  lua_pushcfunction(L, fn);
  lua_setfield(L, LUA_GLOBALSINDEX, name);
  // Registering a name again replaces the function but lists the name once.
  if (std::find(m_kGlobals.begin(), m_kGlobals.end(), name) == m_kGlobals.end()) {
    m_kGlobals.push_back(name);
  }
}

const ScriptClass* ScriptVm::FindClass(const std::type_info& kType) const {
  auto it = m_kClassByType.find(std::type_index(kType));
  return it == m_kClassByType.end() ? nullptr : it->second;
}

const ScriptClass* ScriptVm::FindClass(const std::string& strName) const {
  auto it = m_kClassByName.find(strName);
  return it == m_kClassByName.end() ? nullptr : it->second;
}

// The object must be non-null and alive, since typeid reads its dynamic type. An exact match wins;
// otherwise the class with the longest base chain among those that pass isA is taken. With Object,
// Manager and LuaManager registered as a chain, their depths are 0, 1 and 2, so an unregistered
// subclass of LuaManager is treated as LuaManager. On equal depth the class registered first
// stays.
const ScriptClass* ScriptVm::ClassOfObject(Object* pObj, const std::type_info& kStaticType) {
  const std::type_index dyn(typeid(*pObj));
  auto cached = m_kDynamicClass.find(dyn);
  if (cached != m_kDynamicClass.end()) return cached->second;
  const ScriptClass* best = FindClass(typeid(*pObj));
  if (best == nullptr) {
    int bestDepth = -1;
    for (const ScriptClass& c : m_kClasses) {
      if (!c.bObject || c.isA == nullptr || !c.isA(pObj)) continue;
      int depth = 0;
      for (const ScriptClass* b = c.pBase; b != nullptr; b = b->pBase) ++depth;
      if (depth > bestDepth) {
        best = &c;
        bestDepth = depth;
      }
    }
  }
  if (best == nullptr) best = FindClass(kStaticType);
  if (best == nullptr) best = FindClass(typeid(Object));
  // The answer is cached per dynamic type, so the scan with its dynamic casts runs once for each
  // type until another class is registered.
  m_kDynamicClass[dyn] = best;
  return best;
}

// The pointer refers to the stored string and the caller doesn't own it. Close ends the life of a
// class name, so copy the text if it must last longer.
const char* ScriptVm::NameOfType(const std::type_info& kType) const {
  const std::type_index key(kType);
  if (const ScriptClass* c = FindClass(kType)) return c->strName.c_str();
  auto e = m_kEnumNames.find(key);
  if (e != m_kEnumNames.end()) return e->second.c_str();
  auto d = m_kDelegateNames.find(key);
  if (d != m_kDelegateNames.end()) return d->second.c_str();
  return nullptr;
}

// ---- listing ----

std::string ScriptVm::DescribeType(const script::TypeDesc& d) const {
  // A registered name wins over the generic words "function" and "integer", which serve types that
  // have no script name. Other unregistered types are marked as such, so the gap shows up in the
  // listing.
  if (d.pType != nullptr) {
    if (const char* n = NameOfType(*d.pType)) return n;
    if (std::string(d.pName) == "function" || std::string(d.pName) == "integer") return d.pName;
    return "<unregistered " + SimpleTypeName(*d.pType) + ">";
  }
  return d.pName;
}

// A function with no recorded signature prints as "(...)". Otherwise the form is "(self, A) -> B",
// with the arrow left out for void, and overloads are joined as "(A) | (A, B)".
std::string ScriptVm::DescribeSignature(lua_CFunction fn) const {
  const script::Signature* sig = script::FindSignature(fn);
  if (sig == nullptr) return "(...)";
  auto one = [this](const script::Signature& s) {
    std::string out = "(";
    for (size_t i = 0; i < s.args.size(); ++i) {
      if (i > 0) out += ", ";
      out += std::string(s.args[i].pName) == "self" ? "self" : DescribeType(s.args[i]);
    }
    out += ")";
    if (!s.bVoid) out += " -> " + DescribeType(s.result);
    return out;
  };
  if (!sig->bOverload) return one(*sig);
  std::string out;
  for (const script::Signature& s : sig->overloads) {
    if (!out.empty()) out += " | ";
    out += one(s);
  }
  return out;
}

std::string ScriptVm::DescribeModule(const std::string& strName) const {
  lua_State* L = State();
  if (L == nullptr) return {};
  const int top = lua_gettop(L);
  // lua_next visits keys in no fixed order, so the lines are collected in a map to make the
  // listing sorted and repeatable.
  std::map<std::string, std::string> lines;
  lua_pushliteral(L, "package");
  lua_rawget(L, LUA_GLOBALSINDEX);
  if (lua_istable(L, -1)) {
    lua_getfield(L, -1, "loaded");
    if (lua_istable(L, -1)) {
      lua_pushlstring(L, strName.data(), strName.size());
      lua_rawget(L, -2);
      if (lua_istable(L, -1)) {
        lua_pushnil(L);
        while (lua_next(L, -2) != 0) {
          lua_CFunction fn = lua_tocfunction(L, -1);
          // The type test must come before lua_tostring: on a number key that call would convert
          // the key in place and confuse lua_next. Functions written in Lua give a null C function
          // and are skipped.
          if (lua_type(L, -2) == LUA_TSTRING && fn != nullptr &&
              script::FindSignature(fn) != nullptr) {
            const std::string key = lua_tostring(L, -2);
            lines[key] = "\n  function " + key + DescribeSignature(fn);
          }
          // Drops only the value; lua_next needs the key to continue.
          lua_pop(L, 1);
        }
      }
    }
  }
  lua_settop(L, top);
  std::string out;
  for (const auto& [key, line] : lines) out += line;
  return out;
}

std::string ScriptVm::DescribeApi() const {
  std::ostringstream out;
  auto propertyType = [this](const MemberEntry& m) {
    const script::Signature* sig = script::FindSignature(m.get);
    return sig != nullptr ? DescribeType(sig->result) : std::string("?");
  };
  for (const auto& [key, e] : m_kEntries) {
    out << e.strKind << " " << e.strName;
    if (!e.strBase.empty()) out << " : " << e.strBase;
    out << "\n";
    // Sorts pointers, so the stored members keep their registration order and nothing is copied.
    std::vector<const MemberEntry*> members;
    for (const MemberEntry& m : e.members) members.push_back(&m);
    auto rank = [](const std::string& kind) {
      static const char* const kOrder[] = {"value", "field", "property", "function", "method"};
      for (int i = 0; i < 5; ++i) {
        if (kind == kOrder[i]) return i;
      }
      return 5;
    };
    // Members are ordered by kind, enum values then by number and the rest by name. Values B = 1
    // and A = 2 therefore print as B, A. The stable sort keeps registration order among members
    // that compare equal.
    std::stable_sort(members.begin(), members.end(),
                     [&](const MemberEntry* a, const MemberEntry* b) {
                       if (rank(a->strKind) != rank(b->strKind))
                         return rank(a->strKind) < rank(b->strKind);
                       if (a->strKind == "value" && a->dValue != b->dValue)
                         return a->dValue < b->dValue;
                       return a->strName < b->strName;
                     });
    for (const MemberEntry* m : members) {
      out << "  " << m->strKind << " " << m->strName;
      if (m->strKind == "value") {
        out << " = " << ScriptValue(m->dValue).ToText();
      } else if (m->strKind == "field" || m->strKind == "property") {
        out << ": " << propertyType(*m) << (m->set != nullptr ? " (read/write)" : " (read-only)");
      } else {
        out << DescribeSignature(m->get);
      }
      out << "\n";
    }
  }
  // These names form a second block after the entries above, sorted on its own with the same
  // "name\nkind" keys. Two delegate types registered under one name share a key and print once.
  std::map<std::string, std::string> others;
  for (const auto& [type, name] : m_kDelegateNames)
    others[name + "\ndelegate"] = "delegate " + name;
  for (const std::string& g : m_kGlobals) others[g + "\nglobal"] = "global " + g;
  for (const std::string& m : m_kModules)
    others[m + "\nmodule"] = "module " + m + DescribeModule(m);
  for (const auto& [key, line] : others) out << line << "\n";
  return out.str();
}

}  // namespace platform
