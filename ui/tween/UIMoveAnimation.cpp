/*
 * Moves each item from startPos to its recorded endPos and, with `fade`, raises its canvas groups
 * from alpha 0 to 1. OnStart hides the items; the second update records their ends, shows them and
 * calls Play. Play resets the items, then playMode decides how StartItem is reached: in a loop,
 * from the previous move's completion, or from a chain of timed routines.
 */
#include "ui/tween/UIMoveAnimation.h"

#include "platform_api/scene/Instantiate.h"
#include "platform_api/scene/SceneObject.h"
#include "platform_api/scene/Transform.h"
#include "platform_api/tween/TweenShortcuts.h"
#include "platform_api/ui/CanvasGroup.h"
#include "platform_api/ui/RectTransform.h"

namespace ui {

// isInited stays set, so a replay reuses the end positions recorded the first time.
void UIMoveAnimation::OnEnable() { isPlayed = false; }

void UIMoveAnimation::OnStart() {
  for (MoveItemInfo& item : itemInfos) {
    if (auto* rt = item.rectTransform.Get()) rt->GetObject().SetActive(false);
  }
}

void UIMoveAnimation::OnUpdate(float) {
  if (frameCount == 0) {
    ++frameCount;
    return;
  }
  if (!isInited) {
    isInited = true;
    for (MoveItemInfo& item : itemInfos) {
      item.graphicTweens.assign(item.graphics.size(), platform::Tween());
      platform::RectTransform* rt = item.rectTransform.Get();
      if (rt == nullptr) continue;
      // Has to be read before Play puts the item at startPos, or the laid-out place would be lost.
      item.endPos = rt->AnchoredPosition();
      rt->GetObject().SetActive(true);
    }
  }
  if (!isPlayed) Play();
  ++frameCount;
}

void UIMoveAnimation::Play() {
  isPlayed = true;
  for (MoveItemInfo& item : itemInfos) {
    // A move still running would pull the item away from startPos again.
    item.rtTween.Kill();
    if (auto* rt = item.rectTransform.Get()) rt->SetAnchoredPosition(item.startPos);
    if (!fade) continue;
    for (auto& link : item.graphics) {
      if (auto* group = link.Get()) group->alpha = 0.0f;
    }
  }
  if (itemInfos.empty()) return;
  switch (playMode) {
    case PlayMode::All:
      for (std::size_t i = 0; i < itemInfos.size(); ++i) StartItem(i, false);
      break;
    case PlayMode::OneByOne:
      StartItem(0, false);
      break;
    case PlayMode::Delay:
      StartRoutine(DelayRun(this, 0), "UIMoveAnimation.Delay");
      break;
  }
}

void UIMoveAnimation::StartItem(std::size_t i, bool bDelayedFades) {
  MoveItemInfo& item = itemInfos[i];
  if (platform::RectTransform* rt = item.rectTransform.Get()) {
    item.rtTween = platform::TweenLocalPosition(rt->GetTransform(),
                                                {item.endPos.x, item.endPos.y, 0.0f}, duration);
    item.rtTween.SetSnapping(false);
    if (playMode == PlayMode::OneByOne && i + 1 < itemInfos.size()) {
      // The tween can end after this component is destroyed, so the handler holds a Ref and tests
      // it.
      platform::Ref<UIMoveAnimation> self(this);
      item.rtTween.OnComplete([self, i] {
        if (self) self->StartItem(i + 1, false);
      });
    }
  }
  if (!fade) return;
  // Keeps index g valid when groups were added after the handles were first made.
  item.graphicTweens.resize(item.graphics.size());
  for (std::size_t g = 0; g < item.graphics.size(); ++g) {
    platform::CanvasGroup* group = item.graphics[g].Get();
    if (group == nullptr) continue;
    item.graphicTweens[g] = platform::TweenAlpha(*group, 1.0f, duration);
    if (bDelayedFades) item.graphicTweens[g].SetDelay(fadeDelay);
  }
}

// Static with a Ref, because the component may die during the wait. With delay 0.5, items start at
// 0, 0.5 and 1.0 s; with fadeDelay 0.5, the second item's fades begin at 1.0 s.
platform::Routine UIMoveAnimation::DelayRun(platform::Ref<UIMoveAnimation> self, std::size_t i) {
  if (!self || i >= self->itemInfos.size()) co_return;
  self->StartItem(i, true);
  co_await platform::WaitSeconds{self->delay};
  if (self && i + 1 < self->itemInfos.size()) co_await DelayRun(self, i + 1);
}

platform::Component* UIMoveAnimation::CloneInto(platform::SceneObject& kTarget,
                                                const platform::CloneMap& kMap) const {
  UIMoveAnimation* c = CloneAs<UIMoveAnimation>(kTarget);
  c->playMode = playMode;
  c->fade = fade;
  c->duration = duration;
  c->delay = delay;
  c->fadeDelay = fadeDelay;
  // Tweens and endPos are not copied: the copy records its own ends.
  for (const MoveItemInfo& item : itemInfos) {
    MoveItemInfo copy;
    copy.startPos = item.startPos;
    copy.rectTransform = item.rectTransform.Remapped(kMap);
    for (const auto& g : item.graphics) copy.graphics.push_back(g.Remapped(kMap));
    c->itemInfos.push_back(std::move(copy));
  }
  return c;
}

}  // namespace ui
