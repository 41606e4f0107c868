// Internals of the script binding that its public headers need inline: the state a VM shares with
// its references, the data of object handles and their userdata boxes, and the count of binding
// frames in progress with its scope. Callers use ScriptValue.h, ScriptStack.h, ScriptBind.h and
// ScriptVm.h; only the binding layer reaches in here.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>

#include "platform_api/core/Object.h"
#include "platform_api/script/LuaApi.h"

namespace platform {

class ScriptVm;
struct ScriptClass;

// Shared by a VM and every reference into it. `L` turns null when the VM closes, so a reference
// that outlives its VM reads as dead and never touches freed memory.
struct ScriptVmCore {
  lua_State* L = nullptr;
  int iTraceback = LUA_NOREF;  // registry reference of the traceback message handler
  // Slot 1 of the main state holds the traceback handler too (kept there from the VM's
  // creation), so calls made while no script runs need not push it.
  bool bBaseHandler = false;
  ScriptVm* pVm = nullptr;
  std::function<void(const std::string&)> errorSink;

  // Hands `strWhat` + ": " + the message on top of `L` to the error sink (message left there).
  void ReportTop(lua_State* L, std::string_view strWhat) const;
  void Report(const std::string& strText) const;
};

// The core of the VM that made `L` (main state or coroutine), or null.
ScriptVmCore* CoreOf(lua_State* L);
std::shared_ptr<ScriptVmCore> SharedCoreOf(lua_State* L);

// Identity of a script-visible C++ object. Objects derived from platform::Object are held as weak
// handles (slot and generation); other classes as shared (the VM keeps them alive) or weak
// (C++ owns them) pointers.
struct ScriptObjectData {
  enum class Kind : std::uint8_t { Handle, Shared, Weak };
  Kind eKind = Kind::Handle;
  std::uint32_t uSlot = 0;
  std::uint32_t uGeneration = 0;
  std::shared_ptr<void> pShared;
  std::weak_ptr<void> pWeak;
  void* pRaw = nullptr;                   // Shared/Weak: the object as a pointer to *pType
  const std::type_info* pType = nullptr;  // Handle: static type; Shared/Weak: type of pRaw

  // The live object (Handle: the Object; else pRaw), or null once it is gone.
  void* Live() const;
  Object* LiveObject() const;
};

// The userdata of an object handle.
struct ScriptBox {
  const ScriptClass* pClass = nullptr;
  ScriptObjectData data;
};

namespace script {

// How many binding frames (bound functions, accessors, finalizers, protected calls from C++) are
// running; main thread only. At 0 no script runs on any VM's main state: the state is at its base
// level, where stack index 1 is the VM's own slot. Changed only through NativeScope.
inline int g_iNativeDepth = 0;

// One binding frame, counted in g_iNativeDepth for the lifetime of the scope. A Lua error must
// never be raised while a scope is open: close it first.
class NativeScope {
 public:
  NativeScope() noexcept { ++g_iNativeDepth; }
  ~NativeScope() { --g_iNativeDepth; }
  NativeScope(const NativeScope&) = delete;
  NativeScope& operator=(const NativeScope&) = delete;
};

// lua_pcall run as one binding frame; the frame is closed again when the status is answered.
inline int FramedPcall(lua_State* L, int nargs, int nresults, int iHandler) {
  const NativeScope scope;
  return lua_pcall(L, nargs, nresults, iHandler);
}

// The VM that made `L`, or null.
ScriptVm* VmOf(lua_State* L);

// Object handles (ScriptObjects.cpp).
ScriptBox* ToBox(lua_State* L, int idx);
void PushObject(lua_State* L, Object* pObj, const std::type_info& kStaticType);
void PushPointer(lua_State* L, ScriptObjectData kData);
// `pRaw` converted to the registered class `kWanted` when the box holds it or a subclass.
void* CastBox(const ScriptBox& box, const std::type_info& kWanted);
bool BoxIsA(const ScriptBox& box, const std::type_info& kWanted);
// Lua name of a registered C++ type of the VM of `L` (class, enum or delegate), else "object".
const char* RegisteredName(lua_State* L, const std::type_info& kType);
bool HasClass(lua_State* L, const std::type_info& kType);

}  // namespace script
}  // namespace platform
