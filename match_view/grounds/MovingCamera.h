// Flies the grounds camera to a stored pose: MoveTo tweens the world position to targetPos and
// the rotation to the Euler angles targetRotation over Speed seconds (the tween engine's default
// ease); when the position tween completes, CompleteCb is called once and cleared. A new MoveTo
// replaces a running move from the current pose without calling anything for it; StopTween
// ends the move and drops the callback.
#pragma once

#include <functional>

#include "platform_api/math/Vector.h"
#include "platform_api/scene/Component.h"
#include "platform_api/tween/Tween.h"

namespace matchview {

class MovingCamera : public platform::Component {
 public:
  using VoidDelegate = std::function<void()>;

  VoidDelegate CompleteCb;
  float Speed = 1.0f;  // seconds per move
  platform::Vector3 targetPos{};
  platform::Vector3 targetRotation{};  // Euler angles, degrees
  platform::Tween posTween;
  platform::Tween rotTween;

  void MoveTo();
  void StopTween();

 protected:
  void OnDestroy() override;

 private:
  void KillTweens();
};

}  // namespace matchview
