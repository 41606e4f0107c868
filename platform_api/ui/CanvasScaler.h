// Scales a canvas to the screen: the resolution the UI was laid out for.
#pragma once

#include "platform_api/math/Vector.h"
#include "platform_api/scene/Component.h"

namespace platform {

class CanvasScaler : public Component {
 public:
  Vector2 referenceResolution{800.0f, 600.0f};

  Component* CloneInto(SceneObject& kTarget, const CloneMap& kMap) const override;
};

}  // namespace platform
