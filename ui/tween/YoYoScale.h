// A pulse of an object's scale that scripts start and stop: Play() asks for it, the next update
// starts an endless yo-yo to oldScale grown by bigPercent, Stop() returns to the resting scale.
#pragma once

#include "platform_api/math/Vector.h"
#include "platform_api/scene/Component.h"
#include "platform_api/tween/Tween.h"

namespace ui {

class YoYoScale : public platform::Component {
 public:
  float bigPercent = 10.0f;  // percent the pulse grows
  float duration = 0.5f;     // one half-cycle, seconds
  platform::Vector3 oldScale{1, 1, 1};
  platform::Tween tween;
  bool playInvoked = false;
  bool isPlaying = false;

  void Play() { playInvoked = true; }
  // Nothing while no pulse tween exists.
  void Stop();

  Component* CloneInto(platform::SceneObject& kTarget, const platform::CloneMap&) const override;

 protected:
  void OnStart() override;
  void OnUpdate(float dt) override;
};

}  // namespace ui
