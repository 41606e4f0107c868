// A random "wave" of an image's fill amount: segments of 0.4 to 0.8 s between fills drawn within
// middleValue +- value, each segment starting where the last ended; after 100 segments the wave
// drops to an empty fill and stops. Draws come from the World's random source, per segment:
// the duration, the start (first segment only), the end.
#pragma once

#include "platform_api/scene/Component.h"
#include "platform_api/tween/Tween.h"

namespace platform {
class Image;
}

namespace ui {

class ImageWaveSupport : public platform::Component {
 public:
  platform::Tween waveTween;
  platform::Ref<platform::Image> img;  // the image on the same object
  int safeIndex = 0;                   // segments since the last reset
  float middleValue = 0.0f;
  float value = 0.0f;
  float startValue = 0.0f;  // 0: no segment has run yet
  float endValue = 0.0f;

  // Starts a wave around `middleValue` of half-width `value`; either 0 stops any wave.
  void DoAnim(float fMiddleValue, float fValue);
  void StopAnim();

  Component* CloneInto(platform::SceneObject& kTarget, const platform::CloneMap&) const override {
    return CloneAs<ImageWaveSupport>(kTarget);
  }

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void Reset();
  void WaveStep();
};

}  // namespace ui
