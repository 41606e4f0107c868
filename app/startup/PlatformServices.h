// What start-up asks of the phone platform and of the hot update, behind two small interfaces
// that the host installs (the network subsystem's platform bridge and hot-update component).
// With none installed, start-up goes the way the build mode DEV goes: the bridge reports success
// at once, the hot update calls back at once, the notch test answers the device's fact, and the
// back key gets the exit dialog of the built-in bridge below.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class SceneObject;
}

namespace app {

class UpdateScreen;

// SDKManager and AndroidUtil as start-up reaches them.
class IPlatformBridge {
 public:
  virtual ~IPlatformBridge() = default;
  // Initialises the bridge on the main component's object; calls kSucc when it is ready (the
  // bridges of this client do so inside the call) or kFailed with a message.
  virtual void InitSDK(platform::SceneObject& kMain, std::function<void()> kSucc,
                       std::function<void(const std::string&)> kFailed) = 0;
  // Ends the application after a failed initialisation.
  virtual void InitFailedExit() = 0;
  // The back key.
  virtual void ExitSDK() = 0;
  // The screen has a notch the UI must keep clear of.
  virtual bool CheckIsNotch() = 0;
  // Ends the application (the update-error dialog's quit).
  virtual void QuitGame() = 0;
  // A packaged file by its path relative to the packaged streaming folder; none when missing.
  virtual std::optional<std::vector<std::uint8_t>> LoadByteArray(const std::string& strPath) = 0;
};

// The hot-update component (Patching) as start-up drives it.
class IHotUpdate {
 public:
  virtual ~IHotUpdate() = default;
  virtual void SetUIScript(UpdateScreen* pScreen) = 0;
  // Calls kPatchCb once the content is up to date.
  virtual void StartPatching(std::function<void()> kPatchCb) = 0;
};

// The built-in bridge: success at once; the device's notch fact; quitting through the World;
// packaged files read from the streaming folder; the
// back key logs the active scene's name and, in the scene "Init", puts the update screen into
// Exit_Game with a quit action, elsewhere opens the popup "ExitPop" (unless it is open) with
// "取消" (closes it through "DestroyWindow") and "确定" (quits); close and background close it.
class DefaultPlatformBridge : public IPlatformBridge {
 public:
  void InitSDK(platform::SceneObject& kMain, std::function<void()> kSucc,
               std::function<void(const std::string&)> kFailed) override;
  void InitFailedExit() override;
  void ExitSDK() override;
  bool CheckIsNotch() override;
  void QuitGame() override;
  std::optional<std::vector<std::uint8_t>> LoadByteArray(const std::string& strPath) override;
  // The back-key flow above, with kQuit as the quit action of the "Init" exit state and of the
  // popup's "确定".
  static void ExitFlow(std::function<void()> kQuit);
};

class PlatformServices {
 public:
  // Gets or adds the hot-update component on the root object; null when there is none.
  using HotUpdateProvider = std::function<IHotUpdate*(platform::SceneObject& kRoot)>;

  static void SetPlatformBridge(std::shared_ptr<IPlatformBridge> kBridge);
  // The installed bridge, else the built-in one.
  static IPlatformBridge& PlatformBridge();
  static void SetHotUpdateProvider(HotUpdateProvider kProvider);
  // Registers the HTTP and game-server managers (NetworkManager, GSNetManager) with the facade;
  // start-up calls it right after the data manager. None installed: they are not registered.
  static void SetNetworkManagerRegistrar(std::function<void()> kRegistrar);
  static void RegisterNetworkManagers();
  // The provider's component, else the built-in DEV road (calls back at once).
  static IHotUpdate* HotUpdate(platform::SceneObject& kRoot);
  // Back to the built-in services (tests).
  static void Reset();
};

}  // namespace app
