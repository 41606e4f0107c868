// The script VM: one LuaJIT state with its standard libraries, the registered classes, enums,
// static tables and delegate types, the script-file reader behind `require` and DoFile, and the
// protected calls the host makes into scripts. Main thread only.
//
// Registration (from the wrap_*.cpp files):
//   vm.RegisterClass<LuaManager, Manager>({"LuaManager", kMethods, kProperties});
//   vm.RegisterStatic("AppConst", kFunctions, kFields);
//   vm.RegisterEnum<WindowType>("WindowType", kValues);
//   vm.RegisterDelegate<CreateWndData::CallbackDelegate>("CreateWndData.CallbackDelegate");
// Registering a name again adds to it. A base class must be registered before its subclasses.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform_api/script/ScriptBind.h"
#include "platform_api/script/ScriptCore.h"

namespace platform {

// A registered class. Instances are userdata boxes whose metatable is `iMetatable`.
struct ScriptClass {
  std::string strName;
  const std::type_info* pType = nullptr;
  const ScriptClass* pBase = nullptr;
  bool bObject = false;              // derives platform::Object: weak handles
  bool (*isA)(Object*) = nullptr;    // Object classes: the dynamic type test
  void* (*toBase)(void*) = nullptr;  // other classes: pointer to the base's type
  int iMetatable = LUA_NOREF;
  int iMethods = LUA_NOREF;
  int iGetters = LUA_NOREF;
  int iSetters = LUA_NOREF;
  int iStatics = LUA_NOREF;  // the global table
};

class ScriptVm {
 public:
  // Reads a script file by name; nullopt when there is none.
  using FileReader = std::function<std::optional<std::string>(const std::string& strName)>;
  using ErrorSink = std::function<void(const std::string& strText)>;

  // Creates the state with the standard libraries and the root class "Object".
  ScriptVm();
  ~ScriptVm();
  ScriptVm(const ScriptVm&) = delete;
  ScriptVm& operator=(const ScriptVm&) = delete;

  // The VM of a state made here (main state or one of its coroutines), else null.
  static ScriptVm* FromState(lua_State* L);

  lua_State* State() const { return m_pCore->L; }
  bool IsOpen() const { return m_pCore->L != nullptr; }
  const std::shared_ptr<ScriptVmCore>& Core() const { return m_pCore; }
  // A script call is in progress (some binding frame runs, on any VM): the main state is above
  // its base level, so the VM must not close now.
  static bool InScriptCall() { return script::g_iNativeDepth > 0; }
  // Empties the main state's stack down to the binding's own slot 1 (its traceback handler, which
  // calls from the base level use). Raw users of State() keep the stack above that slot.
  void ClearStack();

  // Opens the native modules in this order: "pb", "lpeg", "bit", "socket.core"; each is entered
  // in package.loaded. Throws std::runtime_error when an opener fails.
  void OpenNativeModules();
  // The binding's own start: `require` reads script files through the file reader (module name
  // with "." made "/", chunk name "@" + that path; no native module search), and the global
  // IsNull(v) tells nil and destroyed objects. Throws std::runtime_error on failure.
  void Start();
  bool Started() const { return m_bStarted; }

  void SetFileReader(FileReader reader) { m_kFileReader = std::move(reader); }
  // The bytes of a script file through the reader (the name as given); nullopt when missing.
  std::optional<std::string> ReadScript(const std::string& strName) const;
  // Search patterns for ReadAsString, "?" standing for the name ("/data/Lua/?.lua").
  void SetSearchPaths(std::vector<std::string> kPatterns) { m_kSearchPaths = std::move(kPatterns); }
  // The text of the first file the search patterns give for the name; nullopt when none (or
  // when the name is not a plain relative path).
  std::optional<std::string> ReadAsString(const std::string& strName) const;

  // Where failures of protected calls go (default: the console at error level).
  void SetErrorSink(ErrorSink sink) { m_pCore->errorSink = std::move(sink); }

  // Runs a script file from the reader; its results, or nullopt when it cannot be read, does not
  // compile or fails (each reported to the error sink).
  std::optional<std::vector<ScriptValue>> DoFile(const std::string& strName);
  std::optional<std::vector<ScriptValue>> DoString(std::string_view strChunk,
                                                   const std::string& strChunkName = "=chunk");
  // The function named by a global path ("Main", "LuaObjMgr.Awake"); empty when absent.
  ScriptFunction GetFunction(const std::string& strPath) const;
  ScriptTable GetTable(const std::string& strPath) const;
  // A new empty table; empty when the VM is closed.
  ScriptTable NewTable() const;
  // The global table of the registered class of that name; empty when there is none.
  ScriptTable ClassTable(const std::string& strName) const;
  // The value at a global path (nil when any part is missing).
  ScriptValue GetValue(const std::string& strPath) const;
  // Calls the named function; nullopt when it does not exist, its results (empty after a
  // reported failure) otherwise.
  std::optional<std::vector<ScriptValue>> CallFunction(const std::string& strPath,
                                                       const std::vector<ScriptValue>& kArgs) const;
  // One full collection (collect option, data 0).
  void Collect();
  // Closes the state; every reference reads as dead afterwards. Safe to repeat.
  void Close();

  // ---- registration ----
  template <class T, class Base = void>
  const ScriptClass& RegisterClass(const ScriptClassReg& kReg);
  void RegisterStatic(const char* name, const luaL_Reg* functions,
                      const ScriptPropertyReg* properties = nullptr);
  template <class E = void>
  void RegisterEnum(const char* name, const ScriptEnumReg* values);
  template <class D>
  void RegisterDelegate(const char* name) {
    m_kDelegateNames[std::type_index(typeid(D))] = name;
  }
  void RegisterGlobal(const char* name, lua_CFunction fn);

  const ScriptClass* FindClass(const std::type_info& kType) const;
  const ScriptClass* FindClass(const std::string& strName) const;
  // The most derived registered class of a live object (falls back to the static type's class,
  // then to "Object").
  const ScriptClass* ClassOfObject(Object* pObj, const std::type_info& kStaticType);
  // Lua name of a registered class, enum or delegate type; null when not registered.
  const char* NameOfType(const std::type_info& kType) const;

  // Every registered class, static table, enum, delegate and global, one entry per line, sorted
  // by name: the script-facing surface at a glance.
  std::string DescribeApi() const;

  // Registry reference of the identity cache (object address -> userdata, weak values).
  int ObjectCacheRef() const { return m_iObjectCache; }

 private:
  struct ClassTraits {
    const std::type_info* pType = nullptr;
    const std::type_info* pBaseType = nullptr;
    bool bObject = false;
    bool (*isA)(Object*) = nullptr;
    void* (*toBase)(void*) = nullptr;
  };
  struct MemberEntry {
    std::string strKind;  // "method", "property", "function", "field", "value"
    std::string strName;
    lua_CFunction get = nullptr;  // the function, or the property's getter
    lua_CFunction set = nullptr;
    double dValue = 0;
  };
  // A global table with its static getters and setters (registry references).
  struct StaticRefs {
    int iTable = LUA_NOREF;
    int iGetters = LUA_NOREF;
    int iSetters = LUA_NOREF;
  };
  struct TableEntry {
    std::string strKind;  // "class", "static", "enum"
    std::string strName;
    std::string strBase;
    std::vector<MemberEntry> members;
  };

  const ScriptClass& RegisterClassImpl(const ScriptClassReg& kReg, const ClassTraits& kTraits);
  void RegisterEnumImpl(const char* name, const ScriptEnumReg* values, const std::type_info* pType);
  // Pushes the table at a dotted global path, creating missing parts.
  void PushPath(const std::string& strPath);
  StaticRefs& EnsureStatic(const std::string& strPath);
  void AddStaticMembers(const StaticRefs& refs, const luaL_Reg* functions,
                        const ScriptPropertyReg* properties, TableEntry& entry);
  TableEntry& Entry(const std::string& strKind, const std::string& strName);
  std::string DescribeSignature(lua_CFunction fn) const;
  // The functions of a native module that have a recorded signature, one line each.
  std::string DescribeModule(const std::string& strName) const;
  std::string DescribeType(const script::TypeDesc& d) const;

  std::shared_ptr<ScriptVmCore> m_pCore;
  FileReader m_kFileReader;
  std::vector<std::string> m_kSearchPaths;
  bool m_bStarted = false;
  int m_iObjectCache = LUA_NOREF;
  int m_iSharedEq = LUA_NOREF;
  int m_iSharedToString = LUA_NOREF;
  int m_iSharedGc = LUA_NOREF;

  std::deque<ScriptClass> m_kClasses;
  std::map<std::type_index, ScriptClass*> m_kClassByType;
  std::map<std::string, ScriptClass*> m_kClassByName;
  std::map<std::type_index, const ScriptClass*> m_kDynamicClass;  // cache of ClassOfObject
  std::map<std::type_index, std::string> m_kEnumNames;
  std::map<std::type_index, std::string> m_kDelegateNames;
  std::map<std::string, StaticRefs> m_kStatics;
  std::map<std::string, TableEntry> m_kEntries;  // "name\nkind" -> listing entry
  std::vector<std::string> m_kGlobals;
  std::vector<std::string> m_kModules;
};

template <class T, class Base>
const ScriptClass& ScriptVm::RegisterClass(const ScriptClassReg& kReg) {
  ClassTraits t;
  t.pType = &typeid(T);
  t.bObject = std::is_base_of_v<Object, T>;
  if constexpr (std::is_base_of_v<Object, T>) {
    t.isA = [](Object* o) { return dynamic_cast<T*>(o) != nullptr; };
  }
  if constexpr (!std::is_void_v<Base>) {
    static_assert(std::is_base_of_v<Base, T>, "the base class must be a base of T");
    t.pBaseType = &typeid(Base);
    if constexpr (!std::is_base_of_v<Object, T>) {
      t.toBase = [](void* p) -> void* { return static_cast<Base*>(static_cast<T*>(p)); };
    }
  }
  return RegisterClassImpl(kReg, t);
}

template <class E>
void ScriptVm::RegisterEnum(const char* name, const ScriptEnumReg* values) {
  if constexpr (std::is_void_v<E>) {
    RegisterEnumImpl(name, values, nullptr);
  } else {
    RegisterEnumImpl(name, values, &typeid(E));
  }
}

}  // namespace platform
