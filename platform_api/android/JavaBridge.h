// The bridge to the app's own Android layer: static calls on named classes, static fields,
// calls on objects (the current activity, system services), and messages the Android side sends
// back to a receiver by object name and method name. The calls go to a backend: the desktop
// stand-in (DesktopJavaBackend) by default, a recording one in tests. Calls wait for their answer;
// a backend error reaches the caller as a JavaException. Inbound messages are queued and handed
// to the receiver registered for their object name at the start of the next frame.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace platform {

class World;

class JavaException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A value passed to or answered by the Android layer: none (void or null), a text, a 32-bit
// integer, a flag, a byte array or an object reference.
class JavaValue {
 public:
  enum class Kind { None, String, Int, Bool, Bytes, Object };

  JavaValue() = default;
  static JavaValue Str(std::string s);
  static JavaValue Int(std::int32_t i);
  static JavaValue Bool(bool b);
  static JavaValue Bytes(std::vector<std::uint8_t> bytes);
  // An object of the Android layer, known by an id and its class name.
  static JavaValue Object(std::uint64_t uId, std::string strClass);

  Kind GetKind() const { return m_eKind; }
  bool IsNone() const { return m_eKind == Kind::None; }
  // The value as that kind; a JavaException when it is another kind (none included).
  const std::string& AsString() const;
  std::int32_t AsInt() const;
  bool AsBool() const;
  const std::vector<std::uint8_t>& AsBytes() const;
  std::uint64_t ObjectId() const;
  const std::string& ObjectClass() const;
  // none, "text" (quoted), 5, true, bytes[3], <class#id>.
  std::string Describe() const;
  bool operator==(const JavaValue& o) const = default;

 private:
  Kind m_eKind = Kind::None;
  std::string m_strText;  // String: the text; Object: the class name
  std::int64_t m_iNumber = 0;
  std::vector<std::uint8_t> m_kBytes;
};

class JavaBackend {
 public:
  virtual ~JavaBackend() = default;
  virtual JavaValue CallStatic(const std::string& strClass, const std::string& strMethod,
                               const std::vector<JavaValue>& kArgs) = 0;
  virtual JavaValue GetStaticField(const std::string& strClass, const std::string& strField) = 0;
  virtual JavaValue CallObject(const JavaValue& kObject, const std::string& strMethod,
                               const std::vector<JavaValue>& kArgs) = 0;
};

class JavaBridge {
 public:
  // The engine's player class and its static field holding the app's current activity.
  static constexpr const char* kPlayerClass = "org.client.player.PlayerActivity";
  static constexpr const char* kCurrentActivityField = "currentActivity";

  // Receives (method, text) for one object name.
  using Receiver = std::function<void(const std::string& strMethod, const std::string& strText)>;

  explicit JavaBridge(World& world);
  ~JavaBridge();
  JavaBridge(const JavaBridge&) = delete;
  JavaBridge& operator=(const JavaBridge&) = delete;
  static JavaBridge& Of(World& world);

  JavaValue CallStatic(const std::string& strClass, const std::string& strMethod,
                       const std::vector<JavaValue>& kArgs = {});
  JavaValue GetStaticField(const std::string& strClass, const std::string& strField);
  // A call on an object; on none it is a JavaException (a null object).
  JavaValue CallObject(const JavaValue& kObject, const std::string& strMethod,
                       const std::vector<JavaValue>& kArgs = {});
  // A call on the current activity, read from the player class.
  JavaValue CallActivity(const std::string& strMethod, const std::vector<JavaValue>& kArgs = {});
  // Replaces the backend (tests install a recording one).
  void SetBackend(std::unique_ptr<JavaBackend> kBackend);
  JavaBackend& Backend() { return *m_kBackend; }

  // Inbound, from the Android side (any time on the main thread): queued for the next frame.
  void PostMessage(const std::string& strObject, const std::string& strMethod,
                   const std::string& strText = {});
  // One receiver per object name (a new one replaces the old); messages to an object without a
  // receiver are logged by name and dropped.
  void SetReceiver(const std::string& strObject, Receiver kReceiver);
  void RemoveReceiver(const std::string& strObject);
  std::size_t Pending() const { return m_kQueue.size(); }

 private:
  struct Message {
    std::int64_t iPostedFrame;
    std::string strObject, strMethod, strText;
  };
  void Deliver();

  World& m_rWorld;
  std::uint64_t m_uHook = 0;
  std::unique_ptr<JavaBackend> m_kBackend;
  std::vector<Message> m_kQueue;
  std::map<std::string, Receiver> m_kReceivers;
};

// The desktop stand-in for the Android layer:
// - "com.orvanta.util.Util": "KillApplication" quits the World, "checkIsNotch" answers the
//   device's fact, "LoadByteArray"(activity, path) reads the packaged file (none when missing),
//   "GetID" and "getUniqueID" answer the device's unique id, "Copy"/"Paste" keep the text in
//   process;
// - "com.orvanta.paytools.PayTools": "alipay" and "wechatPay" are answered in the next frame
//   with "onPayUserExit" to the object kPayAnswerObject (no payment on a desktop);
// - "com.orvanta.share.ShareTools": "share"(request id, platform, path, content type) is answered
//   in the next frame with "onShareResult" to kShareAnswerObject: state 2, "sharing is not
//   available on this device" (no sharing on a desktop);
// - the current activity's "getFileMd5": the hex MD5 of the running executable;
//   "getSystemService" gives a telephony service whose "getDeviceId" answers none;
// - every other call is logged and answers none.
class DesktopJavaBackend : public JavaBackend {
 public:
  static constexpr const char* kPayAnswerObject = "GameMain";
  static constexpr const char* kShareClass = "com.orvanta.share.ShareTools";
  static constexpr const char* kShareAnswerObject = "ShareService";

  explicit DesktopJavaBackend(World& world) : m_rWorld(world) {}
  JavaValue CallStatic(const std::string& strClass, const std::string& strMethod,
                       const std::vector<JavaValue>& kArgs) override;
  JavaValue GetStaticField(const std::string& strClass, const std::string& strField) override;
  JavaValue CallObject(const JavaValue& kObject, const std::string& strMethod,
                       const std::vector<JavaValue>& kArgs) override;

 private:
  World& m_rWorld;
  std::string m_strClipboard;
};

// Records every call; answers what the test scripted per method name (none otherwise), or throws
// a JavaException for methods marked as failing.
class RecordingJavaBackend : public JavaBackend {
 public:
  struct Call {
    std::string strKind;    // "static", "field" or "object"
    std::string strTarget;  // the class, or the object's class
    std::string strMember;
    std::vector<JavaValue> kArgs;
    // e.g. static com.orvanta.util.Util.Copy(<activity#1>, "text")
    std::string Describe() const;
  };
  using Responder = std::function<JavaValue(const Call&)>;

  // Answers the calls of that method (or field) name.
  void OnCall(const std::string& strMember, Responder kAnswer);
  void Reply(const std::string& strMember, JavaValue kValue);
  void Fail(const std::string& strMember, std::string strError);

  std::vector<Call> kCalls;
  // The calls described, in order.
  std::vector<std::string> Described() const;

  JavaValue CallStatic(const std::string& strClass, const std::string& strMethod,
                       const std::vector<JavaValue>& kArgs) override;
  JavaValue GetStaticField(const std::string& strClass, const std::string& strField) override;
  JavaValue CallObject(const JavaValue& kObject, const std::string& strMethod,
                       const std::vector<JavaValue>& kArgs) override;

 private:
  JavaValue Record(Call call);
  std::map<std::string, Responder> m_kAnswers;
};

}  // namespace platform
