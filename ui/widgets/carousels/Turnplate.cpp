/*
 * Turns one number, the carousel value, into the place, size and depth of each item, and derives
 * the centre item from the resulting depths. Reset lays out the offsets and must follow a change
 * of the list. Drags write the value directly, while clicks, arrows and releases set a start and a
 * target that OnUpdate tweens between; both ways end in UpdateTurnplate, which places the items,
 * sorts them and reports front and back. canChangeItem blocks new turns from the start of a turn
 * or snap until its tween has ended, and changeIndex holds the page last announced through
 * ChangePage.
 */
#include "ui/widgets/carousels/Turnplate.h"

#include <algorithm>
#include <cmath>

#include "app/script/UICallback.h"
#include "platform_api/scene/Instantiate.h"
#include "platform_api/scene/Transform.h"
#include "platform_api/ui/RectTransform.h"
#include "platform_api/ui/Slider.h"
#include "ui/binding/ScriptBinding.h"
#include "ui/widgets/carousels/TurnplateInput.h"

namespace ui {
namespace {

// Halves to the even neighbour (the default rounding mode).
float Round(float f) { return std::nearbyint(f); }

// The ratio is clamped, so the result does not leave the span from a to b.
float Lerp(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }

// Calls a copy, so a callback that replaces itself runs to its end.
template <class F>
void Report(const F& fn, int value) {
  if (!fn) return;
  F call = fn;
  call(value);
}

}  // namespace

// --- TurnItem ---

void TurnItem::OnCreate() { mTrs = &GetTransform(); }

void TurnItem::SetIsCenter(bool b) {
  isCenter = b;
  if (b) {
    OnCenter();
  } else {
    NotCenter();
  }
}

void TurnItem::UpdateScrollViewItems(float xValue, float yValue, float scaleValue, float fDepth) {
  depth = fDepth;
  if (auto* rt = GetObject().GetComponent<platform::RectTransform>()) {
    // A UI item is placed relative to its anchors; an object without a RectTransform moves in
    // local space and keeps its z.
    rt->SetAnchoredPosition({xValue, yValue});
  } else {
    const platform::Vector3 p = GetTransform().LocalPosition();
    GetTransform().SetLocalPosition({xValue, yValue, p.z});
  }
  GetTransform().SetLocalScale({scaleValue, scaleValue, 1});
}

void TurnItem::OnClickTurnItem() {
  if (!clickToCenter) return;
  if (Turnplate* t = plate.Get()) t->SetHorizontalTargetItemIndex(this);
}

void TurnItem::CopyItemTo(TurnItem& c) const {
  // The plate, the list index and the offset are left out because the Reset of the owning carousel
  // assigns them.
  c.type = type;
  c.clickToCenter = clickToCenter;
}

platform::Component* TurnItem::CloneInto(platform::SceneObject& kTarget,
                                         const platform::CloneMap&) const {
  TurnItem* c = CloneAs<TurnItem>(kTarget);
  CopyItemTo(*c);
  return c;
}

// --- MyTurnplateItem ---

void MyTurnplateItem::OnCreate() {
  TurnItem::OnCreate();
  TakeParts();
}

void MyTurnplateItem::TakeParts() {
  platform::SceneObject& o = GetObject();
  // Parts already held are kept, so the repeated calls from OnCenter and NotCenter only look for
  // those still absent.
  if (rawImage.Get() == nullptr) rawImage = o.GetComponent<platform::RawImage>();
  if (uiCB.Get() == nullptr) uiCB = o.GetComponent<app::UICallback>();
  if (canvasGroup.Get() == nullptr) canvasGroup = o.GetComponent<platform::CanvasGroup>();
}

void MyTurnplateItem::Look(bool bFront) {
  // The image is tinted only when there is no separate grey object to show the difference.
  if (gray.Get() == nullptr) {
    if (platform::RawImage* img = rawImage.Get())
      img->SetColor(bFront ? platform::Color::White() : platform::Color(0.5f, 0.5f, 0.5f, 1));
  }
  // In front the light shows for an active item, the grey look for an inactive one; behind, the
  // other way round.
  if (platform::SceneObject* l = light.Get()) l->SetActive(bFront == isActive);
  if (platform::SceneObject* g = gray.Get()) g->SetActive(bFront != isActive);
  if (platform::CanvasGroup* cg = canvasGroup.Get()) cg->alpha = bFront ? 1.0f : 0.6f;
}

void MyTurnplateItem::OnCenter() {
  TakeParts();
  // This runs on every layout pass in which the item is in front, thus on each frame of a drag or
  // tween, and not just when the centre changes.
  if (app::UICallback* cb = uiCB.Get()) {
    platform::ScriptFunction fn = cb->DropCallback();
    if (IsAliveFunction(fn)) fn.Call(type);
  }
  Look(true);
}

void MyTurnplateItem::NotCenter() {
  TakeParts();
  Look(false);
}

platform::Component* MyTurnplateItem::CloneInto(platform::SceneObject& kTarget,
                                                const platform::CloneMap& kMap) const {
  MyTurnplateItem* c = CloneAs<MyTurnplateItem>(kTarget);
  CopyItemTo(*c);
  // The image, callback and canvas group are not mapped, since TakeParts finds them on the copy's
  // own object.
  c->light = kMap.Map(light.Get());
  c->gray = kMap.Map(gray.Get());
  c->isActive = isActive;
  return c;
}

// --- Turnplate ---

TurnItem* Turnplate::ItemAt(int i) const {
  return i >= 0 && i < ItemCount() ? listTurnItems[i].Get() : nullptr;
}

// Callers rule out null first, because a list entry whose item is gone would match it.
bool Turnplate::Holds(const TurnItem* item) const {
  for (const auto& l : listTurnItems) {
    if (l.Get() == item) return true;
  }
  return false;
}

int Turnplate::CenterListIndex() const {
  const TurnItem* c = curCenterItem.Get();
  // The index is the one Reset stored in the item; -1 stands for no centre.
  return c != nullptr ? c->curveOffSetIndex : -1;
}

void Turnplate::OnStart() {
  Reset();
  // The listeners keep a Ref and look the carousel up at each click instead of holding a raw
  // pointer to it.
  platform::Ref<Turnplate> self(this);
  if (platform::Button* b = btnLeft.Get()) {
    b->OnClick().AddListener([self] {
      if (Turnplate* t = self.Get()) t->OnBtnLeftClick();
    });
  }
  if (platform::Button* b = btnRight.Get()) {
    b->OnClick().AddListener([self] {
      if (Turnplate* t = self.Get()) t->OnBtnRightClick();
    });
  }
}

void Turnplate::OnUpdate(float dt) {
  if (enableLerpTween) TweenViewToTarget(dt);
}

void Turnplate::SetItems(const std::vector<platform::SceneObject*>& x, int itemWidth) {
  // An array without items leaves the carousel as it is.
  std::vector<platform::ComponentLink<TurnItem>> found;
  for (platform::SceneObject* o : x) {
    if (o == nullptr || o->IsDestroying()) continue;
    if (TurnItem* item = o->GetComponent<TurnItem>()) found.emplace_back(item);
  }
  if (found.empty()) return;
  listTurnItems = std::move(found);
  // The width counts the whole array, skipped objects included: 5 objects at width 120 give 600
  // even if one of them has no TurnItem.
  totalWidth = static_cast<float>(itemWidth) * static_cast<float>(x.size());
  Reset();
}

void Turnplate::Reset() {
  const int count = ItemCount();
  if (count == 0) return;
  enableLerpTween = false;
  if (TabBar* t = tabBar.Get()) t->resetTabBar(count);
  if (ScrollViewControl* s = ScrollControl.Get()) s->SetScrollView(this);
  canChangeItem = true;
  // The spacing is one lap divided by the item count, rounded to four decimals: 5 items give 0.2,
  // 3 items give 0.3333.
  dFactor = Round(1.0f / static_cast<float>(count) * 10000.0f) * 0.0001f;
  mCenterIndex = count % 2 == 0 ? count / 2 : (count - 1) / 2;
  for (int i = count - 1; i >= 0; --i) {
    TurnItem* item = ItemAt(i);
    if (item == nullptr) continue;
    item->curveOffSetIndex = i;
    // For 5 items the centre index is 2 and the offsets run -0.4, -0.2, 0, 0.2, 0.4. For 4 items
    // it is also 2, with offsets -0.25, 0, 0.25, 0.5. A missing item leaves its slot empty, as the
    // offset depends on the list position.
    item->dCurveCenterOffset = dFactor * static_cast<float>(i - (count - 1) + mCenterIndex);
    item->SetTurnplate(this);
    if (auto* e = item->GetObject().GetComponent<TurnItemEvent>()) e->SetScrollView(this, item);
  }
  // An authored start index outside the list starts at its nearest end.
  startCenterIndex = isLoop ? mCenterIndex : std::clamp(startIndex, 0, count - 1);
  changeIndex = startCenterIndex;
  curCenterItem = ItemAt(startCenterIndex);
  const TurnItem* centre = curCenterItem.Get();
  // Chosen so that value plus offset is 0.5 for the start item: with 4 items in a loop, item 2 has
  // offset 0.25 and the value starts at 0.25.
  const float v = 0.5f - (centre != nullptr ? centre->dCurveCenterOffset : 0.0f);
  curHorizontalValue = originHorizontalValue = v;
  UpdateTurnplate(v);
  enableLerpTween = false;
  ChangePage();
}

void Turnplate::JumpToItem(TurnItem* selectItem) {
  if (!canChangeItem || curCenterItem.Get() == nullptr || selectItem == nullptr) return;
  if (!Holds(selectItem)) return;
  // The page is set and announced even when the item is already in front; only the turn itself is
  // skipped then.
  changeIndex = selectItem->curveOffSetIndex;
  SetHorizontalTargetItemIndex(selectItem);
  ChangePage();
}

void Turnplate::SetHorizontalTargetItemIndex(TurnItem* selectItem) {
  if (!canChangeItem || selectItem == nullptr || selectItem == curCenterItem.Get() ||
      !Holds(selectItem))
    return;
  // Stays false until TweenViewToTarget finishes, so a second request cannot replace the target
  // halfway.
  canChangeItem = false;
  preCenterItem = curCenterItem;
  curCenterItem = selectItem;
  // Local x of the curve's middle, by the same formula UpdateTurnplate uses to place the items.
  const float middleX = XpositionCurve.Evaluate(0.5f) * totalWidth - totalWidth * 0.5f;
  const int n = GetMoveCurveFactorCount(preCenterItem.Get(), selectItem);
  originHorizontalValue = curHorizontalValue;
  const float step = dFactor * static_cast<float>(n);
  // An item to the right of the middle needs a falling value and any other a rising one, given a
  // position curve that rises through the middle. With 5 items, a neighbour on the right is one
  // step away and lowers the value by 0.2.
  if (selectItem->GetTransform().LocalPosition().x > middleX) {
    curHorizontalValue += -step;
  } else {
    curHorizontalValue += step;
  }
  mCurrentDuration = 0;
  enableLerpTween = true;
}

int Turnplate::GetMoveCurveFactorCount(const TurnItem* pre, const TurnItem* next) const {
  if (pre == nullptr || next == nullptr) return 0;
  // In a loop the distance comes from the depth ranks, which count from back to front on both
  // sides alike. With 5 items the front has rank 2, its neighbours 1 and the two rear ones 0, so
  // the last item is one step from the first. Without a loop the list indices are subtracted.
  if (isLoop) return std::abs(std::abs(next->curRealIndex) - std::abs(pre->curRealIndex));
  return std::abs(std::abs(next->curveOffSetIndex) - std::abs(pre->curveOffSetIndex));
}

void Turnplate::OnDragMove(platform::Vector2 delta) {
  const int count = ItemCount();
  if (count == 0) return;
  float d = delta.x;
  if (d == 0 || !std::isfinite(d)) return;
  if (!isLoop) {
    // One event then moves the value by at most 0.06 with the default factor (40 * 0.001 * 1.5).
    // At either end of the list, dragging further outwards is ignored.
    d = std::clamp(d, -40.0f, 40.0f);
    const int c = CenterListIndex();
    if ((d > 0 && c == 0) || (d < 0 && c == count - 1)) return;
  }
  const float v = curHorizontalValue + d * factor * 1.5f;
  // Start and target both take the new value, so no leftover distance remains from a tween the
  // drag interrupted.
  originHorizontalValue = curHorizontalValue = v;
  UpdateTurnplate(v);
  enableLerpTween = false;
}

void Turnplate::OnDragEnd() {
  const int count = ItemCount();
  if (count == 0) return;
  const float v = curHorizontalValue;
  // The middle lies at 0.5 for values from zero up and at -0.5 below zero, because trunc cuts
  // towards zero and leaves a fraction with the sign of the value.
  const float a = v < 0 ? -0.5f : 0.5f;
  const float f = std::fabs(v - std::trunc(v));
  int n = 0;
  float best = INFINITY;
  for (int i = 0; i < count; ++i) {
    const TurnItem* item = ItemAt(i);
    if (item == nullptr) continue;
    // Finds the item whose resting value is nearest. With 5 items and v = 0.72 the resting
    // fractions are 0.9, 0.7, 0.5, 0.3 and 0.1, so item 1 wins at a distance of 0.02.
    const float c = std::fabs(f - std::fabs(a - item->dCurveCenterOffset));
    if (c < best) {
      best = c;
      n = i;
    }
  }
  originHorizontalValue = v;
  const TurnItem* centre = curCenterItem.Get();
  const float o = centre != nullptr ? centre->dCurveCenterOffset : 0.0f;
  // The snap goes to the centre item of the last pass, while n only serves the page report. In the
  // example above item 1 has offset -0.2, so the target is 0 + 0.5 + 0.2 = 0.7. An offset equal to
  // a puts the resting place on a whole number, where rounding picks the nearer side: 0.96 goes to
  // 1 and 0.04 to 0.
  curHorizontalValue = a - o != 0 ? std::trunc(v) + (a - o) : Round(v);
  mCurrentDuration = 0;
  enableLerpTween = true;
  canChangeItem = false;
  // Without a loop, a nearest index of 0 while the last item is in front is not taken as a page
  // change.
  if (!isLoop && n == 0 && CenterListIndex() == count - 1) return;
  if (n != changeIndex && OnItemChanged) {
    changeIndex = n;
    ChangePage();
  }
}

void Turnplate::StepTo(int i) {
  // The turn is requested before the page report, so a callback already finds canChangeItem false
  // and cannot start a competing turn.
  SetHorizontalTargetItemIndex(ItemAt(i));
  if (i != changeIndex && OnItemChanged) {
    changeIndex = i;
    ChangePage();
  }
}

void Turnplate::OnBtnLeftClick() {
  const int count = ItemCount();
  // The lock is tested here as well as in SetHorizontalTargetItemIndex; otherwise a click during a
  // tween would still change the page in StepTo while the turn was refused.
  if (!canChangeItem || count == 0 || curCenterItem.Get() == nullptr) return;
  int i = CenterListIndex() - 1;
  if (i < 0) {
    if (!isLoop) return;
    i = count - 1;
  }
  StepTo(i);
}

void Turnplate::OnBtnRightClick() {
  const int count = ItemCount();
  if (!canChangeItem || count == 0 || curCenterItem.Get() == nullptr) return;
  int i = CenterListIndex() + 1;
  if (i > count - 1) {
    if (!isLoop) return;
    i = 0;
  }
  StepTo(i);
}

void Turnplate::LerpTweenToTarget(float originValue, float targetValue, bool needTween) {
  // With needTween the items move over the following frames; otherwise they are placed within this
  // call.
  if (needTween) {
    originHorizontalValue = originValue;
    curHorizontalValue = targetValue;
    mCurrentDuration = 0;
  } else {
    originHorizontalValue = targetValue;
    UpdateTurnplate(targetValue);
  }
  enableLerpTween = needTween;
}

void Turnplate::ChangePage() {
  // The callback comes first and changeIndex is read again below, so a page set from inside the
  // callback is what the tab bar and arrows show.
  Report(OnItemChanged, changeIndex);
  if (TabBar* t = tabBar.Get()) t->setTabIndex(changeIndex);
  if (platform::Button* b = btnLeft.Get()) b->GetObject().SetActive(changeIndex != 0);
  if (platform::Button* b = btnRight.Get())
    b->GetObject().SetActive(changeIndex != ItemCount() - 1);
}

float Turnplate::GetXPosValue(float v, float offset) const {
  // This is the plain curve position; the layout pass also takes off half the width to centre the
  // row around zero.
  return XpositionCurve.Evaluate(v + offset) * totalWidth;
}
float Turnplate::GetYPosValue(float v, float offset) const {
  return YpositionCurve.Evaluate(v + offset) * totalHeight;
}
float Turnplate::GetScaleValue(float v, float offset) const {
  return ScaleCurve.Evaluate(v + offset);
}

void Turnplate::UpdateTurnplate(float fValue) {
  // The pass owns the scratch list while it runs: a script called from a report may start
  // another pass.
  std::vector<TurnItem*> pass = std::move(m_kPass);
  pass.clear();
  for (const auto& link : listTurnItems) {
    if (TurnItem* item = link.Get()) pass.push_back(item);
  }
  if (pass.empty()) {
    m_kPass = std::move(pass);
    return;
  }
  for (TurnItem* item : pass) {
    const float u = fValue + item->dCurveCenterOffset;
    item->UpdateScrollViewItems(XpositionCurve.Evaluate(u) * totalWidth - totalWidth * 0.5f,
                                YpositionCurve.Evaluate(u) * totalHeight, ScaleCurve.Evaluate(u),
                                DepthCurve.Evaluate(u) * 10.0f);
  }
  // The position within one lap, mirrored for negative values so that it keeps rising with the
  // value: 1.3 gives 0.3 and -0.3 gives 0.7.
  float f = std::fabs(fValue - std::trunc(fValue));
  if (fValue < 0) f = 1 - f;
  if (isControl) {
    platform::ScrollRect* sr = SR.Get();
    if (platform::Scrollbar* bar = sr != nullptr ? sr->HorizontalScrollbar() : nullptr) {
      const float p = Round(f * 100.0f) / 100.0f;
      // Maps the lap position to the bar in the opposite direction. With the default constants and
      // 5 items, item 0 rests at 0.9 and gives 0, item 2 at 0.5 gives 0.4, and item 4 at 0.1 gives
      // 0.8. At p = 1 the result is -0.1, which wraps to 0.9, the same as at p = 0.
      float s = t2cf * (1 - (p * t2cfactor - t2cB));
      if (s < 0) s += 1;
      bar->SetValue(s);
    }
  }
  SetItemsDepth(pass);
  m_kPass = std::move(pass);
}

void Turnplate::SetItemsDepth(std::vector<TurnItem*>& items) {
  // The items come in list order; equal depths keep that order.
  std::stable_sort(items.begin(), items.end(), &Sortdepth);
  const int count = static_cast<int>(items.size());
  int distinctBelow = 0;
  for (int k = 0; k < count; ++k) {
    TurnItem* item = items[k];
    // Sibling order is drawing order, so the deepest value ends up on top.
    item->GetObject().SetSiblingIndex(k);
    if (k > 0 && item->depth > items[k - 1]->depth) ++distinctBelow;
    // With an odd count the sorted items behind the front one pair up, giving ranks 0, 0, 1, 1, 2
    // for 5 items. An even count may have a single rearmost item, so the rank rises only where the
    // depth does: one rear item, two equal sides and the front get 0, 1, 1, 2.
    item->curRealIndex = count % 2 == 1 ? k / 2 : distinctBelow;
  }
  // The reports may run scripts; every item is placed before the first one.
  for (int k = 0; k < count; ++k) {
    TurnItem* item = items[k];
    if (k < count - 1) {
      item->SetIsCenter(false);
    } else {
      item->SetIsCenter(true);
      preCenterItem = curCenterItem;
      // The centre always follows the depths. Early in a turn this puts the old item back as the
      // centre, until the chosen one has come to the front.
      curCenterItem = item;
    }
  }
}

void Turnplate::TweenViewToTarget(float dt) {
  if (ItemCount() == 0) return;
  // Time is capped at the duration, so a long frame lands on the target.
  const float t = std::min(mCurrentDuration + dt, lerpDuration);
  mCurrentDuration = t;
  const float origin = originHorizontalValue;
  // Compares magnitudes to catch a target most of a lap away from a start near a whole number. A
  // start of 0.98 with a target of 0.1 differs by 0.88, so the target becomes 1 and the view does
  // not run back through the lap.
  if (std::fabs(std::fabs(origin) - std::fabs(curHorizontalValue)) > 0.7f &&
      std::fabs(origin - Round(origin)) < 0.1f)
    curHorizontalValue = Round(origin);
  // A zero or negative duration ends the tween at its target.
  const float ratio = lerpDuration > 0 ? t / lerpDuration : 1.0f;
  UpdateTurnplate(Lerp(origin, curHorizontalValue, ratio));
  if (t >= lerpDuration) {
    enableLerpTween = false;
    // Turning is allowed again only after the final placement pass.
    canChangeItem = true;
  }
}

platform::Component* Turnplate::CloneInto(platform::SceneObject& kTarget,
                                          const platform::CloneMap& kMap) const {
  Turnplate* c = CloneAs<Turnplate>(kTarget);
  // Only settings and links are carried over. Callbacks, the centre item and the carousel value
  // are not, and the copy's Reset works out its own layout.
  c->isLoop = isLoop;
  c->startIndex = startIndex;
  c->XpositionCurve = XpositionCurve;
  c->YpositionCurve = YpositionCurve;
  c->ScaleCurve = ScaleCurve;
  c->DepthCurve = DepthCurve;
  c->SR = SR.Remapped(kMap);
  c->ScrollControl = ScrollControl.Remapped(kMap);
  c->isControl = isControl;
  c->totalWidth = totalWidth;
  c->totalHeight = totalHeight;
  c->t2cfactor = t2cfactor;
  c->t2cB = t2cB;
  c->t2cf = t2cf;
  c->dFactor = dFactor;
  c->lerpDuration = lerpDuration;
  // Entries keep their order and count, since Reset derives each offset from the list position.
  for (const auto& l : listTurnItems) c->listTurnItems.push_back(l.Remapped(kMap));
  c->tabBar = tabBar.Remapped(kMap);
  c->btnLeft = btnLeft.Remapped(kMap);
  c->btnRight = btnRight.Remapped(kMap);
  c->factor = factor;
  return c;
}

}  // namespace ui
