// Whether a screen point (pixels) is over UI: a raycast of the current event system (or of all
// UI raycasters when there is none).
#pragma once

#include <vector>

#include "platform_api/math/Vector.h"
#include "platform_api/scene/Component.h"
#include "platform_api/ui/PointerEvents.h"

namespace ui {

class ClickIsOverUI : public platform::Component {
 public:
  static bool IsPointerOverUIObject(platform::World& world, platform::Vector2 screenPosition);
  // In the current World.
  static bool IsPointerOverUIObject(platform::Vector2 screenPosition);
  // Every UI hit at that point, front first.
  static std::vector<platform::RaycastResult> GetTapResults(platform::World& world,
                                                            platform::Vector2 screenPosition);
};

}  // namespace ui
