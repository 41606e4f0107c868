// One slot-machine reel: a vertical strip of item images, moved by position tweens that snap to
// whole units. With rest height y0 and item pitch h the reel shows item k at local y = y0 + k * h;
// one lap spans y0 to y0 + childNum * h. A spin runs straight to the item, via the end of the
// strip, or via whole laps, reports the item passing the window after every step and calls the
// finish callback at its end.
#pragma once

#include <functional>

#include "platform_api/math/Vector.h"
#include "platform_api/scene/Component.h"
#include "platform_api/scene/SceneObject.h"
#include "platform_api/tween/Tween.h"
#include "platform_api/ui/Layout.h"

namespace ui {

class OneArmBandit : public platform::Component {
 public:
  // (item index, object): the reel passes no object.
  using UpdateCallback = std::function<void(int, platform::SceneObject*)>;

  int times = 1;       // 1 straight to the item, 2 via the strip's end, otherwise via whole laps
  float duration = 1;  // seconds of one whole lap
  int minTimes = 4;    // laps drawn from [minTimes, maxTimes)
  int maxTimes = 8;
  int childNum = 10;  // items in one lap
  bool isCompleted = false;
  std::function<void()> finishedCallback;
  UpdateCallback updateCallback;
  platform::Ref<platform::SceneObject> rt;  // the reel itself, once Init ran
  platform::Ref<platform::VerticalLayoutGroup> vlg;
  float height = 0;
  platform::Vector3 initedStartPos;
  platform::Vector3 startPos;
  platform::Vector3 endValue;
  int currentIndex = 0;
  int dynamicCurrentIndex = -1;
  platform::Tween animTween;

  void Init();
  void Play(int index);
  void PlayBack(int index);
  void SetPosition(int index, bool isBack);
  // Kills the running tween without the finish step.
  void Stop();

  Component* CloneInto(platform::SceneObject& kTarget,
                       const platform::CloneMap& kMap) const override;

 private:
  void EnsureInit();
  void LapSetup(bool isBack);
  // One spin to the item, forwards (up) or backwards.
  void Spin(int index, bool isBack);
  float ItemY(int index) const;
  platform::Vector3 At(float y) const;
  int Laps();
  // A snapping position tween to y reporting the window after each step, then `next`.
  platform::Tween Run(float y, float seconds, platform::Ease ease, std::function<void()> next);
  void ReportWindow();
  void Finish(int index);
};

}  // namespace ui
