// Script view of the scene transitions: the loading window's component as the scripts' resource
// list function and table callbacks receive it.
#include "app/script/ScriptApi.h"
#include "app/transition/SceneTransition.h"
#include "platform_api/script/ScriptVm.h"

namespace app {
namespace {

namespace script = platform::script;

void StartTransition(SceneTransition* self) { self->StartTransition(); }
// Hands the state over as a plain int, so the numbers in kStates must stay equal to the
// enumerators.
int StateOf(SceneTransition* self) { return static_cast<int>(self->m_kState); }

// The null entry ends the table, as in the property and enum tables below.
const luaL_Reg kMethods[] = {
    {"StartTransition", script::Method<&StartTransition>},
    {nullptr, nullptr},
};

// One token gives both the script name and the member pointer, so renaming a member also renames
// the property scripts use.
#define FIELD(name) \
  { #name, script::Get < &SceneTransition::name>, script::Set < &SceneTransition::name> }
const platform::ScriptPropertyReg kProperties[] = {
    FIELD(LoadAsync),
    FIELD(SceneName),
    FIELD(PrepareFunc),
    FIELD(FinishFunc),
    FIELD(ResLoadFunc),
    FIELD(DontRemoveUIAttach),
    {"m_kState", script::Get<&StateOf>, nullptr},
    {nullptr, nullptr, nullptr},
};
#undef FIELD

// Only the fade class gets these; the shared properties are listed once, for the base class.
const platform::ScriptPropertyReg kFadeProperties[] = {
    {"FadeInDuration", script::Get<&SceneFadeTransition::FadeInDuration>,
     script::Set<&SceneFadeTransition::FadeInDuration>},
    {"FadeOutDuration", script::Get<&SceneFadeTransition::FadeOutDuration>,
     script::Set<&SceneFadeTransition::FadeOutDuration>},
    {nullptr, nullptr, nullptr},
};

// Must match TransitionState: a script that reads m_kState as 2 compares it with Hold.
const platform::ScriptEnumReg kStates[] = {{"In", 0}, {"Out", 1}, {"Hold", 2}, {nullptr, 0}};

}  // namespace

void BindTransitions(platform::ScriptVm& vm) {
  // Parents are registered before their children, and each class names its parent. The last three
  // add no methods or properties of their own.
  vm.RegisterEnum<SceneTransition::TransitionState>("SceneTransition.TransitionState", kStates);
  vm.RegisterClass<SceneTransition, platform::Component>(
      {"SceneTransition", kMethods, kProperties});
  vm.RegisterClass<SceneFadeTransition, SceneTransition>(
      {"SceneFadeTransition", nullptr, kFadeProperties});
  vm.RegisterClass<SceneTransitionLoading, SceneTransition>({"SceneTransitionLoading"});
  vm.RegisterClass<SceneTransitionNoFade, SceneTransition>({"SceneTransitionNoFade"});
  vm.RegisterClass<SceneTransitionImmediate, SceneTransition>({"SceneTransitionImmediate"});
}

}  // namespace app
