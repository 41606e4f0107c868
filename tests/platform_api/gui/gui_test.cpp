// The immediate-mode drawing recorder: rich-text markup, what a drawing step records, clicks
// from the input snapshot, layout groups and window drags.
#include <gtest/gtest.h>

#include "tests/platform_api/TestSupport.h"
#include "platform_api/gui/Gui.h"
#include "platform_api/gui/RichText.h"
#include "platform_api/scene/World.h"

namespace {

using namespace platform;

// Each expected run gives text, colour, bold, italic and size in that order; values left out take
// the defaults. The cases cover tags that are applied, followed by input that must come through
// unchanged.
TEST(RichText, ColourBoldItalicAndSizeTags) {
  const Color w = Color::White();
  const Color red = Color::Red();
  const Color green(0, 1, 0, 1);
  struct Case {
    const char* text;
    std::vector<RichTextRun> runs;
  };
  // Tags nest: in a<b>b<color=#00ff00>c</color></b>d the run "c" is green and still bold, and "d"
  // is back to plain white. Eight hex digits carry alpha in the last two, so 80 hex gives 128/255.
  // A closing tag that matches nothing open stays as text, even inside a coloured run.
  const Case cases[] = {
      {"<color=red>FPS:30.00</color>", {{"FPS:30.00", red}}},
      {"a<b>b<color=#00ff00>c</color></b>d",
       {{"a", w}, {"b", w, true}, {"c", green, true}, {"d", w}}},
      {"<i><size=30>big</size></i>", {{"big", w, false, true, 30}}},
      {"<color=#FF000080>half</color>", {{"half", Color(1, 0, 0, 128 / 255.0f)}}},
      {"<color=\"red\">q</color>", {{"q", red}}},
      {"<color=red>open to the end", {{"open to the end", red}}},
      // Not markup: left as it is.
      {"<x>y</x>", {{"<x>y</x>", w}}},
      {"a</b>", {{"a</b>", w}}},
      {"<color=nope>t</color>", {{"<color=nope>t</color>", w}}},
      {"<color=red>t</b></color>", {{"t</b>", red}}},
      {"<size=0>s</size>", {{"<size=0>s</size>", w}}},
      {"1 < 2 > 0", {{"1 < 2 > 0", w}}},
      {"", {}},
  };
  for (const Case& c : cases) {
    // The source text is streamed into the failure message, since the loop would otherwise not
    // show which case broke.
    EXPECT_EQ(ParseRichText(c.text, w), c.runs) << c.text;
  }
  EXPECT_EQ(StripRichText("<color=red>FPS:</color><b>1</b>"), "FPS:1");
  // Five hex digits form no colour, so the result is empty. The capital in "Yellow" below shows
  // that a name need not be written in lower case, as it is in the markup cases.
  EXPECT_FALSE(ParseColorName("#12345"));
  EXPECT_EQ(*ParseColorName("Yellow"), Color(1, 1, 0, 1));
}

// Draws what its step says, each pass.
struct Drawer : Component {
  std::function<void(Gui&)> step;
  std::vector<bool> results;
  // Registers a callback that looks up the step at every pass instead of copying it, because Add
  // assigns the step after AddComponent has returned. A component whose step is still empty draws
  // nothing.
  void OnCreate() override {
    Gui::Of(GetWorld()).Register(*this, [this](Gui& g) {
      if (step) step(g);
    });
  }
};

class GuiTest : public ::testing::Test {
 protected:
  GuiTest() : world(Options()) {}
  // Static, because it runs in the constructor's initialiser list to build the world, before the
  // world member exists. ClickAt and the pointer positions in the tests depend on the height of
  // 600.
  static WorldOptions Options() {
    WorldOptions o = testing_support::TestWorldOptions();
    o.iScreenWidth = 800;
    o.iScreenHeight = 600;
    return o;
  }
  // Steps often capture locals of the test body by reference, while the world lives in the fixture
  // and outlasts them. Frames must therefore be stepped inside the body, where those locals still
  // exist.
  Drawer* Add(const char* name, std::function<void(Gui&)> step) {
    Drawer* d = world.CreateObject(name)->AddComponent<Drawer>();
    d->step = std::move(step);
    return d;
  }
  void Frame() { world.Step(1.0 / 30); }
  Gui& gui() { return Gui::Of(world); }
  // A click at a GUI point (y from the top) in the next frame.
  void ClickAt(float x, float y) {
    // Input counts y from the bottom of the screen and the GUI from the top, hence the flip: GUI
    // point (60, 30) becomes (60, 570). Press and release are queued together, so both land in the
    // snapshot of the next Frame.
    world.GetInput().SetMousePosition({x, 600 - y});
    world.GetInput().PressMouseButton(0);
    world.GetInput().ReleaseMouseButton(0);
  }

  World world;
};

TEST_F(GuiTest, StepsDrawWhileTheirComponentIsActive) {
  GuiStyle big;
  big.iFontSize = 40;
  big.textColor = Color(1, 1, 1, 0.5f);
  Drawer* a = Add("A", [&](Gui& g) {
    g.SetContentColor(Color::Yellow());
    // The style is passed by address, so it has to stay alive for as long as this step can run.
    g.Label(Rect(20, 20, 70, 50), "<color=red>x</color>y", &big);
  });
  Add("B", [](Gui& g) { g.Label(Rect(0, 0, 10, 10), "b"); });
  Frame();
  ASSERT_EQ(gui().Commands().size(), 2u);
  // This reference points into the record of the last frame, so it is read before the next Frame
  // call refills it.
  const GuiCommand& c = gui().Commands()[0];
  EXPECT_EQ(c.eKind, GuiCommandKind::Label);
  EXPECT_EQ(c.rect, Rect(20, 20, 70, 50));
  EXPECT_EQ(c.iFontSize, 40);
  // The content colour multiplies the style's text colour: (1, 1, 0, 1) times (1, 1, 1, 0.5) gives
  // (1, 1, 0, 0.5). The run without a tag shows the same product, while the tagged run takes plain
  // red and ignores both.
  EXPECT_EQ(c.color, Color(1, 1, 0, 0.5f));
  ASSERT_EQ(c.runs.size(), 2u);
  EXPECT_EQ(c.runs[0].color, Color::Red());
  EXPECT_EQ(c.runs[1].color, Color(1, 1, 0, 0.5f));
  EXPECT_EQ(c.PlainText(), "xy");
  // The owner is the component's type name, not the name "A" of its object.
  EXPECT_EQ(c.strOwner, "Drawer");
  EXPECT_EQ(gui().Commands()[1].color, Color::White());  // every step starts white
  EXPECT_EQ(gui().Commands()[1].iFontSize, GuiStyle::kDefaultFontSize);

  // A disabled component keeps its registration but is passed over, which leaves the label of B
  // alone in the record.
  a->SetEnabled(false);
  Frame();
  EXPECT_EQ(gui().Commands().size(), 1u);
  // The pointer must not be used from here on, as the object and its component go away during the
  // following frames.
  a->GetObject().Destroy();
  Frame();
  Frame();
  EXPECT_EQ(gui().Commands().size(), 1u);

  // With two passes the label of B is recorded once per pass, told apart by iPass. The pass count
  // runs on across frames: four single-pass frames so far plus two passes make 6.
  gui().SetPassesPerFrame(2);
  Frame();
  ASSERT_EQ(gui().Commands().size(), 2u);
  EXPECT_EQ(gui().Commands()[0].iPass, 0);
  EXPECT_EQ(gui().Commands()[1].iPass, 1);
  EXPECT_EQ(gui().PassCount(), 6u);
}

TEST_F(GuiTest, AStepThatThrowsIsLoggedAndTheOthersDraw) {
  testing_support::ConsoleCapture console;
  Add("Bad", [](Gui& g) {
    // The area is left open on purpose: the throw skips any EndArea, so the recorder has to reset
    // its layout state before the next step runs.
    g.BeginArea(Rect(0, 0, 10, 10));
    throw std::runtime_error("boom");
  });
  Add("Good", [](Gui& g) { g.Label(Rect(1, 2, 3, 4), "ok"); });
  Frame();
  ASSERT_NE(gui().FindText("ok"), nullptr);
  EXPECT_EQ(gui().FindText("ok")->rect, Rect(1, 2, 3, 4));  // the open area did not leak
  // One line and no more: the exception is reported, but the area it left open brings no complaint
  // of its own.
  ASSERT_EQ(console.lines.size(), 1u);
  EXPECT_EQ(console.lines[0].text, "Drawer.OnGUI threw: boom");
  EXPECT_EQ(console.lines[0].kind, LogKind::Exception);
}

TEST_F(GuiTest, ClicksGoToTheFirstControlUnderThePointerInTheFirstPass) {
  bool toggle = false;
  int clicksA = 0, clicksB = 0;
  Add("D", [&](Gui& g) {
    // Controls are asked in drawing order. Point (60, 30) lies inside both buttons, A covering x
    // 10 to 110 and B x 50 to 150, and A wins because it is drawn first.
    if (g.Button(Rect(10, 10, 100, 50), GuiContent("A", "hint A"))) ++clicksA;
    if (g.Button(Rect(50, 20, 100, 50), "B")) ++clicksB;  // overlaps A
    // The new value is fed back in at the next pass. If the second pass saw the click too, it
    // would flip the toggle back and the click would seem to do nothing.
    toggle = g.Toggle(Rect(300, 300, 100, 20), toggle, "T");
  });
  gui().SetPassesPerFrame(2);
  Frame();
  EXPECT_EQ(clicksA + clicksB, 0);
  EXPECT_EQ(gui().CommandsOf(GuiCommandKind::Button)[0].strTooltip, "hint A");
  ClickAt(60, 30);
  Frame();
  EXPECT_EQ(clicksA, 1);
  EXPECT_EQ(clicksB, 0);
  EXPECT_TRUE(gui().CommandsOf(GuiCommandKind::Button)[0].bValue);
  // The second argument selects the pass; the click shows up as a value in pass 0 and not in pass
  // 1.
  EXPECT_FALSE(gui().CommandsOf(GuiCommandKind::Button, 1)[0].bValue);
  Frame();
  EXPECT_EQ(clicksA, 1);  // one click, one frame
  // x = 120 is past the right edge of A at 110 but still within B, so B gets this one.
  ClickAt(120, 40);
  Frame();
  EXPECT_EQ(clicksB, 1);
  ClickAt(310, 305);
  Frame();
  EXPECT_TRUE(toggle);
  EXPECT_TRUE(gui().CommandsOf(GuiCommandKind::Toggle)[0].bValue);
  // A touch that ends inside counts as a click.
  world.GetInput().BeginTouch(1, {310, 600 - 305});
  Frame();
  // The touch began in the frame before, at the same point as the last click, and its end flips
  // the toggle from true back to false.
  world.GetInput().EndTouch(1);
  Frame();
  EXPECT_FALSE(toggle);
  // Outside every control: nothing.
  ClickAt(700, 500);
  Frame();
  // The sum is still one click for each button, so neither the touch nor the click at (700, 500)
  // reached them.
  EXPECT_EQ(clicksA + clicksB, 2);
  EXPECT_FALSE(toggle);
}

TEST_F(GuiTest, LayoutGroupsPlaceTheirControls) {
  Add("L", [](Gui& g) {
    g.BeginArea(Rect(10, 10, 300, 200));
    g.LayoutLabel("one");
    g.BeginHorizontal();
    // Without ExpandWidth(false) the control would not keep to the width of its content, and the
    // comparison of widths below relies on that.
    g.LayoutButton("ab", GuiLayoutOption::ExpandWidth(false));
    g.LayoutToggle(false, "cd", GuiLayoutOption::ExpandWidth(false));
    g.EndHorizontal();
    g.BeginScrollView(Vector2(0, 5));
    g.LayoutLabel("in");
    g.EndScrollView();
    g.EndArea();
    g.EndArea();  // one too many: logged, ignored
  });
  // The capture has to exist before Frame, since the step, and with it the surplus EndArea, runs
  // there and not in Add.
  testing_support::ConsoleCapture console;
  Frame();
  const auto labels = gui().CommandsOf(GuiCommandKind::Label);
  ASSERT_EQ(labels.size(), 2u);
  const float line = GuiStyle::kDefaultFontSize + 8.0f;  // one line of the default font
  // The first label starts at the corner of the area and takes its full width of 300.
  EXPECT_EQ(labels[0].rect, Rect(10, 10, 300, line));
  const GuiCommand button = gui().CommandsOf(GuiCommandKind::Button)[0];
  const GuiCommand toggle = gui().CommandsOf(GuiCommandKind::Toggle)[0];
  EXPECT_EQ(button.rect.y, 10 + line);
  EXPECT_EQ(toggle.rect.x, button.rect.x + button.rect.width);  // side by side
  EXPECT_EQ(toggle.rect.y, button.rect.y);
  EXPECT_GT(toggle.rect.width, button.rect.width);  // the box beside its text
  const GuiCommand view = gui().CommandsOf(GuiCommandKind::BeginScrollView)[0];
  // The label and the horizontal row above take one line each, so the view begins two lines below
  // the top of the area at 10.
  EXPECT_EQ(view.rect.y, 10 + 2 * line);
  EXPECT_EQ(view.scroll, Vector2(0, 5));
  EXPECT_EQ(view.rect.height, line);             // as high as its contents here
  EXPECT_EQ(labels[1].rect.y, view.rect.y - 5);  // scrolled
  ASSERT_EQ(console.lines.size(), 1u);
  EXPECT_EQ(console.lines[0].text, "GUI: EndArea without its begin");
}

TEST_F(GuiTest, AWindowMovesWhileDraggedByItsStrip) {
  Rect place(100, 100, 200, 150);
  Add("W", [&](Gui& g) {
    // The returned rectangle is stored and passed in again next frame. The caller holds the
    // position, so a drag would be lost if the result were dropped.
    place = g.LayoutWindow(
        7, place,
        [&](int id) {
          EXPECT_EQ(id, 7);
          g.LayoutLabel("inside");
          // The strip is given in window coordinates: with the window at y = 100 it covers screen
          // y 100 to 130. The width of 10000 reaches past the window's edge, so the strip spans it
          // whole.
          g.DragWindow(Rect(0, 0, 10000, 30));
        },
        "Title");
  });
  Frame();
  const GuiCommand win = gui().CommandsOf(GuiCommandKind::Window)[0];
  EXPECT_EQ(win.strText, "Title");
  EXPECT_EQ(win.iWindowId, 7);
  // Copied by value, because later frames replace the record that FindText points into.
  const GuiCommand inside = *gui().FindText("inside");
  EXPECT_EQ(inside.rect.y, 120);  // below the title bar
  EXPECT_EQ(inside.iWindowId, 7);

  Input& in = world.GetInput();
  in.SetMousePosition({150, 600 - 110});  // in the strip
  in.PressMouseButton(0);
  Frame();
  // The press alone starts the drag without moving anything; it fixes the point from which later
  // movement is measured.
  EXPECT_EQ(place, Rect(100, 100, 200, 150));
  in.SetMousePosition({180, 600 - 150});
  Frame();
  // The pointer went from (150, 110) to (180, 150), so the window moves by (30, 40) from (100,
  // 100) to (130, 140).
  EXPECT_EQ(place, Rect(130, 140, 200, 150));
  in.SetMousePosition({170, 600 - 150});
  in.ReleaseMouseButton(0);
  Frame();
  // Movement in the frame of the release still counts: x goes from 180 to 170, which takes the
  // window from 130 to 120.
  EXPECT_EQ(place, Rect(120, 140, 200, 150));
  in.SetMousePosition({300, 600 - 300});
  Frame();
  EXPECT_EQ(place, Rect(120, 140, 200, 150));  // released: stays
  // A press below the strip does not drag.
  in.SetMousePosition({150, 600 - 250});
  // The window now stands at y = 140, so its strip ends at 170 and a press at GUI y = 250 falls in
  // the body.
  in.PressMouseButton(0);
  Frame();
  in.SetMousePosition({160, 600 - 260});
  Frame();
  EXPECT_EQ(place, Rect(120, 140, 200, 150));
}

}  // namespace
