// Script view of the window requests, their enums and the shared popup.
#include "app/core/AppFacade.h"
#include "app/log/AppLog.h"
#include "app/script/ScriptApi.h"
#include "app/windows/AppView.h"
#include "app/windows/CreateWndData.h"
#include "app/windows/Util.h"
#include "platform_api/script/ScriptVm.h"

namespace app {
namespace {

namespace script = platform::script;
using Delegate = CreateWndData::CallbackDelegate;

// Routines made for scripts run on the window host, which lives for the run.
void StartOnWindowHost(platform::Routine routine) {
  // Looks the host up on each call. Without a root object or an AppView on it, the routine is
  // dropped after the error line, so a script's action is not called.
  platform::SceneObject* root = AppFacade::Instance().AppGameMgr();
  AppView* host = root != nullptr ? root->GetComponent<AppView>() : nullptr;
  if (host == nullptr) {
    applog::Error("CreateWndData: no window host to run the load on");
    return;
  }
  host->StartRoutine(std::move(routine));
}

platform::SceneObject* CreateObject(CreateWndData* self) { return self->CreateObject(); }
// Scripts get no routine back; the created object reaches them only through action.
void CreateObjectAsync(CreateWndData* self, Delegate action) {
  StartOnWindowHost(self->CreateObjectAsync(std::move(action)));
}
// Reads the set that TemplateGroup names and loads nothing, so a script has to load the folder
// first, or set TemplateGroup to one already cached.
platform::SceneObject* GetTemplate(CreateWndData* self, std::string name) {
  return self->GetTemplate(name);
}
void LoadAllTemplates(CreateWndData* self, std::string folder) { self->LoadAllTemplates(folder); }
void LoadAllTemplatesAsync(CreateWndData* self, std::string folder) {
  StartOnWindowHost(self->LoadAllTemplatesAsync(std::move(folder)));
}
void Process(CreateWndData* self, platform::SceneObject* obj) { self->Process(obj); }

// Tests Callback first because C++ code can clear that field alone, which would leave an outdated
// function in CallbackScript.
platform::ScriptValue CallbackOf(CreateWndData* self) {
  return self->Callback ? self->CallbackScript : platform::ScriptValue();
}
// Sets both fields together so that reading the property returns what was assigned. A value that
// is not a function, nil included, clears both. The delegate captures its own copy of fn and so
// does not depend on CallbackScript later.
void SetCallbackOf(CreateWndData* self, platform::ScriptValue v) {
  platform::ScriptFunction fn = v.AsFunction();
  self->CallbackScript = fn ? v : platform::ScriptValue();
  self->Callback = fn ? Delegate([fn](platform::SceneObject* obj) { fn.Call(obj); }) : Delegate();
}
// Parent is held as a Ref, so these accessors convert between it and the plain pointer scripts
// use; a parent that has gone reads as null.
platform::SceneObject* ParentOf(CreateWndData* self) { return self->Parent.Get(); }
void SetParentOf(CreateWndData* self, platform::SceneObject* p) { self->Parent = p; }
platform::SceneObject* ObjectOf(DestroyWndData* self) { return self->Object.Get(); }
void SetObjectOf(DestroyWndData* self, platform::SceneObject* o) { self->Object = o; }

// The null pair ends the table, as is usual for luaL_Reg arrays; new entries go above it.
const luaL_Reg kCreateMethods[] = {
    {"CreateObject", script::Method<&CreateObject>},
    {"CreateObjectAsync", script::Method<&CreateObjectAsync>},
    {"GetTemplate", script::Method<&GetTemplate>},
    {"LoadAllTemplates", script::Method<&LoadAllTemplates>},
    {"LoadAllTemplatesAsync", script::Method<&LoadAllTemplatesAsync>},
    {"Process", script::Method<&Process>},
    {nullptr, nullptr},
};

// The member's own name becomes the script name: FIELD(Async) registers "Async" with a getter and
// setter for CreateWndData::Async. Renaming a member therefore renames the property that scripts
// use.
#define FIELD(name) \
  { #name, script::Get < &CreateWndData::name>, script::Set < &CreateWndData::name> }
// Parent and Callback are written out because they need the accessors above; the FIELD entries
// read and write their member directly.
const platform::ScriptPropertyReg kCreateProperties[] = {
    FIELD(TemplateName),
    FIELD(TemplateGroup),
    FIELD(WndName),
    {"Parent", script::Get<&ParentOf>, script::Set<&SetParentOf>},
    FIELD(CreateInPerspectiveRoot),
    FIELD(Async),
    {"Callback", script::Get<&CallbackOf>, script::Set<&SetCallbackOf>},
    FIELD(LuaCallback),
    FIELD(MultiInstNum),
    FIELD(Type),
    FIELD(Effect),
    FIELD(Visible),
    {nullptr, nullptr, nullptr},
};
#undef FIELD

const luaL_Reg kCreateStatics[] = {
    {"New", script::Fn<script::Construct<CreateWndData>>},
    {nullptr, nullptr},
};

const platform::ScriptPropertyReg kDestroyProperties[] = {
    {"Object", script::Get<&ObjectOf>, script::Set<&SetObjectOf>},
    {"WndName", script::Get<&DestroyWndData::WndName>, script::Set<&DestroyWndData::WndName>},
    {nullptr, nullptr, nullptr},
};

const luaL_Reg kDestroyStatics[] = {
    {"New", script::Fn<script::Construct<DestroyWndData>>},
    {nullptr, nullptr},
};

const luaL_Reg kUtilStatics[] = {
    {"CreateNormalPop", script::Fn<&Util::CreateNormalPop>},
    {nullptr, nullptr},
};

// The numbers repeat the values of WindowType by hand and no check ties the two together, so a
// changed enumerator has to be changed here as well.
const platform::ScriptEnumReg kWindowTypes[] = {
    {"Window", 0}, {"PopupWindow", 1}, {"Item", 2}, {"Template", 3}, {nullptr, 0},
};
const platform::ScriptEnumReg kWindowEffects[] = {{"None", 0}, {"Fade", 1}, {nullptr, 0}};

}  // namespace

// The tables passed here are namespace-scope constants, so pointers to them stay valid for the
// whole run. DestroyWndData gives null for its methods because it has only properties and New.
void BindWindows(platform::ScriptVm& vm) {
  vm.RegisterEnum<WindowType>("WindowType", kWindowTypes);
  vm.RegisterEnum<WindowEffect>("WindowEffect", kWindowEffects);
  vm.RegisterDelegate<Delegate>("CreateWndData.CallbackDelegate");
  vm.RegisterClass<CreateWndData>(
      {"CreateWndData", kCreateMethods, kCreateProperties, kCreateStatics});
  vm.RegisterClass<DestroyWndData>(
      {"DestroyWndData", nullptr, kDestroyProperties, kDestroyStatics});
  vm.RegisterStatic("Util", kUtilStatics);
}

}  // namespace app
