#include "apps/client/Root.h"

namespace client {

platform::SceneObject& SetUpRoot(platform::World& world) {
  platform::SceneObject& root = *world.CreateObject(kRootName);
  root.SetTag(kRootTag);
  root.DontDestroyOnLoad();
  // The start-up component joins here once the app framework provides it.
  return root;
}

}  // namespace client
