// The scripts' helper table "LuaHelper" (its log calls are in wrap_LogCalls.cpp and join the same
// table), the raycast record "ColliderData", the 2D drawers and the audio event types.
#include "app/script/LuaHelper.h"
#include "app/script/ScriptApi.h"
#include "platform_api/scene/SceneObject.h"
#include "platform_api/script/ScriptMath.h"
#include "platform_api/script/ScriptVm.h"
#include "platform_api/ui/Canvas.h"

namespace app {
namespace {

namespace script = platform::script;

// The binding's class of that name as its global table; nil for anything else.
platform::ScriptTable GetType(platform::ScriptVm& vm, const std::string& strName) {
  // The string is looked up among the names given at registration, so "ColliderData" or
  // "LineDrawer" can be found only after BindLuaHelper has registered them on this same vm.
  return vm.ClassTable(strName);
}

// Each row pairs the name a script uses with a wrapper made from the C++ function given as
// template argument. A renamed C++ function therefore fails to compile here, while a changed
// string compiles and shows up only when a script looks the name up. Names such as "CreatClone",
// "SetLoaclScale" and "InitailRectTrans" are part of the script interface in exactly this
// spelling. The pair of null pointers ends the list, as is usual for luaL_Reg, so new rows go
// above it. GetType is the one row backed by a local function instead of a LuaHelper member.
const luaL_Reg kFunctions[] = {
    // script, conversion and memory
    {"ReleaseMemory", script::Fn<&LuaHelper::ReleaseMemory>},
    {"GetType", script::Fn<&GetType>},
    {"LoadAsString", script::Fn<&LuaHelper::LoadAsString>},
    {"DoFile", script::Fn<&LuaHelper::DoFile>},
    {"ConvertStringToBytes", script::Fn<&LuaHelper::ConvertStringToBytes>},
    {"ConvertBytesToString", script::Fn<&LuaHelper::ConvertBytesToString>},
    {"OpenURL", script::Fn<&LuaHelper::OpenURL>},
    // messages
    {"SendMessageCommand", script::Fn<&LuaHelper::SendMessageCommand>},
    {"SceneTransition", script::Fn<&LuaHelper::SceneTransition>},
    // resources and tables
    {"LoadLocalTable", script::Fn<&LuaHelper::LoadLocalTable>},
    {"LoadText", script::Fn<&LuaHelper::LoadText>},
    {"LoadTemplate", script::Fn<&LuaHelper::LoadTemplate>},
    {"LoadAllAsyncTemplates", script::Fn<&LuaHelper::LoadAllAsyncTemplates>},
    {"LoadAllSyncTemplates", script::Fn<&LuaHelper::LoadAllSyncTemplates>},
    // object tree and transforms
    {"Find", script::Fn<&LuaHelper::Find>},
    {"FindChild", script::Fn<&LuaHelper::FindChild>},
    {"FindParent", script::Fn<&LuaHelper::FindParent>},
    {"GetChildCount", script::Fn<&LuaHelper::GetChildCount>},
    {"GetChild", script::Fn<&LuaHelper::GetChild>},
    {"GetChildName", script::Fn<&LuaHelper::GetChildName>},
    {"DestroyAllChildren", script::Fn<&LuaHelper::DestroyAllChildren>},
    {"DestroySceneObject", script::Fn<&LuaHelper::DestroySceneObject>},
    {"CreatClone", script::Fn<&LuaHelper::CreatClone>},
    {"CreatCloneSaveScale", script::Fn<&LuaHelper::CreatCloneSaveScale>},
    {"SetParent", script::Fn<&LuaHelper::SetParent>},
    {"SetDefaultLocalPos", script::Fn<&LuaHelper::SetDefaultLocalPos>},
    {"SetLocalPositionVector2", script::Fn<&LuaHelper::SetLocalPositionVector2>},
    {"SetLocalPositionVector3", script::Fn<&LuaHelper::SetLocalPositionVector3>},
    {"SetLoaclScale", script::Fn<&LuaHelper::SetLoaclScale>},
    {"SetSizeDelta", script::Fn<&LuaHelper::SetSizeDelta>},
    {"InitailRectTrans", script::Fn<&LuaHelper::InitailRectTrans>},
    {"GetObjActive", script::Fn<&LuaHelper::GetObjActive>},
    {"ScreenPointToLocalPos", script::Fn<&LuaHelper::ScreenPointToLocalPos>},
    {"GetUIRootCanvas", script::Fn<&LuaHelper::GetUIRootCanvas>},
    // input
    {"Raycast", script::Fn<&LuaHelper::Raycast>},
    {"IsClicked", script::Fn<&LuaHelper::IsClicked>},
    // network
    {"DoPost", script::Fn<&LuaHelper::DoPost>},
    {"DoPostNeedEncry", script::Fn<&LuaHelper::DoPostNeedEncry>},
    {"RestNetworkHandler", script::Fn<&LuaHelper::RestNetworkHandler>},
    {"GetGSNetManager", script::Fn<&LuaHelper::GetGSNetManager>},
    // audio
    {"SetBGMVolume", script::Fn<&LuaHelper::SetBGMVolume>},
    {"SetEffectVolume", script::Fn<&LuaHelper::SetEffectVolume>},
    {"PauseAudios", script::Fn<&LuaHelper::PauseAudios>},
    {"ResumeAudios", script::Fn<&LuaHelper::ResumeAudios>},
    {"StopAllAudio", script::Fn<&LuaHelper::StopAllAudio>},
    {"PlayEventAudio", script::Fn<&LuaHelper::PlayEventAudio>},
    {"PlayButtonAudio", script::Fn<&LuaHelper::PlayButtonAudio>},
    {"PlayBGM", script::Fn<&LuaHelper::PlayBGM>},
    {"PlayAndSetBGMList", script::Fn<&LuaHelper::PlayAndSetBGMList>},
    {"StopBGM", script::Fn<&LuaHelper::StopBGM>},
    {"StopAudioByType", script::Fn<&LuaHelper::StopAudioByType>},
    {"StopButtonAudio", script::Fn<&LuaHelper::StopButtonAudio>},
    {"StopEventAudio", script::Fn<&LuaHelper::StopEventAudio>},
    // language texts
    {"SetLanguage", script::Fn<&LuaHelper::SetLanguage>},
    {"GetCurrentLanguage", script::Fn<&LuaHelper::GetCurrentLanguage>},
    {"GetLanguageString", script::Fn<&LuaHelper::GetLanguageString>},
    {"GetMatchLanguageString", script::Fn<&LuaHelper::GetMatchLanguageString>},
    // 2D drawers
    {"CreateLineDrawer", script::Fn<&LuaHelper::CreateLineDrawer>},
    {"CreatePolygonDrawer", script::Fn<&LuaHelper::CreatePolygonDrawer>},
    {"RemoveLineDrawer", script::Fn<&LuaHelper::RemoveLineDrawer>},
    {nullptr, nullptr},
};

// The record keeps its collider behind Collider() and SetCollider(), so the property needs this
// pair of free functions taking the object first. Clicked has no such pair and is bound straight
// through its member pointer.
platform::Collider* ColliderOf(ColliderData* self) { return self->Collider(); }
void SetColliderOf(ColliderData* self, platform::Collider* pCollider) {
  self->SetCollider(pCollider);
}

// A row holds the property name, its getter and its setter, and three null pointers end the list.
// Both properties have a setter, so scripts can write them as well as read them.
const platform::ScriptPropertyReg kColliderDataProperties[] = {
    {"Collider", script::Get<&ColliderOf>, script::Set<&SetColliderOf>},
    {"Clicked", script::Get<&ColliderData::Clicked>, script::Set<&ColliderData::Clicked>},
    {nullptr, nullptr, nullptr},
};

// One member pointer serves as both getter and setter, so a script can move either end of an
// existing line by assigning to it.
const platform::ScriptPropertyReg kLineDrawerProperties[] = {
    {"StartPos", script::Get<&LineDrawer::StartPos>, script::Set<&LineDrawer::StartPos>},
    {"EndPos", script::Get<&LineDrawer::EndPos>, script::Set<&LineDrawer::EndPos>},
    {nullptr, nullptr, nullptr},
};

// The numbers are cast from the C++ enumerators instead of being written out, so they follow
// AudioEventType when its values change. Only the strings have to be kept in step by hand, and the
// row with a null name ends the list.
const platform::ScriptEnumReg kAudioEventTypes[] = {
    {"BUTTON_CLICK", static_cast<double>(AudioEventType::BUTTON_CLICK)},
    {"EVENT", static_cast<double>(AudioEventType::EVENT)},
    {"BACK_GROUND", static_cast<double>(AudioEventType::BACK_GROUND)},
    {nullptr, 0},
};

}  // namespace

// Makes the types known to the vm first and adds the function table last. Several of the functions
// deal in these types, for example CreateLineDrawer and Raycast, so a type added to their
// signatures belongs in this list too.
void BindLuaHelper(platform::ScriptVm& vm) {
  // The second place in the braces is the method table and the third the property table. The null
  // pointer says that the record has properties but no methods.
  vm.RegisterClass<ColliderData>({"ColliderData", nullptr, kColliderDataProperties});
  // The base of both drawers is registered ahead of them, because the next two calls name it as
  // their base class. It gets a name only, with neither methods nor properties.
  vm.RegisterClass<IDrawer>({"IDrawer"});
  vm.RegisterClass<LineDrawer, IDrawer>({"LineDrawer", nullptr, kLineDrawerProperties});
  // Unlike the line drawer, this type gives scripts no properties of its own: they can hold a
  // polygon drawer and pass it on, but this registration offers no fields to change.
  vm.RegisterClass<PolygonDrawer, IDrawer>({"PolygonDrawer"});
  vm.RegisterEnum<AudioEventType>("AudioEventType", kAudioEventTypes);
  // Registered as a static table and not as a class: the functions take no LuaHelper object, so
  // scripts call them with a dot, as in LuaHelper.Find, and not with a colon.
  vm.RegisterStatic("LuaHelper", kFunctions);
}

}  // namespace app
