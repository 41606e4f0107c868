// Fits one UI rectangle to a notched screen: when it starts on such a screen it moves to
// v2XCenter and scales to (1.106, 1.106, 0). Creating any FullScreen records the UI root
// "GameMain/UIRoot" and moves v2XCenter from (0, 15) to (0, 65); the blurred popup backgrounds
// read both.
#pragma once

#include "platform_api/core/Object.h"
#include "platform_api/math/Vector.h"
#include "platform_api/scene/Component.h"
#include "platform_api/ui/RectTransform.h"

namespace ui {

class FullScreen : public platform::Component {
 public:
  static inline platform::Ref<platform::RectTransform> rtUIRoot;
  static inline platform::Vector2 v2XCenter{0, 15};
  // Back to the class's first values (tests).
  static void ResetStatics() {
    rtUIRoot = nullptr;
    v2XCenter = {0, 15};
  }

  platform::Vector2 _v2XScale{1.106f, 1.106f};

  platform::Component* CloneInto(platform::SceneObject& kTarget,
                                 const platform::CloneMap&) const override {
    auto* c = CloneAs<FullScreen>(kTarget);
    c->_v2XScale = _v2XScale;
    return c;
  }

 protected:
  void OnCreate() override;
  void OnStart() override;
};

}  // namespace ui
