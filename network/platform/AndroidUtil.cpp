/*
 * Reaches the Java side by two routes: static methods of a utility class through Util, and methods
 * of the current activity through Activity. The single instance is made on first use and keeps the
 * activity it read then, while the bridge is looked up from the running World at each call.
 * Without a World that lookup raises JavaException. Where a result is wanted, None becomes an
 * empty string, false or nullopt, depending on the method.
 */
#include "network/platform/AndroidUtil.h"

#include <memory>
#include <stdexcept>

#include "app/log/AppLog.h"
#include "platform_api/scene/World.h"

namespace net {
namespace {

using platform::JavaValue;

std::unique_ptr<AndroidUtil>& Holder() {
  static std::unique_ptr<AndroidUtil> h;
  return h;
}

std::string TextOrEmpty(const JavaValue& v) { return v.IsNone() ? std::string() : v.AsString(); }

}  // namespace

AndroidUtil& AndroidUtil::Instance() {
  std::unique_ptr<AndroidUtil>& h = Holder();
  // The constructor reads a Java field and may throw; the holder then stays empty, and the next
  // call tries again.
  if (!h) h.reset(new AndroidUtil());
  return *h;
}

// The next Instance() reads the current activity anew. References taken earlier must not be used
// after this.
void AndroidUtil::ResetInstance() { Holder().reset(); }

platform::JavaBridge& AndroidUtil::Bridge() {
  platform::World* world = platform::World::Current();
  if (world == nullptr) throw platform::JavaException("no Android layer: no World is running");
  return platform::JavaBridge::Of(*world);
}

AndroidUtil::AndroidUtil() : m_strPlayerClass(platform::JavaBridge::kPlayerClass) {
  m_kCurrentActivity =
      Bridge().GetStaticField(m_strPlayerClass, platform::JavaBridge::kCurrentActivityField);
}

JavaValue AndroidUtil::Util(const std::string& method, std::vector<JavaValue> args) {
  return Bridge().CallStatic(kUtilClass, method, args);
}

JavaValue AndroidUtil::Activity(const std::string& method, std::vector<JavaValue> args) {
  return Bridge().CallObject(m_kCurrentActivity, method, args);
}

void AndroidUtil::Copy(const std::string& content) {
  Util("Copy", {m_kCurrentActivity, JavaValue::Str(content)});
}

std::string AndroidUtil::Paste() { return TextOrEmpty(Util("Paste", {m_kCurrentActivity})); }

std::string AndroidUtil::GetID() { return TextOrEmpty(Util("GetID", {m_kCurrentActivity})); }

std::optional<std::vector<std::uint8_t>> AndroidUtil::LoadByteArray(const std::string& url) {
  JavaValue v = Util("LoadByteArray", {m_kCurrentActivity, JavaValue::Str(url)});
  // None and an empty array stay distinct: the first gives nullopt, the second a vector of no
  // bytes.
  if (v.IsNone()) return std::nullopt;
  return v.AsBytes();
}

void AndroidUtil::TuCao(const std::string& postData, const std::string& url) {
  Util("TuCao", {JavaValue::Str(postData), JavaValue::Str(url)});
}

void AndroidUtil::KillApplication() { Util("KillApplication", {}); }

std::optional<std::string> AndroidUtil::getUniqueId() {
  // The string must match the Java method, which is spelled with a capital D, unlike the C++ name.
  JavaValue v = Util("getUniqueID", {});
  if (v.IsNone()) return std::nullopt;
  return v.AsString();
}

bool AndroidUtil::checkIsNotch() {
  JavaValue v = Util("checkIsNotch", {});
  // None is tested first, so AsBool is not asked for a missing value; it counts as false.
  return !v.IsNone() && v.AsBool();
}

void AndroidUtil::saveString(const std::string& key, const std::string& value) {
  Util("saveString", {JavaValue::Str(key), JavaValue::Str(value)});
}

void AndroidUtil::saveInt(const std::string& key, std::int32_t value) {
  Util("saveInt", {JavaValue::Str(key), JavaValue::Int(value)});
}

void AndroidUtil::jumpToAutoStartPage() { Util("jumpToAutoStartPage", {}); }

bool AndroidUtil::checkNotificationEnable() {
  JavaValue v = Util("checkNotificationEnable", {});
  return !v.IsNone() && v.AsBool();
}

void AndroidUtil::jumpToPushSetting() { Util("jumpToPushSetting", {}); }

std::string AndroidUtil::GetMD5() {
  // Asked of the activity, not of the utility class.
  const std::string md5 = TextOrEmpty(Activity("getFileMd5", {}));
  app::applog::Info(md5);
  return md5;
}

void AndroidUtil::cdnUpdate(const std::string& delta, const std::string& cdnUrl,
                            const std::string& cdnUpdateDesc, const std::string& updateSize,
                            const std::string& threadNum) {
  // The arguments are matched by position, and all five go as strings, the size and the thread
  // count included.
  Activity("cdnUpdate",
           {JavaValue::Str(delta), JavaValue::Str(cdnUrl), JavaValue::Str(cdnUpdateDesc),
            JavaValue::Str(updateSize), JavaValue::Str(threadNum)});
}

void AndroidUtil::serverDown(const std::string& noticeDesc) {
  Activity("serverDown", {JavaValue::Str(noticeDesc)});
}

// Follows the usual Java steps: the service name from Context, the service from the activity, then
// the id from the service. A JavaException at any of them, a missing World included, gives an
// empty string, while an id of None gives nullopt.
std::optional<std::string> AndroidUtil::deviceIMEI() {
  try {
    const JavaValue service =
        Bridge().GetStaticField("android.content.Context", "TELEPHONY_SERVICE");
    const JavaValue telephony = Activity("getSystemService", {service});
    const JavaValue id = Bridge().CallObject(telephony, "getDeviceId", {});
    if (id.IsNone()) return std::nullopt;
    return id.AsString();
  } catch (const platform::JavaException&) {
    return std::string();  // e.g. no permission to read the phone state
  }
}

// These four take their arguments and do nothing; no Java call is made.
void AndroidUtil::ATonRegister(const std::string&) {}
void AndroidUtil::ATonLogin(const std::string&) {}
void AndroidUtil::ATonCreateRole(const std::string&) {}
void AndroidUtil::ATonPay(const std::string&, const std::string&, std::int32_t,
                          const std::string&) {}

}  // namespace net
