// A mask: what lies below its object is seen, and hit by raycasts, only inside the object's
// rectangle. The mask's own graphic is drawn unless showMaskGraphic is off.
#pragma once

#include "platform_api/math/Vector.h"
#include "platform_api/scene/Component.h"

namespace platform {

class Camera;

class Mask : public Component {
 public:
  bool showMaskGraphic = true;

  // Whether the screen point falls inside the mask's rectangle.
  bool Contains(Vector2 screenPoint, const Camera* pCamera) const;

  Component* CloneInto(SceneObject& kTarget, const CloneMap&) const override {
    Mask* c = CloneAs<Mask>(kTarget);
    c->showMaskGraphic = showMaskGraphic;
    return c;
  }
};

}  // namespace platform
