// The public reference and value types of the script binding: ScriptRef with the RAII registry
// references ScriptFunction and ScriptTable, the loosely typed ScriptValue, and named delegate
// types. The conversions between them and the Lua stack, with the calls into scripts, are in
// ScriptStack.h (ScriptCore.h includes both).
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <variant>
#include <vector>

#include "platform_api/core/Object.h"
#include "platform_api/script/LuaApi.h"
#include "platform_api/script/ScriptCoreInternal.h"

namespace platform {

class ScriptValue;

// A reference to a Lua value held in the registry. Copies share one registry slot, released
// when the last copy goes or the VM closes. Alive while it holds a value and its VM is open.
class ScriptRef {
 public:
  ScriptRef() = default;
  // References the value at `idx`; nil or none give an empty reference.
  ScriptRef(lua_State* L, int idx);

  bool IsAlive() const { return m_p != nullptr && m_p->core->L != nullptr; }
  explicit operator bool() const { return IsAlive(); }
  int RefId() const { return m_p ? m_p->iRef : LUA_NOREF; }
  // The VM's main state, or null when dead.
  lua_State* State() const { return IsAlive() ? m_p->core->L : nullptr; }
  // Pushes the value; nil when dead or when `L` belongs to another VM.
  void Push(lua_State* L) const;
  void Release() { m_p.reset(); }
  // Both refer to the same Lua value (raw equality).
  bool SameAs(const ScriptRef& other) const;

 protected:
  struct Holder {
    std::shared_ptr<ScriptVmCore> core;
    int iRef = LUA_NOREF;
    Holder(std::shared_ptr<ScriptVmCore> c, int r) : core(std::move(c)), iRef(r) {}
    ~Holder();
    Holder(const Holder&) = delete;
    Holder& operator=(const Holder&) = delete;
  };
  std::shared_ptr<Holder> m_p;
};

// A held script function. Calls are protected (pcall with a traceback); a failing call is
// reported to the VM's error sink and answers failure, never unwinding the caller.
class ScriptFunction : public ScriptRef {
 public:
  ScriptFunction() = default;
  // The function at `idx`; any other value gives an empty reference.
  ScriptFunction(lua_State* L, int idx);

  // Calls with the arguments in order, discarding results. False when dead or on error.
  template <class... A>
  bool Call(const A&... args) const;
  // Calls and converts the first result; nullopt when dead, on error or when the result does
  // not convert to R.
  template <class R, class... A>
  std::optional<R> Invoke(const A&... args) const;
  // Calls and answers every result; nullopt when dead or on error.
  template <class... A>
  std::optional<std::vector<ScriptValue>> CallAll(const A&... args) const;
  std::optional<std::vector<ScriptValue>> CallWith(const std::vector<ScriptValue>& args) const;
};

// A held script table. Field reads go through the table's metamethods in a protected call.
class ScriptTable : public ScriptRef {
 public:
  ScriptTable() = default;
  // The table at `idx`; any other value gives an empty reference.
  ScriptTable(lua_State* L, int idx);

  ScriptValue Get(std::string_view strKey) const;
  ScriptValue Get(int iIndex) const;
  template <class T>
  std::optional<T> GetAs(std::string_view strKey) const;
  ScriptFunction GetFunction(std::string_view strKey) const;
  ScriptTable GetTable(std::string_view strKey) const;
  // Raw assignment (no metamethods).
  template <class T>
  void Set(std::string_view strKey, const T& value) const;
  // The array length (the # operator without metamethods); 0 when dead.
  int Length() const;
  // Elements 1..Length in order.
  std::vector<ScriptValue> ToArray() const;
  // Sets the table's metatable (raw; an empty `meta` removes it). Nothing when dead.
  void SetMetatable(const ScriptTable& meta) const;
};

// A loosely typed script value (what the client calls "object"): nil, boolean, number, text,
// object handle, function or table.
class ScriptValue {
 public:
  // Other: a thread or foreign userdata, held by reference.
  enum class Type { Nil, Boolean, Number, String, Object, Other, Function, Table };

  ScriptValue() = default;
  ScriptValue(std::nullptr_t) {}
  ScriptValue(bool b) : m_v(b) {}
  ScriptValue(int i) : m_v(static_cast<double>(i)) {}
  ScriptValue(float f) : m_v(static_cast<double>(f)) {}
  ScriptValue(double d) : m_v(d) {}
  ScriptValue(const char* s) {
    if (s != nullptr) m_v = std::string(s);
  }
  ScriptValue(std::string s) : m_v(std::move(s)) {}
  ScriptValue(std::string_view s) : m_v(std::string(s)) {}
  ScriptValue(ScriptFunction f) {
    if (f) m_v = std::move(f);
  }
  ScriptValue(ScriptTable t) {
    if (t) m_v = std::move(t);
  }
  ScriptValue(ScriptObjectData o) : m_v(std::move(o)) {}
  template <class T, class = std::enable_if_t<std::is_base_of_v<Object, T>>>
  ScriptValue(T* pObj) {
    if (pObj != nullptr) {
      ScriptObjectData d;
      d.uSlot = pObj->Slot();
      d.uGeneration = pObj->Generation();
      d.pType = &typeid(T);
      m_v = std::move(d);
    }
  }

  // The value at `idx`.
  static ScriptValue FromStack(lua_State* L, int idx);
  void Push(lua_State* L) const;

  Type GetType() const;
  bool IsNil() const { return GetType() == Type::Nil; }
  bool IsFunction() const { return GetType() == Type::Function; }
  bool IsTable() const { return GetType() == Type::Table; }

  // Lua truth: false only for nil and false.
  bool AsBool() const;
  double AsNumber(double dDefault = 0) const;
  // The text of a string or a number; `strDefault` otherwise.
  std::string AsString(const std::string& strDefault = {}) const;
  // Empty unless the value is a (live) function / table.
  ScriptFunction AsFunction() const;
  ScriptTable AsTable() const;
  // The object when it is a live T, else null.
  template <class T>
  T* AsObject() const;
  // The object when it is a live T held by shared or weak pointer (classes not derived from
  // Object), sharing its ownership; else null.
  template <class T>
  std::shared_ptr<T> AsShared() const;
  const ScriptObjectData* ObjectData() const { return std::get_if<ScriptObjectData>(&m_v); }

  // Text form: "nil", "true"/"false", numbers as Lua prints them (%.14g), texts as they are,
  // "function", "table", "userdata", objects "TypeName: instance id" or "null" once destroyed.
  std::string ToText() const;

 private:
  std::variant<std::monostate, bool, double, std::string, ScriptObjectData, ScriptRef,
               ScriptFunction, ScriptTable>
      m_v;
};

// A delegate type with a name of its own (two delegate types of one signature stay apart): a
// std::function that also remembers the script function it was made from, which is what a
// script reads back.
template <class Tag, class Sig>
class ScriptDelegate;
template <class Tag, class R, class... A>
class ScriptDelegate<Tag, R(A...)> : public std::function<R(A...)> {
 public:
  using std::function<R(A...)>::function;
  ScriptDelegate() = default;
  ScriptDelegate(std::function<R(A...)> f) : std::function<R(A...)>(std::move(f)) {}
  ScriptFunction source;  // empty when set from C++
};

// ---- template members ----

template <class T>
T* ScriptValue::AsObject() const {
  const ScriptObjectData* d = ObjectData();
  if (d == nullptr) return nullptr;
  if constexpr (std::is_base_of_v<Object, T>) {
    return d->eKind == ScriptObjectData::Kind::Handle ? dynamic_cast<T*>(d->LiveObject()) : nullptr;
  } else {
    if (d->eKind == ScriptObjectData::Kind::Handle || d->Live() == nullptr) return nullptr;
    return d->pType != nullptr && *d->pType == typeid(T) ? static_cast<T*>(d->pRaw) : nullptr;
  }
}

template <class T>
std::shared_ptr<T> ScriptValue::AsShared() const {
  const ScriptObjectData* d = ObjectData();
  if (d == nullptr || d->eKind == ScriptObjectData::Kind::Handle) return nullptr;
  T* raw = AsObject<T>();
  if (raw == nullptr) return nullptr;
  if (d->eKind == ScriptObjectData::Kind::Shared) return std::shared_ptr<T>(d->pShared, raw);
  return std::shared_ptr<T>(d->pWeak.lock(), raw);
}

}  // namespace platform
