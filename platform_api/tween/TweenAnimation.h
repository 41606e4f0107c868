// A tween configured with a template: which property of which object, the end value, duration,
// delay, ease and loops. It makes its tween when it starts (autoPlay) or when asked, and raises
// its start and complete events (listeners from the template's owner stay apart from run-time
// ones). Template form, type "TweenAnimation":
//   {"animationType": "LocalRotation", "target": {"$object": "Wheel"}, "endValue": [0, 0, -360],
//    "duration": 2, "delay": 0, "ease": "OutQuad" | <animation curve>, "loops": 1,
//    "loopType": "Restart" | "Yoyo", "autoPlay": true, "autoKill": true}
// "endValue" is a number for Fill, Alpha and AnchoredX, [x, y] or [x, y, z] for positions,
// scales and rotations (Euler degrees), [r, g, b, a] for Color.
#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform_api/anim/AnimationCurve.h"
#include "platform_api/assets/ComponentFactories.h"
#include "platform_api/math/Color.h"
#include "platform_api/math/Vector.h"
#include "platform_api/scene/Component.h"
#include "platform_api/tween/Tween.h"
#include "platform_api/ui/UIEvent.h"

namespace platform {

enum class TweenAnimationType {
  LocalPosition,
  Position,
  AnchoredPosition,
  AnchoredX,
  LocalScale,
  LocalRotation,
  Fill,
  Alpha,  // of the target's canvas group
  Color,  // of the target's graphic
};

class TweenAnimation : public Component {
 public:
  TweenAnimationType animationType = TweenAnimationType::LocalPosition;
  Ref<SceneObject> target;  // none: this component's object
  Vector3 endValueV3;
  float endValueFloat = 0.0f;
  platform::Color endValueColor;
  float duration = 1.0f;
  float delay = 0.0f;
  Ease ease = Ease::OutQuad;
  std::optional<AnimationCurve> easeCurve;  // when set, the ease
  int loops = 1;
  LoopType loopType = LoopType::Restart;
  bool autoPlay = true;
  bool autoKill = true;

  UIEvent<> onStart;
  UIEvent<> onComplete;

  // Kills the running tween and makes it anew from the target's current value; it plays at
  // once. Nothing when the target lacks the property.
  void CreateTween();
  // Replays the tween from its start value; makes it first when there is none.
  void Restart();
  // Kills the tween without completing it.
  void Kill();
  const Tween& GetTween() const { return m_kTween; }

  Component* CloneInto(SceneObject& kTarget, const CloneMap& kMap) const override;

  // Reads the template form; a bad field is a warning naming the template and keeps the default.
  static void ReadFields(TweenAnimation& a, const nlohmann::json& d, const TemplateContext& c);

 protected:
  void OnStart() override;
  void OnDestroy() override;

 private:
  Tween m_kTween;
};

}  // namespace platform
