// Holds an authored curve over 0..1 that the curved move to a target uses as its ease.
#pragma once

#include "platform_api/anim/AnimationCurve.h"
#include "platform_api/scene/Component.h"

namespace ui {

class AnimCurveTarget : public platform::Component {
 public:
  platform::AnimationCurve Curve = platform::AnimationCurve::Linear(0, 0, 1, 1);

  Component* CloneInto(platform::SceneObject& kTarget, const platform::CloneMap&) const override {
    AnimCurveTarget* c = CloneAs<AnimCurveTarget>(kTarget);
    c->Curve = Curve;
    return c;
  }
};

}  // namespace ui
