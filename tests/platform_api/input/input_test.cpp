// The injected input snapshot: down/up flags last exactly one frame, touches move through their
// phases, and components read the snapshot of the frame they run in.
#include "tests/platform_api/TestSupport.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace platform;
using testing_support::TestWorldOptions;

namespace {

class InputTest : public ::testing::Test {
 protected:
  World world{TestWorldOptions()};
  // A reference into the world, so the world has to be declared first and outlive it. Injected
  // events wait until Frame steps the world.
  Input& input = world.GetInput();
  void Frame() { world.Step(1.0 / 30.0); }
};

TEST_F(InputTest, KeyDownAndUpHoldForOneFrame) {
  // Pressed under one name and read under the other: kBackKey and KeyCode::Escape are the same
  // key.
  input.PressKey(kBackKey);
  EXPECT_FALSE(input.GetKeyDown(KeyCode::Escape));  // not before the next frame
  Frame();
  EXPECT_TRUE(input.GetKeyDown(KeyCode::Escape));
  EXPECT_TRUE(input.GetKey(KeyCode::Escape));
  EXPECT_FALSE(input.GetKeyUp(KeyCode::Escape));
  Frame();
  EXPECT_FALSE(input.GetKeyDown(KeyCode::Escape));
  // The down flag has lapsed after its one frame, but the key counts as held until it is released.
  EXPECT_TRUE(input.GetKey(KeyCode::Escape));
  input.ReleaseKey(KeyCode::Escape);
  Frame();
  EXPECT_TRUE(input.GetKeyUp(KeyCode::Escape));
  EXPECT_FALSE(input.GetKey(KeyCode::Escape));
  Frame();
  EXPECT_FALSE(input.GetKeyUp(KeyCode::Escape));
}

TEST_F(InputTest, PressAndReleaseInOneFrameGiveBothFlags) {
  input.PressKey(KeyCode::Return);
  input.ReleaseKey(KeyCode::Return);
  input.PressMouseButton(0);
  input.ReleaseMouseButton(0);
  Frame();
  EXPECT_TRUE(input.GetKeyDown(KeyCode::Return));
  EXPECT_TRUE(input.GetKeyUp(KeyCode::Return));
  // The held state is the one at the end of the events, so a key pressed and released between two
  // frames is never seen as held. Code that polls GetKey alone would miss such a tap.
  EXPECT_FALSE(input.GetKey(KeyCode::Return));
  EXPECT_TRUE(input.GetMouseButtonDown(0));
  EXPECT_TRUE(input.GetMouseButtonUp(0));
  EXPECT_FALSE(input.GetMouseButton(0));
}

TEST_F(InputTest, MouseButtonsAndPosition) {
  input.SetMousePosition({100, 50});
  input.PressMouseButton(1);
  input.PressMouseButton(7);  // no such button: ignored
  Frame();
  EXPECT_EQ(input.MousePosition(), (Vector3{100, 50, 0}));
  EXPECT_TRUE(input.GetMouseButtonDown(1));
  EXPECT_TRUE(input.GetMouseButton(1));
  EXPECT_FALSE(input.GetMouseButton(0));
  // Reading a button number out of range, negative ones included, answers false and does not
  // throw.
  EXPECT_FALSE(input.GetMouseButton(7));
  EXPECT_FALSE(input.GetMouseButton(-1));
  Frame();
  EXPECT_FALSE(input.GetMouseButtonDown(1));
  EXPECT_TRUE(input.GetMouseButton(1));
  // The position stays until it is set again, unlike the down flag, which is gone by this second
  // frame.
  EXPECT_EQ(input.MousePosition(), (Vector3{100, 50, 0}));
}

TEST_F(InputTest, TouchesMoveThroughTheirPhases) {
  // Touches are indexed in the order they began, and the finger id is a separate value: finger 3
  // is found at index 0.
  input.BeginTouch(3, {10, 10});
  input.BeginTouch(4, {200, 200});
  Frame();
  ASSERT_EQ(input.TouchCount(), 2);
  EXPECT_EQ(input.GetTouch(0).ePhase, TouchPhase::Began);
  EXPECT_EQ(input.GetTouch(0).iFingerId, 3);
  EXPECT_EQ(input.GetTouch(1).position, (Vector2{200, 200}));

  input.MoveTouch(3, {15, 12});
  // Two moves in one frame merge. The delta is measured from the last frame's position, so it is
  // (10, 10) and not the (5, 8) of the second move.
  input.MoveTouch(3, {20, 20});
  Frame();
  EXPECT_EQ(input.GetTouch(0).ePhase, TouchPhase::Moved);
  EXPECT_EQ(input.GetTouch(0).deltaPosition, (Vector2{10, 10}));
  EXPECT_EQ(input.GetTouch(0).position, (Vector2{20, 20}));
  EXPECT_EQ(input.GetTouch(1).ePhase, TouchPhase::Stationary);

  input.EndTouch(3);
  input.CancelTouch(4);
  Frame();
  ASSERT_EQ(input.TouchCount(), 2);  // reported once as ended
  EXPECT_EQ(input.GetTouch(0).ePhase, TouchPhase::Ended);
  // A touch that ends without moving reports a zero delta, not the one left from the frame before.
  EXPECT_EQ(input.GetTouch(0).deltaPosition, (Vector2{0, 0}));
  EXPECT_EQ(input.GetTouch(1).ePhase, TouchPhase::Canceled);
  Frame();
  EXPECT_EQ(input.TouchCount(), 0);
  // Ended touches are dropped one frame later, so index 0 is out of range now; callers must check
  // TouchCount first.
  EXPECT_THROW(input.GetTouch(0), std::out_of_range);
}

TEST_F(InputTest, ComponentsSeeTheSnapshotOfTheirFrame) {
  struct BackKeyWatcher : Component {
    int presses = 0;
    void OnUpdate(float) override {
      if (GetWorld().GetInput().GetKeyUp(kBackKey)) ++presses;
    }
  };
  auto* w = world.CreateObject("w")->AddComponent<BackKeyWatcher>();
  // An empty frame first, so the watcher is already running when the key arrives.
  Frame();
  input.PressKey(kBackKey);
  input.ReleaseKey(kBackKey);
  Frame();
  Frame();
  // Two frames ran after the tap, and the up flag was set in the first of them alone.
  EXPECT_EQ(w->presses, 1);
}

}  // namespace
