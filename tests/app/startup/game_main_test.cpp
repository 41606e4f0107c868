// Start-up and the main component: the device adaptation when it is created, the start-up
// routine with the network checks and the retry dialog, the managers in their order, the hot
// update's hand-over to the scripts, the idle-time release and the back key.
#include <gtest/gtest.h>

#include "app/core/Controller.h"
#include "app/startup/AppCmds.h"
#include "tests/app/startup/StartupFixture.h"
#include "app/script/LuaManager.h"
#include "app/windows/AppView.h"
#include "platform_api/assets/ComponentFactories.h"
#include "platform_api/render/Graphics.h"

namespace app::test {
namespace {

using platform::NetworkReachability;

const std::vector<std::string> kFirstGroup = {"GameMain", "LogManager", "AssetBundleManager",
                                              "ResourceManager", "DataManager"};
const std::vector<std::string> kAll = {"GameMain",        "LogManager",  "AssetBundleManager",
                                       "ResourceManager", "DataManager", "AudioManager",
                                       "LuaManager",      "AppView"};

class GameMainTest : public StartupWorld {};

TEST_F(GameMainTest, CreationAdaptsToTheDevice) {
  struct Case {
    int iMemory;
    bool bLow;
  };
  for (const Case& c : {Case{1535, true}, Case{1536, false}}) {
    AppConst::IsLowMemoryDevice = false;
    UiStatics::GenBlurClose = false;
    device->iMemoryMB = c.iMemory;
    device->bNotch = true;
    Build();
    EXPECT_EQ(GameMain::Instance(), main);
    EXPECT_TRUE(root->IsKeptOnLoad());
    EXPECT_EQ(ResourceManager::m_gameLoadType, ResourceLoadLocation::Streaming);
    EXPECT_EQ(device->iSleepTimeout, platform::Device::kNeverSleep);
    EXPECT_EQ(AppConst::IsLowMemoryDevice, c.bLow) << c.iMemory;
    EXPECT_EQ(UiStatics::GenBlurClose, c.bLow) << c.iMemory;
    // The notch: the canvas root loses 230 pixels at the top and keeps its lower edge.
    EXPECT_TRUE(AppConst::IsIphoneX);
    const platform::RectTransform* rect = canvasRoot->GetComponent<platform::RectTransform>();
    // Size 1920 - 230 with the pivot 15 lower: the top edge at 830; then the lower edge to 0.
    EXPECT_EQ(rect->OffsetMin(), (platform::Vector2{-540, 0}));
    EXPECT_EQ(rect->OffsetMax(), (platform::Vector2{540, 830}));
    EXPECT_EQ(rect->SizeDelta(), (platform::Vector2{1080, 830}));
    EXPECT_EQ(root->Find("UIRoot")->GetComponent<platform::CanvasScaler>()->referenceResolution,
              (platform::Vector2{1080, 2290}));
  }
}

TEST_F(GameMainTest, CreationLetsTemplatesAndScenesMakeTheFrameworkComponents) {
  const char* const kTypes[] = {"LuaExtension",
                                "SceneObjectPool",
                                "SceneFadeTransition",
                                "SceneTransitionLoading",
                                "SceneTransitionNoFade",
                                "SceneTransitionImmediate",
                                "LoadTemplate",
                                "ButtonAudioComponent",
                                "FPS",
                                "QConsole",
                                "DebugProcess"};
  Build();
  for (const char* type : kTypes) EXPECT_TRUE(platform::ComponentFactories::Has(type)) << type;
}

TEST_F(GameMainTest, AHeadlessFirstSceneRegistersTheManagersInOrder) {
  Build();
  EXPECT_EQ(RootComponents(), std::vector<std::string>{"GameMain"});
  Frame();  // first frame: start, 30 frames per second, the routine pauses one frame
  EXPECT_EQ(world->GetTime().TargetFrameRate(), 30);
  EXPECT_EQ(RootComponents(), std::vector<std::string>{"GameMain"});
  Frame();  // the bridge reports success inside its call: start-up runs now
  EXPECT_EQ(RootComponents(), kAll);
  EXPECT_EQ(FPS::avgCalDuration, 0.0f);
  EXPECT_EQ(AppFacade::Instance().GetManager<LuaManager>()->UIScript(), screen);
  EXPECT_NE(AppFacade::Instance().StartUpCommand(), nullptr);
  EXPECT_TRUE(dynamic_cast<Controller&>(AppFacade::Instance().Controller())
                  .CommandsOf(*AppFacade::Instance().StartUpCommand())
                  .empty());
  EXPECT_EQ(screen->calls.size(), 0u);  // the update screen shows no dialog on this road

  // The network managers come from the host, right after the data manager.
  PlatformServices::SetNetworkManagerRegistrar([] {
    AppFacade::Instance().AddManager<RecordingUpdateScreen>();  // any component stands in here
  });
  Build();
  Frames(2);
  std::vector<std::string> expected = kFirstGroup;
  expected.push_back("RecordingUpdateScreen");
  expected.insert(expected.end(), {"AudioManager", "LuaManager", "AppView"});
  EXPECT_EQ(RootComponents(), expected);
}

// Stands for the hot update: remembers the finish callback until the test releases it.
class HeldHotUpdate : public IHotUpdate {
 public:
  void SetUIScript(UpdateScreen* p) override { pScreen = p; }
  void StartPatching(std::function<void()> cb) override { kDone = std::move(cb); }
  UpdateScreen* pScreen = nullptr;
  std::function<void()> kDone;
};

TEST_F(GameMainTest, ScriptsStartOnlyAfterTheHotUpdateCalledBack) {
  tmp.Write("data/Resources/Lua/Main.lua",
            "journal = {}\n"
            "TableConfig = {SetTableConfigStr = function(self, text) journal[#journal + 1] = "
            "'table' end}\n"
            "function Main() journal[#journal + 1] = 'main' end\n");
  HeldHotUpdate hot;
  PlatformServices::SetHotUpdateProvider([&](platform::SceneObject&) { return &hot; });
  Build();
  Frames(10);
  EXPECT_EQ(RootComponents(), kFirstGroup);
  EXPECT_EQ(hot.pScreen, screen);
  ASSERT_TRUE(hot.kDone);
  hot.kDone();
  EXPECT_EQ(RootComponents(), kAll);
  LuaManager* lua = AppFacade::Instance().GetManager<LuaManager>();
  Frames(5);
  ASSERT_NE(lua->LuaState(), nullptr);
  std::vector<std::string> journal;
  for (const auto& v : lua->LuaState()->GetTable("journal").ToArray())
    journal.push_back(v.ToText());
  EXPECT_EQ(journal, (std::vector<std::string>{"table", "main"}));

  // With no hot-update component start-up ends after the first group.
  PlatformServices::SetHotUpdateProvider(
      [](platform::SceneObject&) -> IHotUpdate* { return nullptr; });
  Build();
  Frames(3);
  EXPECT_EQ(RootComponents(), kFirstGroup);
}

TEST_F(GameMainTest, AnUnreachableNetworkShowsTheRetryState) {
  device->eReachability = NetworkReachability::NotReachable;
  Build();
  Frames(60);  // 2 s at 30 frames per second: still waiting
  EXPECT_EQ(screen->calls.size(), 0u);
  Frame();
  ASSERT_EQ(screen->Count(HotupdateState::Network_Error_Retry), 1);
  EXPECT_EQ(RootComponents(), std::vector<std::string>{"GameMain"});
  Frames(120);  // the pass has ended: no second dialog by itself
  EXPECT_EQ(screen->Count(HotupdateState::Network_Error_Retry), 1);
  EXPECT_TRUE(console.Has("NotReachable", platform::LogKind::Log));

  // Retry while still unreachable: another dialog two seconds later.
  screen->Last(HotupdateState::Network_Error_Retry)->kCallback();
  Frames(61);
  EXPECT_EQ(screen->Count(HotupdateState::Network_Error_Retry), 2);
  // Retry once the network is back: one frame's pause, then start-up.
  device->eReachability = NetworkReachability::ReachableViaCarrierDataNetwork;
  screen->Last(HotupdateState::Network_Error_Retry)->kCallback();
  EXPECT_EQ(RootComponents(), std::vector<std::string>{"GameMain"});
  Frame();
  EXPECT_EQ(RootComponents(), kAll);
}

TEST_F(GameMainTest, NetworkBackWithinTwoSecondsStartsANewPassWithoutADialog) {
  device->eReachability = NetworkReachability::NotReachable;
  Build();
  Frames(30);
  device->eReachability = NetworkReachability::ReachableViaLocalAreaNetwork;
  Frames(31);  // step 3 finds it reachable: a new pass starts and pauses one frame
  EXPECT_EQ(RootComponents(), std::vector<std::string>{"GameMain"});
  Frame();
  EXPECT_EQ(RootComponents(), kAll);
  EXPECT_EQ(screen->calls.size(), 0u);
}

TEST_F(GameMainTest, NetworkLostAfterStartUpShowsTheDialogAndRetryRegistersNothingTwice) {
  Build();
  Frames(2);
  ASSERT_EQ(RootComponents(), kAll);
  device->eReachability = NetworkReachability::NotReachable;
  Frames(60);
  ASSERT_EQ(screen->Count(HotupdateState::Network_Error_Retry), 1);
  device->eReachability = NetworkReachability::ReachableViaLocalAreaNetwork;
  screen->Last(HotupdateState::Network_Error_Retry)->kCallback();
  Frames(70);
  EXPECT_EQ(RootComponents(), kAll);  // the second "StartUp" reaches no receiver
  // A second StartUp makes no second command either.
  AppCmds* cmds = AppFacade::Instance().StartUpCommand();
  AppFacade::Instance().StartUp();
  EXPECT_EQ(AppFacade::Instance().StartUpCommand(), cmds);
  EXPECT_EQ(RootComponents(), kAll);
}

class FailingBridge : public DefaultPlatformBridge {
 public:
  void InitSDK(platform::SceneObject&, std::function<void()>,
               std::function<void(const std::string&)> fail) override {
    fail("bridge broken");
  }
  void InitFailedExit() override { ++exits; }
  int exits = 0;
};

TEST_F(GameMainTest, ABridgeFailureIsShownAndItsButtonQuits) {
  auto bridge = std::make_shared<FailingBridge>();
  PlatformServices::SetPlatformBridge(bridge);
  Build();
  Frames(2);
  EXPECT_EQ(screen->desc, "bridge broken");
  ASSERT_EQ(screen->Count(HotupdateState::Default), 1);
  EXPECT_EQ(RootComponents(), std::vector<std::string>{"GameMain"});
  screen->Last(HotupdateState::Default)->kCallback();
  EXPECT_EQ(bridge->exits, 1);
}

TEST_F(GameMainTest, NiceDevicesAndTheShaderCeiling) {
  struct Case {
    int iShader, iMHz, iWidth, iHeight;
    bool bNice;
  };
  Build(false);
  for (const Case& c : {Case{50, 4000, 2160, 1080, true}, Case{49, 4000, 2160, 1080, false},
                        Case{50, 3999, 2160, 1080, false}, Case{50, 4000, 2161, 1080, false},
                        Case{50, 4000, 2160, 1081, false}, Case{60, 5000, 1080, 720, true}}) {
    device->iShaderLevel = c.iShader;
    device->iProcessorMHz = c.iMHz;
    world->GetScreen().SetResolution(c.iWidth, c.iHeight, true);
    EXPECT_EQ(AppFacade::IsNiceDevice(), c.bNice)
        << c.iShader << " " << c.iMHz << " " << c.iWidth << "x" << c.iHeight;
  }
  AppFacade::Instance().StartUp();  // the last case is nice: no ceiling
  EXPECT_GT(platform::Graphics::Of(*world).GlobalShaderMaximumLOD(), 400);
  device->iProcessorMHz = 2000;
  AppFacade::ResetInstance();
  AppFacade::Instance().StartUp();
  EXPECT_EQ(platform::Graphics::Of(*world).GlobalShaderMaximumLOD(), 400);
}

}  // namespace
}  // namespace app::test
