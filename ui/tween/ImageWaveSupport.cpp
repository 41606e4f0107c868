/*
 * Animates an image's fill as a chain of tweens: WaveStep starts one segment, and that segment's
 * completion handler calls WaveStep for the next. DoAnim starts the chain, and killing waveTween
 * breaks it, since nothing else starts a step. The fields carry the state from one segment to the
 * next.
 */
#include "ui/tween/ImageWaveSupport.h"

#include "platform_api/env/Random.h"
#include "platform_api/scene/SceneObject.h"
#include "platform_api/scene/World.h"
#include "platform_api/tween/Tweens.h"
#include "platform_api/ui/Image.h"

namespace ui {
namespace {
// At 0.4 to 0.8 s a segment, a full wave lasts between 40 and 80 s.
constexpr int kMaxSegments = 100;
}

void ImageWaveSupport::OnCreate() {
  img = GetObject().GetComponent<platform::Image>();
  if (img) img->SetFillAmount(0.5f);
}

void ImageWaveSupport::OnDestroy() {
  waveTween.Kill();
  waveTween = platform::Tween();
}

void ImageWaveSupport::Reset() {
  safeIndex = 0;
  middleValue = 0.0f;
  value = 0.0f;
  startValue = 0.0f;
  endValue = 0.0f;
}

// Kills the old wave before the zero test, so a zero argument stops it too.
void ImageWaveSupport::DoAnim(float fMiddleValue, float fValue) {
  if (!img) return;
  waveTween.Kill();
  Reset();
  if (fMiddleValue == 0.0f || fValue == 0.0f) return;
  middleValue = fMiddleValue;
  value = fValue;
  WaveStep();
}

void ImageWaveSupport::StopAnim() {
  waveTween.Kill();
  Reset();
}

void ImageWaveSupport::WaveStep() {
  if (middleValue == 0.0f && value == 0.0f) return;
  // Calls 1 to 100 run normal segments. Call 101 clears the range, so the draws below give 0.
  if (++safeIndex > kMaxSegments) {
    // The last segment runs from 0 to 0 and the next step stops.
    waveTween.Kill();
    Reset();
  }
  platform::Random& random = GetWorld().GetRandom();
  const float duration = random.Range(0.4f, 0.8f);
  platform::Image* image = img.Get();
  if (startValue != 0.0f) {
    startValue = endValue;
  } else {
    startValue = random.Range(middleValue - value, middleValue + value);
    if (image != nullptr) image->SetFillAmount(startValue);
  }
  endValue = random.Range(middleValue - value, middleValue + value);
  if (image == nullptr) return;
  platform::Ref<ImageWaveSupport> self(this);
  platform::Ref<platform::Image> target = img;
  const float from = startValue;
  waveTween = platform::Tweens::Of(GetWorld())
                  .To([from] { return from; },
                      [target](float v) {
                        if (target) target->SetFillAmount(v);
                      },
                      endValue, duration, platform::TweenTarget(image));
  waveTween.OnComplete([self] {
    if (self) self->WaveStep();
  });
}

}  // namespace ui
