// Pops its object in whenever it is shown: scale (0.01, 0.01, 1) to (1, 1, 1) in 0.1 s. The
// tween is neither kept nor killed.
#pragma once

#include "platform_api/scene/Component.h"

namespace ui {

class TweenForPop : public platform::Component {
 public:
  Component* CloneInto(platform::SceneObject& kTarget, const platform::CloneMap&) const override {
    return CloneAs<TweenForPop>(kTarget);
  }

 protected:
  void OnEnable() override;
};

}  // namespace ui
