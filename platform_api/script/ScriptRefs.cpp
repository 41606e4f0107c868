// Registry references, script values and the protected call path.
#include <cstdio>

#include "platform_api/core/TypeName.h"
#include "platform_api/log/Console.h"
#include "platform_api/script/ScriptVm.h"

namespace platform {

// Lets C++ keep, call and convert Lua values. A ScriptRef shares a Holder, which owns a registry
// slot and keeps the ScriptVmCore; a null L in that core means the VM is gone, and operations then
// yield nil, empty results or nothing. ScriptValue copies plain values and object data off the
// stack and takes references for the rest, and its Push does the reverse. Function calls and keyed
// table reads run protected; a failed read goes through ReportTop to Report, which tries the error
// sink before the console. Apart from the Push methods, stack users here restore the height they
// found.
void ScriptVmCore::Report(const std::string& strText) const {
  if (errorSink) {
    try {
      errorSink(strText);
      return;
    } catch (...) {
      // a failing sink falls back to the console
    }
  }
  Console::LogError(strText);
}

// Leaves the error object on the stack for the caller to drop. With strWhat "table read failed"
// and message "x", the text is "table read failed: x"; an empty strWhat gives the bare message.
void ScriptVmCore::ReportTop(lua_State* L, std::string_view strWhat) const {
  const char* msg = lua_tostring(L, -1);
  std::string text(strWhat);
  if (!text.empty()) text += ": ";
  text += msg != nullptr ? msg : "(error object is not a string)";
  Report(text);
}

ScriptVm* script::VmOf(lua_State* L) { return ScriptVm::FromState(L); }

// A borrowed pointer, enough to compare VMs; SharedCoreOf is for holders that must keep the core.
ScriptVmCore* CoreOf(lua_State* L) {
  ScriptVm* vm = ScriptVm::FromState(L);
  return vm != nullptr ? vm->Core().get() : nullptr;
}

std::shared_ptr<ScriptVmCore> SharedCoreOf(lua_State* L) {
  ScriptVm* vm = ScriptVm::FromState(L);
  return vm != nullptr ? vm->Core() : nullptr;
}

// ---- ScriptRef ----

ScriptRef::Holder::~Holder() {
  // The holder keeps the core alive, so L can be tested even after the VM has closed; by then
  // there is no registry slot left to release.
  if (core->L != nullptr && iRef > 0) luaL_unref(core->L, LUA_REGISTRYINDEX, iRef);
}

ScriptRef::ScriptRef(lua_State* L, int idx) {
  // Nil is not stored: it leaves the reference empty, and an empty reference pushes nil again.
  if (script::IsNilOrNone(L, idx)) return;
  std::shared_ptr<ScriptVmCore> core = SharedCoreOf(L);
  if (core == nullptr || core->L == nullptr) return;
  // luaL_ref pops what it stores, so it gets a copy and the caller's value stays in place.
  lua_pushvalue(L, idx);
  const int ref = luaL_ref(L, LUA_REGISTRYINDEX);
  if (ref <= 0) return;
  // Copies of this ScriptRef share one Holder; the slot is freed when the last copy goes.
  m_p = std::make_shared<Holder>(std::move(core), ref);
}

void ScriptRef::Push(lua_State* L) const {
  // A slot number means something only in its own registry; in another VM it could name an
  // unrelated value. Comparing cores and not lua_State pointers lets coroutines of the same VM use
  // the reference.
  if (m_p == nullptr || m_p->core->L == nullptr || CoreOf(L) != m_p->core.get()) {
    lua_pushnil(L);
    return;
  }
  lua_rawgeti(L, LUA_REGISTRYINDEX, m_p->iRef);
}

bool ScriptRef::SameAs(const ScriptRef& other) const {
  // An empty or dead reference equals nothing, itself included.
  if (!IsAlive() || !other.IsAlive() || m_p->core != other.m_p->core) return false;
  if (m_p == other.m_p) return true;
  lua_State* L = m_p->core->L;
  lua_rawgeti(L, LUA_REGISTRYINDEX, m_p->iRef);
  lua_rawgeti(L, LUA_REGISTRYINDEX, other.m_p->iRef);
  // References taken separately to one value have different slots, so the values are compared,
  // raw, without running __eq.
  const bool same = lua_rawequal(L, -1, -2) != 0;
  lua_pop(L, 2);
  return same;
}

ScriptFunction::ScriptFunction(lua_State* L, int idx) {
  // A value of another type leaves the function empty rather than failing.
  if (lua_type(L, idx) == LUA_TFUNCTION) static_cast<ScriptRef&>(*this) = ScriptRef(L, idx);
}

// Answers nullopt when no call could be made or the call failed; a successful call without results
// gives an empty vector.
std::optional<std::vector<ScriptValue>> ScriptFunction::CallWith(
    const std::vector<ScriptValue>& args) const {
  if (m_p == nullptr) return std::nullopt;
  const ScriptVmCore& core = *m_p->core;
  lua_State* L = core.L;
  if (L == nullptr) return std::nullopt;
  const int top = lua_gettop(L);
  // Room for the arguments plus two: the traceback handler and the function.
  if (!lua_checkstack(L, static_cast<int>(args.size()) + 2)) return std::nullopt;
  lua_rawgeti(L, LUA_REGISTRYINDEX, core.iTraceback);
  lua_rawgeti(L, LUA_REGISTRYINDEX, m_p->iRef);
  for (const ScriptValue& v : args) v.Push(L);
  std::optional<std::vector<ScriptValue>> out;
  if (script::ProtectedCall(L, core, static_cast<int>(args.size()), LUA_MULTRET, top + 1) == 0) {
    std::vector<ScriptValue> results;
    const int now = lua_gettop(L);
    // The handler stays at top + 1 and the results replace the function and its arguments. With
    // top 5 and three results, the handler is at 6 and the results are at 7 to 9.
    for (int i = top + 2; i <= now; ++i) results.push_back(ScriptValue::FromStack(L, i));
    out = std::move(results);
  }
  // Removes the handler together with the results or the error object.
  lua_settop(L, top);
  return out;
}

// ---- ScriptTable ----

ScriptTable::ScriptTable(lua_State* L, int idx) {
  if (lua_type(L, idx) == LUA_TTABLE) static_cast<ScriptRef&>(*this) = ScriptRef(L, idx);
}

namespace {

// Runs as a called C function because an __index metamethod may raise; outside a protected call
// that would end in Lua's panic handler.
int GetFieldProtected(lua_State* L) {
  lua_gettable(L, 1);
  return 1;
}

}  // namespace

// Shared by both Get overloads, which differ in how the key is pushed. A failed read is reported
// and gives nil, so callers cannot tell it from a missing key.
static ScriptValue GetProtected(const ScriptTable& t, lua_State* L, const ScriptVmCore& core,
                                void (*pushKey)(lua_State*, const void*), const void* key) {
  const int top = lua_gettop(L);
  lua_pushcfunction(L, GetFieldProtected);
  t.Push(L);
  pushKey(L, key);
  ScriptValue out;
  if (script::FramedPcall(L, 2, 1, 0) == 0) {
    // Converted before the stack is reset, while the value is still there to be copied or
    // referenced.
    out = ScriptValue::FromStack(L, -1);
  } else {
    core.ReportTop(L, "table read failed");
  }
  lua_settop(L, top);
  return out;
}

ScriptValue ScriptTable::Get(std::string_view strKey) const {
  lua_State* L = State();
  if (L == nullptr) return {};
  return GetProtected(
      *this, L, *m_p->core,
      [](lua_State* S, const void* k) {
        const auto* sv = static_cast<const std::string_view*>(k);
        // Pushed by length, since a string_view need not end in a zero byte. The key pointer is
        // used within this call and not kept.
        lua_pushlstring(S, sv->data(), sv->size());
      },
      &strKey);
}

ScriptValue ScriptTable::Get(int iIndex) const {
  lua_State* L = State();
  if (L == nullptr) return {};
  return GetProtected(
      *this, L, *m_p->core,
      [](lua_State* S, const void* k) { lua_pushnumber(S, *static_cast<const int*>(k)); }, &iIndex);
}

ScriptFunction ScriptTable::GetFunction(std::string_view strKey) const {
  return Get(strKey).AsFunction();
}

ScriptTable ScriptTable::GetTable(std::string_view strKey) const { return Get(strKey).AsTable(); }

int ScriptTable::Length() const {
  lua_State* L = State();
  if (L == nullptr) return 0;
  Push(L);
  // Does not run __len. For a table with holes the length may be any border, not the count of
  // elements.
  const int n = static_cast<int>(lua_objlen(L, -1));
  lua_pop(L, 1);
  return n;
}

std::vector<ScriptValue> ScriptTable::ToArray() const {
  std::vector<ScriptValue> out;
  lua_State* L = State();
  if (L == nullptr) return out;
  const int top = lua_gettop(L);
  Push(L);
  const int n = static_cast<int>(lua_objlen(L, -1));
  out.reserve(static_cast<size_t>(n));
  for (int i = 1; i <= n; ++i) {
    // Raw access runs no metamethods, which is why no protected call is needed. Element i lands in
    // out[i - 1], and a nil inside the range keeps its place as a Nil value.
    lua_rawgeti(L, top + 1, i);
    out.push_back(ScriptValue::FromStack(L, -1));
    lua_pop(L, 1);
  }
  lua_settop(L, top);
  return out;
}

void ScriptTable::SetMetatable(const ScriptTable& meta) const {
  lua_State* L = State();
  if (L == nullptr) return;
  const int top = lua_gettop(L);
  Push(L);
  // An empty meta removes the present metatable.
  if (meta) {
    meta.Push(L);
  } else {
    lua_pushnil(L);
  }
  lua_setmetatable(L, -2);
  lua_settop(L, top);
}

// ---- ScriptObjectData ----

Object* ScriptObjectData::LiveObject() const {
  // Generation 0 marks data that was never tied to an object, so it is not looked up.
  if (eKind != Kind::Handle || uGeneration == 0) return nullptr;
  return Object::Resolve(uSlot, uGeneration);
}

void* ScriptObjectData::Live() const {
  switch (eKind) {
    case Kind::Handle:
      return LiveObject();
    case Kind::Shared:
      // The smart pointers tell whether the object lives; the pointer answered is pRaw.
      return pShared ? pRaw : nullptr;
    case Kind::Weak:
      return pWeak.expired() ? nullptr : pRaw;
  }
  return nullptr;
}

// ---- ScriptValue ----

ScriptValue ScriptValue::FromStack(lua_State* L, int idx) {
  switch (lua_type(L, idx)) {
    case LUA_TBOOLEAN:
      return ScriptValue(lua_toboolean(L, idx) != 0);
    case LUA_TNUMBER:
      return ScriptValue(static_cast<double>(lua_tonumber(L, idx)));
    case LUA_TSTRING: {
      size_t n = 0;
      const char* p = lua_tolstring(L, idx, &n);
      // Built with the length, so strings holding zero bytes survive.
      return ScriptValue(std::string(p, n));
    }
    case LUA_TFUNCTION:
      return ScriptValue(ScriptFunction(L, idx));
    case LUA_TTABLE:
      return ScriptValue(ScriptTable(L, idx));
    case LUA_TUSERDATA:
      // A box is copied as object data, not as a reference to its userdata; the copy of a Shared
      // one is a further owner of the object. Userdata of other libraries falls through and is
      // held by reference.
      if (const ScriptBox* box = script::ToBox(L, idx)) return ScriptValue(box->data);
      [[fallthrough]];
    case LUA_TLIGHTUSERDATA:
    case LUA_TTHREAD: {
      ScriptValue v;
      ScriptRef r(L, idx);
      // If no reference could be made, the value stays nil.
      if (r) v.m_v = std::move(r);
      return v;
    }
    default:
      return {};
  }
}

void ScriptValue::Push(lua_State* L) const {
  struct Visitor {
    lua_State* L;
    void operator()(std::monostate) const { lua_pushnil(L); }
    void operator()(bool b) const { lua_pushboolean(L, b ? 1 : 0); }
    void operator()(double d) const { lua_pushnumber(L, d); }
    void operator()(const std::string& s) const { lua_pushlstring(L, s.data(), s.size()); }
    void operator()(const ScriptObjectData& o) const {
      if (o.eKind == ScriptObjectData::Kind::Handle) {
        // The handle is resolved again at the time of the push, so an object destroyed since the
        // value was taken arrives as nil.
        script::PushObject(L, o.LiveObject(), o.pType != nullptr ? *o.pType : typeid(Object));
      } else {
        script::PushPointer(L, o);
      }
    }
    void operator()(const ScriptRef& r) const { r.Push(L); }
    void operator()(const ScriptFunction& f) const { f.Push(L); }
    void operator()(const ScriptTable& t) const { t.Push(L); }
  };
  std::visit(Visitor{L}, m_v);
}

ScriptValue::Type ScriptValue::GetType() const {
  // The numbers follow the order of the alternatives in m_v; reordering those means changing these
  // cases too.
  switch (m_v.index()) {
    case 0:
      return Type::Nil;
    case 1:
      return Type::Boolean;
    case 2:
      return Type::Number;
    case 3:
      return Type::String;
    case 4:
      return Type::Object;
    case 5:
      return Type::Other;
    case 6:
      return Type::Function;
    default:
      return Type::Table;
  }
}

bool ScriptValue::AsBool() const {
  if (std::holds_alternative<std::monostate>(m_v)) return false;
  if (const bool* b = std::get_if<bool>(&m_v)) return *b;
  // Lua's truth rule: just nil and false are false. The number 0, an empty string and a destroyed
  // object are true.
  return true;
}

double ScriptValue::AsNumber(double dDefault) const {
  // No conversion from text: the string "12" gives dDefault, unlike arithmetic in Lua.
  if (const double* d = std::get_if<double>(&m_v)) return *d;
  return dDefault;
}

namespace {

std::string NumberToText(double d) {
  char buf[64];
  // Fourteen significant digits without trailing zeros: 3.0 becomes "3", 0.1 stays "0.1" and 1e15
  // becomes "1e+15".
  std::snprintf(buf, sizeof buf, "%.14g", d);
  return buf;
}

}  // namespace

// Numbers are converted but booleans are not: true gives strDefault here, while ToText answers
// "true".
std::string ScriptValue::AsString(const std::string& strDefault) const {
  if (const std::string* s = std::get_if<std::string>(&m_v)) return *s;
  if (const double* d = std::get_if<double>(&m_v)) return NumberToText(*d);
  return strDefault;
}

ScriptFunction ScriptValue::AsFunction() const {
  // A function whose VM has closed is answered as an empty one, so callers have one case to test;
  // AsTable does the same.
  if (const ScriptFunction* f = std::get_if<ScriptFunction>(&m_v))
    return f->IsAlive() ? *f : ScriptFunction();
  return {};
}

ScriptTable ScriptValue::AsTable() const {
  if (const ScriptTable* t = std::get_if<ScriptTable>(&m_v))
    return t->IsAlive() ? *t : ScriptTable();
  return {};
}

std::string ScriptValue::ToText() const {
  switch (GetType()) {
    case Type::Nil:
      return "nil";
    case Type::Boolean:
      return std::get<bool>(m_v) ? "true" : "false";
    case Type::Number:
      return NumberToText(std::get<double>(m_v));
    case Type::String:
      return std::get<std::string>(m_v);
    case Type::Function:
      return "function";
    case Type::Table:
      return "table";
    case Type::Other:
      return "userdata";
    case Type::Object: {
      const ScriptObjectData& o = std::get<ScriptObjectData>(m_v);
      if (o.eKind == ScriptObjectData::Kind::Handle) {
        Object* obj = o.LiveObject();
        if (obj == nullptr) return "null";
        // Uses the run-time type of the object, which may be more derived than the stored pType.
        return SimpleTypeName(typeid(*obj)) + ": " + std::to_string(obj->InstanceId());
      }
      if (o.Live() == nullptr) return "null";
      return o.pType != nullptr ? SimpleTypeName(*o.pType) : std::string("object");
    }
  }
  return "nil";
}

}  // namespace platform
