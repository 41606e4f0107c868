// Script view of the script manager, its base types and the update screen's states.
#include "app/core/Manager.h"
#include "app/script/LuaManager.h"
#include "app/script/ScriptApi.h"
#include "app/script/UpdateScreen.h"
#include "platform_api/script/ScriptVm.h"

namespace app {
namespace {

namespace script = platform::script;

std::vector<platform::ScriptValue> DoFile(LuaManager* self, std::string name) {
  return self->DoFile(name);
}
// The optional is handed on unchanged, so "no list" and "an empty list" of results remain two
// different answers.
std::optional<std::vector<platform::ScriptValue>> CallFunction(
    LuaManager* self, std::string name, std::vector<platform::ScriptValue> args) {
  return self->CallFunction(name, args);
}
platform::ScriptFunction GetFunction(LuaManager* self, std::string name) {
  return self->GetFunction(name);
}
// A weak reference, so a script that stores the value does not prolong the life of the vm it runs
// in.
std::weak_ptr<platform::ScriptVm> LuaState(LuaManager* self) { return self->LuaStateRef(); }
platform::Component* UIScript(LuaManager* self) { return self->UIScript(); }
// The property is typed as the general component, and the cast narrows it to the update screen.
// Null or a component of another type becomes null, so the manager is never handed a pointer of
// the wrong type.
void SetUIScript(LuaManager* self, platform::Component* screen) {
  self->SetUIScript(dynamic_cast<UpdateScreen*>(screen));
}

const luaL_Reg kMethods[] = {
    {"DoFile", script::Method<&DoFile>},
    {"CallFunction", script::Method<&CallFunction>},
    {"DoApplicationFocus", script::Method<&LuaManager::DoApplicationFocus>},
    {"GetFunction", script::Method<&GetFunction>},
    {"LuaGC", script::Method<&LuaManager::LuaGC>},
    {"Close", script::Method<&LuaManager::Close>},
    {nullptr, nullptr},
};

// LuaState has no setter and is read-only for scripts; the other three properties can be assigned.
const platform::ScriptPropertyReg kProperties[] = {
    {"LuaState", script::Get<&LuaState>, nullptr},
    {"UIScript", script::Get<&UIScript>, script::Set<&SetUIScript>},
    {"m_kApplicationFocusTrue", script::Get<&LuaManager::m_kApplicationFocusTrue>,
     script::Set<&LuaManager::m_kApplicationFocusTrue>},
    {"m_kApplicationFocusFalse", script::Get<&LuaManager::m_kApplicationFocusFalse>,
     script::Set<&LuaManager::m_kApplicationFocusFalse>},
    {nullptr, nullptr, nullptr},
};

// These numbers are written out, not cast from HotupdateState, so a state that is added or moved
// in that enum has to be changed here by hand as well.
const platform::ScriptEnumReg kStates[] = {
    {"Updating", 0},
    {"Server_Check", 1},
    {"Download_Version", 2},
    {"Version_Miss", 3},
    {"Download_DiffFile", 4},
    {"DiffFile_Miss", 5},
    {"Download_Asset", 6},
    {"Asset_Miss", 7},
    {"Download_End", 8},
    {"FullUpdateFromChannel", 9},
    {"Network_Error", 10},
    {"Download_ObbExpand", 11},
    {"Default", 12},
    {"Network_Error_Retry", 13},
    {"Exit_Game", 14},
    {"FullUpdateIOS", 15},
    {"ResError", 16},
    {"Text", 17},
    {nullptr, 0},
};

}  // namespace

void BindLuaManager(platform::ScriptVm& vm) {
  // Manager comes before LuaManager, which names it as its base class.
  vm.RegisterClass<Manager, platform::Component>({"Manager"});
  vm.RegisterClass<platform::ScriptVm>({"LuaState"});
  vm.RegisterClass<LuaManager, Manager>({"LuaManager", kMethods, kProperties});
  // Scripts know the enum by this dotted name, not by its C++ name.
  vm.RegisterEnum<HotupdateState>("HotupdateUI.State", kStates);
}

}  // namespace app
