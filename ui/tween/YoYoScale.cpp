/*
 * Play only raises playInvoked; OnUpdate turns that into a tween, and isPlaying keeps later
 * updates from starting another.
 */
#include "ui/tween/YoYoScale.h"

#include "platform_api/scene/SceneObject.h"
#include "platform_api/scene/Transform.h"
#include "platform_api/tween/TweenShortcuts.h"

namespace ui {

void YoYoScale::OnStart() { oldScale = GetTransform().LocalScale(); }

void YoYoScale::OnUpdate(float) {
  if (!playInvoked || isPlaying) return;
  // A resting scale of 1 with bigPercent 10 swings between 1 and 1 + 1 * 0.1 = 1.1.
  tween = platform::TweenLocalScale(GetTransform(), oldScale + oldScale * (bigPercent / 100.0f),
                                    duration);
  tween.SetLoops(-1, platform::LoopType::Yoyo);
  isPlaying = true;
}

void YoYoScale::Stop() {
  if (tween == platform::Tween()) return;
  tween.Kill();
  tween = platform::Tween();
  // The kill may come mid-cycle, so the resting scale is written back after it.
  GetTransform().SetLocalScale(oldScale);
  playInvoked = false;
  isPlaying = false;
}

platform::Component* YoYoScale::CloneInto(platform::SceneObject& kTarget,
                                          const platform::CloneMap&) const {
  YoYoScale* c = CloneAs<YoYoScale>(kTarget);
  c->bigPercent = bigPercent;
  c->duration = duration;
  return c;
}

}  // namespace ui
