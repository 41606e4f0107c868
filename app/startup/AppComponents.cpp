#include "app/startup/AppComponents.h"

#include "app/audio/ButtonAudioComponent.h"
#include "app/cache/SceneObjectPool.h"
#include "app/core/GameTools.h"
#include "app/script/LuaExtension.h"
#include "app/transition/SceneTransition.h"

namespace app {

void RegisterAppComponents() {
  LuaExtension::RegisterFactory();
  SceneObjectPool::RegisterFactory();
  SceneTransition::RegisterFactories();
  LoadTemplate::RegisterFactory();
  ButtonAudioComponent::RegisterFactory();
}

}  // namespace app
