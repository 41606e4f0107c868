// The platform bridge start-up reaches: SDKManager for the bridge's life and the back key,
// AndroidUtil for the notch and the packaged files, PlatformHelper for quitting.
#pragma once

#include "app/startup/PlatformServices.h"

namespace net {

class PlatformBridge : public app::IPlatformBridge {
 public:
  void InitSDK(platform::SceneObject& kMain, std::function<void()> kSucc,
               std::function<void(const std::string&)> kFailed) override;
  void InitFailedExit() override;
  void ExitSDK() override;
  // A failing Android call answers false (and an error line).
  bool CheckIsNotch() override;
  void QuitGame() override;
  // A failing Android call answers none (and an error line).
  std::optional<std::vector<std::uint8_t>> LoadByteArray(const std::string& strPath) override;
};

}  // namespace net
