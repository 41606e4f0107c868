#include "apps/client/Root.h"

#include "app/debug/FPS.h"
#include "app/startup/GameMain.h"
#include "network/hotupdate/HotupdateUI.h"
#include "platform_api/assets/Scenes.h"
#include "platform_api/ui/CanvasScaler.h"
#include "platform_api/ui/RectTransform.h"

namespace client {

platform::SceneObject& SetUpRoot(platform::World& world) {
  platform::SceneObject& root = *world.CreateObject(kRootName);
  root.SetTag(kRootTag);
  root.DontDestroyOnLoad();
  // The first scene is made here in code; the back key during the update tells it by its name.
  platform::Scenes::Of(world).SetActiveSceneName("Init");

  const platform::Vector2 screen{static_cast<float>(world.GetScreen().Width()),
                                 static_cast<float>(world.GetScreen().Height())};
  platform::SceneObject* uiRoot = world.CreateObject("UIRoot", &root);
  uiRoot->AddComponent<platform::CanvasScaler>()->referenceResolution = screen;
  platform::SceneObject* canvasRoot = world.CreateObject("CanvasRoot", uiRoot);
  canvasRoot->AddComponent<platform::RectTransform>()->SetSizeDelta(screen);
  world.CreateObject("UIAttach", canvasRoot);
  world.CreateObject("UIAttach", world.CreateObject("UIRoot_Perspective", &root));

  platform::SceneObject* screenObject = world.CreateObject("UpdateScreen", canvasRoot);
  net::HotupdateUI::BuildParts(*screenObject);
  net::HotupdateUI* updateScreen = screenObject->AddComponent<net::HotupdateUI>();

  // The frame-rate governor the scene carries; start-up switches it on.
  root.AddComponent<app::FPS>();

  // Last: it adapts the UI root when it is created.
  app::GameMain* main = root.AddComponent<app::GameMain>();
  main->SetHotupdateUI(updateScreen);
  return root;
}

}  // namespace client
