// The scripts' static API over the Android bridge and the device facts. The analytics forwards
// apply only on the official channels (ServerChannelID 0 or 101).
#pragma once

#include <cstdint>
#include <string>

namespace net {

class PlatformHelper {
 public:
  static std::string GetID();
  static std::string GetMD5();
  static void Copy(const std::string& content);
  static std::string Paste();
  // The engine's device identifier.
  static std::string GetDeviceID();
  // The telephony device id; the engine's device identifier when it answers none (an empty text
  // from a failed call is kept).
  static std::string GetDeviceIMEI();
  // "getUniqueID"; the engine's device identifier when it answers none.
  static std::string GetCustomID();
  static std::string GetDeviceModel();
  static void TuCao(const std::string& postData, const std::string& url);
  static void CallIOSComment();  // nothing on Android
  static void cdnUpdate(const std::string& delta, const std::string& cdnUrl,
                        const std::string& cdnUpdateDesc, const std::string& updateSize,
                        const std::string& threadNum);
  static void serverDown(const std::string& noticeDesc);
  // Ends the application through the Android layer ("KillApplication").
  static void quitGame();
  static void saveString(const std::string& key, const std::string& value);
  static void saveInt(const std::string& key, std::int32_t value);
  static void jumpToAutoStartPage();
  static bool checkNotificationEnable();
  static void jumpToPushSetting();
  static void ATonRegister(const std::string& uid);
  static void ATonLogin(const std::string& uid);
  static void ATonCreateRole(const std::string& user);
  static void ATonPay(const std::string& account, const std::string& orderId, std::int32_t amount,
                      const std::string& payType);

  // The channels the analytics forwards apply to.
  static bool AnalyticsChannel();
};

}  // namespace net
