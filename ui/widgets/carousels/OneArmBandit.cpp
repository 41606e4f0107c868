/*
 * Spins a vertical strip of equal items by tweening its local y and stops it at a chosen index. A
 * spin is either one direct move, or a first leg to the end of the strip, optional full laps and a
 * last leg, each started when the one before completes. SetPosition puts the strip back at its
 * start between these parts, and ReportWindow turns the moving y into item numbers for
 * updateCallback.
 */
#include "ui/widgets/carousels/OneArmBandit.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform_api/scene/World.h"
#include "platform_api/tween/TweenShortcuts.h"
#include "platform_api/ui/Graphic.h"
#include "platform_api/ui/RectTransform.h"

namespace ui {

using platform::Ease;
using platform::Tween;
using platform::Vector3;

// height becomes the distance from one item to the next: the height of the graphic found plus the
// layout spacing. The object's position at this moment is kept as item 0, so it must stand at its
// start by the first use.
void OneArmBandit::Init() {
  rt = &GetObject();
  vlg = GetObject().GetComponent<platform::VerticalLayoutGroup>();
  height = 0;
  if (auto* g = GetObject().GetComponentInChildren<platform::Graphic>(true)) {
    if (auto* r = g->GetObject().GetComponent<platform::RectTransform>())
      height = r->GetRect().height;
  }
  if (platform::VerticalLayoutGroup* v = vlg.Get()) height += v->spacing;
  initedStartPos = GetTransform().LocalPosition();
}

void OneArmBandit::EnsureInit() {
  if (rt.Get() == nullptr) Init();
}

float OneArmBandit::ItemY(int index) const {
  return initedStartPos.y + static_cast<float>(index) * height;
}

Vector3 OneArmBandit::At(float y) const { return {initedStartPos.x, y, initedStartPos.z}; }

void OneArmBandit::LapSetup(bool isBack) {
  const Vector3 top = At(ItemY(childNum));
  startPos = isBack ? top : initedStartPos;
  endValue = isBack ? initedStartPos : top;
}

void OneArmBandit::SetPosition(int index, bool isBack) {
  EnsureInit();
  LapSetup(isBack);
  // A backward run counts down from the top (its start).
  const float y =
      isBack ? startPos.y - height * static_cast<float>(childNum - index) : ItemY(index);
  GetTransform().SetLocalPosition(At(y));
  currentIndex = index;
}

void OneArmBandit::ReportWindow() {
  if (height == 0) return;
  // Counts items from the run's start: with height 100, a forward run 250 up gives 2, and a
  // backward run 250 below the top gives -2. The end of a forward lap gives childNum and is
  // reported as 0. The size test comes before the cast, which is undefined for values an int can't
  // hold.
  const float f = std::trunc((GetTransform().LocalPosition().y - startPos.y) / height);
  if (!std::isfinite(f) || std::fabs(f) > 1e9f) return;
  int k = static_cast<int>(f);
  if (k >= childNum) k -= childNum;
  if (k == dynamicCurrentIndex) return;
  dynamicCurrentIndex = k;
  if (updateCallback) updateCallback(k, nullptr);
}

void OneArmBandit::Finish(int index) {
  isCompleted = true;
  currentIndex = index;
  if (finishedCallback) finishedCallback();
}

// The first and last legs count as two of times, so 5 leaves 3 laps; the result is held at 0 or
// more.
int OneArmBandit::Laps() {
  const int laps =
      minTimes < maxTimes ? GetWorld().GetRandom().Range(minTimes, maxTimes) : times - 2;
  return std::max(laps, 0);
}

Tween OneArmBandit::Run(float y, float seconds, Ease ease, std::function<void()> next) {
  platform::Ref<OneArmBandit> self(this);
  animTween = platform::TweenLocalPosition(GetTransform(), At(y), seconds);
  animTween.SetEase(ease).SetSnapping(true);
  animTween.OnUpdate([self] {
    if (OneArmBandit* s = self.Get()) s->ReportWindow();
  });
  // The next step holds a plain pointer to the component, so it runs only while self still
  // resolves.
  animTween.OnComplete([self, next = std::move(next)] {
    if (self.Get() != nullptr) next();
  });
  return animTween;
}

void OneArmBandit::Play(int index) { Spin(index, false); }
void OneArmBandit::PlayBack(int index) { Spin(index, true); }

void OneArmBandit::Spin(int index, bool isBack) {
  EnsureInit();
  LapSetup(isBack);
  dynamicCurrentIndex = -1;
  isCompleted = false;
  const float n = static_cast<float>(childNum);
  if (times == 1) {
    const int items = isBack ? currentIndex - index : index - currentIndex;
    Run(ItemY(index), duration * static_cast<float>(items) / n, Ease::InOutQuad,
        [this, index] { Finish(index); });
    return;
  }
  // Items left to the run's end on the first leg, items from its start on the last; each lap
  // restarts at the run's start (the bottom forwards, the top backwards).
  const int firstItems = isBack ? currentIndex : childNum - currentIndex;
  const int lastItems = isBack ? childNum - index : index;
  const int restart = isBack ? childNum : 0;
  // Each leg lasts its share of duration: from item 4 of 10, a forward run takes 0.6 of it to the
  // end. With times above 2 the last leg takes four times its share, so stopping at item 3 takes
  // 1.2 times duration.
  Run(endValue.y, duration * static_cast<float>(firstItems) / n, Ease::InQuad,
      [this, index, n, isBack, lastItems, restart] {
        SetPosition(restart, isBack);
        const float lDuration = duration * static_cast<float>(lastItems) / n;
        auto last = [this, index, lDuration] {
          Run(ItemY(index), lDuration * (times == 2 ? 1.0f : 4.0f), Ease::OutQuad,
              [this, index] { Finish(index); });
        };
        if (times == 2) {
          last();
          return;
        }
        const int laps = Laps();
        auto afterLaps = [this, last, isBack, restart] {
          SetPosition(restart, isBack);
          last();
        };
        if (laps == 0) {
          afterLaps();
          return;
        }
        Run(endValue.y, duration, Ease::Linear, afterLaps)
            .SetLoops(laps, platform::LoopType::Restart);
      });
}

void OneArmBandit::Stop() {
  animTween.Kill(false);
  animTween = Tween();
}

platform::Component* OneArmBandit::CloneInto(platform::SceneObject& kTarget,
                                             const platform::CloneMap&) const {
  OneArmBandit* c = CloneAs<OneArmBandit>(kTarget);
  c->times = times;
  c->duration = duration;
  c->minTimes = minTimes;
  c->maxTimes = maxTimes;
  c->childNum = childNum;
  return c;
}

}  // namespace ui
