#include "apps/client/Root.h"

#include "app/debug/FPS.h"
#include "app/startup/GameMain.h"
#include "network/hotupdate/HotupdateUI.h"
#include "platform_api/assets/Scenes.h"
#include "platform_api/ui/CanvasScaler.h"
#include "platform_api/ui/EventSystem.h"
#include "platform_api/ui/GraphicRaycaster.h"
#include "platform_api/ui/RectTransform.h"

namespace client {

platform::SceneObject& SetUpRoot(platform::World& world) {
  platform::SceneObject& root = *world.CreateObject(kRootName);
  root.SetTag(kRootTag);
  root.DontDestroyOnLoad();
  // The first scene is made here in code; the back key during the update tells it by its name.
  platform::Scenes::Of(world).SetActiveSceneName("Init");

  // The root canvas of all windows: scaled from the phone's reference resolution, its rectangle
  // the screen in UI units; the canvas root fills it.
  platform::SceneObject* uiRoot = world.CreateObject("UIRoot", &root);
  uiRoot->AddComponent<platform::RectTransform>();
  uiRoot->AddComponent<platform::GraphicRaycaster>();
  auto* scaler = uiRoot->AddComponent<platform::CanvasScaler>();
  scaler->referenceResolution = {1080.0f, 2160.0f};
  scaler->Apply();
  // Before any window: input reaches the UI in the update phase ahead of the windows' components.
  uiRoot->AddComponent<platform::EventSystem>();
  platform::SceneObject* canvasRoot = world.CreateObject("CanvasRoot", uiRoot);
  auto* canvasRect = canvasRoot->AddComponent<platform::RectTransform>();
  canvasRect->SetAnchorMin({0, 0});
  canvasRect->SetAnchorMax({1, 1});
  canvasRect->SetSizeDelta({0, 0});
  canvasRect->SetAnchoredPosition({0, 0});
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
