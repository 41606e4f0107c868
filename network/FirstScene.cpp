#include "network/FirstScene.h"

#include "app/debug/FPS.h"
#include "app/startup/GameMain.h"
#include "network/hotupdate/HotupdateUI.h"
#include "platform_api/assets/Scenes.h"
#include "platform_api/render/Camera.h"
#include "platform_api/ui/Canvas.h"
#include "platform_api/ui/CanvasScaler.h"
#include "platform_api/ui/EventSystem.h"
#include "platform_api/ui/GraphicRaycaster.h"
#include "platform_api/ui/RectTransform.h"

namespace net {

platform::SceneObject& SetUpFirstScene(platform::World& world) {
  platform::SceneObject& root = *world.CreateObject(kRootName);
  root.SetTag(kRootTag);
  root.DontDestroyOnLoad();
  // The first scene is made here in code; the back key during the update tells it by its name.
  platform::Scenes::Of(world).SetActiveSceneName("Init");

  // The root canvas of all windows: scaled from the phone's reference resolution, its rectangle
  // the screen in UI units; the canvas root fills it.
  // The UI camera renders the UI root's canvas: orthographic over the screen in pixels, so the
  // canvas the scaler places in pixels and the camera's rays agree.
  platform::SceneObject* uiCameraObject = world.CreateObject("UICamera", &root);
  const float screenW = static_cast<float>(world.GetScreen().Width());
  const float screenH = static_cast<float>(world.GetScreen().Height());
  uiCameraObject->GetTransform().SetPosition({screenW / 2, screenH / 2, -1000.0f});
  auto* uiCamera = uiCameraObject->AddComponent<platform::Camera>();
  uiCamera->orthographic = true;
  uiCamera->orthographicSize = screenH / 2;
  uiCamera->farClipPlane = 2000.0f;
  uiCamera->clearFlags = platform::CameraClearFlags::Depth;

  platform::SceneObject* uiRoot = world.CreateObject("UIRoot", &root);
  uiRoot->AddComponent<platform::RectTransform>();
  uiRoot->AddComponent<platform::GraphicRaycaster>();
  if (auto* canvas = uiRoot->GetComponent<platform::Canvas>()) {
    canvas->renderMode = platform::CanvasRenderMode::ScreenSpaceCamera;
    canvas->SetWorldCamera(uiCamera);
  }
  auto* scaler = uiRoot->AddComponent<platform::CanvasScaler>();
  scaler->referenceResolution = {1080.0f, 2160.0f};
  scaler->Apply();
  // Before any window: input reaches the UI in the update phase ahead of the windows' components.
  uiRoot->AddComponent<platform::EventSystem>();
  // A rectangle filling its parent.
  auto stretched = [](platform::SceneObject* obj) {
    auto* rect = obj->AddComponent<platform::RectTransform>();
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetSizeDelta({0, 0});
    rect->SetAnchoredPosition({0, 0});
    return obj;
  };
  platform::SceneObject* canvasRoot = stretched(world.CreateObject("CanvasRoot", uiRoot));
  // The update screen lies under the windows: the scripts' windows, opened later in UIAttach, draw
  // over it.
  platform::SceneObject* screenObject = world.CreateObject("UpdateScreen", canvasRoot);
  HotupdateUI::BuildParts(*screenObject);
  HotupdateUI* updateScreen = screenObject->AddComponent<HotupdateUI>();
  stretched(world.CreateObject("UIAttach", canvasRoot));
  world.CreateObject("UIAttach", world.CreateObject("UIRoot_Perspective", &root));

  // The frame-rate governor the scene carries; start-up switches it on.
  root.AddComponent<app::FPS>();

  // Last: it adapts the UI root when it is created.
  app::GameMain* main = root.AddComponent<app::GameMain>();
  main->SetHotupdateUI(updateScreen);
  return root;
}

}  // namespace net
