/*
 * Turns swipes and button clicks into page moves of a scrollbar, and sorts nested drags by
 * direction. Settings flow from ScrollViewHelper through Attach into the controller, Init derives
 * one bar value per page, and a delayed routine places the start page. After that a drag or click
 * sets targetIndex and starts a move, OnUpdate steps the bar, and on arrival orgIndex, the page at
 * rest, catches up before the tab bar, buttons and callback are told. NestedDrag works separately:
 * it fixes a direction when a drag begins and raises its event when the drag ends.
 */
#include "ui/widgets/lists/NestScrollControler.h"

#include <algorithm>
#include <cmath>

#include "platform_api/routine/Routine.h"
#include "platform_api/scene/Instantiate.h"
#include "platform_api/scene/SceneObject.h"

namespace ui {
namespace {

// Holds a Ref and looks the component up after both waits, because it may be gone by then. The
// value is the one passed at the start; a page change in between does not alter it.
platform::Routine SetAfterTwoFrameEnds(platform::Ref<NestScrollControler> self, float value) {
  co_await platform::EndOfFrame{};
  co_await platform::EndOfFrame{};
  if (NestScrollControler* c = self.Get()) c->SetScrollBarValue(value);
}

platform::SceneObject* Mapped(const platform::CloneMap& kMap, platform::SceneObject* o) {
  return o != nullptr ? kMap.Map(o) : nullptr;
}

}  // namespace

void NestScrollControler::OnCreate() { Attach(); }

// Attach must run first: Init sizes barIndex from childCount and places the page in orgIndex, both
// taken from the companion.
void NestScrollControler::OnStart() {
  Attach();
  Init();
}

void NestScrollControler::Attach() {
  ScrollViewHelper* h = GetObject().GetComponent<ScrollViewHelper>();
  svHelper = h;
  if (h == nullptr) return;
  h->SetNestControler(this);
  isHorizontal = h->Style == ScrollViewHelper::ParentScrollStyle::Horizontal;
  SetHelperValue();
}

// Changing childCount here does not resize barIndex, so Init must follow; OnEndDrag indexes
// barIndex up to childCount.
void NestScrollControler::SetHelperValue() {
  ScrollViewHelper* h = svHelper.Get();
  if (h == nullptr) h = GetObject().GetComponent<ScrollViewHelper>();
  if (h == nullptr) return;
  svHelper = h;
  childCount = std::max(h->ChildNum, 0);
  moveSpeed = h->MoveSpeed;
  lerpFactor = h->LerpFactor;
  // A start page outside the pages is clamped.
  orgIndex = targetIndex = std::clamp(h->StarIndex, 0, std::max(childCount - 1, 0));
  againstTouchBg = h->bg;
  tabBar = h->tabBar.Get();
}

platform::Scrollbar* NestScrollControler::Bar() const {
  return isHorizontal ? HorizontalScrollbar() : VerticalScrollbar();
}

// Spreads the pages evenly over the bar's 0 to 1 range: 5 pages give factor 0.25 and values 0,
// 0.25, 0.5, 0.75, 1. One page gives factor 0 and the single value 0, which avoids dividing by
// zero.
void NestScrollControler::Init() {
  barIndex.assign(static_cast<std::size_t>(childCount), 0.0f);
  factor = childCount >= 2 ? 1.0f / static_cast<float>(childCount - 1) : 0.0f;
  for (int i = 0; i < childCount; ++i) barIndex[i] = static_cast<float>(i) * factor;
  if (!CanHostRoutines()) return;
  orgIndex = targetIndex = std::clamp(orgIndex, 0, std::max(childCount - 1, 0));
  // Without pages barIndex is empty, so reading barIndex[orgIndex] below would run past its end.
  if (childCount == 0) {
    if (ScrollViewHelper* h = svHelper.Get()) h->HideBtn(0);
    return;
  }
  StartRoutine(SetAfterTwoFrameEnds(this, barIndex[orgIndex]), "SetScrollBarValue");
}

void NestScrollControler::SetScrollBarValue(float value) {
  if (platform::Scrollbar* b = HorizontalScrollbar()) b->SetValue(value);
  updateUI();
}

// Also runs for the first placement, so OnPageChanged fires then too, and again after a move that
// returns to the same page.
void NestScrollControler::updateUI() {
  if (TabBar* t = tabBar.Get()) t->setTabIndex(orgIndex);
  if (ScrollViewHelper* h = svHelper.Get()) {
    platform::Scrollbar* b = HorizontalScrollbar();
    h->HideBtn(b != nullptr ? b->Value() : 0.0f);
  }
  if (OnPageChanged) OnPageChanged(targetIndex);
}

void NestScrollControler::SetNeedTween(bool b) {
  // Stopping when no move runs does nothing, which keeps the page callback from firing twice.
  // Starting during a move is let through, so a new target can be taken.
  if (!m_bNeedTween && !b) return;
  m_bNeedTween = b;
  if (platform::SceneObject* bgObj = againstTouchBg.Get()) bgObj->SetActive(b);
  if (!b) updateUI();
}

void NestScrollControler::OnBeginDrag(platform::PointerEventData&) {
  if (!canDrag) return;
  if (platform::Scrollbar* b = Bar()) lastValue = b->Value();
}

void NestScrollControler::OnDrag(platform::PointerEventData& data) {
  if (!canDrag) return;
  platform::Scrollbar* b = Bar();
  if (b == nullptr) return;
  const float along = isHorizontal ? data.delta.x : data.delta.y;
  // The minus sign makes a drag to the left raise the value. Scaling by factor keeps the share of
  // a page per drag equal for any page count: with 5 pages, lerpFactor 0.6 and MoveMul 1, a delta
  // of -100 adds 0.045, which is 0.18 of a page.
  b->SetValue(b->Value() + along * lerpFactor * factor * MoveMul * -0.003f);
}

void NestScrollControler::OnEndDrag(platform::PointerEventData&) {
  // Paging runs on the horizontal scrollbar only; without two pages there is nothing to choose.
  if (!canDrag || !isHorizontal || childCount < 2) return;
  platform::Scrollbar* b = HorizontalScrollbar();
  if (b == nullptr) return;
  const float f = factor;
  const float v = b->Value();
  const float L = lastValue;
  const float d = std::fabs(L - v);
  // A swipe of at most a quarter page keeps this target, so the move below brings the bar back.
  int target = targetIndex;
  if (L > v && f / 4 < d && d <= 1.5f * f) {
    target = orgIndex - 1;
  } else if (L > v && d > 1.5f * f) {
    // A long swipe down the bar picks the page nearest to where it stopped. With 5 pages and v =
    // 0.3, the scan stops at page 2 (0.5); that is more than half a page above v, so page 1 (0.25)
    // is taken.
    int i = 0;
    while (i < childCount && barIndex[i] < v) ++i;
    if (i >= childCount) i = childCount - 2;
    if (barIndex[i] > v + f / 2) --i;
    target = i;
  } else if (L < v && f / 4 < d && d < 1.5f * f) {
    target = orgIndex + 1;
  } else if (L < v && d > 1.5f * f) {
    // The same search from the top: with v = 0.7 the scan stops at page 2 (0.5), which lies more
    // than half a page below, so page 3 (0.75) is taken.
    int i = childCount - 1;
    while (i >= 0 && barIndex[i] > v) --i;
    if (i < 0) i = 1;
    if (barIndex[i] < v - f / 2) ++i;
    target = i;
  }
  // A swipe past either end gives -1 or childCount; the clamp turns it into a move back to the end
  // page.
  targetIndex = std::clamp(target, 0, childCount - 1);
  SetNeedTween(true);
}

void NestScrollControler::OnUpdate(float dt) { MoveTo(dt); }

void NestScrollControler::MoveTo(float dt) {
  // Clearing canDrag during a move pauses it: m_bNeedTween stays set and the move goes on once
  // dragging is allowed again.
  if (!m_bNeedTween || !canDrag || !isHorizontal) return;
  platform::Scrollbar* b = HorizontalScrollbar();
  if (b == nullptr || targetIndex < 0 || targetIndex >= static_cast<int>(barIndex.size())) return;
  const float t = barIndex[targetIndex];
  const float v = b->Value();
  // The speed is in pages: moveSpeed 0.5 covers 1.5 pages per second for any page count.
  const float step = 3 * moveSpeed * factor * dt;
  bool done = false;
  if (v > t) {
    const float next = v - step;
    done = next <= t;
    // A step that would pass the target lands on it exactly, so the bar does not swing around it.
    b->SetValue(done ? t : next);
  } else if (v < t) {
    const float next = v + step;
    done = next >= t;
    b->SetValue(done ? t : next);
  } else {
    done = true;
  }
  if (!done) return;
  // Must precede SetNeedTween(false), which calls updateUI and hands orgIndex to the tab bar.
  orgIndex = targetIndex;
  SetNeedTween(false);
}

// Clicks during a move are dropped, not queued, so each accepted click starts from a page at rest.
void NestScrollControler::OnClickLeft() {
  if (!canDrag || m_bNeedTween || childCount < 2 || orgIndex == 0 || targetIndex != orgIndex)
    return;
  targetIndex = orgIndex - 1;
  SetNeedTween(true);
}

void NestScrollControler::OnClickRight() {
  if (!canDrag || m_bNeedTween || childCount < 2 || orgIndex >= childCount - 1 ||
      targetIndex != orgIndex)
    return;
  targetIndex = orgIndex + 1;
  SetNeedTween(true);
}

// Page values, indices and the companion link are not copied here; Attach and Init build them when
// the copy starts. The page callback is not carried over either.
platform::Component* NestScrollControler::CloneInto(platform::SceneObject& kTarget,
                                                    const platform::CloneMap& kMap) const {
  NestScrollControler* c = CloneAs<NestScrollControler>(kTarget);
  CopyScrollRectTo(*c, kMap);
  c->factor = factor;
  c->moveSpeed = moveSpeed;
  c->lerpFactor = lerpFactor;
  c->canDrag = canDrag;
  c->MoveMul = MoveMul;
  return c;
}

// Compares exactly, so a bar partway, say at 0.5, shows both buttons when there are at least two
// pages.
void ScrollViewHelper::HideBtn(float value) {
  if (platform::Button* l = LeftBtn.Get()) {
    l->GetObject().SetActive(true);
    if (value == 0 || ChildNum <= 1) l->GetObject().SetActive(false);
  }
  if (platform::Button* r = RightBtn.Get()) {
    r->GetObject().SetActive(true);
    if (value == 1 || ChildNum <= 1) r->GetObject().SetActive(false);
  }
}

void ScrollViewHelper::OnStart() {
  platform::Ref<ScrollViewHelper> self(this);
  // The controller is looked up at click time through Refs, so one attached later is still found
  // and a click after the helper is gone does nothing.
  auto controler = [self]() -> NestScrollControler* {
    ScrollViewHelper* h = self.Get();
    return h != nullptr ? h->nestControler.Get() : nullptr;
  };
  if (platform::Button* l = LeftBtn.Get()) {
    l->OnClick().AddListener([controler] {
      if (NestScrollControler* c = controler()) c->OnClickLeft();
    });
  }
  if (platform::Button* r = RightBtn.Get()) {
    r->OnClick().AddListener([controler] {
      if (NestScrollControler* c = controler()) c->OnClickRight();
    });
  }
}

// Button and tab bar links are remapped, so a copy drives its own copied buttons. nestControler is
// left out because the copy's controller sets it in Attach.
platform::Component* ScrollViewHelper::CloneInto(platform::SceneObject& kTarget,
                                                 const platform::CloneMap& kMap) const {
  ScrollViewHelper* c = CloneAs<ScrollViewHelper>(kTarget);
  c->Style = Style;
  c->tabBar = tabBar.Remapped(kMap);
  c->ChildNum = ChildNum;
  c->StarIndex = StarIndex;
  c->MoveSpeed = MoveSpeed;
  c->LerpFactor = LerpFactor;
  c->LeftBtn = LeftBtn.Remapped(kMap);
  c->RightBtn = RightBtn.Remapped(kMap);
  c->bg = Mapped(kMap, bg.Get());
  return c;
}

float NestedDrag::Bearing(platform::Vector2 m) {
  const float len = std::sqrt(m.x * m.x + m.y * m.y);
  float a = 0;
  if (len > 0) {
    // Rounding can push the ratio slightly past 1, where acos gives NaN. The angle covers just 0
    // to 180, so the sign of x picks the side: (3, 4) gives about 36.9 and (-3, 4) about 323.1.
    const float cosine = std::clamp(m.y / len, -1.0f, 1.0f);
    a = std::acos(cosine) * 57.29578f;
  }
  return m.x > 0 ? a : 360 - a;
}

NestedDrag::Direction NestedDrag::SectorOf(float a) {
  if (a >= 245 && a < 295) return Direction::Left;
  // Up spans the wrap at 360, hence the "or". Up and Down are 130 degrees wide and Left and Right
  // 50, so a diagonal of 45 counts as Up.
  if (a >= 295 || a < 65) return Direction::Up;
  if (a >= 65 && a < 115) return Direction::Right;
  return Direction::Down;
}

void NestedDrag::OnBeginDrag(platform::PointerEventData& data) {
  if (platform::ScrollRect* s = anotherScrollRect.Get()) s->OnBeginDrag(data);
  // The direction is fixed here for the whole drag; later turns of the finger do not change it.
  angle = Bearing(data.delta);
  dragDirection = SectorOf(angle);
}

void NestedDrag::OnDrag(platform::PointerEventData& data) {
  if (platform::ScrollRect* s = anotherScrollRect.Get()) s->OnDrag(data);
  const bool vertical = dragDirection == Direction::Up || dragDirection == Direction::Down;
  // With thisIsUpAndDown set, a drag that began to the right gives false, and OnEndDrag then
  // raises no event.
  isAvoid = thisIsUpAndDown ? vertical : !vertical;
}

void NestedDrag::OnEndDrag(platform::PointerEventData& data) {
  if (platform::ScrollRect* s = anotherScrollRect.Get()) {
    s->OnEndDrag(data);
    s->SetEnabled(true);
  }
  if (!isAvoid) return;
  if (dragDirection == Direction::Up || dragDirection == Direction::Left) {
    event1.Invoke();
  } else {
    event2.Invoke();
  }
}

// Listeners of event1 and event2 are not copied here, so a copy needs its own.
platform::Component* NestedDrag::CloneInto(platform::SceneObject& kTarget,
                                           const platform::CloneMap& kMap) const {
  NestedDrag* c = CloneAs<NestedDrag>(kTarget);
  c->anotherScrollRect = anotherScrollRect.Remapped(kMap);
  c->thisIsUpAndDown = thisIsUpAndDown;
  return c;
}

void NestedDragHelper::OnCreate() {
  thisScrollRect = GetObject().GetComponent<platform::ScrollRect>();
}

void NestedDragHelper::OnBeginDrag(platform::PointerEventData& data) {
  if (NestedDrag* d = HelpTag.Get()) d->OnBeginDrag(data);
}

void NestedDragHelper::OnDrag(platform::PointerEventData& data) {
  if (NestedDrag* d = HelpTag.Get()) d->OnDrag(data);
}

void NestedDragHelper::OnEndDrag(platform::PointerEventData& data) {
  if (NestedDrag* d = HelpTag.Get()) d->OnEndDrag(data);
}

platform::Component* NestedDragHelper::CloneInto(platform::SceneObject& kTarget,
                                                 const platform::CloneMap& kMap) const {
  NestedDragHelper* c = CloneAs<NestedDragHelper>(kTarget);
  c->HelpTag = HelpTag.Remapped(kMap);
  return c;
}

}  // namespace ui
