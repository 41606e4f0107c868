#include "app/startup/PlatformServices.h"

#include "app/core/AppFacade.h"
#include "app/core/NotiConst.h"
#include "app/log/AppLog.h"
#include "app/script/UpdateScreen.h"
#include "app/startup/GameMain.h"
#include "app/windows/CreateWndData.h"
#include "app/windows/Util.h"
#include "platform_api/assets/Scenes.h"
#include "platform_api/files/Folders.h"
#include "platform_api/scene/World.h"

namespace app {
namespace {

// The DEV road of the hot update: the content is taken as it is.
class DevHotUpdate : public IHotUpdate {
 public:
  void SetUIScript(UpdateScreen*) override {}
  void StartPatching(std::function<void()> kPatchCb) override {
    if (kPatchCb) kPatchCb();
  }
};

// A default-made record means "nothing installed", which is what Reset assigns.
struct Installed {
  std::shared_ptr<IPlatformBridge> bridge;
  PlatformServices::HotUpdateProvider hotUpdate;
  std::function<void()> networkManagers;
};

Installed& Services() {
  // Made on first use, so a host may install services during static initialisation without
  // depending on its order.
  static Installed s;
  return s;
}

void Quit() {
  if (platform::World* world = platform::World::Current()) world->Quit();
}

void CloseExitPop(platform::SceneObject* pop) {
  auto data = std::make_shared<DestroyWndData>();
  data->Object = pop;
  data->WndName = "ExitPop";
  // The window is closed by command, not destroyed here; the data carries both the object and its
  // name.
  AppFacade::Instance().SendCommand(NotiConst::DESTROY_WINDOW, data);
}

}  // namespace

// ---------------------------------------------------------------- built-in bridge

void DefaultPlatformBridge::InitSDK(platform::SceneObject&, std::function<void()> kSucc,
                                    std::function<void(const std::string&)>) {
  if (kSucc) kSucc();
}

void DefaultPlatformBridge::InitFailedExit() { Quit(); }

bool DefaultPlatformBridge::CheckIsNotch() {
  platform::World* world = platform::World::Current();
  return world != nullptr && world->GetDevice().HasNotch();
}

void DefaultPlatformBridge::QuitGame() { Quit(); }

std::optional<std::vector<std::uint8_t>> DefaultPlatformBridge::LoadByteArray(
    const std::string& strPath) {
  platform::World* world = platform::World::Current();
  // Without a world there is no folder to read from, and the answer is the same as for a missing
  // file.
  if (world == nullptr) return std::nullopt;
  return platform::ReadPackagedFile(world->GetFolders(), strPath);
}

void DefaultPlatformBridge::ExitSDK() { ExitFlow(&Quit); }

void DefaultPlatformBridge::ExitFlow(std::function<void()> kQuit) {
  platform::World* world = platform::World::Current();
  if (world == nullptr) return;
  const std::string scene = platform::Scenes::Of(*world).ActiveSceneName();
  applog::Info(scene);
  GameMain* main = GameMain::Instance();
  // In this scene the popup is never used: the function returns even when there is no update
  // screen.
  if (scene == "Init") {
    if (UpdateScreen* screen = main != nullptr ? main->HotupdateUI() : nullptr) {
      screen->SetState(HotupdateState::Exit_Game, kQuit, {});
    }
    return;
  }
  // Stops a second press of the back key from stacking another dialog. The last part of the path
  // must stay equal to the name passed to CreateNormalPop and to WndName in CloseExitPop.
  if (main != nullptr && main->GetObject().Find("UIRoot/CanvasRoot/UIAttach/ExitPop") != nullptr)
    return;
  Util::CreateNormalPop(
      "ExitPop", "是否退出游戏？", "取消", "确定", &CloseExitPop,
      [kQuit](platform::SceneObject*) {
        if (kQuit) kQuit();
      },
      &CloseExitPop, &CloseExitPop);
}

// ---------------------------------------------------------------- registry

void PlatformServices::SetPlatformBridge(std::shared_ptr<IPlatformBridge> kBridge) {
  Services().bridge = std::move(kBridge);
}

IPlatformBridge& PlatformServices::PlatformBridge() {
  static DefaultPlatformBridge builtIn;
  // The reference is good only while that bridge stays installed, so fetch it anew instead of
  // keeping it.
  return Services().bridge ? *Services().bridge : builtIn;
}

void PlatformServices::SetHotUpdateProvider(HotUpdateProvider kProvider) {
  Services().hotUpdate = std::move(kProvider);
}

IHotUpdate* PlatformServices::HotUpdate(platform::SceneObject& kRoot) {
  static DevHotUpdate dev;
  // A provider that returns null is not replaced by the built-in road; AppCmds then stops
  // start-up.
  return Services().hotUpdate ? Services().hotUpdate(kRoot) : &dev;
}

void PlatformServices::SetNetworkManagerRegistrar(std::function<void()> kRegistrar) {
  Services().networkManagers = std::move(kRegistrar);
}

void PlatformServices::RegisterNetworkManagers() {
  // Calling an empty std::function would throw, hence the test.
  if (Services().networkManagers) Services().networkManagers();
}

void PlatformServices::Reset() { Services() = Installed{}; }

}  // namespace app
