// Screenshots and sharing: the capture area from a rectangle and its margins, the file written at
// the end of the frame and its callback in the next, unique names, bad folders, and the share
// doors over the sharing service and the Android bridge, called from a real VM.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "tests/app/AppWorld.h"
#include "app/config/AppConst.h"
#include "app/script/ScriptApi.h"
#include "app/startup/GameMain.h"
#include "network/platform/SDKManager.h"
#include "network/platform/ShareService.h"
#include "platform_api/android/JavaBridge.h"
#include "platform_api/assets/Texture2D.h"
#include "tests/platform_api/script/ScriptTestSupport.h"
#include "platform_api/script/ScriptVm.h"
#include "tests/common/LuaStackGuard.h"
#include "platform_api/ui/Canvas.h"
#include "platform_api/ui/CanvasScaler.h"
#include "platform_api/ui/GraphicRaycaster.h"
#include "platform_api/ui/Image.h"
#include "platform_api/ui/RectTransform.h"
#include "ui/InstallUiToolkit.h"
#include "ui/images/UIHelperShot.h"

namespace ui {
namespace {

namespace H = UIHelper;
using platform::SceneObject;
using Offset = ui::ShotOffset;

// Builds a canvas with one red panel, captures it and collects the reported paths. A capture takes
// two frames: the file is written at the end of the first and the callback runs in the second,
// which is why the tests call Frame twice.
class ScreenShotTest : public ::testing::Test {
 protected:
  // The scaler matches height only, so the canvas scale is h / 2160: 1 for the default screen and
  // 1440 / 2160 = 2/3 for the small one.
  explicit ScreenShotTest(int w = 1080, int h = 2160) {
    World().GetScreen().SetResolution(w, h, true);
    SceneObject* root = World().CreateObject("UIRoot", m_w.Root());
    root->AddComponent<platform::GraphicRaycaster>();
    auto* scaler = root->AddComponent<platform::CanvasScaler>();
    scaler->referenceResolution = {1080, 2160};
    scaler->matchWidthOrHeight = 1;
    scaler->Apply();
    panel = World().CreateObject("Panel", root);
    auto* rt = panel->AddComponent<platform::RectTransform>();
    // 1920 of 2160 units, centred, leaves (2160 - 1920) / 2 = 120 above and below. The expected
    // areas are built on that 120.
    rt->SetSizeDelta({1080, 1920});
    rt->SetAnchoredPosition({0, 0});
    // A plain colour that a single pixel can be tested for.
    panel->AddComponent<platform::Image>()->SetColor(platform::Color::Red());
  }
  platform::World& World() { return m_w.World(); }
  std::filesystem::path ShotFolder() const {
    return std::filesystem::path(m_w.Persistent()) / "ScreenShot";
  }
  // Captures the panel; the callback's paths are collected.
  ui::ScreenShot* Shoot(Offset offset = {}) {
    H::ScreenShot(panel, ui::ScreenShot::FinishedCallback([this](std::string p) {
                    paths.push_back(std::move(p));
                  }),
                  offset);
    // The component sits on the captured object itself, and a later capture of the same panel
    // reuses it.
    return panel->GetComponent<ui::ScreenShot>();
  }

  app::test::AppWorld m_w;
  testing_support::ConsoleCapture console;
  SceneObject* panel = nullptr;
  std::vector<std::string> paths;
};

// Returns null for a file that is missing or too short, leaving colourType untouched.
std::shared_ptr<platform::Texture2D> ReadPng(const std::filesystem::path& p, int* colourType) {
  std::ifstream in(p, std::ios::binary);
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                        std::istreambuf_iterator<char>());
  // In a PNG the colour type is the byte at index 25: 8 signature bytes, 8 of chunk length and
  // name, 8 of width and height, 1 of bit depth. Reading it needs at least 26 bytes.
  if (bytes.size() < 26) return nullptr;
  *colourType = bytes[25];
  return platform::Texture2D::DecodePng(bytes);
}

TEST_F(ScreenShotTest, TheAreaIsTheRectangleOnScreenLessItsMarginsWrittenAsRgbThenReported) {
  ui::ScreenShot* shot = Shoot({100, 50, 0, 0});  // top 100, bottom 50
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(shot->shotRect.x, 0);
  // y counts from the bottom, so the bottom margin raises it: 120 + 50 = 170. The height loses
  // both margins: 1920 - 100 - 50 = 1770.
  EXPECT_EQ(shot->shotRect.y, 170);
  EXPECT_EQ(shot->shotRect.width, 1080);
  EXPECT_EQ(shot->shotRect.height, 1770);
  EXPECT_TRUE(shot->IsShoting());
  m_w.Frame();  // written at the end of this frame
  EXPECT_FALSE(shot->IsShoting());
  // The file is finished but not yet reported; a caller must not expect the callback in the frame
  // of the capture.
  EXPECT_TRUE(paths.empty());
  m_w.Frame();  // reported in the next
  // The full name is spelled out, so the test relies on the world's clock giving the same second
  // for both captures.
  const std::string expected = (ShotFolder() / "20240305070809.png").string();
  // Comparing the whole list also proves that the callback ran exactly once.
  ASSERT_EQ(paths, std::vector<std::string>{expected});
  EXPECT_EQ(shot->ImagePath(), expected);
  int type = 0;
  auto picture = ReadPng(expected, &type);
  ASSERT_TRUE(picture);
  EXPECT_EQ(type, 2);  // RGB
  EXPECT_EQ(picture->Width(), 1080);
  EXPECT_EQ(picture->Height(), 1770);
  EXPECT_EQ(picture->GetPixel(500, 800), 0xFF0000FFu);  // the panel

  // Without margins the whole rectangle; the second capture in the same second gets "_1".
  Shoot({0, 0, 0, 0});
  EXPECT_EQ(shot->shotRect.y, 120);
  EXPECT_EQ(shot->shotRect.height, 1920);
  m_w.Frame();
  m_w.Frame();
  ASSERT_EQ(paths.size(), 2u);
  EXPECT_EQ(paths[1], (ShotFolder() / "20240305070809_1.png").string());
  // The suffix exists to keep the earlier picture from being overwritten.
  EXPECT_TRUE(std::filesystem::exists(expected));  // nothing replaced
}

// The same scene on a 720 x 1440 screen, where canvas units and pixels differ.
class SmallScreenShotTest : public ScreenShotTest {
 protected:
  SmallScreenShotTest() : ScreenShotTest(720, 1440) {}
};

TEST_F(SmallScreenShotTest, AreasScaleWithTheScreenHeightAndOffScreenPartsReadBlack) {
  ui::ScreenShot* shot = Shoot();
  EXPECT_NEAR(shot->ratio, 720.0f / 1080.0f, 1e-6);
  // With scale 2/3 the bottom edge is 120 * 2/3 = 80 and the height 1920 * 2/3 = 1280. The
  // comparison allows a tolerance because 2/3 has no exact float value.
  EXPECT_NEAR(shot->shotRect.y, 80, 1e-3);
  EXPECT_NEAR(shot->shotRect.width, 720, 1e-3);
  EXPECT_NEAR(shot->shotRect.height, 1280, 1e-3);
  // Moved half off the left edge: that half is black.
  panel->GetComponent<platform::RectTransform>()->SetAnchoredPosition({-540, 0});
  // No frame has run since the first Shoot, so this falls into a capture already under way. Each
  // call still gets its report, hence two paths below, and the picture shows the moved area.
  Shoot();
  m_w.Frame();
  m_w.Frame();
  ASSERT_EQ(paths.size(), 2u);
  int type = 0;
  auto picture = ReadPng(paths[1], &type);
  ASSERT_TRUE(picture);
  // The panel moved 540 units, which is 540 * 2/3 = 360 pixels. Column 100 of the picture lies off
  // the screen, and column 600 lies on the visible part of the panel.
  EXPECT_EQ(picture->GetPixel(100, 600), 0x000000FFu);
  EXPECT_EQ(picture->GetPixel(600, 600), 0xFF0000FFu);
}

TEST_F(ScreenShotTest, ACaptureDuringACaptureOnlyReplacesTheCallback) {
  // Two lists, so that a report reaching the replaced callback would be noticed.
  std::vector<std::string> first, second;
  H::ScreenShot(panel, ui::ScreenShot::FinishedCallback([&](std::string p) { first.push_back(p); }),
                {});
  H::ScreenShot(panel,
                ui::ScreenShot::FinishedCallback([&](std::string p) { second.push_back(p); }), {});
  m_w.Frame();
  m_w.Frame();
  EXPECT_TRUE(first.empty());
  ASSERT_EQ(second.size(), 2u);  // both waiting routines call the newest callback
  // Two reports but one file: the second request did not start another capture, as the folder
  // count below confirms.
  EXPECT_EQ(second[0], second[1]);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(ShotFolder()),
                          std::filesystem::directory_iterator()),
            1);
}

TEST_F(ScreenShotTest, CustomFoldersNilAndBadPathsEmptyAreas) {
  const std::filesystem::path custom = m_w.Tmp() / "custom";
  auto collect = ui::ScreenShot::FinishedCallback([this](std::string p) { paths.push_back(p); });
  // A custom path is a parent: a ScreenShot folder is made inside it. Passing nullopt further down
  // falls back to the persistent folder.
  H::ScreenShotCustomPath(panel, custom.string(), collect, {});
  m_w.Frame();
  m_w.Frame();
  H::ScreenShotCustomPath(panel, std::nullopt, collect, {});
  m_w.Frame();
  m_w.Frame();
  ASSERT_EQ(paths.size(), 2u);
  EXPECT_EQ(paths[0], (custom / "ScreenShot" / "20240305070809.png").string());
  // No "_1" here although the second is the same: names are made unique within their own folder.
  EXPECT_EQ(paths[1], (ShotFolder() / "20240305070809.png").string());

  // A file where the folder should be, a NUL in the path, an empty area: an error and "".
  std::ofstream(m_w.Tmp() / "blocked") << "x";
  // The NUL case passes a length of 3, since a plain literal would end at the NUL. The margins of
  // the last case use up the panel: 1920 - 1000 - 920 = 0.
  const struct {
    std::string path;
    Offset offset;
    const char* error;
  } bad[] = {
      {std::string(m_w.Tmp() / "blocked"), {}, "ScreenShot: the folder cannot be made"},
      {std::string("a\0b", 3), {}, "ScreenShot: the folder name holds a NUL character"},
      {custom.string(), {1000, 920, 0, 0}, "ScreenShot: the capture area is empty"},
  };
  for (const auto& c : bad) {
    paths.clear();
    console.Clear();
    H::ScreenShotCustomPath(panel, c.path, collect, c.offset);
    m_w.Frame();
    m_w.Frame();
    // A failure still calls back, once, with an empty path, so a caller waiting for the result is
    // not left hanging.
    EXPECT_EQ(paths, std::vector<std::string>{""}) << c.error;
    // Matches the start of the line only, so details may follow the message.
    bool logged = false;
    for (const auto& l : console.lines)
      logged |= l.kind == platform::LogKind::Error && l.text.rfind(c.error, 0) == 0;
    EXPECT_TRUE(logged) << c.error;
  }
  EXPECT_FALSE(std::filesystem::exists(m_w.Tmp() / "a"));
  H::ScreenShot(nullptr, collect, {});  // no object: nothing
}

// ---------------------------------------------------------------- sharing

class ShareTest : public ScreenShotTest {
 protected:
  // Adds a recording Java backend and a running VM to the screenshot scene, so that shares are
  // requested from script as the game does it.
  ShareTest() {
    // The SDK flag and the service pointer are statics shared by the whole process; they are reset
    // here and in the destructor so that no test sees another's service.
    app::AppConst::IsSDKInited = false;
    net::SDKManager::ResetStatics();
    auto rec = std::make_unique<platform::RecordingJavaBackend>();
    // Taken before the move below, after which the bridge owns the backend.
    recorder = rec.get();
    platform::JavaBridge::Of(World()).SetBackend(std::move(rec));
    main = m_w.Root()->AddComponent<app::GameMain>();
    InstallUiToolkit();
    vm.OpenNativeModules();
    // Bound between opening the native modules and starting the VM; the chunks below rely on
    // UIHelper being there.
    app::BindScriptApi(vm);
    vm.Start();
    stack.emplace(vm);
    // Makes the captured panel reachable from script under a global name.
    platform::script::Stack<SceneObject*>::Push(vm.State(), panel);
    lua_setglobal(vm.State(), "panel");
    // mark returns a function that appends its name to the global calls. The table is looked up
    // when the function runs, so a test can assign a new table and still hear from callbacks made
    // earlier.
    Run("calls = {} "
        "function mark(name) return function() calls[#calls + 1] = name end end");
  }
  ~ShareTest() override {
    app::AppConst::IsSDKInited = false;
    net::SDKManager::ResetStatics();
  }
  std::string Run(const std::string& chunk) { return script_test::RunChunk(vm.State(), chunk); }
  // The names in the order the callbacks ran, so comparisons check order as well as count.
  std::string Calls() { return Run("return table.concat(calls, ' ')"); }
  // A share of the panel whose callbacks are named after `tag`.
  void ShareAs(int type, const std::string& tag) {
    Run("UIHelper.Share(panel, " + std::to_string(type) + ", {x = 0, y = 0, z = 0, w = 0}, mark('" +
        tag + ".ok'), mark('" + tag + ".fail'), mark('" + tag + ".cancel'), mark('" + tag +
        ".shot'))");
  }
  // Plays the part of the Java side, then runs a frame so that the posted message is delivered.
  void Answer(const std::string& text) {
    platform::JavaBridge::Of(World()).PostMessage("ShareService", "onShareResult", text);
    m_w.Frame();
  }
  bool Logged(const std::string& text) { return console.Has(text, platform::LogKind::Error); }

  // Not owned. The last test installs another backend and does not touch this pointer afterwards.
  platform::RecordingJavaBackend* recorder = nullptr;
  app::GameMain* main = nullptr;
  platform::ScriptVm vm;
  // Optional because the guard can be made only once the VM has started. Declared after vm, so it
  // is destroyed first, while the Lua state still exists.
  std::optional<testing_support::LuaStackGuard> stack;
};

TEST_F(ShareTest, InitAddsOneServiceAndSharesGoOutAsStaticCallsWithThePlatformNumber) {
  // Without a service not even the screenshot callback runs, so the list stays empty after two
  // frames.
  ShareAs(1, "a");  // no service yet: nothing at all
  m_w.Frame();
  m_w.Frame();
  EXPECT_EQ(Calls(), "");
  Run("UIHelper.InitShareService() UIHelper.InitShareService()");
  // The second call finds the existing service; a duplicate component would make this 2.
  EXPECT_EQ(m_w.Root()->GetComponents<net::ShareService>().size(), 1u);
  EXPECT_EQ(net::SDKManager::shareService.Get(), m_w.Root()->GetComponent<net::ShareService>());
  EXPECT_TRUE(app::AppConst::IsSDKInited);

  // Pairs the type a script passes with the number sent to Java. Types 0 and 5 have no platform:
  // the picture is taken and reported, but no Java call follows.
  const struct {
    int type;
    int platformNumber;  // 0: nothing shared
  } cases[] = {{1, 22}, {2, 23}, {3, 24}, {4, 6}, {5, 0}, {0, 0}};
  for (const auto& c : cases) {
    // The recorder keeps adding calls, so it is emptied per case for the size checks to hold.
    recorder->kCalls.clear();
    Run("calls = {}");
    ShareAs(c.type, "s");
    m_w.Frame();
    m_w.Frame();
    // The ok, fail and cancel callbacks wait for an answer, and the recorder gives none.
    EXPECT_EQ(Calls(), "s.shot") << c.type;  // whatever the type
    if (c.platformNumber == 0) {
      EXPECT_TRUE(recorder->kCalls.empty()) << c.type;
      continue;
    }
    ASSERT_EQ(recorder->kCalls.size(), 1u) << c.type;
    const auto& call = recorder->kCalls[0];
    EXPECT_EQ(call.strTarget, "com.orvanta.share.ShareTools");
    EXPECT_EQ(call.strMember, "share");
    ASSERT_EQ(call.kArgs.size(), 4u);
    EXPECT_EQ(call.kArgs[1].AsInt(), c.platformNumber);
    // The call goes out after the capture is written, so the path it carries must already exist.
    EXPECT_TRUE(std::filesystem::exists(call.kArgs[2].AsString()));
    EXPECT_EQ(call.kArgs[3].AsInt(), 2);  // an image
  }
}

TEST_F(ShareTest, AnswersReachTheLatestRequestByStateAndNeverLogTheResultTable) {
  Run("UIHelper.InitShareService()");
  ShareAs(1, "a");
  ShareAs(2, "b");  // takes over the answers
  m_w.Frame();
  m_w.Frame();
  // Drops the marks left by the captures, so that only answers are listed from here on.
  Run("calls = {}");
  Answer(R"({"reqId":1,"state":3,"platform":22,"result":{}})");
  // The answer carries request number 1, yet b hears it: the latest callbacks are used whatever
  // the number says.
  EXPECT_EQ(Calls(), "b.cancel");
  EXPECT_TRUE(Logged("cancel !"));
  Answer(R"({"reqId":2,"state":2,"platform":23,"result":{"stack":"at x","msg":"no app"}})");
  EXPECT_TRUE(Logged("fail! throwable stack = at x; error msg = no app"));
  // State 1 is success. The result holds a token that must stay out of the log.
  Answer(R"({"reqId":2,"state":1,"platform":23,"result":{"msg":"ok","token":"T0K3N"}})");
  EXPECT_TRUE(Logged("share result :"));
  // The logged text is made of msg, platform and state alone, not a copy of the result.
  EXPECT_TRUE(Logged(R"({"msg":"ok","platform":23,"state":1})"));
  // Searches all captured lines, not just the success line, for the token.
  for (const auto& l : console.lines) EXPECT_EQ(l.text.find("T0K3N"), std::string::npos);
  // Unknown states, malformed texts and missing fields: ignored or read as "".
  Answer(R"({"reqId":2,"state":7})");
  Answer("not json");
  // The result is a string instead of an object, so stack and msg both read as empty, but state 2
  // still reports the failure.
  Answer(R"({"state":2,"result":"x"})");
  EXPECT_TRUE(Logged("fail! throwable stack = ; error msg = "));
  // Six answers, four callbacks: state 7 and the malformed text add nothing. The callbacks also
  // stay in place after an answer, since fail runs twice.
  EXPECT_EQ(Calls(), "b.cancel b.fail b.ok b.fail");
}

TEST_F(ShareTest, TheDesktopBackendAnswersThatSharingIsNotAvailable) {
  // Replaces the recorder with the backend that answers by itself, so no Answer call is needed
  // here.
  platform::JavaBridge::Of(World()).SetBackend(
      std::make_unique<platform::DesktopJavaBackend>(World()));
  Run("UIHelper.InitShareService()");
  ShareAs(3, "d");
  m_w.Frame();  // written
  m_w.Frame();  // shared
  m_w.Frame();  // answered
  // The picture is still taken and reported first; the refusal arrives a frame later through the
  // ordinary fail callback.
  EXPECT_EQ(Calls(), "d.shot d.fail");
  EXPECT_TRUE(
      Logged("fail! throwable stack = ; error msg = sharing is not available on this device"));
}

}  // namespace
}  // namespace ui
