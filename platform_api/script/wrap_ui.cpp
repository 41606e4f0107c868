// Script view of the UI controls and the component lookup by class name.
#include "platform_api/scene/SceneObject.h"
#include "platform_api/script/ScriptVm.h"
#include "platform_api/script/UiScriptApi.h"
#include "platform_api/ui/Image.h"
#include "platform_api/ui/Text.h"

namespace platform {
namespace {

std::string TextOf(Text* self) { return self->GetText(); }
void SetTextOf(Text* self, std::string strText) { self->SetText(std::move(strText)); }

// (self, className) -> component or nil. Raises nothing: a wrong argument answers nil.
int GetComponentByName(lua_State* L) {
  // A missing box, a null from LiveObject() and an object that is no SceneObject all end as a null
  // obj, because dynamic_cast of null is null. They share the nil answer at the end.
  const ScriptBox* box = script::ToBox(L, 1);
  Object* self = box != nullptr ? box->data.LiveObject() : nullptr;
  auto* obj = dynamic_cast<SceneObject*>(self);
  size_t n = 0;
  // The type is tested first because lua_tolstring would turn a number into a string on the stack.
  // The length goes along, so a name holding a zero byte is not cut short.
  const char* name = lua_type(L, 2) == LUA_TSTRING ? lua_tolstring(L, 2, &n) : nullptr;
  const ScriptVm* vm = ScriptVm::FromState(L);
  const ScriptClass* cls =
      vm != nullptr && name != nullptr ? vm->FindClass(std::string(name, n)) : nullptr;
  if (obj != nullptr && cls != nullptr && cls->isA != nullptr) {
    for (const auto& c : obj->Components()) {
      // A component being destroyed is passed over, so a later live one of the same class can
      // still be found.
      if (!c->IsDestroying() && cls->isA(c.get())) {
        script::PushObject(L, c.get(), typeid(Component));
        return 1;
      }
    }
  }
  lua_pushnil(L);
  return 1;
}

const luaL_Reg kSceneObjectMethods[] = {
    {"GetComponent", &GetComponentByName},
    {nullptr, nullptr},
};

// "text" goes through the two functions above, while "fontSize" is bound straight to its member.
// The row of nulls ends the table.
const ScriptPropertyReg kTextProperties[] = {
    {"text", script::Get<&TextOf>, script::Set<&SetTextOf>},
    {"fontSize", script::Get<&Text::fontSize>, script::Set<&Text::fontSize>},
    {nullptr, nullptr, nullptr},
};

const ScriptPropertyReg kImageProperties[] = {
    {"fillAmount", script::Get<&Image::fillAmount>, script::Set<&Image::fillAmount>},
    {nullptr, nullptr, nullptr},
};

}  // namespace

void RegisterUiScriptApi(ScriptVm& vm) {
  vm.RegisterClass<SceneObject, Object>({"SceneObject", kSceneObjectMethods});
  vm.RegisterClass<Text, Component>({"Text", nullptr, kTextProperties});
  vm.RegisterClass<Image, Component>({"Image", nullptr, kImageProperties});
}

}  // namespace platform
