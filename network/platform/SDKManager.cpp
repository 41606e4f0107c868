/*
 * Runs payments and other script calls in one direction and delivers the Android side's answers in
 * the other. InitSDK attaches an SDKManager to a scene object; OnCreate makes it the current
 * instance and registers a receiver under the object's name, after which an answer goes through
 * Receive to a method that logs it or fires a stored handler. Pay and the push-state calls throw
 * without that instance, and the calls that set channel callbacks throw without the channel SDK's
 * receiver. SetOrderInfoAction has to come before Pay, because the static it sets picks the pay
 * method.
 */
#include "network/platform/SDKManager.h"

#include <nlohmann/json.hpp>

#include <array>
#include <stdexcept>

#include "app/log/AppLog.h"
#include "app/startup/GameMain.h"
#include "app/startup/PlatformServices.h"
#include "network/platform/AndroidUtil.h"
#include "network/platform/ChannelSdk.h"
#include "network/platform/PlatformHelper.h"
#include "network/platform/SDKConfig.h"
#include "platform_api/android/JavaBridge.h"
#include "platform_api/scene/SceneObject.h"
#include "platform_api/scene/World.h"

namespace net {
namespace {

using nlohmann::json;
using platform::JavaValue;

// Calls the handler when it is set.
template <class H, class... A>
void Fire(const H& handler, const A&... args) {
  // An unset handler is skipped silently, so an answer that comes before its handler is set is
  // lost, not queued.
  if (handler) handler(args...);
}

void Log(const std::string& strText) { app::applog::Info(strText); }

// Puts just the length in the log, keeping the order's content out: 512 bytes for onPayUserExit
// give "onPayUserExit: order text of 512 bytes".
std::string OrderLine(const char* strMethod, const std::string& strOrder) {
  return std::string(strMethod) + ": order text of " + std::to_string(strOrder.size()) + " bytes";
}

// Reads a text / flag / 32-bit integer of the pay record; a missing key or another type is an
// error.
std::string Text(const json& j, const char* key) {
  auto it = j.find(key);
  if (it == j.end() || !it->is_string())
    throw std::runtime_error(std::string("Pay: \"") + key + "\" must be a text");
  return it->get<std::string>();
}

bool Flag(const json& j, const char* key) {
  auto it = j.find(key);
  if (it == j.end() || !it->is_boolean())
    throw std::runtime_error(std::string("Pay: \"") + key + "\" must be a flag");
  return it->get<bool>();
}

std::int32_t Int32(const json& j, const char* key) {
  auto it = j.find(key);
  // Unsigned values are tested as uint64 first, since 18446744073709551615 read as int64 would
  // turn into -1 and pass the range test. 2147483647 is accepted, 2147483648 is refused, and so is
  // 1.0, which JSON parsing stores as a float.
  if (it == j.end() || !it->is_number_integer() ||
      (it->is_number_unsigned()
           ? it->get<std::uint64_t>() > 2147483647u
           : (it->get<std::int64_t>() < -2147483648LL || it->get<std::int64_t>() > 2147483647LL)))
    throw std::runtime_error(std::string("Pay: \"") + key + "\" must be a 32-bit integer");
  return static_cast<std::int32_t>(it->get<std::int64_t>());
}

platform::JavaBridge& Bridge() {
  platform::World* world = platform::World::Current();
  if (world == nullptr) throw std::runtime_error("no Android layer: no World is running");
  return platform::JavaBridge::Of(*world);
}

// Turns a missing receiver into an exception that starts with the calling operation's name, so
// callers can use the reference directly.
ChannelCallbackReceiver& Receiver(const char* strWhat) {
  ChannelCallbackReceiver* r = IChannelSdk::Current().receiver();
  if (r == nullptr)
    throw std::runtime_error(std::string(strWhat) + ": the channel SDK has no callback receiver");
  return *r;
}

// A handler calling the script function with the text while the function is alive.
std::function<void(const std::string&)> ToScript(platform::ScriptFunction f) {
  // Holds its own copy of the function and tests it at each call, because the answer may come long
  // after the script passed it in.
  return [f](const std::string& text) {
    if (f) f.Call(text);
  };
}

}  // namespace

void SDKManager::ResetStatics() {
  // Drops the static reference only; an SDKManager already on an object stays there and still gets
  // answers through the receiver.
  s_kInstance = nullptr;
  getOrderInfoAction.clear();
  accountId.clear();
  getUserInfoAction.clear();
  loginMethod = 1;
  shareService = nullptr;
}

// ---------------------------------------------------------------- life

void SDKManager::OnCreate() {
  s_kInstance = this;
  // The Android side answers by method name to the object; every SDKManager on it hears.
  platform::Ref<platform::SceneObject> object(&GetObject());
  // The receiver captures a reference to the object, not this component, and OnDestroy does not
  // unregister it. An answer that arrives once the object is gone therefore ends at the null test
  // below.
  platform::JavaBridge::Of(GetWorld())
      .SetReceiver(GetObject().Name(),
                   [object](const std::string& method, const std::string& text) {
                     platform::SceneObject* o = object.Get();
                     if (o == nullptr) return;
                     // Each SDKManager searches the same table, so the last result speaks for all
                     // of them. With no SDKManager left on the object the flag stays true and
                     // nothing is logged.
                     bool bKnown = true;
                     for (SDKManager* m : o->GetComponents<SDKManager>())
                       bKnown = m->Receive(method, text);
                     if (!bKnown) Log("SDKManager: unknown answer method " + method + ", dropped");
                   });
}

void SDKManager::OnDestroy() {
  // Destroying an older SDKManager must not clear the reference to a newer one, hence the
  // comparison.
  if (s_kInstance.Get() == this) s_kInstance = nullptr;
}

void SDKManager::OnApplicationFocus(bool bFocus) {
  // Fires on gaining focus, not on losing it, and on the current instance only. An UpdatePushState
  // answer, by contrast, reaches every SDKManager on the object.
  if (bFocus && s_kInstance.Get() == this) Fire(updateState);
}

void SDKManager::InitSDK(platform::SceneObject& kMain, std::function<void()> initSuccHandle,
                         CallBackFunctionString) {
  kMain.AddComponent<SDKManager>();
  if (initSuccHandle) initSuccHandle();
}

void SDKManager::InitSDK(std::function<void()> initSuccHandle,
                         CallBackFunctionString initFailedHandle) {
  app::GameMain* main = app::GameMain::Instance();
  if (main == nullptr) throw std::runtime_error("InitSDK: there is no main component");
  InitSDK(main->GetObject(), std::move(initSuccHandle), std::move(initFailedHandle));
}

void SDKManager::InitFailedExit() { PlatformHelper::quitGame(); }

// quitGame is passed as a function and not called here; the exit flow holds the decision to quit.
void SDKManager::ExitSDK() { app::DefaultPlatformBridge::ExitFlow(&PlatformHelper::quitGame); }

SDKManager& SDKManager::RequireInstance(const char* strWhat) {
  SDKManager* m = Instance();
  if (m == nullptr) throw std::runtime_error(std::string(strWhat) + ": InitSDK has not run");
  return *m;
}

// ---------------------------------------------------------------- script operations

void SDKManager::SetOrderInfoAction(const std::string& payChannel) {
  // Any other channel name leaves the earlier choice in force: "alipay" followed by "card" still
  // means alipay.
  if (payChannel == "alipay") {
    getOrderInfoAction = SDKConfig::alipayGetOrderInfoAction;
  } else if (payChannel == "wechat") {
    getOrderInfoAction = SDKConfig::weChatGetOrderInfoAction;
  }
}

// The answer follows the last chosen pay channel: the Android class is asked for alipay, a
// constant serves wechat, and before any choice the result is empty.
std::string SDKManager::GetSDKVersion() {
  if (getOrderInfoAction == SDKConfig::alipayGetOrderInfoAction) {
    const JavaValue v = Bridge().CallStatic(SDKConfig::sdkJavaClass, "getAlipayVersion", {});
    return v.IsNone() ? std::string() : v.AsString();
  }
  if (getOrderInfoAction == SDKConfig::weChatGetOrderInfoAction) return SDKConfig::weChatSDKVersion;
  return {};
}

void SDKManager::Pay(const std::string& jsonString, platform::ScriptFunction createOrderSuccCb,
                     platform::ScriptFunction payUserExitCb) {
  // With exceptions turned off, malformed text parses to a discarded value, which is not an
  // object; the next line thus refuses both broken JSON and valid JSON such as an array.
  const json j = json::parse(jsonString, nullptr, false);
  if (!j.is_object()) throw std::runtime_error("Pay: the pay record is not a JSON object");
  const std::string orderId = Text(j, "ATorderId");
  const std::string account = Text(j, "ATaccount");
  const std::int32_t amount = Int32(j, "ATamount");
  const std::string kind = getOrderInfoAction;
  // At most one of these lists gets filled, and a filled list later selects the pay call. If no
  // channel was chosen both stay empty: the handlers are installed but no payment starts.
  std::vector<JavaValue> alipay;
  std::vector<JavaValue> wechat;
  if (kind == SDKConfig::alipayGetOrderInfoAction) {
    alipay = {JavaValue::Str(Text(j, "orderInfo")), JavaValue::Bool(Flag(j, "sandbox"))};
  } else if (kind == SDKConfig::weChatGetOrderInfoAction) {
    // The order of the keys is the order of the arguments handed to "wechatPay", so it must not be
    // rearranged.
    for (const char* key :
         {"appid", "partnerid", "prepayid", "package", "noncestr", "timestamp", "sign"})
      wechat.push_back(JavaValue::Str(Text(j, key)));
  }
  // Every field has been read by now, and these two lookups are the last checks. A Pay that throws
  // up to here leaves the handlers of an earlier one untouched.
  SDKManager& instance = RequireInstance("Pay");
  ChannelCallbackReceiver& receiver = Receiver("Pay");

  const std::function<void(const std::string&)> toScript = ToScript(createOrderSuccCb);
  // Captures copies, since the answer can come after Pay has returned. The payment goes to
  // analytics before the script hears of the order.
  auto created = [account, orderId, amount, toScript](const std::string& orderText) {
    PlatformHelper::ATonPay(account, orderId, amount, getOrderInfoAction);
    toScript(orderText);
  };
  const std::function<void(const std::string&)> left = ToScript(payUserExitCb);
  // The same pair is stored twice because an answer can come by two routes: through the channel
  // SDK's receiver, or by method name through this component.
  receiver.onCreateOrderSucc = created;
  receiver.onPayUserExit = left;
  instance.onCreateOrderSuccHandle = CallBackFunctionString(created);
  instance.onPayUserExitHandle = CallBackFunctionString(left);

  // The pay call comes last so that the handlers are in place whenever its answer arrives.
  if (!alipay.empty()) {
    Log(std::string("sandbox: ") + (alipay[1].AsBool() ? "True" : "False"));
    Bridge().CallStatic(SDKConfig::sdkJavaClass, "alipay", alipay);
  } else if (!wechat.empty()) {
    Bridge().CallStatic(SDKConfig::sdkJavaClass, "wechatPay", wechat);
  }
}

void SDKManager::CheckMissingOrder(platform::ScriptFunction createOrderSuccCb) {
  // The handler is set before the check starts, so an answer given during the check finds it. It
  // replaces the one Pay left on the receiver, but not the component's own, and reports nothing to
  // analytics.
  Receiver("CheckMissingOrder").onCreateOrderSucc = ToScript(std::move(createOrderSuccCb));
  IChannelSdk::Current().checkMissingOrder();
}

void SDKManager::SetAccountSwitchCallback(platform::ScriptFunction func) {
  Receiver("SetAccountSwitchCallback").onAccountSwitch = ToScript(std::move(func));
}

void SDKManager::SaveUserInfo(const std::string& jsonString) {
  IChannelSdk::Current().reportRole(jsonString);
}

void SDKManager::Logout(platform::ScriptFunction logoutSuccCallback, platform::ScriptFunction) {
  // Success is reported before Logout returns; the failure callback is ignored.
  if (logoutSuccCallback) logoutSuccCallback.Call();
}

void SDKManager::RegisterPushShateChangeCb(platform::ScriptFunction cb) {
  // The handler lives on the current instance and replaces its previous one. An SDKManager added
  // later starts without it, so the script must register again.
  RequireInstance("RegisterPushShateChangeCb").updateState = PushStateUpdateHandle([cb] {
    if (cb) cb.Call();
  });
}

void SDKManager::UnRegisterPushShateChangeCb() {
  // Assigns an empty delegate, which Fire skips.
  RequireInstance("UnRegisterPushShateChangeCb").updateState = PushStateUpdateHandle();
}

// ---------------------------------------------------------------- answers of the Android side

void SDKManager::onLoginSucc(const std::string& sid) { Fire(onLoginSuccHandle, sid); }

void SDKManager::onLoginFailed(const std::string& msg) {
  Log("账号登录失败：" + msg);
  Fire(onLoginFailedHandle, msg);
}

void SDKManager::onCreateOrderSucc(const std::string& orderInfo) {
  Log(OrderLine("onCreateOrderSucc", orderInfo));
  Fire(onCreateOrderSuccHandle, orderInfo);
}

void SDKManager::onPayUserExit(const std::string& orderInfo) {
  Log(OrderLine("onPayUserExit", orderInfo));
  Fire(onPayUserExitHandle, orderInfo);
}

void SDKManager::onExecuteSucc(const std::string& msg) { Log("指令执行成功：" + msg); }

void SDKManager::onExecuteFailed(const std::string& msg) { Log("指令执行失败：" + msg); }

// Never throws on bad text: {"result":"ok"} logs ok, whereas {"result":1} or text that is not JSON
// logs an empty result.
void SDKManager::onShowPageResult(const std::string& msg) {
  const json j = json::parse(msg, nullptr, false);
  std::string result;
  if (j.is_object()) {
    auto it = j.find("result");
    if (it != j.end() && it->is_string()) result = it->get<std::string>();
  }
  Log("打开指定页面回调：" + result);
}

void SDKManager::onGetUserInfoSucc(const std::string& msg) { Fire(onGetUserInfoHandle, msg); }

void SDKManager::OnShareComplete(const std::string& msg) {
  Log(msg);
  Fire(onSuccHandle, msg);
}

void SDKManager::OnShareError(const std::string& msg) { Fire(onErrorHandle, msg); }

// Share handlers take a text and a cancel has none, so an empty one is passed.
void SDKManager::OnShareCancel() { Fire(onCancelHandle, std::string()); }

void SDKManager::UpdatePushState() { Fire(updateState); }

void SDKManager::onPushTokenGet(const std::string& token) {
  if (onGetTokenCb) onGetTokenCb.Call(token);
}

// Matches the whole name, case included, so "onShareCancel" does not reach OnShareCancel. The two
// answers without a parameter drop their text.
bool SDKManager::Receive(const std::string& strMethod, const std::string& strText) {
  using Answer = void (*)(SDKManager&, const std::string&);
  // The size must equal the number of entries: a larger one would leave null names at the end,
  // which must not be compared with a std::string.
  static const std::array<std::pair<const char*, Answer>, 13> kAnswers = {{
      {"onLoginSucc", [](SDKManager& m, const std::string& t) { m.onLoginSucc(t); }},
      {"onLoginFailed", [](SDKManager& m, const std::string& t) { m.onLoginFailed(t); }},
      {"onCreateOrderSucc", [](SDKManager& m, const std::string& t) { m.onCreateOrderSucc(t); }},
      {"onPayUserExit", [](SDKManager& m, const std::string& t) { m.onPayUserExit(t); }},
      {"onExecuteSucc", [](SDKManager& m, const std::string& t) { m.onExecuteSucc(t); }},
      {"onExecuteFailed", [](SDKManager& m, const std::string& t) { m.onExecuteFailed(t); }},
      {"onShowPageResult", [](SDKManager& m, const std::string& t) { m.onShowPageResult(t); }},
      {"onGetUserInfoSucc", [](SDKManager& m, const std::string& t) { m.onGetUserInfoSucc(t); }},
      {"OnShareComplete", [](SDKManager& m, const std::string& t) { m.OnShareComplete(t); }},
      {"OnShareError", [](SDKManager& m, const std::string& t) { m.OnShareError(t); }},
      {"OnShareCancel", [](SDKManager& m, const std::string&) { m.OnShareCancel(); }},
      {"UpdatePushState", [](SDKManager& m, const std::string&) { m.UpdatePushState(); }},
      {"onPushTokenGet", [](SDKManager& m, const std::string& t) { m.onPushTokenGet(t); }},
  }};
  for (const auto& [name, answer] : kAnswers) {
    if (strMethod == name) {
      answer(*this, strText);
      return true;
    }
  }
  return false;
}

}  // namespace net
