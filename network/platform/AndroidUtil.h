// The client's one way into the app's own Android layer: static calls on the utility class
// "com.orvanta.util.Util", calls on the current activity (read once, when the instance is made)
// and the telephony service. Calls wait for the answer; the Android layer's errors reach the
// caller as platform::JavaException. Device ids and the IMEI are personal data: never logged.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform_api/android/JavaBridge.h"

namespace net {

class AndroidUtil {
 public:
  static constexpr const char* kUtilClass = "com.orvanta.util.Util";

  // Made on first use (reading the activity through the running World's Java bridge).
  static AndroidUtil& Instance();
  // Forgets the instance, so the next use reads the activity again (tests).
  static void ResetInstance();

  const std::string& PlayerClass() const { return m_strPlayerClass; }
  const platform::JavaValue& CurrentActivity() const { return m_kCurrentActivity; }

  void Copy(const std::string& content);
  std::string Paste();
  std::string GetID();
  // The packaged file's bytes; none when the Android layer answers null.
  std::optional<std::vector<std::uint8_t>> LoadByteArray(const std::string& url);
  void TuCao(const std::string& postData, const std::string& url);
  void KillApplication();
  // None when the Android layer answers null.
  std::optional<std::string> getUniqueId();
  bool checkIsNotch();
  void saveString(const std::string& key, const std::string& value);
  void saveInt(const std::string& key, std::int32_t value);
  void jumpToAutoStartPage();
  bool checkNotificationEnable();
  void jumpToPushSetting();

  // The installed package's digest (also logged at info level).
  std::string GetMD5();
  void cdnUpdate(const std::string& delta, const std::string& cdnUrl,
                 const std::string& cdnUpdateDesc, const std::string& updateSize,
                 const std::string& threadNum);
  void serverDown(const std::string& noticeDesc);

  // The telephony service's device id: none when it answers null, "" when the call fails.
  std::optional<std::string> deviceIMEI();

  // Analytics hooks of this build: they do nothing.
  void ATonRegister(const std::string& uid);
  void ATonLogin(const std::string& uid);
  void ATonCreateRole(const std::string& user);
  void ATonPay(const std::string& account, const std::string& orderId, std::int32_t amount,
               const std::string& payType);

 private:
  AndroidUtil();
  // The running World's bridge.
  static platform::JavaBridge& Bridge();
  platform::JavaValue Util(const std::string& method, std::vector<platform::JavaValue> args);
  platform::JavaValue Activity(const std::string& method, std::vector<platform::JavaValue> args);

  std::string m_strPlayerClass;
  platform::JavaValue m_kCurrentActivity;
};

}  // namespace net
