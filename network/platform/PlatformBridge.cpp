/*
 * Forwards start-up's platform requests to the SDK, Android and quit helpers. The two queries that
 * return a value turn a thrown std::exception into an error line and a fallback answer; the other
 * calls let exceptions pass to the caller.
 */
#include "network/platform/PlatformBridge.h"

#include "app/log/AppLog.h"
#include "network/platform/AndroidUtil.h"
#include "network/platform/PlatformHelper.h"
#include "network/platform/SDKManager.h"

namespace net {

void PlatformBridge::InitSDK(platform::SceneObject& kMain, std::function<void()> kSucc,
                             std::function<void(const std::string&)> kFailed) {
  SDKManager::InitSDK(kMain, std::move(kSucc),
                      SDKManager::CallBackFunctionString(std::move(kFailed)));
}

void PlatformBridge::InitFailedExit() { SDKManager::InitFailedExit(); }

void PlatformBridge::ExitSDK() { SDKManager::ExitSDK(); }

bool PlatformBridge::CheckIsNotch() {
  // Instance() belongs inside the try, because its first use reads the activity over the Java
  // bridge and can throw too.
  try {
    return AndroidUtil::Instance().checkIsNotch();
  } catch (const std::exception& e) {
    app::applog::Error(std::string("checkIsNotch failed: ") + e.what());
    return false;
  }
}

void PlatformBridge::QuitGame() { PlatformHelper::quitGame(); }

std::optional<std::vector<std::uint8_t>> PlatformBridge::LoadByteArray(const std::string& strPath) {
  try {
    return AndroidUtil::Instance().LoadByteArray(strPath);
  } catch (const std::exception& e) {
    app::applog::Error("LoadByteArray " + strPath + " failed: " + e.what());
    // The Android layer's null answer gives the same empty result, so the error line alone marks a
    // failure.
    return std::nullopt;
  }
}

}  // namespace net
