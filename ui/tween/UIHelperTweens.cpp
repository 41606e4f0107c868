/*
 * Resolves scene objects to the components a tween needs and returns without effect when one is
 * missing. Most operations go on to the TweenHelper of the object's own world, where the slots
 * make a new request cancel the running one of its kind. The fill animations and the pop-out and
 * pop-in pair start their tweens here instead, held by no slot. The marquee operations also need
 * the UI root, found by name, because its width sets how far the notice travels or where it rests.
 */
#include "ui/tween/UIHelperTweens.h"

#include <algorithm>
#include <cmath>

#include "platform_api/scene/Transform.h"
#include "platform_api/scene/World.h"
#include "platform_api/tween/TweenShortcuts.h"
#include "platform_api/ui/Image.h"
#include "platform_api/ui/RectTransform.h"
#include "platform_api/ui/Slider.h"
#include "platform_api/ui/Text.h"
#include "ui/script_api/UIHelper.h"
#include "ui/script_api/UIHelperContent.h"
#include "ui/script_api/UIHelperLayout.h"
#include "ui/tween/AnimCurveTarget.h"
#include "ui/tween/ImageWaveSupport.h"
#include "ui/tween/TweenHelper.h"
#include "ui/tween/YoYoScale.h"

namespace ui::UIHelper {

using platform::RectTransform;
using platform::Ref;
using platform::SceneObject;
using platform::ScriptFunction;
using platform::Vector2;
using platform::Vector3;

namespace {

// Dereferences the object for its world, so callers check the pointer or resolve a component from
// it first.
TweenHelper& Helper(const SceneObject& o) { return TweenHelper::Instance(o.GetWorld()); }

// The horizontal size delta of the UI root, when there is one.
bool UIRootWidth(platform::World& world, float& width) {
  // On false `width` is left untouched, and the callers give up rather than place the notice.
  auto* rect = Target<RectTransform>(world.Find(kUIRootName));
  if (rect == nullptr) return false;
  width = rect->SizeDelta().x;
  return true;
}

void MoveOnto(SceneObject* kObj, SceneObject* tObj, float time, ScriptFunction fn) {
  auto* rect = Target<RectTransform>(kObj);
  auto* target = Target<RectTransform>(tObj);
  if (rect == nullptr || target == nullptr) return;
  // The target's position is read once, so a target that moves later is not followed. Moves share
  // their slot with the marquee: starting one kills the other.
  Helper(*kObj).MoveToTheTarget(rect, target->AnchoredPosition(), time, std::move(fn));
}

void FillFrom0(SceneObject* kObj, platform::FillMethod eMethod, float to, float dua, float delay) {
  auto* image = Target<platform::Image>(kObj);
  if (image == nullptr) return;
  image->SetType(platform::ImageType::Filled);
  image->SetFillMethod(eMethod);
  // Written at once while only the tween waits, so the image stays empty throughout `delay`.
  image->SetFillAmount(0.0f);
  platform::TweenFill(*image, to, dua).SetDelay(delay);
}

}  // namespace

void SetProgressValueMoving(SceneObject* kObj, float fVal, float speed) {
  if (auto* image = Target<platform::Image>(kObj))
    Helper(*kObj).SetProgressValueMoving(image, fVal, speed);
}

// The tween is killed before the value is written, since its next step would overwrite that value.
// The slot is shared, so this also ends a fill running on another image.
void SetProgressValueWithoutMoving(SceneObject* kObj, float fVal) {
  if (kObj != nullptr) {
    Helper(*kObj).StopProgressTween();
  } else if (platform::World* world = platform::World::Current()) {
    TweenHelper::Instance(*world).StopProgressTween();
  }
  SetProgressValue(kObj, fVal);
}

void SetScalling(SceneObject* kObj, float begineScale, float endScale, float speed) {
  // No component is resolved here, so null and dying objects are turned away by hand.
  if (kObj == nullptr || kObj->IsDestroying()) return;
  Helper(*kObj).SetScalling(kObj, begineScale, endScale, speed);
}

void SetScrollbarValueMoving(SceneObject* kObj, float fValue, float speed) {
  auto* bar = Target<platform::Scrollbar>(kObj);
  if (bar == nullptr) return;
  const float d = std::fabs(bar->Value() - fValue);
  if (d <= kScrollbarDeadBand) return;
  // `speed` is seconds per unit of value, so a larger number is slower. With speed 0.4, going from
  // 0.2 to 0.7 takes 0.5 * 0.4 = 0.2 s; going from 0.2 to 0.3 gives 0.04 s, raised to 0.1.
  Helper(*kObj).MovingScrollBar(bar, fValue, std::max(d * speed, kScrollbarMinGlide));
}

void SetTextValueRolling(SceneObject* kObj, std::int64_t before, std::int64_t after, float time) {
  if (auto* text = Target<platform::Text>(kObj))
    Helper(*kObj).SetTextValueRolling(text, before, after, time);
}

void SetTextValueRollingWitheUnit(SceneObject* kObj, std::int64_t before, std::int64_t after,
                                  float time, const std::string& unit) {
  if (auto* text = Target<platform::Text>(kObj))
    Helper(*kObj).SetTextValueRollingWitheUnit(text, before, after, time, unit);
}

void MovingBoxY(SceneObject* kObj, float value, float time) {
  // `value` is a distance, but TweenHelper wants the end height: a box at y 30 with value 50 rises
  // to 80.
  if (auto* rect = Target<RectTransform>(kObj))
    Helper(*kObj).MovingBoxY(rect, rect->AnchoredPosition().y + value, time);
}

void DoMovingByAddValue(SceneObject* kObj, float xAddValue, float yAddValue, float time,
                        ScriptFunction kLuaFunc) {
  auto* rect = Target<RectTransform>(kObj);
  if (rect == nullptr) return;
  const Vector2 p = rect->AnchoredPosition();
  Helper(*kObj).MoveToTheTarget(rect, {p.x + xAddValue, p.y + yAddValue}, time,
                                std::move(kLuaFunc));
}

void MoveToTarget(SceneObject* kObj, SceneObject* tObj, ScriptFunction kLuaFunc) {
  MoveOnto(kObj, tObj, kMoveToTargetTime, std::move(kLuaFunc));
}

void MoveToTargetWithTime(SceneObject* kObj, SceneObject* tObj, float time,
                          ScriptFunction kLuaFunc) {
  MoveOnto(kObj, tObj, time, std::move(kLuaFunc));
}

void MoveToTheTargetByCurve(SceneObject* kObj, SceneObject* tObj, float time,
                            ScriptFunction kLuaFunc) {
  auto* rect = Target<RectTransform>(kObj);
  auto* curve = Target<AnimCurveTarget>(kObj);
  auto* target = Target<RectTransform>(tObj);
  // The curve has to sit on the moving object. Without it nothing moves, although TweenHelper
  // itself would accept a null curve and use the default ease.
  if (rect == nullptr || curve == nullptr || target == nullptr) return;
  Helper(*kObj).MoveToTheTargetByCurve(rect, target->AnchoredPosition(), time, std::move(kLuaFunc),
                                       &curve->Curve);
}

SceneObject* GetRollNotice() {
  platform::World* world = platform::World::Current();
  return world != nullptr ? world->Find(kRollNoticeName) : nullptr;
}

void SetRollNoticeRunningStartPos(SceneObject* kObj) {
  auto* rect = Target<RectTransform>(kObj);
  if (rect == nullptr) return;
  // With the pivot on the left edge, x is the place of the bar's left end. These are the values
  // the marquee itself starts from, so the bar does not jump when it begins.
  rect->SetPivot({0.0f, 0.5f});
  rect->SetAnchoredPosition({50.0f, 0.0f});
}

void RollNoticeRunning(SceneObject* kObj, bool canbeKill, ScriptFunction kLuaFunc) {
  auto* rect = Target<RectTransform>(kObj);
  if (rect == nullptr) return;
  auto* logo = Target<RectTransform>(kObj->FindChild(kNoticeLogoName));
  if (logo == nullptr) return;
  SetSizeFitter(kObj);
  Ref<RectTransform> target(rect);
  Ref<RectTransform> logoRef(logo);
  platform::World* world = &kObj->GetWorld();
  // The widths are read only after the wait, when layout has had time to apply the new fit. Bar
  // and logo may be destroyed meanwhile, so they are held as Refs and tested again.
  Helper(*kObj).WaitFrameToDo([world, target, logoRef, canbeKill, kLuaFunc] {
    float rootWidth = 0.0f;
    if (!target || !logoRef || !UIRootWidth(*world, rootWidth)) return;
    // With a root of 1280, a bar of 600 and a logo of 80, d is 1280 + 600 + 80 + 100 = 2060: the
    // bar runs to x -2060 in 2060 / 200 = 10.3 seconds.
    const float d = rootWidth + target->SizeDelta().x + logoRef->SizeDelta().x + kMarqueeMargin;
    TweenHelper::Instance(*world).RollNoticeRunning(target.Get(), -d, std::fabs(d) / kMarqueeSpeed,
                                                    canbeKill, kLuaFunc);
  });
}

void PutMidAndWaitSecond(SceneObject* kObj, float time, ScriptFunction kLuaFunc) {
  auto* rect = Target<RectTransform>(kObj);
  if (rect == nullptr) return;
  Ref<RectTransform> keep(rect);
  SetSizeFitter(kObj);
  float rootWidth = 0.0f;
  if (!keep || !UIRootWidth(kObj->GetWorld(), rootWidth)) return;
  // A root 1280 wide gives x = 140 - 1280 = -1140. The bar's own width plays no part, so no frame
  // wait is needed.
  Helper(*kObj).PutMidAndWaitSecond(rect, time, kNoticeRestOffset - rootWidth, std::move(kLuaFunc));
}

void ClearNoticeTween() {
  if (platform::World* world = platform::World::Current())
    TweenHelper::Instance(*world).ClearNoticeTween();
}

void DoFillAmount360(SceneObject* kObj, float to, float dua, float delay) {
  FillFrom0(kObj, platform::FillMethod::Radial360, to, dua, delay);
}

void DoFillAmountBar(SceneObject* kObj, float to, float dua, float delay) {
  FillFrom0(kObj, platform::FillMethod::Horizontal, to, dua, delay);
}

void YoYoScalePlay(SceneObject* gameObject) {
  if (auto* pulse = Target<YoYoScale>(gameObject)) pulse->Play();
}

void YoYoScalseStop(SceneObject* gameObject) {
  if (auto* pulse = Target<YoYoScale>(gameObject)) pulse->Stop();
}

void ShowAtkWave(SceneObject* kObj, float middle, float value) {
  if (auto* wave = Target<ImageWaveSupport>(kObj)) wave->DoAnim(middle, value);
}

void CloseAtkWave(SceneObject* kObj) {
  if (auto* wave = Target<ImageWaveSupport>(kObj)) wave->StopAnim();
}

void ShowWithePosAndAnim(SceneObject* target, SceneObject* posObj, float time) {
  if (target == nullptr || target->IsDestroying() || posObj == nullptr || posObj->IsDestroying())
    return;
  platform::Transform& t = target->GetTransform();
  // Read before the object is moved, because it is the end of the tween: home is wherever the
  // object stands at the call.
  const Vector3 home = t.Position();
  t.SetPosition(posObj->GetTransform().Position());
  t.SetLocalScale({0.0f, 0.0f, 0.0f});
  platform::TweenPosition(t, home, time).SetSnapping(false);
  platform::TweenLocalScale(t, {1.0f, 1.0f, 0.0f}, time).SetSnapping(false);
}

void HideWithePosAndAnim(SceneObject* target, SceneObject* posObj, float time,
                         ScriptFunction LuaFunc) {
  if (target == nullptr || target->IsDestroying() || posObj == nullptr || posObj->IsDestroying())
    return;
  platform::Transform& t = target->GetTransform();
  platform::TweenPosition(t, posObj->GetTransform().Position(), time);
  // Both tweens last `time`, so the end of the shrink also marks the end of the move. The object
  // is left at posObj's place with zero scale; as the pop-out takes home from the current place,
  // the position must be restored in between.
  platform::TweenLocalScale(t, {0.0f, 0.0f, 0.0f}, time).OnComplete([LuaFunc] {
    CallIfAlive(LuaFunc);
  });
}

}  // namespace ui::UIHelper
