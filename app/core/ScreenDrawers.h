// The 2D drawers the scripts create and the screen drawer that draws them after its camera has
// rendered. The screen drawer is the UI toolkit's camera component: it implements IScreenDrawer and
// records itself as the shared instance when it is created. Until one exists, Instance() is null.
#pragma once

#include <memory>

#include "platform_api/math/Vector.h"

namespace platform {
class Component;
class ImmediateLines;
}  // namespace platform

namespace app {

class IDrawer {
 public:
  virtual ~IDrawer() = default;
  // Draws at once into the lines of the camera that has just rendered.
  virtual void OnDraw(platform::ImmediateLines& kLines) = 0;
};

// One red line from StartPos to EndPos, in the coordinates of the camera that renders.
class LineDrawer : public IDrawer {
 public:
  platform::Vector3 StartPos{0, 0, 0};
  platform::Vector3 EndPos{0, 1, 0};

  void OnDraw(platform::ImmediateLines& kLines) override;
};

// Begins and ends an empty red batch: it draws nothing.
class PolygonDrawer : public IDrawer {
 public:
  void OnDraw(platform::ImmediateLines& kLines) override;
};

// Begins and ends an empty red batch: it draws nothing.
class CircleDrawer : public IDrawer {
 public:
  void OnDraw(platform::ImmediateLines& kLines) override;
};

class IScreenDrawer {
 public:
  virtual ~IScreenDrawer() = default;
  // Appends the drawer (a drawer may be listed more than once).
  virtual void AddDrawer(std::shared_ptr<IDrawer> kDrawer) = 0;
  // Removes the first listing of the drawer; nothing when it is not listed.
  virtual void RemoveDrawer(const std::shared_ptr<IDrawer>& kDrawer) = 0;

  // The shared instance: the screen drawer recorded last while it lives, else null.
  static IScreenDrawer* Instance();
  // Records a component implementing IScreenDrawer (any other component, or null, clears it).
  static void SetInstance(platform::Component* pDrawer);
};

}  // namespace app
