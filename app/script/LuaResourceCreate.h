// Loads of resources for script-made objects through the resource loader (nothing calls it).
#pragma once

#include <string>

#include "app/assets/ResourceManager.h"

namespace app {

class LuaResourceCreate {
 public:
  // The resource of that type, not instantiated; empty when missing or without a resource
  // loader.
  static ResObject LoadResources(const std::string& _path, const platform::AssetType& _type);
  // A new instance of the scene-object template at the path; null when the path gives none.
  static platform::SceneObject* InstantiateTemplate(const std::string& _path);
};

}  // namespace app
