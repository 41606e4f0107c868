// The on-screen console with its frame counter and memory panel, the log sink, and the on-screen
// log component, checked through the recorded drawing.
#include <gtest/gtest.h>

#include "tests/app/AppWorld.h"
#include "app/debug/DebugProcess.h"
#include "app/debug/FPS.h"
#include "app/debug/QConsole.h"
#include "app/log/LogBehaviour.h"
#include "app/log/LogManager.h"
#include "platform_api/assets/ObjectTemplate.h"
#include "platform_api/env/Profiler.h"
#include "platform_api/gui/Gui.h"

namespace app::test {
namespace {

using platform::GuiCommandKind;

// Runs the console on a simulated screen of 1000 x 800. Tests feed touches and clicks into the
// input, step a frame, then read back the GUI commands recorded during that frame.
class ConsoleTest : public ::testing::Test {
 protected:
  ConsoleTest() {
    // The resolution is set before the console is created because the expected window rectangle
    // belongs to this screen size.
    World().GetScreen().SetResolution(1000, 800, true);
    console = m_w.World().CreateObject("Debug")->AddComponent<QConsole>();
    Frame();  // started: counter, memory panel, log subscription
  }
  platform::World& World() { return m_w.World(); }
  platform::Gui& Gui() { return platform::Gui::Of(World()); }
  void Frame() { World().Step(0.1); }
  void FourFingers(bool down) {
    for (int f = 0; f < 4; ++f) {
      if (down)
        World().GetInput().BeginTouch(f, {500.0f + f, 400.0f});
      else
        World().GetInput().EndTouch(f);
    }
  }
  void ClickGui(const platform::Rect& r) {
    // Mouse y grows upwards while GUI rectangles grow downwards, so y is turned over using the
    // screen height. The inset of 1 puts the point inside the control: a rectangle at (10, 10) is
    // clicked at (11, 789).
    World().GetInput().SetMousePosition({r.x + 1, 800 - (r.y + 1)});
    // Press and release only change the input state; the control reacts when the next frame draws
    // the GUI, so a caller must run Frame() after this.
    World().GetInput().PressMouseButton(0);
    World().GetInput().ReleaseMouseButton(0);
  }
  std::vector<platform::GuiCommand> Labels() { return Gui().CommandsOf(GuiCommandKind::Label); }

  // Declared before the world, so it is constructed first and destroyed last, and it captures
  // console output over the world's whole life.
  testing_support::ConsoleCapture lines;
  AppWorld m_w;
  QConsole* console = nullptr;
};

TEST_F(ConsoleTest, FourFingersFlipTheConsoleEveryFrame) {
  EXPECT_FALSE(console->showGUI);
  // The window keeps a margin of 20 at the top, right and bottom: 520 + 460 = 980 of 1000, and 20
  // + 760 = 780 of 800.
  EXPECT_EQ(console->windowRect, platform::Rect(520, 20, 460, 760));
  EXPECT_TRUE(Gui().Commands().empty());
  FourFingers(true);
  Frame();
  EXPECT_TRUE(console->showGUI);
  EXPECT_FALSE(Gui().Commands().empty());
  Frame();  // still four down
  // The flip depends on the fingers being down, not on their landing, so holding them gives shown,
  // hidden, shown over three frames.
  EXPECT_FALSE(console->showGUI);
  Frame();
  EXPECT_TRUE(console->showGUI);
  FourFingers(false);
  Frame();  // the ended touches are still reported this frame
  Frame();
  // The state is read here instead of assumed, because the frame that still reports the ended
  // touches can flip it once more.
  const bool shown = console->showGUI;
  World().GetInput().BeginTouch(9, {1, 1});
  Frame();
  EXPECT_EQ(console->showGUI, shown);  // one finger: no flip
}

TEST_F(ConsoleTest, LogMessagesAreListedInTheirColours) {
  console->showGUI = true;
  platform::Console::Log("hello");
  platform::Console::LogWarning("careful");
  platform::Console::LogError("broken");
  platform::Console::LogException("thrown", "at Somewhere");
  platform::Console::LogAssert("asserted");
  Frame();
  ASSERT_EQ(console->entries.size(), 5u);
  EXPECT_EQ(console->entries[3].stackTrace, "at Somewhere");

  const platform::GuiCommand* win = nullptr;
  for (const auto& c : Gui().Commands())
    if (c.eKind == GuiCommandKind::Window) win = &c;
  ASSERT_NE(win, nullptr);
  EXPECT_EQ(win->iWindowId, 123456);
  EXPECT_EQ(win->strText, "Console");
  EXPECT_EQ(win->rect, platform::Rect(520, 20, 460, 760));

  struct Want {
    const char* text;
    platform::Color color;
  };
  // An exception is listed with its stack trace after " || " and shares the error colour, while an
  // assert is drawn in white like a plain message.
  const Want want[] = {{"hello", platform::Color::White()},
                       {"careful", platform::Color::Yellow()},
                       {"broken", platform::Color::Red()},
                       {"thrown || at Somewhere", platform::Color::Red()},
                       {"asserted", platform::Color::White()}};
  for (const Want& w : want) {
    const platform::GuiCommand* c = Gui().FindText(w.text);
    ASSERT_NE(c, nullptr) << w.text;
    EXPECT_EQ(c->color, w.color) << w.text;
    // The window id on the label shows that it was drawn inside the console window and not beside
    // it.
    EXPECT_EQ(c->iWindowId, 123456) << w.text;
  }
  // At the bottom: the scroll position (0, count x 100).
  EXPECT_EQ(Gui().CommandsOf(GuiCommandKind::BeginScrollView)[0].scroll, platform::Vector2(0, 500));
  // The row of controls with their hints, and the drag strip.
  const auto buttons = Gui().CommandsOf(GuiCommandKind::Button);
  ASSERT_EQ(buttons.size(), 2u);
  EXPECT_EQ(buttons[0].strText, "清空数据");
  EXPECT_EQ(buttons[0].rect, platform::Rect(10, 10, 100, 50));
  EXPECT_EQ(buttons[1].strText, "Clear");
  EXPECT_EQ(buttons[1].strTooltip, "Clear the contents of the console.");
  const auto toggles = Gui().CommandsOf(GuiCommandKind::Toggle);
  ASSERT_EQ(toggles.size(), 2u);
  EXPECT_EQ(toggles[0].strTooltip, "Hide repeated messages.");
  EXPECT_EQ(toggles[1].strTooltip, "Scroll bar always at bottom");
  EXPECT_EQ(toggles[0].rect.y, buttons[1].rect.y);  // one row
  EXPECT_LT(buttons[1].rect.width, 100.0f);         // not stretched
  // The strip begins at the window's corner, and its width of 10000 runs far past the window's
  // 460, so the whole top edge can be dragged.
  EXPECT_EQ(Gui().CommandsOf(GuiCommandKind::DragWindow)[0].rect,
            platform::Rect(520, 20, 10000, 30));
}

TEST_F(ConsoleTest, CollapseClearAndTheStoredScrollPosition) {
  console->showGUI = true;
  for (const char* m : {"same", "same", "other", "same"}) platform::Console::Log(m);
  Frame();
  // Reads the labels afresh on each call, so the result belongs to the latest frame. Each match
  // adds 1, since the comparison converts to 0 or 1.
  auto count = [&](const std::string& text) {
    int n = 0;
    for (const auto& c : Labels()) n += c.PlainText() == text;
    return n;
  };
  EXPECT_EQ(count("same"), 3);
  // Click the "Collapse" toggle: a repeat of the previous message is hidden.
  ClickGui(Gui().CommandsOf(GuiCommandKind::Toggle)[0].rect);
  Frame();
  EXPECT_TRUE(console->collapse);
  // The click was handled during the previous frame, so another one is run to have the whole list
  // drawn with the new setting.
  Frame();
  // Of same, same, other, same only the second is hidden. The fourth follows "other", so it is no
  // repeat of its predecessor.
  EXPECT_EQ(count("same"), 2);
  // "ScrollToBottom" off: the stored position is used.
  ClickGui(Gui().CommandsOf(GuiCommandKind::Toggle)[1].rect);
  Frame();
  EXPECT_FALSE(console->scrollToBottom);
  // At the bottom, four entries would scroll to 400, so 42 can only come from the stored field.
  console->scrollPosition = platform::Vector2(0, 42);
  Frame();
  EXPECT_EQ(Gui().CommandsOf(GuiCommandKind::BeginScrollView)[0].scroll, platform::Vector2(0, 42));
  // "Clear" empties the list.
  ClickGui(Gui().CommandsOf(GuiCommandKind::Button)[1].rect);
  Frame();
  EXPECT_TRUE(console->entries.empty());
}

TEST_F(ConsoleTest, ClearDataDeletesEveryPreferenceAndQuits) {
  World().GetPrefs().SetString("sound", R"({"value":"off"})");
  World().GetPrefs().SetInt("level", 3);
  console->showGUI = true;
  Frame();
  // Drawing the button must not trigger it; only the click below may request the quit.
  EXPECT_FALSE(World().QuitRequested());
  ClickGui(platform::Rect(10, 10, 100, 50));
  Frame();
  EXPECT_TRUE(World().QuitRequested());
  EXPECT_FALSE(World().GetPrefs().HasKey("sound"));
  EXPECT_FALSE(World().GetPrefs().HasKey("level"));
}

TEST_F(ConsoleTest, FrameCounterCountsEachConsoleDrawing) {
  console->showGUI = true;
  // With two GUI passes in a frame the counter runs twice per step and adds the frame time each
  // time.
  Gui().SetPassesPerFrame(2);
  QFPSCounter* counter = console->FpsCounter();
  ASSERT_NE(counter, nullptr);
  // 0.125 is exact in binary, so the sums carry no rounding error and the limit of 0.5 s is met
  // exactly after four drawings.
  World().Step(0.125);
  EXPECT_EQ(counter->frameCount, 2);  // two drawings in one frame
  World().Step(0.125);
  EXPECT_EQ(counter->fps, 0);  // 0.5 s is not more than 0.5 s
  World().Step(0.125);         // the fifth drawing: 5 / 0.625 s
  EXPECT_EQ(counter->fps, 8);
  // The fifth drawing set the rate and reset the count; the sixth, in the same frame, is the first
  // of the new interval.
  EXPECT_EQ(counter->frameCount, 1);
  World().Step(0.125);
  const platform::GuiCommand* c = Gui().FindText("fps:8");
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->rect, platform::Rect(60, 80, 120, 20));
  EXPECT_EQ(c->color, platform::Color::White());
}

TEST_F(ConsoleTest, MemoryPanelShowsTheProfilerFiguresInMegabytes) {
  // A fixed source makes the texts predictable. A megabyte here is 1,000,000 bytes, so 12500000
  // reads 12.5M, and whole figures are shown without decimals.
  platform::Profiler::Of(World()).SetSource([] {
    platform::MemoryFigures f;
    f.iAllocated = 12500000;
    f.iReserved = 20000000;
    f.iUnusedReserved = 7500000;
    f.iResident = 64000000;
    f.iPeakResident = 1000000;
    return f;
  });
  console->showGUI = true;
  Frame();
  const char* want[] = {"Alloc Memory : 12.5M", "Reserved Memory : 20M", "Unused Reserved: 7.5M",
                        "Resident Memory : 64M", "Peak Resident : 1M"};
  // The five rows are 20 apart, so y runs from 100 to 180 in the order of the list.
  float y = 100;
  for (const char* w : want) {
    const platform::GuiCommand* c = Gui().FindText(w);
    ASSERT_NE(c, nullptr) << w;
    EXPECT_EQ(c->rect, platform::Rect(60, y, 200, 20)) << w;
    y += 20;
  }
  // The process figures are real numbers.
  platform::Profiler::Of(World()).SetSource(nullptr);
  EXPECT_GT(platform::Profiler::Of(World()).Read().iResident, 0);
}

// The limit of 120 counts UTF-16 units, while the expected lengths are in bytes, so the two differ
// for text outside ASCII.
TEST(DebugProcess, PiecesOfAtMostSpriteLenCharacters) {
  struct Case {
    std::string text;
    std::vector<std::size_t> pieces;  // lengths in bytes
  };
  const std::string pair = "\xF0\x9F\x98\x80";  // two UTF-16 units
  // A piece that fills up exactly is followed by an empty one, so 120 letters give 120 and 0, and
  // an empty text still gives one entry. The pair does not fit after 119 units, so the next piece
  // holds its 4 bytes and the "b", 5 in all.
  const Case cases[] = {
      {"", {0}},
      {std::string(119, 'a'), {119}},
      {std::string(120, 'a'), {120, 0}},
      {std::string(121, 'a'), {120, 1}},
      {std::string(250, 'a'), {120, 120, 10}},
      // 119 units, then a character of two units: it starts the next piece.
      {std::string(119, 'a') + pair + "b", {119, 5}},
      // "中" is one unit (three bytes).
      {[] {
         std::string s;
         for (int i = 0; i < 120; ++i) s += "中";
         return s;
       }(),
       {360, 0}},
  };
  for (const Case& c : cases) {
    // The list is static and outlives each case, so it is emptied before every one and again at
    // the end.
    DebugProcess::logList.clear();
    DebugProcess::addIitem(c.text, DebugProcess::DebugType::ERROR);
    std::vector<std::size_t> got;
    std::string joined;
    for (const auto& e : DebugProcess::logList) {
      got.push_back(e.text.size());
      joined += e.text;
      EXPECT_EQ(e.type, DebugProcess::DebugType::ERROR);
    }
    EXPECT_EQ(got, c.pieces) << c.text.size();
    // Joining the pieces must give back the input, which shows that splitting neither loses nor
    // repeats a character.
    EXPECT_EQ(joined, c.text);
  }
  DebugProcess::logList.clear();
}

TEST(DebugProcess, SizeTextsAndTheConsolePassThrough) {
  // The limits belong to the smaller unit: 1024 stays in bytes, while 1025 / 1024 = 1.0009 prints
  // as 1.00K. A negative number lies under the first limit and is printed in bytes.
  const std::pair<int, const char*> cases[] = {
      {0, "0B"},
      {1024, "1024B"},
      {1025, "1.00K"},
      {1536, "1.50K"},
      {1048576, "1024.00K"},
      {1048577, "1.00M"},
      {5 * 1048576 + 524288, "5.50M"},
      {-3, "-3B"},
  };
  for (auto [n, text] : cases) EXPECT_EQ(DebugProcess::_formatData(n), text) << n;

  testing_support::ConsoleCapture lines;
  DebugProcess::addLog("Patching State  is:--------- Text");
  // This call must leave no console line, so the single captured line below is the one from
  // addLog.
  DebugProcess::addError("ignored");
  ASSERT_EQ(lines.lines.size(), 1u);
  EXPECT_TRUE(lines.Has("Patching State  is:--------- Text", platform::LogKind::Log));
}

TEST(LogBehaviourScreen, CriticalTextInARedLabel) {
  testing_support::ConsoleCapture lines;
  AppWorld w;
  w.World().GetScreen().SetResolution(640, 480, true);
  LogBehaviour* screen = w.Root()->AddComponent<LogBehaviour>();
  w.Frame();
  platform::Gui& gui = platform::Gui::Of(w.World());
  // The braces check that the text is shown literally and is not taken for a format string.
  screen->ScreenLog("[CRI] bad {thing}");
  w.Frame();
  const auto areas = gui.CommandsOf(GuiCommandKind::BeginArea);
  ASSERT_EQ(areas.size(), 1u);
  // The area starts 10 in from the left and top. Its height is cut by that margin, 480 - 10 = 470,
  // but its width stays the full 640.
  EXPECT_EQ(areas[0].rect, platform::Rect(10, 10, 640, 470));
  const auto labels = gui.CommandsOf(GuiCommandKind::Label);
  ASSERT_EQ(labels.size(), 1u);
  EXPECT_EQ(labels[0].strText, "<color=red>[CRI] bad {thing}</color>");
  EXPECT_EQ(labels[0].runs[0].color, platform::Color::Red());
  EXPECT_EQ(labels[0].iFontSize, 20);
  EXPECT_EQ(labels[0].rect.x, 10);
  EXPECT_EQ(labels[0].rect.y, 10);
  screen->SetScreenEnable(false);
  w.Frame();
  EXPECT_TRUE(gui.Commands().empty());
}

TEST(DebugComponents, AScenesCarriesThem) {
  testing_support::ConsoleCapture lines;
  AppWorld w;
  // The scene names its components by type text, so the factories have to be registered before the
  // scene is read and instantiated.
  FPS::RegisterFactory();
  QConsole::RegisterFactory();
  DebugProcess::RegisterFactory();
  auto scene =
      platform::SceneAsset::FromJson(nlohmann::json::parse(R"({"objects": [{"name": "Debug",
      "components": [{"type": "FPS"}, {"type": "QConsole"}, {"type": "DebugProcess"}]}]})"),
                                     "Debug");
  ASSERT_TRUE(scene);
  const auto roots = scene->Instantiate(w.World());
  ASSERT_EQ(roots.size(), 1u);
  EXPECT_NE(roots[0]->GetComponent<FPS>(), nullptr);
  // Creation from scene data must set the shared instance just as AddComponent does.
  EXPECT_EQ(FPS::Instance(), roots[0]->GetComponent<FPS>());
  EXPECT_NE(roots[0]->GetComponent<QConsole>(), nullptr);
  EXPECT_NE(roots[0]->GetComponent<DebugProcess>(), nullptr);
  EXPECT_TRUE(lines.lines.empty());
}

}  // namespace
}  // namespace app::test
