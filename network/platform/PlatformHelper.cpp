/*
 * Gives scripts plain static calls and passes them to the shared AndroidUtil or to the running
 * World's device. Two id getters fall back from Android to the device's own identifier, and the
 * analytics forwards first test the server channel. Nothing is caught here, so an exception from
 * below reaches the caller, and no state is kept between calls.
 */
#include "network/platform/PlatformHelper.h"

#include "app/config/AppConst.h"
#include "network/platform/AndroidUtil.h"
#include "platform_api/env/Device.h"
#include "platform_api/scene/World.h"

#include <stdexcept>

namespace net {
namespace {

// Looks the World up on each call instead of keeping a reference, so a device from an earlier
// World is not reused. Throws when none is running.
platform::Device& Device() {
  platform::World* world = platform::World::Current();
  if (world == nullptr) throw std::runtime_error("no device: no World is running");
  return world->GetDevice();
}

}  // namespace

std::string PlatformHelper::GetID() { return AndroidUtil::Instance().GetID(); }
std::string PlatformHelper::GetMD5() { return AndroidUtil::Instance().GetMD5(); }
void PlatformHelper::Copy(const std::string& content) { AndroidUtil::Instance().Copy(content); }
std::string PlatformHelper::Paste() { return AndroidUtil::Instance().Paste(); }
std::string PlatformHelper::GetDeviceID() { return Device().DeviceUniqueIdentifier(); }

std::string PlatformHelper::GetDeviceIMEI() {
  std::optional<std::string> imei = AndroidUtil::Instance().deviceIMEI();
  // Tests for an absent value, not for empty text: nullopt gives the device identifier, while ""
  // is returned as it is.
  return imei ? *imei : GetDeviceID();
}

std::string PlatformHelper::GetCustomID() {
  std::optional<std::string> id = AndroidUtil::Instance().getUniqueId();
  // Here too an empty text counts as an answer; a throwing getUniqueId() does not lead to the
  // fallback but leaves this method.
  return id ? *id : GetDeviceID();
}

std::string PlatformHelper::GetDeviceModel() { return Device().Model(); }

void PlatformHelper::TuCao(const std::string& postData, const std::string& url) {
  AndroidUtil::Instance().TuCao(postData, url);
}

void PlatformHelper::CallIOSComment() {}

void PlatformHelper::cdnUpdate(const std::string& delta, const std::string& cdnUrl,
                               const std::string& cdnUpdateDesc, const std::string& updateSize,
                               const std::string& threadNum) {
  AndroidUtil::Instance().cdnUpdate(delta, cdnUrl, cdnUpdateDesc, updateSize, threadNum);
}

void PlatformHelper::serverDown(const std::string& noticeDesc) {
  AndroidUtil::Instance().serverDown(noticeDesc);
}

void PlatformHelper::quitGame() { AndroidUtil::Instance().KillApplication(); }

void PlatformHelper::saveString(const std::string& key, const std::string& value) {
  AndroidUtil::Instance().saveString(key, value);
}

void PlatformHelper::saveInt(const std::string& key, std::int32_t value) {
  AndroidUtil::Instance().saveInt(key, value);
}

void PlatformHelper::jumpToAutoStartPage() { AndroidUtil::Instance().jumpToAutoStartPage(); }
bool PlatformHelper::checkNotificationEnable() {
  return AndroidUtil::Instance().checkNotificationEnable();
}
void PlatformHelper::jumpToPushSetting() { AndroidUtil::Instance().jumpToPushSetting(); }

bool PlatformHelper::AnalyticsChannel() {
  const int channel = app::AppConst::ServerChannelID();
  // The channel is read anew each time: 0 and 101 give true, while 1 or 100 gives false.
  return channel == 0 || channel == 101;
}

void PlatformHelper::ATonRegister(const std::string& uid) {
  // The channel test comes before Instance(), so on other channels this call neither creates the
  // AndroidUtil nor needs a running World.
  if (AnalyticsChannel()) AndroidUtil::Instance().ATonRegister(uid);
}

void PlatformHelper::ATonLogin(const std::string& uid) {
  if (AnalyticsChannel()) AndroidUtil::Instance().ATonLogin(uid);
}

void PlatformHelper::ATonCreateRole(const std::string& user) {
  if (AnalyticsChannel()) AndroidUtil::Instance().ATonCreateRole(user);
}

void PlatformHelper::ATonPay(const std::string& account, const std::string& orderId,
                             std::int32_t amount, const std::string& payType) {
  if (AnalyticsChannel()) AndroidUtil::Instance().ATonPay(account, orderId, amount, payType);
}

}  // namespace net
