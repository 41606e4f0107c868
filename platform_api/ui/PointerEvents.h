// Pointer events of UI objects: a component that implements IPointerClickHandler gets the clicks
// on its object. SendPointerClick hands one click to every such component of the object that is
// active and enabled, in component order.
#pragma once

#include "platform_api/math/Vector.h"
#include "platform_api/scene/SceneObject.h"

namespace platform {

enum class PointerButton { Left = 0, Right = 1, Middle = 2 };

struct PointerEventData {
  PointerButton button = PointerButton::Left;
  Vector2 position{};
};

class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(const PointerEventData& kData) = 0;
};

// The number of handlers that got the click.
int SendPointerClick(SceneObject& kObject, const PointerEventData& kData);

}  // namespace platform
