#include "platform_api/android/JavaBridge.h"

#include <exception>

#include "platform_api/crypto/Digest.h"
#include "platform_api/env/Device.h"
#include "platform_api/files/Folders.h"
#include "platform_api/log/Console.h"
#include "platform_api/scene/World.h"

namespace platform {
namespace {

constexpr const char* kUtilClass = "com.orvanta.util.Util";
constexpr const char* kPayClass = "com.orvanta.paytools.PayTools";
constexpr const char* kTelephonyClass = "android.telephony.TelephonyManager";
constexpr std::uint64_t kActivityId = 1;
constexpr std::uint64_t kTelephonyId = 2;

std::string Args(const std::vector<JavaValue>& args) {
  std::string out;
  for (const JavaValue& v : args) {
    if (!out.empty()) out += ", ";
    out += v.Describe();
  }
  return out;
}

const JavaValue& Arg(const std::vector<JavaValue>& args, std::size_t i, const std::string& what) {
  if (i >= args.size()) throw JavaException(what + ": missing argument " + std::to_string(i + 1));
  return args[i];
}

}  // namespace

// ---------------------------------------------------------------- JavaValue

JavaValue JavaValue::Str(std::string s) {
  JavaValue v;
  v.m_eKind = Kind::String;
  v.m_strText = std::move(s);
  return v;
}

JavaValue JavaValue::Int(std::int32_t i) {
  JavaValue v;
  v.m_eKind = Kind::Int;
  v.m_iNumber = i;
  return v;
}

JavaValue JavaValue::Bool(bool b) {
  JavaValue v;
  v.m_eKind = Kind::Bool;
  v.m_iNumber = b ? 1 : 0;
  return v;
}

JavaValue JavaValue::Bytes(std::vector<std::uint8_t> bytes) {
  JavaValue v;
  v.m_eKind = Kind::Bytes;
  v.m_kBytes = std::move(bytes);
  return v;
}

JavaValue JavaValue::Object(std::uint64_t uId, std::string strClass) {
  JavaValue v;
  v.m_eKind = Kind::Object;
  v.m_iNumber = static_cast<std::int64_t>(uId);
  v.m_strText = std::move(strClass);
  return v;
}

const std::string& JavaValue::AsString() const {
  if (m_eKind != Kind::String) throw JavaException("not a text: " + Describe());
  return m_strText;
}

std::int32_t JavaValue::AsInt() const {
  if (m_eKind != Kind::Int) throw JavaException("not an integer: " + Describe());
  return static_cast<std::int32_t>(m_iNumber);
}

bool JavaValue::AsBool() const {
  if (m_eKind != Kind::Bool) throw JavaException("not a flag: " + Describe());
  return m_iNumber != 0;
}

const std::vector<std::uint8_t>& JavaValue::AsBytes() const {
  if (m_eKind != Kind::Bytes) throw JavaException("not a byte array: " + Describe());
  return m_kBytes;
}

std::uint64_t JavaValue::ObjectId() const {
  if (m_eKind != Kind::Object) throw JavaException("not an object: " + Describe());
  return static_cast<std::uint64_t>(m_iNumber);
}

const std::string& JavaValue::ObjectClass() const {
  if (m_eKind != Kind::Object) throw JavaException("not an object: " + Describe());
  return m_strText;
}

std::string JavaValue::Describe() const {
  switch (m_eKind) {
    case Kind::None:
      return "none";
    case Kind::String:
      return "\"" + m_strText + "\"";
    case Kind::Int:
      return std::to_string(m_iNumber);
    case Kind::Bool:
      return m_iNumber != 0 ? "true" : "false";
    case Kind::Bytes:
      return "bytes[" + std::to_string(m_kBytes.size()) + "]";
    case Kind::Object:
      return "<" + m_strText + "#" + std::to_string(m_iNumber) + ">";
  }
  return "?";
}

// ---------------------------------------------------------------- JavaBridge

JavaBridge::JavaBridge(World& world)
    : m_rWorld(world), m_kBackend(std::make_unique<DesktopJavaBackend>(world)) {
  m_uHook = m_rWorld.AddFrameHook(FramePhase::Input, [this] { Deliver(); });
}

JavaBridge::~JavaBridge() = default;  // the World drops its hooks itself

JavaBridge& JavaBridge::Of(World& world) { return world.Service<JavaBridge>(); }

JavaValue JavaBridge::CallStatic(const std::string& strClass, const std::string& strMethod,
                                 const std::vector<JavaValue>& kArgs) {
  return m_kBackend->CallStatic(strClass, strMethod, kArgs);
}

JavaValue JavaBridge::GetStaticField(const std::string& strClass, const std::string& strField) {
  return m_kBackend->GetStaticField(strClass, strField);
}

JavaValue JavaBridge::CallObject(const JavaValue& kObject, const std::string& strMethod,
                                 const std::vector<JavaValue>& kArgs) {
  if (kObject.GetKind() != JavaValue::Kind::Object)
    throw JavaException("call of " + strMethod + " on " + kObject.Describe());
  return m_kBackend->CallObject(kObject, strMethod, kArgs);
}

JavaValue JavaBridge::CallActivity(const std::string& strMethod,
                                   const std::vector<JavaValue>& kArgs) {
  return CallObject(GetStaticField(kPlayerClass, kCurrentActivityField), strMethod, kArgs);
}

void JavaBridge::SetBackend(std::unique_ptr<JavaBackend> kBackend) {
  if (kBackend) m_kBackend = std::move(kBackend);
}

void JavaBridge::PostMessage(const std::string& strObject, const std::string& strMethod,
                             const std::string& strText) {
  m_kQueue.push_back({m_rWorld.GetTime().FrameCount(), strObject, strMethod, strText});
}

void JavaBridge::SetReceiver(const std::string& strObject, Receiver kReceiver) {
  if (kReceiver) m_kReceivers[strObject] = std::move(kReceiver);
}

void JavaBridge::RemoveReceiver(const std::string& strObject) { m_kReceivers.erase(strObject); }

void JavaBridge::Deliver() {
  const std::int64_t frame = m_rWorld.GetTime().FrameCount();
  // Messages posted while these are handled wait for the next frame.
  std::vector<Message> due;
  std::vector<Message> keep;
  for (Message& m : m_kQueue) (m.iPostedFrame < frame ? due : keep).push_back(std::move(m));
  m_kQueue = std::move(keep);
  for (const Message& m : due) {
    auto it = m_kReceivers.find(m.strObject);
    if (it == m_kReceivers.end()) {
      Console::LogWarning("Java message " + m.strMethod + " to " + m.strObject +
                          ": no receiver, dropped");
      continue;
    }
    const Receiver receiver = it->second;  // a receiver may replace itself
    try {
      receiver(m.strMethod, m.strText);
    } catch (const std::exception& e) {
      Console::LogException("Java message " + m.strMethod + " failed: " + e.what());
    }
  }
}

// ---------------------------------------------------------------- desktop backend

JavaValue DesktopJavaBackend::CallStatic(const std::string& strClass, const std::string& strMethod,
                                         const std::vector<JavaValue>& kArgs) {
  if (strClass == kUtilClass) {
    if (strMethod == "KillApplication") {
      m_rWorld.Quit();
      return {};
    }
    if (strMethod == "checkIsNotch") return JavaValue::Bool(m_rWorld.GetDevice().HasNotch());
    if (strMethod == "LoadByteArray") {
      const std::string& path = Arg(kArgs, 1, strMethod).AsString();
      auto bytes = ReadPackagedFile(m_rWorld.GetFolders(), path);
      return bytes ? JavaValue::Bytes(std::move(*bytes)) : JavaValue();
    }
    if (strMethod == "GetID" || strMethod == "getUniqueID")
      return JavaValue::Str(m_rWorld.GetDevice().DeviceUniqueIdentifier());
    if (strMethod == "Copy") {
      m_strClipboard = Arg(kArgs, 1, strMethod).AsString();
      return {};
    }
    if (strMethod == "Paste") return JavaValue::Str(m_strClipboard);
  } else if (strClass == kPayClass && (strMethod == "alipay" || strMethod == "wechatPay")) {
    // No payment on a desktop: the user is taken to have left it.
    const std::size_t orderArg = strMethod == "alipay" ? 0 : 2;
    const std::string order = Arg(kArgs, orderArg, strMethod).AsString();
    JavaBridge::Of(m_rWorld).PostMessage(kPayAnswerObject, "onPayUserExit", order);
    return {};
  } else if (strClass == kShareClass && strMethod == "share") {
    const std::int32_t reqId = Arg(kArgs, 0, strMethod).AsInt();
    const std::int32_t target = Arg(kArgs, 1, strMethod).AsInt();
    JavaBridge::Of(m_rWorld).PostMessage(
        kShareAnswerObject, "onShareResult",
        "{\"reqId\":" + std::to_string(reqId) +
            ",\"state\":2,\"platform\":" + std::to_string(target) +
            ",\"result\":{\"stack\":\"\",\"msg\":\"sharing is not available on this device\"}}");
    return {};
  }
  Console::Log("Java call " + strClass + "." + strMethod + ": nothing on a desktop");
  return {};
}

JavaValue DesktopJavaBackend::GetStaticField(const std::string& strClass,
                                             const std::string& strField) {
  if (strClass == JavaBridge::kPlayerClass && strField == JavaBridge::kCurrentActivityField)
    return JavaValue::Object(kActivityId, "activity");
  if (strClass == "android.content.Context" && strField == "TELEPHONY_SERVICE")
    return JavaValue::Str("phone");
  Console::Log("Java field " + strClass + "." + strField + ": nothing on a desktop");
  return {};
}

JavaValue DesktopJavaBackend::CallObject(const JavaValue& kObject, const std::string& strMethod,
                                         const std::vector<JavaValue>& kArgs) {
  if (kObject.ObjectId() == kActivityId) {
    if (strMethod == "getFileMd5") {
      auto md5 = digest::FileMd5Hex("/proc/self/exe");
      if (!md5) throw JavaException("getFileMd5: the executable cannot be read");
      return JavaValue::Str(*md5);
    }
    if (strMethod == "getSystemService" && !kArgs.empty() && kArgs[0] == JavaValue::Str("phone"))
      return JavaValue::Object(kTelephonyId, kTelephonyClass);
  } else if (kObject.ObjectId() == kTelephonyId && strMethod == "getDeviceId") {
    return {};  // no telephony on a desktop
  }
  Console::Log("Java call " + kObject.Describe() + "." + strMethod + "(" + Args(kArgs) +
               "): nothing on a desktop");
  return {};
}

// ---------------------------------------------------------------- recording backend

std::string RecordingJavaBackend::Call::Describe() const {
  if (strKind == "field") return "field " + strTarget + "." + strMember;
  return strKind + " " + strTarget + "." + strMember + "(" + Args(kArgs) + ")";
}

void RecordingJavaBackend::OnCall(const std::string& strMember, Responder kAnswer) {
  m_kAnswers[strMember] = std::move(kAnswer);
}

void RecordingJavaBackend::Reply(const std::string& strMember, JavaValue kValue) {
  m_kAnswers[strMember] = [kValue](const Call&) { return kValue; };
}

void RecordingJavaBackend::Fail(const std::string& strMember, std::string strError) {
  m_kAnswers[strMember] = [strError](const Call&) -> JavaValue { throw JavaException(strError); };
}

std::vector<std::string> RecordingJavaBackend::Described() const {
  std::vector<std::string> out;
  for (const Call& c : kCalls) out.push_back(c.Describe());
  return out;
}

JavaValue RecordingJavaBackend::Record(Call call) {
  kCalls.push_back(call);
  if (auto it = m_kAnswers.find(call.strMember); it != m_kAnswers.end()) return it->second(call);
  // The objects an Android layer always has: the activity and its telephony service.
  if (call.strKind == "field" && call.strMember == JavaBridge::kCurrentActivityField)
    return JavaValue::Object(kActivityId, "activity");
  if (call.strKind == "field" && call.strMember == "TELEPHONY_SERVICE")
    return JavaValue::Str("phone");
  if (call.strKind == "object" && call.strMember == "getSystemService")
    return JavaValue::Object(kTelephonyId, kTelephonyClass);
  return {};
}

JavaValue RecordingJavaBackend::CallStatic(const std::string& strClass,
                                           const std::string& strMethod,
                                           const std::vector<JavaValue>& kArgs) {
  return Record({"static", strClass, strMethod, kArgs});
}

JavaValue RecordingJavaBackend::GetStaticField(const std::string& strClass,
                                               const std::string& strField) {
  return Record({"field", strClass, strField, {}});
}

JavaValue RecordingJavaBackend::CallObject(const JavaValue& kObject, const std::string& strMethod,
                                           const std::vector<JavaValue>& kArgs) {
  return Record({"object", kObject.ObjectClass(), strMethod, kArgs});
}

}  // namespace platform
