// Touch sequences injected frame by frame: a phone-sized World with an overlay canvas
// (UiFixture), an event system on "UIRoot", and fingers that begin, move, end or cancel; each
// step injects its input and runs one frame, so the event system dispatches from the real
// input snapshot.
#pragma once

#include <vector>

#include "tests/platform_api/UiTestSupport.h"
#include "platform_api/ui/EventSystem.h"

namespace testing_support {

class TouchFixture : public UiFixture {
 public:
  static constexpr double kFrame = 1.0 / 60.0;

  TouchFixture() {
    uiRoot = world.CreateObject("UIRoot");
    events = uiRoot->AddComponent<platform::EventSystem>();
  }

  void Frame(int n = 1) {
    for (int i = 0; i < n; ++i) world.Step(kFrame);
  }

  // Each injects and runs one frame.
  void Begin(int id, platform::Vector2 p) {
    world.GetInput().BeginTouch(id, p);
    Frame();
  }
  void Move(int id, platform::Vector2 p) {
    world.GetInput().MoveTouch(id, p);
    Frame();
  }
  void End(int id) {
    world.GetInput().EndTouch(id);
    Frame();
  }
  void Cancel(int id) {
    world.GetInput().CancelTouch(id);
    Frame();
  }

  // Down, up at the next frame.
  void Tap(platform::Vector2 p, int id = 0) {
    Begin(id, p);
    End(id);
  }
  // Down at a, n moves to b (one a frame), up.
  void Swipe(platform::Vector2 a, platform::Vector2 b, int n = 5, int id = 0) {
    Begin(id, a);
    for (int i = 1; i <= n; ++i) Move(id, a + (b - a) * (static_cast<float>(i) / n));
    End(id);
  }

  // The mouse: moves, presses and releases the primary button, one frame each.
  void MouseTo(platform::Vector2 p) {
    world.GetInput().SetMousePosition(p);
    Frame();
  }
  void MouseDown() {
    world.GetInput().PressMouseButton(0);
    Frame();
  }
  void MouseUp() {
    world.GetInput().ReleaseMouseButton(0);
    Frame();
  }

  platform::SceneObject* uiRoot = nullptr;
  platform::EventSystem* events = nullptr;
};

}  // namespace testing_support
