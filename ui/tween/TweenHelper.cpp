/*
 * Runs the UI's shared tweens and delayed actions on one TweenHelper per World. Most operations
 * keep their tween in a member slot, and starting a new one first ends the old through KillSlot,
 * whose kill handlers may put the target into its final state. Tween handlers and layout routines
 * hold Refs and test them, because targets can be destroyed while a tween or wait is still
 * running. Waits are routines started on the helper.
 */
#include "ui/tween/TweenHelper.h"

#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <stdexcept>

#include "platform_api/scene/SceneObject.h"
#include "platform_api/scene/Transform.h"
#include "platform_api/scene/World.h"
#include "platform_api/tween/TweenShortcuts.h"
#include "platform_api/tween/Tweens.h"
#include "platform_api/ui/CanvasGroup.h"
#include "platform_api/ui/Image.h"
#include "platform_api/ui/Layout.h"
#include "platform_api/ui/RectTransform.h"
#include "platform_api/ui/Slider.h"
#include "platform_api/ui/Text.h"

namespace ui {

using platform::Ref;
using platform::Tween;
using platform::Tweens;
using platform::Vector2;
using platform::Vector3;

namespace {

// The instance of each World, once found or made.
std::map<const platform::World*, Ref<TweenHelper>>& Instances() {
  // Keyed by the World's address, so an entry must go when its helper does; OnDestroy and the
  // lookup in Instance both remove old ones.
  static std::map<const platform::World*, Ref<TweenHelper>> instances;
  return instances;
}

// Kills the slot's tween without completing it (its kill handler runs now) and clears the slot.
void KillSlot(Tween& slot) {
  // The slot is emptied before Kill because the kill handler runs inside that call and should find
  // the slot already free.
  Tween old = slot;
  slot = Tween();
  old.Kill();
}

// A float of the roll, truncated toward zero to a 64-bit integer (saturating at the ends, which a
// float near 2^63 would pass).
std::int64_t Truncate(float v) {
  // Converting a float outside the 64-bit range is undefined in C++, hence the checks before the
  // cast. The largest int64 rounds up to 2^63 as a float, so the top test is >=, while -2^63 is
  // exact and may pass. 12.9 gives 12 and -12.9 gives -12.
  constexpr float kTop = 9223372036854775808.0f;  // 2^63
  // Only NaN differs from itself; it becomes 0.
  if (!(v == v)) return 0;
  if (v >= kTop) return std::numeric_limits<std::int64_t>::max();
  if (v < -kTop) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(v);
}

// The smallest value shown with a unit: 999998 is printed in full, 999999 is shortened.
constexpr std::int64_t kUnitBound = 999999;

// Counts whole ten-thousands and drops the rest: 1234567 gives "123" plus the unit, 999999 gives
// "99" plus the unit.
std::string WithUnit(std::int64_t v, const std::string& unit) {
  return std::to_string(v / 10000) + unit;
}

// Takes the action by value, since the routine's frame outlives the caller's.
platform::Routine WaitSecondsThen(float time, TweenHelper::Action action) {
  co_await platform::WaitSeconds{time};
  if (action) action();
}

platform::Routine TwoFrameEndsThen(TweenHelper::Action action) {
  co_await platform::EndOfFrame{};
  co_await platform::EndOfFrame{};
  if (action) action();
}

}  // namespace

// Tweens and waits can end after the script function has gone, so it is tested at the moment of
// the call. A function that is not alive, or whose RefId is not positive, is skipped without an
// error.
void CallIfAlive(const platform::ScriptFunction& fn) {
  if (fn.IsAlive() && fn.RefId() > 0) fn.Call();
}

// Needs a current World and throws std::logic_error without one. Code that has an object at hand
// can pass that object's World instead.
TweenHelper& TweenHelper::Instance() {
  platform::World* world = platform::World::Current();
  if (world == nullptr) throw std::logic_error("TweenHelper: no World");
  return Instance(*world);
}

// Looks in the map first, then through the World's root objects, and makes a new helper only if
// both fail. A helper that is being destroyed does not count in either search, and its map entry
// is erased.
TweenHelper& TweenHelper::Instance(platform::World& world) {
  auto& instances = Instances();
  if (auto it = instances.find(&world); it != instances.end()) {
    if (TweenHelper* h = it->second.Get(); h != nullptr && !h->IsDestroying()) return *h;
    instances.erase(it);
  }
  for (int i = 0; i < world.RootCount(); ++i) {
    if (auto* h = world.GetRoot(i)->GetComponentInChildren<TweenHelper>(false);
        h != nullptr && !h->IsDestroying()) {
      instances[&world] = h;
      return *h;
    }
  }
  platform::SceneObject* o = world.CreateObject("TweenHelper");
  // Keeps the helper, and with it the slots and waits, across scene loads.
  o->DontDestroyOnLoad();
  TweenHelper* h = o->AddComponent<TweenHelper>();
  instances[&world] = h;
  return *h;
}

// The first live helper of a World keeps the entry; a later one does not replace it.
void TweenHelper::OnCreate() {
  auto& instances = Instances();
  auto it = instances.find(&GetWorld());
  if (it == instances.end() || !it->second.IsAlive()) instances[&GetWorld()] = this;
}

void TweenHelper::OnDestroy() {
  auto& instances = Instances();
  auto it = instances.find(&GetWorld());
  // Destroying a second helper must not remove the entry of the recorded one.
  if (it != instances.end() && it->second.Get() == this) instances.erase(it);
}

// --- marquee and moves --------------------------------------------------------------------------

void TweenHelper::RollNoticeRunning(platform::RectTransform* target, float endValue, float time,
                                    bool canbeKill, platform::ScriptFunction fn) {
  // Runs before the null test, so a null target still stops the current notice.
  KillSlot(rollNoticeTween);
  if (target == nullptr) return;
  // With the pivot at the left edge, x places the start of the text whatever its width.
  target->SetPivot({0.0f, 0.5f});
  target->SetAnchoredPosition({50.0f, 0.0f});
  // This wait is separate from the tween: killing the slot does not cancel it, and fn is called
  // here as well as on completion.
  if (canbeKill) WaitSecnodToDo(noticeProtectTime, [fn] { CallIfAlive(fn); });
  Ref<platform::RectTransform> rect(target);
  rollNoticeTween = platform::TweenAnchoredPosition(*target, {endValue, 0.0f}, time);
  rollNoticeTween.OnComplete([rect, fn] {
    if (rect) rect->SetAnchoredPosition({50.0f, 0.0f});
    CallIfAlive(fn);
  });
}

void TweenHelper::ClearNoticeTween() { KillSlot(rollNoticeTween); }

void TweenHelper::PutMidAndWaitSecond(platform::RectTransform* target, float time, float xValue,
                                      platform::ScriptFunction fn) {
  if (target == nullptr) return;
  target->SetPivot({0.0f, 0.5f});
  target->SetAnchoredPosition({xValue, target->AnchoredPosition().y});
  WaitSecnodToDo(time, [fn] { CallIfAlive(fn); });
}

// Shares rollNoticeTween with the notice and the curved move, so starting any of the three ends
// the one in progress.
void TweenHelper::MoveToTheTarget(platform::RectTransform* target, Vector2 tPoint, float time,
                                  platform::ScriptFunction fn) {
  KillSlot(rollNoticeTween);
  if (target == nullptr) return;
  rollNoticeTween =
      platform::TweenLocalPosition(target->GetTransform(), {tPoint.x, tPoint.y, 0.0f}, time);
  rollNoticeTween.SetEase(platform::Ease::Linear).SetSnapping(false).OnComplete([fn] {
    CallIfAlive(fn);
  });
}

void TweenHelper::MoveToTheTargetByCurve(platform::RectTransform* target, Vector2 tPoint,
                                         float time, platform::ScriptFunction fn,
                                         const platform::AnimationCurve* curve) {
  KillSlot(rollNoticeTween);
  if (target == nullptr) return;
  // X and Y are separate tweens so that the curve shapes X alone, which bends the path. The X
  // tween is the one kept in the slot, and it carries the callback.
  platform::TweenLocalY(target->GetTransform(), tPoint.y, time);
  rollNoticeTween = platform::TweenLocalX(target->GetTransform(), tPoint.x, time);
  if (curve != nullptr) rollNoticeTween.SetEase(*curve);
  rollNoticeTween.OnComplete([fn] { CallIfAlive(fn); });
}

// --- fills, numbers, scale ----------------------------------------------------------------------

void TweenHelper::SetProgressValueMoving(platform::Image* tImage, float value, float time) {
  KillSlot(expValueTween);
  if (tImage == nullptr) return;
  const float current = tImage->FillAmount();
  // A fill above the goal restarts from empty instead of running backwards: 0.8 to 0.2 runs from 0
  // to 0.2, while 0.3 to 0.7 starts at 0.3.
  const float start = current > value ? 0.0f : current;
  Ref<platform::Image> image(tImage);
  expValueTween = Tweens::Of(GetWorld())
                      .To([start] { return start; },
                          [image](float v) {
                            if (image) image->SetFillAmount(v);
                          },
                          value, time, platform::TweenTarget(tImage));
}

void TweenHelper::StopProgressTween() { KillSlot(expValueTween); }

void TweenHelper::SetTextValueRolling(platform::Text* tText, std::int64_t before,
                                      std::int64_t after, float time) {
  KillSlot(numRollingTween);
  if (tText == nullptr) return;
  const float from = static_cast<float>(before);
  Ref<platform::Text> text(tText);
  numRollingTween = Tweens::Of(GetWorld())
                        .To([from] { return from; },
                            [text](float v) {
                              if (text) text->SetText(std::to_string(Truncate(v)));
                            },
                            static_cast<float>(after), time, platform::TweenTarget(tText));
  // The roll goes through floats, which cannot hold every integer above 2^24: 16777217 becomes
  // 16777216. The kill handler therefore writes the exact integer.
  numRollingTween.OnKill([text, after] {
    if (text) text->SetText(std::to_string(after));
  });
}

void TweenHelper::SetTextValueRollingWitheUnit(platform::Text* tText, std::int64_t before,
                                               std::int64_t after, float time, std::string unit) {
  KillSlot(numRollingTween);
  if (tText == nullptr) return;
  const float from = static_cast<float>(before);
  Ref<platform::Text> text(tText);
  // Both handlers need the last rolled number, and each keeps its own copy of its captures, so the
  // number is shared through a pointer. It starts at before, in case no update has run.
  auto tempValue = std::make_shared<std::int64_t>(before);
  numRollingTween = Tweens::Of(GetWorld())
                        .To([from] { return from; },
                            [text, tempValue, unit](float v) {
                              *tempValue = Truncate(v);
                              if (!text) return;
                              text->SetText(*tempValue >= kUnitBound ? WithUnit(*tempValue, unit)
                                                                     : std::to_string(*tempValue));
                            },
                            static_cast<float>(after), time, platform::TweenTarget(tText));
  numRollingTween.OnKill([text, tempValue, unit, after] {
    if (!text) return;
    text->SetText(after >= kUnitBound ? WithUnit(*tempValue, unit) : std::to_string(after));
  });
}

// The argument speed is passed as the duration, so a larger value scales more slowly. The tween is
// not kept, so a second call does not stop the first.
void TweenHelper::SetScalling(platform::SceneObject* kObj, float begineScale, float endScale,
                              float speed) {
  if (kObj == nullptr) return;
  Ref<platform::SceneObject> o(kObj);
  Tweens::Of(GetWorld())
      .To([begineScale] { return begineScale; },
          [o](float v) {
            if (o) o->GetTransform().SetLocalScale({v, v, 1.0f});
          },
          endScale, speed, platform::TweenTarget(kObj));
}

// --- floating box and scrollbar -----------------------------------------------------------------

void TweenHelper::MovingBoxY(platform::RectTransform* tObj, float value, float time) {
  // Both kills come before the position is read. If a box resting at y 0 is interrupted at y 40,
  // its kill handler puts it back to 0 first, so orgPos is the resting place and repeated calls do
  // not drift. The handler also sets alpha to 0, so it has to run before alpha is set to 1 below.
  KillSlot(boxYTween);
  KillSlot(alphaTween);
  if (tObj == nullptr) return;
  const Vector2 orgPos = tObj->AnchoredPosition();
  Ref<platform::RectTransform> box(tObj);
  Ref<platform::CanvasGroup> group(tObj->GetObject().GetComponent<platform::CanvasGroup>());
  const bool hasGroup = group.IsAlive();
  auto reset = [box, group, orgPos, hasGroup] {
    if (box) box->SetAnchoredPosition(orgPos);
    if (hasGroup && group) group->alpha = 0.0f;
  };
  boxYTween = platform::TweenAnchoredPosition(*tObj, {orgPos.x, value}, time);
  // Used for both endings; running it twice gives the same result.
  boxYTween.OnComplete(reset).OnKill(reset);
  if (!hasGroup) return;
  group->alpha = 1.0f;
  alphaTween = platform::TweenAlpha(*group.Get(), 0.0f, time);
}

void TweenHelper::MovingScrollBar(platform::Scrollbar* bar, float value, float time) {
  // Returns before the kill, so a null bar leaves the current move running.
  if (bar == nullptr) return;
  KillSlot(barTween);
  Ref<platform::Scrollbar> b(bar);
  // Read after KillSlot, whose handler jumps the old move to its goal: a bar halfway from 0 to 1
  // goes to 1, and the new move starts there.
  const float from = bar->Value();
  auto exact = [b, value] {
    if (b) b->SetValue(value);
  };
  barTween = Tweens::Of(GetWorld())
                 .To([from] { return from; },
                     [b](float v) {
                       if (b) b->SetValue(v);
                     },
                     value, time, platform::TweenTarget(bar));
  barTween.OnComplete(exact).OnKill(exact);
}

// --- layout routines ----------------------------------------------------------------------------

namespace {

platform::Routine TwoFrameEndsThenRebuild(Ref<platform::LayoutGroup> group) {
  co_await platform::EndOfFrame{};
  co_await platform::EndOfFrame{};
  // The group may have been destroyed during the two waits, so it is fetched again here.
  if (platform::LayoutGroup* g = group.Get()) {
    if (auto* rt = g->GetObject().GetComponent<platform::RectTransform>())
      platform::UiLayout::RebuildNow(*rt);
  }
}

// Switches the group off for one frame end and on again, then waits two more before acting. The
// action still runs if the group has gone by then.
platform::Routine ToggleThenAct(Ref<platform::LayoutGroup> group, TweenHelper::Action action) {
  if (group) group->SetEnabled(false);
  co_await platform::EndOfFrame{};
  if (group) group->SetEnabled(true);
  co_await platform::EndOfFrame{};
  co_await platform::EndOfFrame{};
  if (action) action();
}

}  // namespace

// Returns 0 when there is no group and so no routine.
platform::RoutineId TweenHelper::WaitFrameUpdatLayout(platform::LayoutGroup* group) {
  if (group == nullptr) return 0;
  return StartRoutine(TwoFrameEndsThenRebuild(group), "WaitFrameUpdatLayout");
}

void TweenHelper::framUpdatLayoutGroup(platform::SceneObject* kobj) {
  if (kobj == nullptr) return;
  if (auto* group = kobj->GetComponent<platform::LayoutGroup>())
    Instance(kobj->GetWorld()).WaitFrameUpdatLayout(group);
}

platform::RoutineId TweenHelper::UpdateLayoutAndDoFunc(platform::LayoutGroup* group,
                                                       Action action) {
  if (group == nullptr) return 0;
  return StartRoutine(ToggleThenAct(group, std::move(action)), "UpdateLayoutAndDoFunc");
}

// Without a LayoutGroup on the object the action is dropped and not called, so callers cannot rely
// on it for clean-up.
void TweenHelper::framUpdatLayoutGroupAndDoFunc(platform::SceneObject* kobj, Action action) {
  if (kobj == nullptr) return;
  if (auto* group = kobj->GetComponent<platform::LayoutGroup>())
    Instance(kobj->GetWorld()).UpdateLayoutAndDoFunc(group, std::move(action));
}

// --- routines -----------------------------------------------------------------------------------

platform::RoutineId TweenHelper::WaitSecnodToDo(float time, Action action) {
  return StartRoutine(WaitSecondsThen(time, std::move(action)), "WaitSecnodToDo");
}

platform::RoutineId TweenHelper::WaitFrameToDo(Action action) {
  return StartRoutine(TwoFrameEndsThen(std::move(action)), "WaitFrameToDo");
}

// Uses the current World's helper, so it throws when there is none.
void TweenHelper::WaitFarmDoFunc(Action action) { Instance().WaitFrameToDo(std::move(action)); }

}  // namespace ui
