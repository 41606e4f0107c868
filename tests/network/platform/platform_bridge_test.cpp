// The Android bridge, the static platform API and the platform bridge component against the
// recording Java backend, with a fake Android layer that answers pay calls by posting the inbound
// messages; a real script VM for the callbacks.
#include <gtest/gtest.h>

#include <functional>

#include "tests/app/AppWorld.h"
#include "network/platform/AndroidUtil.h"
#include "network/platform/ChannelSdk.h"
#include "network/platform/PlatformHelper.h"
#include "network/platform/SDKManager.h"
#include "platform_api/android/JavaBridge.h"
#include "platform_api/env/Device.h"
#include "platform_api/script/ScriptVm.h"
#include "tests/common/LuaStackGuard.h"

namespace net {
namespace {

using platform::JavaValue;
using Calls = std::vector<std::string>;

constexpr const char* kUtil = "static com.orvanta.util.Util.";
constexpr const char* kPay = "static com.orvanta.paytools.PayTools.";

class BridgeTest : public ::testing::Test {
 protected:
  BridgeTest() {
    AndroidUtil::ResetInstance();
    SDKManager::ResetStatics();
    IChannelSdk::Install(nullptr);
    auto backend = std::make_unique<platform::RecordingJavaBackend>();
    rec = backend.get();
    platform::JavaBridge::Of(w.World()).SetBackend(std::move(backend));
    vm.Start();
    vm.DoString(
        "journal = {}\n"
        "function note(s) journal[#journal + 1] = s end\n"
        "function created(t) note('created:' .. t) end\n"
        "function left(t) note('left:' .. t) end\n"
        "function plain() note('plain') end\n");
  }
  ~BridgeTest() override {
    AndroidUtil::ResetInstance();
    SDKManager::ResetStatics();
    IChannelSdk::Install(nullptr);
  }
  // The calls made since the last look, described.
  Calls Take() {
    Calls out = rec->Described();
    rec->kCalls.clear();
    return out;
  }
  std::vector<std::string> Journal() {
    std::vector<std::string> out;
    for (const platform::ScriptValue& v : vm.GetTable("journal").ToArray())
      out.push_back(v.ToText());
    vm.DoString("journal = {}");
    testing_support::LuaStackGuard::ExpectAt(vm.State(), 1);
    return out;
  }
  platform::ScriptFunction Fn(const char* name) { return vm.GetFunction(name); }
  SDKManager* Init() {
    SDKManager::InitSDK(*w.Root(), {}, {});
    return SDKManager::Instance();
  }
  bool Logged(const std::string& fragment) const {
    for (const auto& l : console.lines)
      if (l.text.find(fragment) != std::string::npos) return true;
    return false;
  }

  testing_support::ConsoleCapture console;
  app::test::AppWorld w;
  platform::RecordingJavaBackend* rec = nullptr;
  platform::ScriptVm vm;
};

TEST_F(BridgeTest, EveryOperationMakesItsJavaCall) {
  AndroidUtil::Instance();
  EXPECT_EQ(Take(), (Calls{"field org.client.player.PlayerActivity.currentActivity"}));
  const std::string act = "<activity#1>";
  const struct {
    const char* name;
    std::function<void()> call;
    Calls expected;
  } kCases[] = {
      {"Copy",
       [] { PlatformHelper::Copy("c"); },
       {kUtil + std::string("Copy(") + act + ", \"c\")"}},
      {"Paste", [] { PlatformHelper::Paste(); }, {kUtil + std::string("Paste(") + act + ")"}},
      {"GetID", [] { PlatformHelper::GetID(); }, {kUtil + std::string("GetID(") + act + ")"}},
      {"TuCao",
       [] { PlatformHelper::TuCao("d", "u"); },
       {kUtil + std::string("TuCao(\"d\", \"u\")")}},
      {"quitGame", [] { PlatformHelper::quitGame(); }, {kUtil + std::string("KillApplication()")}},
      {"saveString",
       [] { PlatformHelper::saveString("k", "v"); },
       {kUtil + std::string("saveString(\"k\", \"v\")")}},
      {"saveInt",
       [] { PlatformHelper::saveInt("k", -3); },
       {kUtil + std::string("saveInt(\"k\", -3)")}},
      {"jumpToAutoStartPage",
       [] { PlatformHelper::jumpToAutoStartPage(); },
       {kUtil + std::string("jumpToAutoStartPage()")}},
      {"checkNotificationEnable",
       [] { PlatformHelper::checkNotificationEnable(); },
       {kUtil + std::string("checkNotificationEnable()")}},
      {"jumpToPushSetting",
       [] { PlatformHelper::jumpToPushSetting(); },
       {kUtil + std::string("jumpToPushSetting()")}},
      {"GetCustomID",
       [] { PlatformHelper::GetCustomID(); },
       {kUtil + std::string("getUniqueID()")}},
      {"checkIsNotch",
       [] { AndroidUtil::Instance().checkIsNotch(); },
       {kUtil + std::string("checkIsNotch()")}},
      {"LoadByteArray",
       [] { AndroidUtil::Instance().LoadByteArray("data/x"); },
       {kUtil + std::string("LoadByteArray(") + act + ", \"data/x\")"}},
      {"GetMD5", [] { PlatformHelper::GetMD5(); }, {"object activity.getFileMd5()"}},
      {"cdnUpdate",
       [] { PlatformHelper::cdnUpdate("a", "b", "c", "d", "1"); },
       {"object activity.cdnUpdate(\"a\", \"b\", \"c\", \"d\", \"1\")"}},
      {"serverDown",
       [] { PlatformHelper::serverDown("n"); },
       {"object activity.serverDown(\"n\")"}},
      {"GetDeviceIMEI",
       [] { PlatformHelper::GetDeviceIMEI(); },
       {"field android.content.Context.TELEPHONY_SERVICE",
        "object activity.getSystemService(\"phone\")",
        "object android.telephony.TelephonyManager.getDeviceId()"}},
      {"device facts",
       [] {
         PlatformHelper::GetDeviceID();
         PlatformHelper::GetDeviceModel();
       },
       {}},
      {"iOS comment", [] { PlatformHelper::CallIOSComment(); }, {}},
      {"analytics hooks",
       [] {
         PlatformHelper::ATonRegister("u");
         PlatformHelper::ATonLogin("u");
         PlatformHelper::ATonCreateRole("r");
         PlatformHelper::ATonPay("acc", "o", 6, "getAlipayOrder");
       },
       {}},
  };
  for (const auto& c : kCases) {
    c.call();
    EXPECT_EQ(Take(), c.expected) << c.name;
  }
}

TEST_F(BridgeTest, ResultsAndTheDeviceIdFallbacks) {
  // The world's own device (the desktop one): its id and model.
  const std::string engineId = w.World().GetDevice().DeviceUniqueIdentifier();
  ASSERT_FALSE(engineId.empty());
  EXPECT_EQ(PlatformHelper::GetDeviceID(), engineId);
  EXPECT_EQ(PlatformHelper::GetDeviceModel(), w.World().GetDevice().Model());

  const struct {
    const char* note;
    std::function<void()> script;
    std::string imei;
  } kImei[] = {
      {"none", [] {}, engineId},
      {"a text", [this] { rec->Reply("getDeviceId", JavaValue::Str("86000")); }, "86000"},
      {"empty", [this] { rec->Reply("getDeviceId", JavaValue::Str("")); }, ""},
      {"failure", [this] { rec->Fail("getDeviceId", "SecurityException"); }, ""},
  };
  for (const auto& c : kImei) {
    c.script();
    EXPECT_EQ(PlatformHelper::GetDeviceIMEI(), c.imei) << c.note;
  }
  EXPECT_EQ(PlatformHelper::GetCustomID(), engineId);
  rec->Reply("getUniqueID", JavaValue::Str("u-1"));
  EXPECT_EQ(PlatformHelper::GetCustomID(), "u-1");

  rec->Reply("Paste", JavaValue::Str("clip"));
  EXPECT_EQ(PlatformHelper::Paste(), "clip");
  rec->Reply("checkNotificationEnable", JavaValue::Bool(true));
  EXPECT_TRUE(PlatformHelper::checkNotificationEnable());
  rec->Reply("LoadByteArray", JavaValue::Bytes({7, 8}));
  EXPECT_EQ(AndroidUtil::Instance().LoadByteArray("data/x").value_or(std::vector<std::uint8_t>{}),
            (std::vector<std::uint8_t>{7, 8}));
  rec->Reply("getFileMd5", JavaValue::Str("abc123"));
  EXPECT_EQ(PlatformHelper::GetMD5(), "abc123");
  EXPECT_TRUE(Logged("abc123")) << "the package digest is logged";
  // The Android layer's other errors reach the caller.
  rec->Fail("Paste", "boom");
  EXPECT_THROW(PlatformHelper::Paste(), platform::JavaException);
  EXPECT_FALSE(Logged(engineId)) << "device ids are never logged";
  EXPECT_FALSE(Logged("86000"));
}

TEST_F(BridgeTest, SdkVersionFollowsTheOrderKind) {
  rec->Reply("getAlipayVersion", JavaValue::Str("15.8.0"));
  const struct {
    const char* channel;
    const char* kind;
    const char* version;
    Calls calls;
  } kCases[] = {
      {"", "", "", {}},
      {"unknown", "", "", {}},
      {"alipay", "getAlipayOrder", "15.8.0", {kPay + std::string("getAlipayVersion()")}},
      {"paypal", "getAlipayOrder", "15.8.0", {kPay + std::string("getAlipayVersion()")}},
      {"wechat", "getWechatOrder", "5.1.6", {}},
  };
  for (const auto& c : kCases) {
    SDKManager::SetOrderInfoAction(c.channel);
    EXPECT_EQ(SDKManager::getOrderInfoAction, c.kind) << c.channel;
    EXPECT_EQ(SDKManager::GetSDKVersion(), c.version) << c.channel;
    EXPECT_EQ(Take(), c.calls) << c.channel;
  }
}

TEST_F(BridgeTest, InitAddsAComponentPerCallAndCallsBackAtOnce) {
  int succ = 0;
  SDKManager::InitSDK(*w.Root(), [&] { ++succ; }, {});
  SDKManager* first = SDKManager::Instance();
  SDKManager::InitSDK(
      *w.Root(), [&] { ++succ; }, SDKManager::CallBackFunctionString([](std::string) { FAIL(); }));
  EXPECT_EQ(succ, 2);
  EXPECT_EQ(w.Root()->GetComponents<SDKManager>().size(), 2u);
  EXPECT_NE(SDKManager::Instance(), first);
  SDKManager::InitFailedExit();
  EXPECT_EQ(Take(), (Calls{"field org.client.player.PlayerActivity.currentActivity",
                           kUtil + std::string("KillApplication()")}));
}

TEST_F(BridgeTest, PayByAlipayAndWeChat) {
  SDKManager* sdk = Init();
  platform::JavaBridge& bridge = platform::JavaBridge::Of(w.World());
  // The fake Android layer: Alipay creates the order, WeChat is left by the user.
  rec->OnCall("alipay", [&](const auto&) {
    bridge.PostMessage("GameMain", "onCreateOrderSucc", "order=1&sign=SECRETSIG");
    return JavaValue();
  });
  rec->OnCall("wechatPay", [&](const auto&) {
    bridge.PostMessage("GameMain", "onPayUserExit", "prepay-SECRET");
    return JavaValue();
  });

  SDKManager::SetOrderInfoAction("alipay");
  SDKManager::Pay(
      R"({"ATorderId":"o1","ATaccount":"acc","ATamount":600,"orderInfo":"order=1","sandbox":true})",
      Fn("created"), Fn("left"));
  EXPECT_EQ(Take(), (Calls{kPay + std::string("alipay(\"order=1\", true)")}));
  EXPECT_TRUE(Logged("sandbox: True"));
  EXPECT_TRUE(Journal().empty()) << "the answer comes in the next frame";
  w.Frame();
  EXPECT_EQ(Journal(), (std::vector<std::string>{"created:order=1&sign=SECRETSIG"}));
  EXPECT_TRUE(Logged("onCreateOrderSucc: order text of 22 bytes"));
  // The order report went through the Android bridge first (its first use reads the activity).
  EXPECT_EQ(Take(), (Calls{"field org.client.player.PlayerActivity.currentActivity"}));

  SDKManager::SetOrderInfoAction("wechat");
  SDKManager::Pay(R"({"ATorderId":"o2","ATaccount":"acc","ATamount":6,"appid":"A","partnerid":"P",
      "prepayid":"R","package":"K","noncestr":"N","timestamp":"T","sign":"S","sandbox":false})",
                  Fn("created"), Fn("left"));
  EXPECT_EQ(
      Take(),
      (Calls{kPay + std::string("wechatPay(\"A\", \"P\", \"R\", \"K\", \"N\", \"T\", \"S\")")}));
  w.Frame();
  EXPECT_EQ(Journal(), (std::vector<std::string>{"left:prepay-SECRET"}));
  EXPECT_TRUE(Logged("onPayUserExit: order text of 13 bytes"));
  EXPECT_FALSE(Logged("SECRET"));

  // The channel's receiver got the same handlers, installed before the component's.
  ChannelCallbackReceiver* receiver = IChannelSdk::Current().receiver();
  ASSERT_TRUE(receiver->onCreateOrderSucc && receiver->onPayUserExit);
  receiver->onCreateOrderSucc("via-channel");
  sdk->onPayUserExitHandle("via-component");
  EXPECT_EQ(Journal(), (std::vector<std::string>{"created:via-channel", "left:via-component"}));

  // No kind: the handlers are installed, no pay call is made.
  SDKManager::getOrderInfoAction.clear();
  SDKManager::Pay(R"({"ATorderId":"o3","ATaccount":"a","ATamount":1})", Fn("left"), Fn("left"));
  EXPECT_TRUE(Take().empty());
  receiver->onCreateOrderSucc("x");
  EXPECT_EQ(Journal(), (std::vector<std::string>{"left:x"}));
}

class NoReceiverSdk : public IChannelSdk {
 public:
  ChannelCallbackReceiver* receiver() override { return nullptr; }
  void reportRole(const std::string&) override {}
  void checkMissingOrder() override {}
};

TEST_F(BridgeTest, PayErrorsComeBeforeAnyJavaCall) {
  const char* kAli = R"("orderInfo":"o","sandbox":false)";
  const struct {
    const char* note;
    std::string json;
    bool init;
    bool receiver;
  } kCases[] = {
      {"bad JSON", "{oops", true, true},
      {"not an object", "[1]", true, true},
      {"missing order id", std::string(R"({"ATaccount":"a","ATamount":1,)") + kAli + "}", true,
       true},
      {"amount as text",
       std::string(R"({"ATorderId":"o","ATaccount":"a","ATamount":"1",)") + kAli + "}", true, true},
      {"amount beyond 32 bits",
       std::string(R"({"ATorderId":"o","ATaccount":"a","ATamount":4294967296,)") + kAli + "}", true,
       true},
      {"sandbox as text",
       R"({"ATorderId":"o","ATaccount":"a","ATamount":1,"orderInfo":"o","sandbox":"yes"})", true,
       true},
      {"no orderInfo", R"({"ATorderId":"o","ATaccount":"a","ATamount":1,"sandbox":true})", true,
       true},
      {"no instance", std::string(R"({"ATorderId":"o","ATaccount":"a","ATamount":1,)") + kAli + "}",
       false, true},
      {"no receiver", std::string(R"({"ATorderId":"o","ATaccount":"a","ATamount":1,)") + kAli + "}",
       true, false},
  };
  for (const auto& c : kCases) {
    SDKManager::ResetStatics();
    if (c.init) Init();
    IChannelSdk::Install(c.receiver ? nullptr : std::make_shared<NoReceiverSdk>());
    SDKManager::SetOrderInfoAction("alipay");
    Take();
    EXPECT_THROW(SDKManager::Pay(c.json, Fn("created"), Fn("left")), std::exception) << c.note;
    EXPECT_EQ(Take(), Calls{}) << c.note;
  }
  // A bridge error reaches the caller.
  SDKManager::ResetStatics();
  IChannelSdk::Install(nullptr);
  Init();
  SDKManager::SetOrderInfoAction("alipay");
  rec->Fail("alipay", "ActivityNotFound");
  EXPECT_THROW(
      SDKManager::Pay(std::string(R"({"ATorderId":"o","ATaccount":"a","ATamount":1,)") + kAli + "}",
                      Fn("created"), Fn("left")),
      platform::JavaException);
}

TEST_F(BridgeTest, AnswersOfTheAndroidSide) {
  SDKManager* sdk = Init();
  std::vector<std::string> got;
  auto keep = [&](const char* tag) {
    return [&got, tag](std::string t) { got.push_back(std::string(tag) + ":" + t); };
  };
  sdk->onLoginSuccHandle = SDKManager::CallBackFunctionString(keep("login"));
  sdk->onLoginFailedHandle = SDKManager::CallBackFunctionString(keep("loginFailed"));
  sdk->onGetUserInfoHandle = SDKManager::CallBackFunctionString(keep("user"));
  sdk->onSuccHandle = SDKManager::CallbackShareHandle(keep("shared"));
  sdk->onErrorHandle = SDKManager::CallbackShareHandle(keep("shareError"));
  sdk->onCancelHandle = SDKManager::CallbackShareHandle(keep("cancel"));
  sdk->updateState = SDKManager::PushStateUpdateHandle([&] { got.push_back("push"); });
  platform::JavaBridge& bridge = platform::JavaBridge::Of(w.World());
  const std::pair<const char*, const char*> kMessages[] = {
      {"onLoginSucc", "SID-123"},
      {"onLoginFailed", "denied"},
      {"onExecuteSucc", "e1"},
      {"onExecuteFailed", "e2"},
      {"onShowPageResult", R"({"business":"b","result":"shown"})"},
      {"onShowPageResult", "not json"},
      {"onGetUserInfoSucc", "info"},
      {"OnShareComplete", "done"},
      {"OnShareError", "err"},
      {"OnShareCancel", "ignored"},
      {"UpdatePushState", ""},
      {"onPushTokenGet", "tok"},
      {"OnDestroy", "x"},
      {"onlogin", "IMEI-999"},
  };
  for (const auto& [method, text] : kMessages) bridge.PostMessage("GameMain", method, text);
  w.Frame();
  EXPECT_EQ(got, (std::vector<std::string>{"login:SID-123", "loginFailed:denied", "user:info",
                                           "shared:done", "shareError:err", "cancel:", "push"}));
  EXPECT_TRUE(Logged("账号登录失败：denied"));
  EXPECT_TRUE(Logged("指令执行成功：e1"));
  EXPECT_TRUE(Logged("指令执行失败：e2"));
  EXPECT_TRUE(Logged("打开指定页面回调：shown"));
  EXPECT_TRUE(console.Has("打开指定页面回调：", platform::LogKind::Log)) << "bad JSON: the prefix";
  EXPECT_TRUE(Logged("unknown answer method OnDestroy"));
  EXPECT_TRUE(Logged("unknown answer method onlogin"));
  EXPECT_FALSE(Logged("SID-123")) << "the session id is never logged";
  EXPECT_FALSE(Logged("IMEI-999"));
}

TEST_F(BridgeTest, ScriptOperationsLogoutPushAndFocus) {
  EXPECT_THROW(SDKManager::RegisterPushShateChangeCb(Fn("plain")), std::exception) << "no Instance";
  EXPECT_THROW(SDKManager::UnRegisterPushShateChangeCb(), std::exception);
  SDKManager* sdk = Init();
  SDKManager::Logout(Fn("plain"), Fn("left"));
  EXPECT_EQ(Journal(), (std::vector<std::string>{"plain"})) << "at once";
  SDKManager::RegisterPushShateChangeCb(Fn("plain"));
  w.World().SetApplicationFocus(false);
  w.World().SetApplicationFocus(true);
  sdk->UpdatePushState();
  EXPECT_EQ(Journal(), (std::vector<std::string>{"plain", "plain"}));
  SDKManager::UnRegisterPushShateChangeCb();
  w.World().SetApplicationFocus(true);
  EXPECT_TRUE(Journal().empty());

  SDKManager::CheckMissingOrder(Fn("created"));
  SDKManager::SetAccountSwitchCallback(Fn("left"));
  ChannelCallbackReceiver* receiver = IChannelSdk::Current().receiver();
  receiver->onCreateOrderSucc("missing");
  receiver->onAccountSwitch("acc2");
  EXPECT_EQ(Journal(), (std::vector<std::string>{"created:missing", "left:acc2"}));
  SDKManager::SaveUserInfo(R"({"roleId":"1"})");
  SDKManager::SaveUserInfo("not json");
  EXPECT_TRUE(Logged("the role record is not a JSON object"));
  EXPECT_TRUE(Take().empty()) << "none of these reaches the Android layer";
}

}  // namespace
}  // namespace net
