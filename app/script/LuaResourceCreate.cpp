/*
 * Loads a resource through the resource manager and, for scene-object templates, places a new
 * instance in the current world.
 */
#include "app/script/LuaResourceCreate.h"

#include "app/core/AppFacade.h"
#include "platform_api/scene/World.h"

namespace app {

ResObject LuaResourceCreate::LoadResources(const std::string& _path,
                                           const platform::AssetType& _type) {
  ResourceManager* res = AppFacade::Instance().ResMgr();
  return res != nullptr ? res->Load(_path, _type, false) : ResObject();
}

platform::SceneObject* LuaResourceCreate::InstantiateTemplate(const std::string& _path) {
  std::shared_ptr<platform::ObjectTemplate> tmpl =
      LoadResources(_path, platform::AssetType::Of<platform::ObjectTemplate>())
          .As<platform::ObjectTemplate>();
  platform::World* world = platform::World::Current();
  // Covers a failed load, since LoadResources then gives an empty object, as well as the absence
  // of a current world.
  if (!tmpl || world == nullptr) return nullptr;
  return tmpl->Instantiate(*world);
}

}  // namespace app
