// Finds the graphics of a canvas under a screen point: active, enabled graphics that take raycasts,
// in a part of the tree whose canvas groups let raycasts through and inside every mask above them.
// Adding a raycaster adds a canvas to its object when it has none. Graphics of a nested canvas with
// its own raycaster are left to that one. Draw order (depth) is the tree order: later is in front.
#pragma once

#include <vector>

#include "platform_api/math/Vector.h"
#include "platform_api/scene/Component.h"
#include "platform_api/ui/PointerEvents.h"

namespace platform {

class GraphicRaycaster : public Component {
 public:
  // Appends the hits at the screen point, unsorted.
  void Raycast(Vector2 screenPoint, std::vector<RaycastResult>& kResults) const;
  // The same with the draw order continued from iDepth (raycasts over several canvases).
  void Raycast(Vector2 screenPoint, std::vector<RaycastResult>& kResults, int& iDepth) const;

  Component* CloneInto(SceneObject& kTarget, const CloneMap&) const override {
    return CloneAs<GraphicRaycaster>(kTarget);
  }

 protected:
  void OnCreate() override;
};

// Raycasts of all UI in a World.
class UiRaycast {
 public:
  // The hits of every active raycaster, front first: by canvas sorting order, then draw order
  // (tree order over all canvases, later in front).
  static std::vector<RaycastResult> RaycastAll(World& world, Vector2 screenPoint);
  static bool IsPointerOverUIObject(World& world, Vector2 screenPoint);
  // At the first touch, else the mouse position.
  static bool IsPointerOverUIObject(World& world);
};

}  // namespace platform
