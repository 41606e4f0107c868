/*
 * Takes the application from its first object to the start-up command, then watches for idle time.
 * Creation reads the settings and records facts about the device; the start routine checks the
 * network, initialises the platform bridge and lets its success callback start the facade. From
 * then on the frame update and the low-memory event share one counter, clearInterval, which
 * decides when caches are released. The routine can start itself again, so its steps may run more
 * than once.
 */
#include "app/startup/GameMain.h"

#include <filesystem>

#include "app/assets/ResourceManager.h"
#include "app/cache/CacheMgr.h"
#include "app/cache/TemplateCache.h"
#include "app/config/AppConst.h"
#include "app/core/AppFacade.h"
#include "app/core/UiStatics.h"
#include "app/core/ViewStatics.h"
#include "app/log/AppLog.h"
#include "app/script/LuaManager.h"
#include "app/startup/AppComponents.h"
#include "app/startup/PlatformServices.h"
#include "platform_api/assets/Assets.h"
#include "platform_api/scene/World.h"
#include "platform_api/ui/CanvasScaler.h"
#include "platform_api/ui/RectTransform.h"

namespace app {
namespace {

constexpr const char* kSettingsFile = "app_settings.json";

}  // namespace

void GameMain::OnCreate() {
  RegisterAppComponents();
  // The settings file of the installation (archive key, update servers), when there is one.
  const std::filesystem::path settings = GetWorld().GetFolders().data / kSettingsFile;
  // With an error code is_regular_file returns false instead of throwing, so an absent or
  // unreachable file just skips the loading. A file that fails to load is logged and start-up goes
  // on.
  std::error_code ec;
  if (std::filesystem::is_regular_file(settings, ec)) {
    std::string error;
    if (!AppConst::LoadSettings(settings.string(), &error)) {
      applog::Error("Settings " + settings.string() + " not used: " + error);
    }
  }

  SetInstance(this);
  GetObject().DontDestroyOnLoad();
  SetResourceLoadType();
  platform::Device& device = GetWorld().GetDevice();
  device.SetSleepTimeout(platform::Device::kNeverSleep);
  AppConst::IsIphoneX = PlatformServices::PlatformBridge().CheckIsNotch();
  if (AppConst::IsIphoneX) AdaptToNotch();
  // The limit itself does not count as low: 1535 MB sets the flags, 1536 MB does not.
  // ReleaseMemory reads IsLowMemoryDevice later to choose how it clears the sprites.
  if (device.SystemMemoryMB() < nLowMemory) {
    AppConst::IsLowMemoryDevice = true;
    UiStatics::GenBlurClose = true;
  }
  // True for sprites with an area below 4096: 60 by 60 gives 3600 and passes, 64 by 64 gives
  // exactly 4096 and does not.
  m_kSpriteKeep = [](const std::shared_ptr<platform::Sprite>& s) {
    const platform::Rect& r = s->GetRect();
    return r.width * r.height < 4096.0f;
  };
}

void GameMain::AdaptToNotch() {
  if (platform::SceneObject* canvas = GetObject().Find("UIRoot/CanvasRoot")) {
    if (platform::RectTransform* rect = canvas->GetComponent<platform::RectTransform>()) {
      const platform::Vector2 size = rect->SizeDelta();
      // The height is changed relative to the value in the scene, so a delta of 0 becomes -230.
      // Running this twice would take the 230 off twice.
      rect->SetSizeDelta({size.x, size.y - 230.0f});
      rect->SetAnchoredPosition({0.0f, -15.0f});
      rect->SetOffsetMin({rect->OffsetMin().x, 0.0f});
    }
  }
  if (platform::SceneObject* uiRoot = GetObject().Find("UIRoot")) {
    if (platform::CanvasScaler* scaler = uiRoot->GetComponent<platform::CanvasScaler>()) {
      scaler->referenceResolution = {1080.0f, 2290.0f};
    }
  }
}

void GameMain::SetResourceLoadType() {
  ResourceManager::m_gameLoadType = ResourceLoadLocation::Streaming;
}

void GameMain::OnStart() {
  GetWorld().GetDevice().SetSleepTimeout(platform::Device::kNeverSleep);
  GetWorld().GetTime().SetTargetFrameRate(AppConst::GameFrameRate);
  StartRoutine(GameStart(), "GameStart");
}

platform::Routine GameMain::GameStart() {
  platform::Device& device = GetWorld().GetDevice();
  // Remembered for the end of the routine, which must know whether this pass has called InitSDK.
  const bool bReachable =
      device.InternetReachability() != platform::NetworkReachability::NotReachable;
  if (bReachable) {
    co_await platform::NextFrame{};
    platform::Ref<GameMain> self(this);
    // A bridge that succeeds inside the call, like the built-in one, starts the facade before the
    // two-second wait below begins.
    PlatformServices::PlatformBridge().InitSDK(
        GetObject(), [] { AppFacade::Instance().StartUp(); },
        [self](const std::string& strMessage) {
          // The failure may be reported after this component is gone, hence the Ref and the test.
          UpdateScreen* screen = self ? self->HotupdateUI() : nullptr;
          if (screen == nullptr) return;
          screen->SetDesc(strMessage);
          screen->SetState(HotupdateState::Default,
                           [] { PlatformServices::PlatformBridge().InitFailedExit(); }, {});
        });
    co_await platform::WaitSeconds{2.0f};
  } else {
    co_await platform::WaitSeconds{2.0f};
  }
  const platform::NetworkReachability now = device.InternetReachability();
  // The network is asked again after the wait. If it is gone now, the screen offers a retry, whose
  // action starts a new pass, and this pass ends.
  if (now == platform::NetworkReachability::NotReachable) {
    applog::Info(platform::NetworkReachabilityName(now));
    if (UpdateScreen* screen = HotupdateUI()) {
      platform::Ref<GameMain> self(this);
      screen->SetState(HotupdateState::Network_Error_Retry,
                       [self] {
                         if (GameMain* main = self.Get())
                           main->StartRoutine(main->GameStart(), "GameStart");
                       },
                       {});
    }
    co_return;
  }
  // Offline at first but online now: InitSDK has not been called in this pass, so another pass is
  // started to do it.
  if (!bReachable) StartRoutine(GameStart(), "GameStart");
}

void GameMain::OnUpdate(float dt) {
  if (!ViewStatics::Swich3D) clearInterval += dt;
  // Tested before the input below, so a touch in the same frame comes too late to cancel a release
  // that is due.
  if (clearInterval > ViewStatics::LuaGCTime) ReleaseMemory();
  const platform::Input& input = GetWorld().GetInput();
  if (input.TouchCount() > 0 || input.GetMouseButtonDown(0)) {
    clearInterval = 0.0f;
  } else if (input.GetKeyUp(platform::kBackKey)) {
    PlatformServices::PlatformBridge().ExitSDK();
  }
}

// Sets the counter to the limit, not above it. The next update that adds time passes the limit and
// releases; while Swich3D is set no time is added, and the release waits.
void GameMain::OnLowMemory() { clearInterval = ViewStatics::LuaGCTime; }

void GameMain::ReleaseMemory() {
  CacheMgr<TemplateCache>::Instance().Clear(1, 0);
  if (AppConst::IsLowMemoryDevice) {
    CacheMgr<platform::Sprite>::Instance().Clear(1, 0);
  } else {
    CacheMgr<platform::Sprite>::Instance().Clear(1, 20, m_kSpriteKeep);
  }
  // Runs after the caches are cleared, since an asset that a cache still refers to is not unused.
  platform::Assets::Of(GetWorld()).UnloadUnused();
  // Null until the hot update has called back, while OnUpdate already runs before that.
  if (LuaManager* lua = AppFacade::Instance().GetManager<LuaManager>()) lua->LuaGC();
  clearInterval = 0.0f;
}

}  // namespace app
