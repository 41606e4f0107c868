// The carousel widgets' tests: the list widgets' world (toolkit factories, JSON templates of
// tests/fixtures/ui/, an event system with touches injected frame by frame), with the touch
// steps at hand.
#pragma once

#include "tests/ui/widgets/lists/ListTestSupport.h"

namespace ui::test {

class CarouselWorld : public ListWorld {
 protected:
  void Frame(int n = 1) { ui.Frame(n); }
  void Begin(int id, platform::Vector2 p) { ui.Begin(id, p); }
  void Move(int id, platform::Vector2 p) { ui.Move(id, p); }
  void End(int id) { ui.End(id); }
  void Tap(platform::Vector2 p) { ui.Tap(p); }
  void Swipe(platform::Vector2 a, platform::Vector2 b, int n) { ui.Swipe(a, b, n); }

  platform::World& world = ui.world;
  platform::SceneObject*& canvasObject = ui.canvasObject;
};

}  // namespace ui::test
