// Script view of scene objects and components: identity and names, the least the host's callbacks
// need; the UI and helper APIs add what they use.
#include "platform_api/physics/Physics.h"
#include "platform_api/render/Camera.h"
#include "platform_api/scene/Component.h"
#include "platform_api/scene/SceneObject.h"
#include "platform_api/script/ScriptApi.h"
#include "platform_api/script/ScriptVm.h"
#include "platform_api/ui/Canvas.h"
#include "platform_api/ui/RectTransform.h"

namespace platform {
namespace {

int InstanceIdOf(Object* self) { return self->InstanceId(); }
std::string NameOf(SceneObject* self) { return self->Name(); }
void SetNameOf(SceneObject* self, std::string strName) { self->SetName(std::move(strName)); }
SceneObject* ObjectOf(Component* self) { return &self->GetObject(); }

const luaL_Reg kObjectMethods[] = {
    {"GetInstanceID", script::Method<&InstanceIdOf>},
    {nullptr, nullptr},
};

const ScriptPropertyReg kSceneObjectProperties[] = {
    {"name", script::Get<&NameOf>, script::Set<&SetNameOf>},
    {nullptr, nullptr, nullptr},
};

const ScriptPropertyReg kComponentProperties[] = {
    {"sceneObject", script::Get<&ObjectOf>, nullptr},
    {nullptr, nullptr, nullptr},
};

}  // namespace

void BindScene(ScriptVm& vm) {
  vm.RegisterClass<Object>({"Object", kObjectMethods});
  vm.RegisterClass<SceneObject, Object>({"SceneObject", nullptr, kSceneObjectProperties});
  vm.RegisterClass<Component, Object>({"Component", nullptr, kComponentProperties});
  // Component kinds the helper APIs hand out; their members join as scripts need them.
  vm.RegisterClass<RectTransform, Component>({"RectTransform"});
  vm.RegisterClass<Canvas, Component>({"Canvas"});
  vm.RegisterClass<Camera, Component>({"Camera"});
  vm.RegisterClass<Collider, Component>({"Collider"});
  vm.RegisterClass<BoxCollider, Collider>({"BoxCollider"});
  vm.RegisterClass<SphereCollider, Collider>({"SphereCollider"});
}

}  // namespace platform
