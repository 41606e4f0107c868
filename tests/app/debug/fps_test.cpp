// The frame-rate governor's arithmetic and timing, the resolution routine, and the overlay's
// recorded drawing.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/app/AppWorld.h"
#include "app/config/GameMode.h"
#include "app/debug/FPS.h"
#include "app/script/ScriptApi.h"
#include "platform_api/gui/Gui.h"
#include "platform_api/script/LuaApi.h"
#include "platform_api/script/ScriptVm.h"
#include "tests/common/LuaStackGuard.h"

namespace app::test {
namespace {

TEST(FPSGovernor, NewHeightInSinglePrecision) {
  struct Case {
    int x, w, h, expected;
  };
  const Case cases[] = {
      {720, 1920, 1080, 405}, {640, 720, 405, 360},
      {720, 2340, 1080, 332}, {720, 1248, 2340, 1350},  // 1349 in double
      {720, 2220, 2960, 959},                           // 960 in double
      {640, 700, 1400, 1280}, {720, 721, 1, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FPS::ScaledHeight(c.x, c.w, c.h), c.expected) << c.w << "x" << c.h;
  }
  // The trap is real: the same order in double gives other heights.
  EXPECT_EQ(static_cast<int>(720.0 / 1248.0 * 2340.0), 1349);
  EXPECT_EQ(static_cast<int>(720.0 / 2220.0 * 2960.0), 960);
}

TEST(FPSGovernor, StepDownWidths) {
  const std::pair<int, int> cases[] = {{2340, 720}, {721, 720}, {720, 640},
                                       {641, 640},  {640, 0},   {320, 0}};
  for (auto [w, x] : cases) EXPECT_EQ(FPS::StepDownWidth(w), x) << w;
}

class ModeGuard {
 public:
  explicit ModeGuard(GameMode e) : m_eSaved(CurrentGameMode()) { SetCurrentGameMode(e); }
  ~ModeGuard() { SetCurrentGameMode(m_eSaved); }

 private:
  GameMode m_eSaved;
};

class FPSTest : public ::testing::Test {
 protected:
  void Make(int w, int h) {
    World().GetScreen().SetResolution(w, h, true);
    fps = m_w.World().CreateObject("Stats")->AddComponent<FPS>();
  }
  void SetUp() override {
    FPS::avgCalDuration = -1.0f;
    FPS::netMsg.clear();
    FPS::viewMsg.clear();
  }
  void TearDown() override { FPS::avgCalDuration = -1.0f; }
  platform::World& World() { return m_w.World(); }
  platform::Screen& Screen() { return World().GetScreen(); }
  // Frames of the given length until the screen width changes (or the limit); the game time of
  // the change, or -1.
  double RunUntilWidthChanges(double dt, int limit = 2000) {
    const int w = Screen().Width();
    for (int i = 0; i < limit; ++i) {
      World().Step(dt);
      if (Screen().Width() != w) return World().GetTime().GameTime();
    }
    return -1;
  }

  testing_support::ConsoleCapture console;
  AppWorld m_w;
  FPS* fps = nullptr;
};

TEST_F(FPSTest, CreationTakesTheScreen) {
  Make(1920, 1080);
  EXPECT_EQ(FPS::Instance(), fps);
  EXPECT_EQ(fps->originWidth, 1920);
  EXPECT_EQ(fps->originHeight, 1080);
  EXPECT_EQ(fps->m_strResolution, "1920*1080");
  EXPECT_EQ(fps->m_kLargeStyle.iFontSize, 71);  // 1920 / 27
  EXPECT_EQ(fps->m_kSmallStyle.iFontSize, 53);  // 1920 / 36
  EXPECT_EQ(fps->m_TimeLeft, 0.5f);
  EXPECT_EQ(fps->avgFPS, 30.0f);
}

TEST_F(FPSTest, MeasuresTheRateOverHalfSecondIntervals) {
  Make(1280, 720);
  for (int i = 0; i < 10; ++i) World().Step(1.0 / 30.0);
  EXPECT_EQ(fps->m_CurrentFPS, 0.0f);  // the first interval is not over
  for (int i = 0; i < 6; ++i) World().Step(1.0 / 30.0);
  EXPECT_NEAR(fps->m_CurrentFPS, 30.0f, 0.01f);
  // A scaled game: the rate is still the real one.
  World().GetTime().SetTimeScale(2.0f);
  for (int i = 0; i < 20; ++i) World().Step(1.0 / 60.0);
  EXPECT_NEAR(fps->m_CurrentFPS, 60.0f, 0.01f);
  // A paused game (no frame time) leaves the measure and the governor defined.
  FPS::avgCalDuration = 0.0f;
  World().GetTime().SetTimeScale(0.0f);
  for (int i = 0; i < 20; ++i) World().Step(1.0 / 60.0);
  World().GetTime().SetTimeScale(1.0f);
  for (int i = 0; i < 40; ++i) World().Step(1.0 / 60.0);
  EXPECT_TRUE(std::isfinite(fps->m_CurrentFPS));
  EXPECT_TRUE(std::isfinite(fps->avgFPS));
  EXPECT_NEAR(fps->m_CurrentFPS, 60.0f, 0.01f);
  EXPECT_EQ(FPS::avgCalDuration, 0.0f);
}

TEST_F(FPSTest, SlowFramesStepTheResolutionDownTwiceThenTheGovernorSwitchesOff) {
  Make(1920, 1080);
  FPS::avgCalDuration = 0.0f;
  const double first = RunUntilWidthChanges(0.1);  // 10 frames per second
  // The first frame already counts (no rate measured yet): just over 10 s of frames.
  ASSERT_GT(first, 9.999);
  EXPECT_LT(first, 10.2);
  EXPECT_EQ(Screen().Width(), 720);
  EXPECT_EQ(Screen().Height(), 405);
  EXPECT_EQ(fps->avgFPS, 30.0f);
  EXPECT_EQ(FPS::avgCalDuration, 0.0f);
  EXPECT_EQ(fps->m_strResolution, "1920*1080");  // recalculated a frame later
  World().Step(0.1);
  EXPECT_EQ(fps->m_strResolution, "720*405");
  EXPECT_EQ(fps->m_kLargeStyle.iFontSize, 26);

  const double second = RunUntilWidthChanges(0.1);
  ASSERT_GT(second, 0.0);
  EXPECT_GT(second - first, 10.0);  // a second step needs another 10 s under 20
  EXPECT_LT(second - first, 10.5);
  EXPECT_EQ(Screen().Width(), 640);
  EXPECT_EQ(Screen().Height(), 360);

  EXPECT_EQ(RunUntilWidthChanges(0.1, 150), -1);  // 15 s: no step below 640
  EXPECT_EQ(FPS::avgCalDuration, -1.0f);
  EXPECT_EQ(Screen().Width(), 640);

  // SetOrigin restores the creation size and switches the governor on again.
  FPS::SetOrigin();
  EXPECT_EQ(Screen().Width(), 1920);
  EXPECT_EQ(Screen().Height(), 1080);
  EXPECT_EQ(FPS::avgCalDuration, 0.0f);
  World().Step(0.1);
  EXPECT_EQ(fps->m_strResolution, "1920*1080");
}

TEST_F(FPSTest, WideAndNarrowScreens) {
  Make(2340, 1080);
  FPS::avgCalDuration = 0.0f;
  ASSERT_GT(RunUntilWidthChanges(0.1), 0.0);
  EXPECT_EQ(Screen().Height(), 332);  // 332.3 truncated

  Screen().SetResolution(720, 1280, true);  // already 720 wide: straight to 640
  ASSERT_GT(RunUntilWidthChanges(0.1), 0.0);
  EXPECT_EQ(Screen().Width(), 640);
  EXPECT_EQ(Screen().Height(), 1137);
}

TEST_F(FPSTest, ANarrowScreenSwitchesTheGovernorOffAtTheFirstTrigger) {
  Make(640, 1136);
  FPS::avgCalDuration = 0.0f;
  EXPECT_EQ(RunUntilWidthChanges(0.1, 200), -1);
  EXPECT_EQ(FPS::avgCalDuration, -1.0f);
  EXPECT_EQ(Screen().Height(), 1136);
}

TEST_F(FPSTest, ARecoveredRateResetsTheCount) {
  Make(1920, 1080);
  FPS::avgCalDuration = 0.0f;
  for (int i = 0; i < 80; ++i) World().Step(0.1);  // 8 s, counting
  EXPECT_GT(FPS::avgCalDuration, 5.0f);
  for (int i = 0; i < 60; ++i) World().Step(1.0 / 60.0);  // 1 s at 60
  EXPECT_EQ(FPS::avgCalDuration, 0.0f);
  const double start = World().GetTime().GameTime();
  const double changed = RunUntilWidthChanges(0.1);
  EXPECT_GT(changed - start, 10.0);  // a whole new 10 s
}

TEST_F(FPSTest, TheGovernorIsOffUntilSwitchedOn) {
  Make(1920, 1080);
  EXPECT_EQ(RunUntilWidthChanges(0.1, 200), -1);
  EXPECT_EQ(fps->avgFPS, 30.0f);  // not even smoothed while off
}

TEST_F(FPSTest, AResolutionEqualToTheWidthDoesNothing) {
  Make(1920, 1080);
  Screen().SetResolution(1920, 900, true);
  fps->setOrigin();  // (1920, 1080): the width is already right
  World().Step(0.1);
  World().Step(0.1);
  EXPECT_EQ(Screen().Height(), 900);
  EXPECT_EQ(fps->m_strResolution, "1920*1080");  // not recalculated
  // Coming back from a pause re-applies the current size and recalculates.
  World().SetApplicationPause(true);
  EXPECT_EQ(fps->m_strResolution, "1920*1080");
  World().SetApplicationPause(false);
  EXPECT_EQ(fps->m_strResolution, "1920*900");
}

// In one frame: the first governor restores its size (its routine takes the lock of the current
// instance and waits a frame) and the current instance is destroyed.
class RestoreAndDrop : public platform::Component {
 public:
  FPS* pRestore = nullptr;
  FPS* pDrop = nullptr;

 protected:
  void OnUpdate(float) override {
    if (pRestore == nullptr) return;
    pRestore->setOrigin();
    pDrop->GetObject().Destroy();
    pRestore = nullptr;
  }
};

TEST_F(FPSTest, AResolutionRoutineOutlivesTheGovernorWhoseLockItHolds) {
  Make(1920, 1080);
  FPS* first = fps;
  FPS* second = World().CreateObject("Stats2")->AddComponent<FPS>();
  ASSERT_EQ(FPS::Instance(), second);
  Screen().SetResolution(720, 405, true);
  auto* step = World().CreateObject("Step")->AddComponent<RestoreAndDrop>();
  step->pRestore = first;
  step->pDrop = second;
  World().Step(0.1);
  EXPECT_EQ(Screen().Width(), 1920);
  EXPECT_EQ(FPS::Instance(), nullptr);
  World().Step(0.1);  // the routine ends after its governor's lock owner is gone
  EXPECT_EQ(first->m_strResolution, "1920*1080");
}

TEST_F(FPSTest, OverlayInDevelopmentBuildsOnly) {
  Make(1080, 1920);
  platform::Gui& gui = platform::Gui::Of(World());
  FPS::netMsg = "Login {x}";
  FPS::viewMsg = "创建MainViewPop耗时：0.25";
  {
    ModeGuard dev(GameMode::DEV);
    for (int i = 0; i < 16; ++i) World().Step(1.0 / 30.0);
    const auto labels = gui.CommandsOf(platform::GuiCommandKind::Label);
    ASSERT_EQ(labels.size(), 4u);
    EXPECT_EQ(labels[0].strText, "1080*1920");
    EXPECT_EQ(labels[1].strText, "<color=red>FPS:30.00</color>");
    EXPECT_EQ(labels[1].PlainText(), "FPS:30.00");
    EXPECT_EQ(labels[1].runs[0].color, platform::Color::Red());
    EXPECT_EQ(labels[2].strText, "<color=red>Login {x}</color>");
    EXPECT_EQ(labels[3].PlainText(), FPS::viewMsg);
    EXPECT_EQ(labels[0].rect, platform::Rect(20, 20, 70, 50));
    EXPECT_EQ(labels[3].rect, platform::Rect(20, 170, 70, 50));
    EXPECT_EQ(labels[0].iFontSize, 40);  // 1080 / 27
    EXPECT_EQ(labels[2].iFontSize, 40);
    EXPECT_EQ(labels[3].iFontSize, 30);  // 1080 / 36
    EXPECT_EQ(labels[0].strOwner, "FPS");

    // Escape flips the overlay.
    World().GetInput().PressKey(platform::KeyCode::Escape);
    World().GetInput().ReleaseKey(platform::KeyCode::Escape);
    World().Step(1.0 / 30.0);
    EXPECT_FALSE(fps->bShow);
    EXPECT_TRUE(gui.Commands().empty());
  }
  for (GameMode m : {GameMode::REL, GameMode::BETA}) {
    ModeGuard mode(m);
    fps->bShow = true;
    World().Step(1.0 / 30.0);
    EXPECT_TRUE(gui.Commands().empty()) << GameModeName(m);
    World().GetInput().PressKey(platform::KeyCode::Escape);
    World().GetInput().ReleaseKey(platform::KeyCode::Escape);
    World().Step(1.0 / 30.0);
    EXPECT_FALSE(fps->bShow) << "the key still flips it";
  }
  {
    ModeGuard qa(GameMode::QA);
    fps->bShow = true;
    World().Step(1.0 / 30.0);
    EXPECT_EQ(gui.CommandsOf(platform::GuiCommandKind::Label).size(), 4u);
  }
}

TEST_F(FPSTest, ScriptsSeeTheSharedMembers) {
  Make(1920, 1080);
  platform::ScriptVm vm;
  BindScriptApi(vm);
  vm.Start();
  testing_support::LuaStackGuard stack(vm);
  auto run = [&](const char* chunk) {
    auto r = vm.DoString(chunk);
    return r && !r->empty() ? (*r)[0].ToText() : std::string("<none>");
  };
  EXPECT_EQ(run("FPS.netMsg = 'sent 1001' return FPS.netMsg"), "sent 1001");
  EXPECT_EQ(FPS::netMsg, "sent 1001");
  EXPECT_EQ(run("return FPS.avgCalDuration"), "-1");
  EXPECT_EQ(run("return FPS.Instance ~= nil"), "true");
  Screen().SetResolution(720, 405, true);
  run("FPS.SetOrigin()");
  EXPECT_EQ(Screen().Width(), 1920);
  EXPECT_EQ(FPS::avgCalDuration, 0.0f);
}

}  // namespace
}  // namespace app::test
