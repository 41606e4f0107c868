// The Java bridge: values, inbound messages delivered at the next frame's start to the receiver
// of their object, the desktop stand-in for the Android layer and the recording backend.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/common/TempDir.h"
#include "tests/common/ToolData.h"
#include "tests/platform_api/TestSupport.h"
#include "platform_api/android/JavaBridge.h"
#include "platform_api/env/Device.h"
#include "platform_api/scene/World.h"

namespace {

using namespace platform;

// Accessors check the kind and never coerce: Int(1) is not a true Bool and Str("1") is not the
// number 1. Reading the wrong kind throws JavaException, and so does reading a string from an
// empty value.
TEST(JavaValue, KindsConvertOnlyToThemselves) {
  EXPECT_EQ(JavaValue::Str("a").AsString(), "a");
  EXPECT_EQ(JavaValue::Int(-7).AsInt(), -7);
  EXPECT_TRUE(JavaValue::Bool(true).AsBool());
  EXPECT_EQ(JavaValue::Bytes({1, 2}).AsBytes().size(), 2u);
  EXPECT_EQ(JavaValue::Object(3, "c.D").ObjectClass(), "c.D");
  EXPECT_TRUE(JavaValue().IsNone());
  EXPECT_THROW(JavaValue().AsString(), JavaException);
  EXPECT_THROW(JavaValue::Int(1).AsBool(), JavaException);
  EXPECT_THROW(JavaValue::Str("1").AsInt(), JavaException);
  EXPECT_EQ(JavaValue::Object(3, "c.D").Describe(), "<c.D#3>");
  EXPECT_EQ(JavaValue::Str("x").Describe(), "\"x\"");
}

TEST(JavaBridge, MessagesArriveAtTheNextFrameStartForTheirObject) {
  World world(testing_support::TestWorldOptions());
  // Captures the console so that the log lines can be checked at the end of the test.
  testing_support::ConsoleCapture quiet;
  JavaBridge& bridge = JavaBridge::Of(world);
  std::vector<std::string> got;
  bridge.SetReceiver("GameMain", [&](const std::string& m, const std::string& t) {
    got.push_back(m + "(" + t + ")");
    // A post made during delivery must not join the batch being delivered, or a receiver that
    // keeps posting to itself could hold up the frame forever.
    if (m == "first") bridge.PostMessage("GameMain", "later", "x");  // waits a frame
  });
  bridge.PostMessage("GameMain", "first", "1");
  bridge.PostMessage("Nobody", "lost", "secret");
  bridge.PostMessage("GameMain", "second");
  EXPECT_TRUE(got.empty()) << "never inside the call";
  // This step delivers the two GameMain messages in posting order. "second" was posted without a
  // text and arrives with an empty one, while "later" is still waiting.
  world.Step(1.0 / 30);
  EXPECT_EQ(got, (std::vector<std::string>{"first(1)", "second()"}));
  world.Step(1.0 / 30);
  EXPECT_EQ(got.back(), "later(x)");
  // Nothing is left over: the message to Nobody was dropped, not kept until a receiver of that
  // name appears.
  EXPECT_EQ(bridge.Pending(), 0u);
  EXPECT_TRUE(quiet.Contains("Java message lost to Nobody: no receiver, dropped"));
  EXPECT_FALSE(quiet.Contains("secret")) << "message texts are not logged";
}

// With no SetBackend() call the bridge answers from local state: notch and ids from the
// FakeDevice, bytes from the streaming folder, and quitting through the world.
TEST(JavaBridge, TheDesktopStandIn) {
  testing_support::TempDir tmp;
  std::filesystem::create_directories(tmp / "stream/data");
  // The temporary stream closes at the end of this statement, so the bytes are on disk before
  // LoadByteArray reads them.
  std::ofstream(tmp / "stream/data/x", std::ios::binary) << "packed";
  WorldOptions opts = testing_support::TestWorldOptions();
  // Replaces the device from TestWorldOptions() with one whose values are known, so that the
  // answers below can be compared with them.
  auto device = std::make_shared<FakeDevice>();
  device->bNotch = true;
  device->strUniqueId = "dev-1";
  opts.device = device;
  opts.folders.streaming = tmp / "stream";
  World world(opts);
  testing_support::ConsoleCapture quiet;
  JavaBridge& bridge = JavaBridge::Of(world);
  const char* util = "com.orvanta.util.Util";
  const JavaValue activity =
      bridge.GetStaticField(JavaBridge::kPlayerClass, JavaBridge::kCurrentActivityField);
  ASSERT_EQ(activity.GetKind(), JavaValue::Kind::Object);

  EXPECT_TRUE(bridge.CallStatic(util, "checkIsNotch").AsBool());
  EXPECT_EQ(bridge.CallStatic(util, "GetID", {activity}).AsString(), "dev-1");
  EXPECT_EQ(bridge.CallStatic(util, "getUniqueID").AsString(), "dev-1");
  // The path is relative to the streaming folder, so "data/x" reads stream/data/x under the
  // temporary directory.
  const JavaValue bytes =
      bridge.CallStatic(util, "LoadByteArray", {activity, JavaValue::Str("data/x")});
  EXPECT_EQ(std::string(bytes.AsBytes().begin(), bytes.AsBytes().end()), "packed");
  // A missing file gives an empty value and no exception, as does the path with ".." below, so a
  // caller has to test IsNone() before using the bytes.
  EXPECT_TRUE(
      bridge.CallStatic(util, "LoadByteArray", {activity, JavaValue::Str("none")}).IsNone());
  EXPECT_TRUE(
      bridge.CallStatic(util, "LoadByteArray", {activity, JavaValue::Str("../escape")}).IsNone());
  bridge.CallStatic(util, "Copy", {activity, JavaValue::Str("clip")});
  EXPECT_EQ(bridge.CallStatic(util, "Paste", {activity}).AsString(), "clip");
  // The running executable: this test program (resolved here, not in the tool's process).
  EXPECT_EQ(bridge.CallActivity("getFileMd5").AsString(),
            testing_support::Md5sumOfFile(std::filesystem::canonical("/proc/self/exe").string()));
  const JavaValue phone = bridge.CallActivity(
      "getSystemService", {bridge.GetStaticField("android.content.Context", "TELEPHONY_SERVICE")});
  // A call on a real object may answer with an empty value, but a call on something that is no
  // object throws, as the next check shows.
  EXPECT_TRUE(bridge.CallObject(phone, "getDeviceId").IsNone()) << "no telephony";
  EXPECT_THROW(bridge.CallObject(JavaValue(), "getDeviceId"), JavaException);
  EXPECT_TRUE(bridge.CallStatic(util, "jumpToPushSetting").IsNone());

  // Pay calls are answered in the next frame: the user left the payment.
  std::vector<std::string> answers;
  // The receiver has to be in place before the Step() that delivers the answer, since messages
  // without a receiver are dropped.
  bridge.SetReceiver("GameMain", [&](const std::string& m, const std::string& t) {
    answers.push_back(m + ":" + t);
  });
  bridge.CallStatic("com.orvanta.paytools.PayTools", "alipay",
                    {JavaValue::Str("order-1"), JavaValue::Bool(false)});
  // The pay call itself returns with no answer delivered. The result comes as a message to
  // GameMain at the next step and carries the order string given as the first argument.
  EXPECT_TRUE(answers.empty());
  world.Step(1.0 / 30);
  EXPECT_EQ(answers, (std::vector<std::string>{"onPayUserExit:order-1"}));

  EXPECT_FALSE(world.QuitRequested());
  bridge.CallStatic(util, "KillApplication");
  EXPECT_TRUE(world.QuitRequested());
}

TEST(JavaBridge, TheRecordingBackendRecordsAndAnswersAsScripted) {
  World world(testing_support::TestWorldOptions());
  auto backend = std::make_unique<RecordingJavaBackend>();
  // Moving the unique_ptr hands over ownership but leaves the object where it is, so this
  // reference stays good while the bridge holds the backend.
  RecordingJavaBackend& rec = *backend;
  JavaBridge::Of(world).SetBackend(std::move(backend));
  // Replies and failures are keyed by the method name alone, so this one answers Paste on class
  // "C" as well.
  rec.Reply("Paste", JavaValue::Str("p"));
  rec.Fail("getDeviceId", "no permission");
  JavaBridge& bridge = JavaBridge::Of(world);
  EXPECT_EQ(bridge.CallStatic("C", "Paste", {JavaValue::Int(5)}).AsString(), "p");
  // A method without a script gives an empty value, but the currentActivity field still yields an
  // object that can be called.
  EXPECT_TRUE(bridge.CallStatic("C", "Other").IsNone());
  const JavaValue a = bridge.GetStaticField("P", "currentActivity");
  EXPECT_THROW(bridge.CallObject(a, "getDeviceId"), JavaException);
  // Calls are listed in the order made, each with its arguments, and the one that threw is
  // recorded too.
  EXPECT_EQ(rec.Described(),
            (std::vector<std::string>{"static C.Paste(5)", "static C.Other()",
                                      "field P.currentActivity", "object activity.getDeviceId()"}));
}

}  // namespace
