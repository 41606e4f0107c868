// A first scene as the client builds it: the root object "GameMain" (tag "GameMain") with its UI
// root, canvas root and attach nodes, a recording update screen, a fake device and a manual
// clock; the main component is added by the test. Frames last 1/30 s unless a test says
// otherwise.
#pragma once

#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/app/AppWorld.h"
#include "tests/app/TempFolder.h"
#include "app/assets/ResourceManager.h"
#include "app/cache/CacheMgr.h"
#include "app/cache/TemplateCache.h"
#include "app/config/AppConst.h"
#include "app/core/AppFacade.h"
#include "app/core/UiStatics.h"
#include "app/core/ViewStatics.h"
#include "app/debug/FPS.h"
#include "app/script/UpdateScreen.h"
#include "app/startup/GameMain.h"
#include "app/startup/PlatformServices.h"
#include "platform_api/env/Device.h"
#include "platform_api/scene/World.h"
#include "platform_api/time/Clock.h"
#include "platform_api/ui/CanvasScaler.h"
#include "platform_api/ui/RectTransform.h"

namespace app::test {

class RecordingUpdateScreen : public UpdateScreen {
 public:
  struct Call {
    HotupdateState eState;
    std::function<void()> kCallback;
    std::int64_t iFrame;
  };
  void SetState(HotupdateState eState, std::function<void()> kCallback,
                std::vector<std::any>) override {
    calls.push_back({eState, std::move(kCallback), GetWorld().GetTime().FrameCount()});
  }
  void SetDesc(const std::string& strDesc) override { desc = strDesc; }
  int Count(HotupdateState e) const {
    int n = 0;
    for (const Call& c : calls) n += c.eState == e ? 1 : 0;
    return n;
  }
  const Call* Last(HotupdateState e) const {
    for (auto it = calls.rbegin(); it != calls.rend(); ++it)
      if (it->eState == e) return &*it;
    return nullptr;
  }
  std::vector<Call> calls;
  std::string desc;
};

class StartupWorld : public ::testing::Test {
 protected:
  StartupWorld() {
    AppFacade::ResetInstance();
    PlatformServices::Reset();
    CacheMgr<TemplateCache>::Instance().Reset();
    CacheMgr<platform::Sprite>::Instance().Reset();
    FPS::avgCalDuration = -1.0f;
    AppConst::IsIphoneX = false;
    AppConst::IsLowMemoryDevice = false;
    UiStatics::GenBlurClose = false;
    ViewStatics::Swich3D = false;
    ResourceManager::m_gameLoadType = ResourceLoadLocation::Resource;
    device = std::make_shared<platform::FakeDevice>();
    device->iMemoryMB = 4096;
    clock = std::make_shared<platform::ManualClock>(platform::LocalTime{2024, 3, 5, 7, 8, 9, 0});
  }
  ~StartupWorld() override {
    world.reset();
    AppFacade::ResetInstance();
    PlatformServices::Reset();
    CacheMgr<TemplateCache>::Instance().Reset();
    CacheMgr<platform::Sprite>::Instance().Reset();
    ViewStatics::Swich3D = false;
    ResourceManager::m_gameLoadType = ResourceLoadLocation::Resource;
  }

  // Builds the world and the first scene; `withMain` adds the main component linked to the screen.
  void Build(bool withMain = true) {
    world.reset();
    AppFacade::ResetInstance();
    platform::WorldOptions o;
    o.folders.data = tmp / "data";
    o.folders.streaming = tmp / "data/StreamingAssets";
    o.folders.persistent = tmp / "persistent";
    o.clock = clock;
    o.device = device;
    o.iScreenWidth = 1080;
    o.iScreenHeight = 1920;
    world = std::make_unique<platform::World>(o);
    root = world->CreateObject("GameMain");
    root->SetTag("GameMain");
    platform::SceneObject* uiRoot = world->CreateObject("UIRoot", root);
    uiRoot->AddComponent<platform::CanvasScaler>()->referenceResolution = {1080, 1920};
    canvasRoot = world->CreateObject("CanvasRoot", uiRoot);
    canvasRoot->AddComponent<platform::RectTransform>()->SetSizeDelta({1080, 1920});
    attach = world->CreateObject("UIAttach", canvasRoot);
    world->CreateObject("UIAttach", world->CreateObject("UIRoot_Perspective", root));
    screen = world->CreateObject("UpdateScreen", canvasRoot)->AddComponent<RecordingUpdateScreen>();
    if (withMain) AddMain();
  }
  GameMain* AddMain() {
    main = root->AddComponent<GameMain>();
    main->SetHotupdateUI(screen);
    return main;
  }

  // The shared two-button popup's template ("normalpop"), as Util::CreateNormalPop expects it.
  void WriteNormalPop() {
    tmp.Write("data/Resources/Prefabs/UI/MainTown/Comm/PopView/CommPops/normalpop.json",
              R"({"name": "normalpop", "children": [{"name": "normalpop", "children": [
                   {"name": "Text", "components": [{"type": "Text"}]},
                   {"name": "closeBtn", "components": [{"type": "Button"}]},
                   {"name": "bottom", "children": [
                     {"name": "cancleBtn", "components": [{"type": "Button"}], "children": [{"name": "Text", "components": [{"type": "Text"}]}]},
                     {"name": "firmBtn", "components": [{"type": "Button"}], "children": [{"name": "Text", "components": [{"type": "Text"}]}]}]}]},
                 {"name": "Panel", "components": [{"type": "Button"}]}]})");
  }
  void Frame(double dt = 1.0 / 30.0) { world->Step(dt); }
  void Frames(int n, double dt = 1.0 / 30.0) {
    for (int i = 0; i < n; ++i) Frame(dt);
  }
  std::int64_t FrameCount() const { return world->GetTime().FrameCount(); }

  // Type names of the root object's components, in the order they were added.
  std::vector<std::string> RootComponents() const {
    std::vector<std::string> out;
    for (const auto& c : root->Components()) out.push_back(c->TypeName());
    return out;
  }

  // Keeps the run's console lines (missing scripts and the like) quiet.
  testing_support::ConsoleCapture console;
  TempFolder tmp;
  std::shared_ptr<platform::FakeDevice> device;
  std::shared_ptr<platform::ManualClock> clock;
  std::unique_ptr<platform::World> world;
  platform::SceneObject* root = nullptr;
  platform::SceneObject* canvasRoot = nullptr;
  platform::SceneObject* attach = nullptr;
  RecordingUpdateScreen* screen = nullptr;
  GameMain* main = nullptr;
};

}  // namespace app::test
