// The replayed touch screen: lines read with their errors named by line, steps injected at their
// frames, clicks on objects by path and on selectables by label, touches, the mouse and keys
// reaching the UI through the event system, and a click on a missing object stopping the run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform_api/input/InputReplay.h"
#include "platform_api/ui/Selectable.h"
#include "platform_api/ui/Text.h"
#include "tests/ui/TouchFixture.h"

namespace {

using platform::InputReplay;
using platform::InputStep;
using platform::ParseInputLines;
using testing_support::ScreenAt;

TEST(InputLinesTest, MalformedLinesAreNamed) {
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {"{\"frame\": 1, \"click\": \"A\"}\nnot json", "line 2: not a JSON object"},
      {"[1, 2]", "line 1: not a JSON object"},
      {"{\"click\": \"A\"}", "line 1: \"frame\" needs a whole number, 0 or more"},
      {"{\"frame\": -1, \"click\": \"A\"}", "line 1: \"frame\" needs a whole number, 0 or more"},
      {"{\"frame\": 1.5, \"click\": \"A\"}", "line 1: \"frame\" needs a whole number, 0 or more"},
      {"{\"frame\": 1}", "line 1: needs exactly one of"},
      {"{\"frame\": 1, \"click\": \"A\", \"clickText\": \"B\"}", "line 1: needs exactly one of"},
      {"{\"frame\": 1, \"touch\": {\"id\": 0, \"phase\": \"lifted\", \"x\": 1, \"y\": 2}}",
       "line 1: unknown touch phase \"lifted\""},
      {"{\"frame\": 1, \"touch\": {\"id\": 0, \"phase\": \"began\", \"x\": 1}}",
       "line 1: \"touch\" needs"},
      {"{\"frame\": 1, \"key\": {\"name\": \"F13\", \"down\": true}}",
       "line 1: unknown key \"F13\""},
      {"{\"frame\": 1, \"key\": {\"name\": \"Escape\"}}", "line 1: \"key\" needs"},
      {"{\"frame\": 1, \"mouse\": {\"x\": 1, \"y\": 2, \"button\": 5}}",
       "line 1: \"button\" needs 0, 1 or 2"},
      {"{\"frame\": 1, \"mouse\": {\"x\": 1, \"y\": 2, \"down\": 1}}",
       "line 1: \"down\" needs true or false"},
      {"\n\n{\"frame\": 1, \"click\": \"\"}", "line 3: \"click\" needs an object path"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(ParseInputLines(c.text, error).has_value()) << c.text;
    // rfind with position 0 can only match at the very start, so this is a prefix test. Rows may
    // therefore stop early, as "needs exactly one of" does, and leave the rest of the message
    // free.
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.text << " -> " << error;
  }
}

// The text gives frames 5, 2, 2 and 0 and must come out as 0, 2, 2, 5, with touch still before
// mouse inside frame 2. It also mixes a CRLF ending with LF and has a blank line, which yields no
// step.
TEST(InputLinesTest, StepsInFrameOrderKeepingTheFileOrderWithinAFrame) {
  std::string error;
  const auto steps = ParseInputLines(
      "{\"frame\": 5, \"key\": {\"name\": \"Escape\", \"down\": true}}\r\n"
      "\n"
      "{\"frame\": 2, \"touch\": {\"id\": 3, \"phase\": \"moved\", \"x\": 10, \"y\": 20.5}}\n"
      "{\"frame\": 2, \"mouse\": {\"x\": 1, \"y\": 2, \"button\": 1, \"down\": false}}\n"
      "{\"frame\": 0, \"clickText\": \"OK\"}\n",
      error);
  ASSERT_TRUE(steps) << error;
  ASSERT_EQ(steps->size(), 4u);
  EXPECT_EQ((*steps)[0].eKind, InputStep::Kind::ClickText);
  // The step keeps the line it was read from, not its place after sorting. Run-time errors name
  // that line.
  EXPECT_EQ((*steps)[0].iLine, 5);
  EXPECT_EQ((*steps)[1].eKind, InputStep::Kind::Touch);
  EXPECT_EQ((*steps)[1].iId, 3);
  EXPECT_EQ((*steps)[1].ePhase, platform::TouchPhase::Moved);
  EXPECT_EQ((*steps)[1].position, (platform::Vector2{10, 20.5f}));
  EXPECT_EQ((*steps)[2].eKind, InputStep::Kind::Mouse);
  // One field serves two kinds of step: the finger id for a touch and the button number for a
  // mouse step.
  EXPECT_EQ((*steps)[2].iId, 1);
  // The comparison with an optional tells an explicit release from a line that leaves "down" out.
  EXPECT_EQ((*steps)[2].down, std::optional<bool>(false));
  EXPECT_EQ((*steps)[3].eKey, platform::KeyCode::Escape);
  EXPECT_EQ((*steps)[3].iFrame, 5);
}

class InputReplayTest : public testing_support::TouchFixture, public ::testing::Test {
 protected:
  // Makes a 300 x 120 image with a button and a child text as its label. The text is no raycast
  // target, so a press over the label hits the image that carries the button.
  platform::Button* AddButton(const char* name, float x, float y, const char* label) {
    platform::Image* img = Box(name, nullptr, x, y, 300, 120);
    auto* b = img->GetObject().AddComponent<platform::Button>();
    platform::SceneObject* text = Rect("Text", &img->GetObject(), 0, 0, 300, 120);
    text->AddComponent<platform::Text>()->SetText(label);
    text->GetComponent<platform::Text>()->SetRaycastTarget(false);
    return b;
  }
  // Parses the lines and builds the replay on the fixture's world. A parse error fails the test
  // but still returns a replay, with no steps, because a fatal assertion cannot be used in a
  // function that returns a value. Tests hold the result while the frames run.
  std::unique_ptr<InputReplay> Replay(const std::string& lines) {
    std::string error;
    auto steps = ParseInputLines(lines, error);
    EXPECT_TRUE(steps) << error;
    return std::make_unique<InputReplay>(world, steps ? *steps : std::vector<InputStep>{});
  }
};

TEST_F(InputReplayTest, ClicksByPathAndByLabelAtTheirFrames) {
  int ok = 0, retry = 0;
  // The buttons are 300 wide and centred at -300 and 300, so they do not overlap and each click
  // can reach one of them only.
  AddButton("Ok", -300, 0, "OK")->OnClick().AddListener([&] { ++ok; });
  // The label holds a no-break space and the replayed line a plain one, so the match must treat
  // the two alike.
  AddButton("Retry", 300, 0, "Try\u00A0again")->OnClick().AddListener([&] { ++retry; });
  auto replay = Replay(
      "{\"frame\": 2, \"click\": \"Canvas/Ok\"}\n"
      "{\"frame\": 4, \"clickText\": \"Try again\"}\n");
  Frame(3);  // frames 0, 1, 2: down at 2
  EXPECT_EQ(ok, 0);
  Frame();  // up at 3
  EXPECT_EQ(ok, 1);
  // Frames 4 and 5 are the press and the release of the second click.
  Frame(2);
  EXPECT_EQ(retry, 1);
  EXPECT_TRUE(replay->Error().empty());
  EXPECT_FALSE(world.QuitRequested());
}

TEST_F(InputReplayTest, TouchesMouseAndKeysReachTheUi) {
  int clicks = 0;
  AddButton("Ok", 0, 0, "OK")->OnClick().AddListener([&] { ++clicks; });
  const platform::Vector2 at = ScreenAt(0, 0);
  // The steps take screen coordinates, so the canvas point is converted first and then spliced
  // into the JSON as text.
  const std::string x = std::to_string(at.x), y = std::to_string(at.y);
  auto replay = Replay("{\"frame\": 0, \"touch\": {\"id\": 4, \"phase\": \"began\", \"x\": " + x +
                       ", \"y\": " + y +
                       "}}\n"
                       "{\"frame\": 1, \"touch\": {\"id\": 4, \"phase\": \"ended\", \"x\": " +
                       x + ", \"y\": " + y +
                       "}}\n"
                       "{\"frame\": 2, \"mouse\": {\"x\": " +
                       x + ", \"y\": " + y +
                       "}}\n"
                       "{\"frame\": 3, \"mouse\": {\"x\": " +
                       x + ", \"y\": " + y +
                       ", \"down\": true}}\n"
                       "{\"frame\": 4, \"mouse\": {\"x\": " +
                       x + ", \"y\": " + y +
                       ", \"down\": false}}\n"
                       "{\"frame\": 5, \"key\": {\"name\": \"Escape\", \"down\": true}}\n");
  // Frames 0 and 1 begin and end the touch, which makes the first click.
  Frame(2);
  EXPECT_EQ(clicks, 1);
  // Frames 2 to 4 move the mouse there, press and release, which makes the second click.
  Frame(3);
  EXPECT_EQ(clicks, 2);
  Frame();
  // Checked right after frame 5, since key-down holds only for the frame of the press.
  EXPECT_TRUE(world.GetInput().GetKeyDown(platform::KeyCode::Escape));
}

TEST_F(InputReplayTest, AClickOnAMissingObjectStopsTheRunNamingTheLine) {
  AddButton("Ok", 0, 0, "OK");
  auto replay = Replay(
      "{\"frame\": 1, \"click\": \"Canvas/Ok\"}\n"
      "{\"frame\": 3, \"click\": \"Canvas/Gone\"}\n"
      "{\"frame\": 4, \"clickText\": \"Nothing\"}\n");
  Frame(2);  // frames 0 and 1
  EXPECT_TRUE(replay->Error().empty());
  EXPECT_FALSE(world.QuitRequested());
  Frame();  // after frame 2 the input of frame 3 is looked for
  EXPECT_EQ(replay->Error(), "line 2: no object \"Canvas/Gone\" at frame 3");
  EXPECT_TRUE(world.QuitRequested());

  auto byText = Replay("{\"frame\": 0, \"clickText\": \"Nothing\"}\n");
  // No frame has run since this replay was made, so a step for frame 0 is already looked up on
  // construction. The frame number is the replay's own: the world has run three frames by now.
  EXPECT_EQ(byText->Error(), "line 1: no active selectable shows \"Nothing\" at frame 0");
}

TEST_F(InputReplayTest, FindsTheFirstActiveSelectableByLabel) {
  platform::Button* hidden = AddButton("Hidden", 0, 300, "Go");
  // The hidden button comes first and has the same label, so a search that ignored the active
  // state would return it.
  hidden->GetObject().SetActive(false);
  platform::Button* shown = AddButton("Shown", 0, -300, "Go");
  EXPECT_EQ(InputReplay::FindSelectableByText(world, "Go"), &shown->GetObject());
  EXPECT_EQ(InputReplay::FindSelectableByText(world, "Stop"), nullptr);
  const auto centre = InputReplay::CentreOnScreen(shown->GetObject());
  ASSERT_TRUE(centre);
  EXPECT_NEAR(centre->x, ScreenAt(0, -300).x, 1e-3f);
  EXPECT_NEAR(centre->y, ScreenAt(0, -300).y, 1e-3f);
  // An object without a layout rectangle has no centre to click, so the result is empty.
  EXPECT_FALSE(InputReplay::CentreOnScreen(*world.CreateObject("Plain")));
}

}  // namespace
