/*
 * Registers the factories behind components made by type name; GameMain::OnCreate calls it first,
 * so the names are known before later start-up steps build a template that uses one of them.
 */
#include "app/startup/AppComponents.h"

#include "app/audio/ButtonAudioComponent.h"
#include "app/cache/SceneObjectPool.h"
#include "app/core/GameTools.h"
#include "app/debug/DebugProcess.h"
#include "app/debug/FPS.h"
#include "app/debug/QConsole.h"
#include "app/script/LuaExtension.h"
#include "app/transition/SceneTransition.h"

namespace app {

void RegisterAppComponents() {
  LuaExtension::RegisterFactory();
  SceneObjectPool::RegisterFactory();
  SceneTransition::RegisterFactories();
  LoadTemplate::RegisterFactory();
  ButtonAudioComponent::RegisterFactory();
  FPS::RegisterFactory();
  QConsole::RegisterFactory();
  DebugProcess::RegisterFactory();
}

}  // namespace app
