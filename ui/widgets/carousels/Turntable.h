// A spinning wheel: its spin is a tween animation set up with the widget. A spin restarts the
// animation with a new end angle; while it runs, `touch` and `light` show and the start and end
// callbacks run.
#pragma once

#include <functional>

#include "platform_api/scene/Component.h"
#include "platform_api/scene/SceneObject.h"
#include "platform_api/tween/TweenAnimation.h"
#include "platform_api/ui/ComponentLink.h"

namespace ui {

class Turntable : public platform::Component {
 public:
  platform::ComponentLink<platform::TweenAnimation> animation;
  platform::Ref<platform::SceneObject> touch;
  platform::Ref<platform::SceneObject> light;
  std::function<void()> onTurnStart;
  std::function<void()> onTurnComplete;

  // A turn to -value degrees about the axis facing the viewer: the end value (0, 0, -value),
  // then the animation killed, made anew and restarted.
  void restartTurn(float value);
  void onStartEvent();
  void onCompleteEvent();

  Component* CloneInto(platform::SceneObject& kTarget,
                       const platform::CloneMap& kMap) const override;

 protected:
  void OnStart() override;

 private:
  // Listens to the animation's start and complete events (once per animation).
  void Wire();
  platform::Ref<platform::TweenAnimation> m_kWired;
};

}  // namespace ui
