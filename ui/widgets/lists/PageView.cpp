/*
 * Snaps a horizontal scroll rect to pages, slides a panel sideways, and counts the pages of a
 * scroll rect. In PageView, resetPageView must run first, since it fills posList with the
 * normalized position of each stop; drags, buttons and pageTo then choose a stop, and OnUpdate
 * eases the position towards it. A looping view treats its first and last stops as repeats of the
 * pages at the opposite end and jumps to the matching inner stop once it lands on one. The current
 * index, tab bar and toggles follow these steps. The other two classes work on their own.
 */
#include "ui/widgets/lists/PageView.h"

#include <algorithm>
#include <cmath>

#include "app/core/ExtendUtil.h"
#include "app/log/AppLog.h"
#include "platform_api/scene/Instantiate.h"
#include "platform_api/scene/SceneObject.h"
#include "platform_api/scene/World.h"
#include "platform_api/tween/TweenShortcuts.h"
#include "platform_api/ui/RectTransform.h"

namespace ui {

// --- PageView ---

void PageView::OnStart() {
  // Without autoInit a caller has to run resetPageView; until then OnUpdate does nothing.
  if (autoInit && initCount > 0) resetPageView(initCount, initloop);
}

float PageView::Position() const {
  platform::ScrollRect* r = rect.Get();
  return r != nullptr ? r->HorizontalNormalizedPosition() : 0.0f;
}

void PageView::SetPosition(float f) {
  if (platform::ScrollRect* r = rect.Get()) r->SetHorizontalNormalizedPosition(f);
}

void PageView::resetPageView(int n, bool loop) {
  rect = GetObject().GetComponent<platform::ScrollRect>();
  count = n;
  if (platform::ScrollRect* r = rect.Get()) {
    if (platform::RectTransform* c = r->Content()) {
      c->SetSizeDelta({width * static_cast<float>(n), c->SizeDelta().y});
    }
  }
  const platform::RectTransform* own = GetObject().GetComponent<platform::RectTransform>();
  const float w = own != nullptr ? own->GetRect().width : 0.0f;
  // The distance the content can travel. With 4 pages of width 100 in a view 100 wide it is 300,
  // which puts the stops at 0, 0.33, 0.67 and 1. Content no wider than the view gives no positive
  // range, and the inner stops fall back to 0 instead of dividing by it.
  const float range = width * static_cast<float>(n) - w;
  posList.assign(1, 0.0f);
  for (int i = 1; i <= n - 2; ++i) {
    posList.push_back(range > 0 ? static_cast<float>(i) * w / range : 0.0f);
  }
  posList.push_back(1.0f);
  isloop = n > 1 && loop;
  // The two end stops of a loop get no tab: 5 pages give 3 tabs.
  ResetTabBar(isloop ? n - 2 : n);
  // Needs posList and isloop from above. An initIndex of -1 leaves the position alone.
  if (initIndex != -1 && initIndex < initCount) pageTo(initIndex, false);
  inited = true;
}

void PageView::ResetTabBar(int n) {
  if (TabBar* t = tabBar.Get()) t->resetTabBar(n);
}

void PageView::OnUpdate(float dt) {
  if (isDrag || stopMove || !inited) return;
  startTime += dt;
  // The share of the remaining distance grows with time, so the glide closes in and lands at t =
  // 1. With smooting 4 and frames of 0.05 s, t runs 0.2, 0.4, 0.6, 0.8, 1 and the distance left
  // 0.8, 0.48, 0.192, 0.038, 0.
  const float t = std::min(startTime * smooting, 1.0f);
  const float p = Position();
  SetPosition(p + (targethorizontal - p) * t);
  if (t < 1) return;
  stopMove = true;
  const int last = Stops() - 1;
  // With 5 looping stops, landing on stop 4 jumps to stop 1 and tab 0, and landing on stop 0 jumps
  // to stop 3 and tab 2. OnPageChanged fires again for the inner stop.
  if (isloop && currentPageIndex == last) {
    SetPosition(posList[1]);
    SetPageIndex(1);
    SetTabIndex(0);
  } else if (isloop && currentPageIndex == 0) {
    SetPosition(posList[last - 1]);
    SetPageIndex(last - 1);
    SetTabIndex(last - 2);
  } else {
    SetTabIndex(isloop ? currentPageIndex - 1 : currentPageIndex);
  }
}

void PageView::SetPageIndex(int index) {
  // Stores the index before the callback, so a listener already sees the new page; setting the
  // same page stays silent.
  if (index == currentPageIndex) return;
  currentPageIndex = index;
  if (OnPageChanged) OnPageChanged(index);
}

void PageView::SetTabIndex(int index) {
  if (TabBar* t = tabBar.Get()) t->setTabIndex(index);
  if (index >= 0 && index < static_cast<int>(toggles.size())) {
    if (platform::Toggle* t = toggles[index].Get()) t->SetIsOn(true);
  }
}

// The caller checks that stop is in range. startTime must restart at 0, or the new glide would
// begin with the old one's large t and jump.
void PageView::GlideTo(int stop) {
  targethorizontal = posList[stop];
  stopMove = false;
  isDrag = false;
  startTime = 0;
}

void PageView::pageTo(int index, bool anim) {
  if (index < 0 || index >= Stops()) {
    app::applog::Warning("页码不存在");
    return;
  }
  // The index changes when the glide starts, not when it lands; the tab and any loop jump wait for
  // OnUpdate.
  if (anim) {
    startDragHorizontal = Position();
    GlideTo(index);
    SetPageIndex(index);
    return;
  }
  const int last = Stops() - 1;
  int stop = index;
  int tab = index;
  // No glide ends here to do the loop jump, so the same mapping is applied at once: of 5 stops,
  // index 4 goes to stop 1 with tab 0.
  if (isloop) {
    if (index == last) {
      stop = 1;
      tab = 0;
    } else if (index == 0) {
      stop = last - 1;
      tab = last - 2;
    } else {
      tab = index - 1;
    }
  }
  SetPosition(posList[stop]);
  SetTabIndex(tab);
  SetPageIndex(stop);
}

void PageView::scrollLeft() {
  // Refused during a glide or drag, so repeated presses cannot skip pages.
  if (!stopMove || isDrag || Stops() == 0) return;
  currentPageIndex = std::max(currentPageIndex - 1, 0);
  pageTo(currentPageIndex, true);
}

void PageView::scrollRight() {
  if (!stopMove || isDrag || Stops() == 0) return;
  currentPageIndex = std::min(currentPageIndex + 1, std::max(count - 1, 0));
  pageTo(currentPageIndex, true);
}

// Works like an animated pageTo, but an index out of range is ignored without a warning.
void PageView::MovingToIndex(int index) {
  if (index < 0 || index >= Stops()) return;
  SetPageIndex(index);
  GlideTo(index);
}

void PageView::OnBeginDrag(platform::PointerEventData&) {
  // Halts OnUpdate, which would otherwise pull the content away from the finger.
  isDrag = true;
  startDragHorizontal = Position();
  if (OnPageTouched) OnPageTouched(1);
}

void PageView::OnEndDrag(platform::PointerEventData&) {
  isDrag = false;
  if (Stops() == 0) return;
  const float p = Position();
  // Projects the swipe onwards before choosing the nearest stop. From 0.25 to 0.35 with
  // sensitivity 1 gives 0.45, so the stop at 0.5 wins although 0.35 lies nearer to 0.25.
  const float r = std::clamp(p + (p - startDragHorizontal) * sensitivity, 0.0f, 1.0f);
  int best = 0;
  for (int i = 1; i < Stops(); ++i) {
    if (std::fabs(posList[i] - r) < std::fabs(posList[best] - r)) best = i;
  }
  SetPageIndex(best);
  // Runs even when the page is unchanged, to bring the content back onto its stop.
  GlideTo(best);
}

platform::Component* PageView::CloneInto(platform::SceneObject& kTarget,
                                         const platform::CloneMap& kMap) const {
  PageView* c = CloneAs<PageView>(kTarget);
  c->width = width;
  c->smooting = smooting;
  c->sensitivity = sensitivity;
  c->autoInit = autoInit;
  c->initCount = initCount;
  c->initloop = initloop;
  c->initIndex = initIndex;
  c->tabBar = tabBar.Remapped(kMap);
  // Order is kept because SetTabIndex finds a toggle by its tab number.
  for (const auto& t : toggles) c->toggles.push_back(t.Remapped(kMap));
  return c;
}

// --- autoScrollPanel ---

void autoScrollPanel::SetPanelSize() {
  platform::SceneObject* root = GetWorld().Find("UIRoot");
  platform::RectTransform* r =
      root != nullptr ? root->GetComponent<platform::RectTransform>() : nullptr;
  if (r == nullptr) return;
  uiRoot = r;
  width = r->SizeDelta().x;
  platform::SceneObject& self = GetObject();
  for (int i = 0; i < self.ChildCount(); ++i) {
    if (auto* c = self.GetChild(i)->GetComponent<platform::RectTransform>())
      c->SetSizeDelta({width, c->SizeDelta().y});
  }
}

void autoScrollPanel::Slide(float x) {
  auto* own = GetObject().GetComponent<platform::RectTransform>();
  if (own == nullptr) return;
  if (platform::SceneObject* b = bg.Get()) b->SetActive(true);
  // The callbacks hold a Ref instead of this, since the panel may be gone when the tween
  // completes. bg stays active until then.
  platform::Ref<autoScrollPanel> self(this);
  tweenCallBack = [self] {
    autoScrollPanel* p = self.Get();
    if (p == nullptr) return;
    if (platform::SceneObject* b = p->bg.Get()) b->SetActive(false);
  };
  m_kTween = platform::TweenAnchoredX(*own, x, 0.5f);
  m_kTween.OnComplete([self] {
    if (autoScrollPanel* p = self.Get(); p != nullptr && p->tweenCallBack) p->tweenCallBack();
  });
}

// Showing what lies to the right means moving the panel left: a width of 750 slides it to x =
// -750.
void autoScrollPanel::MoveToRight() { Slide(-width); }
void autoScrollPanel::MoveToLeft() { Slide(0); }

void autoScrollPanel::ToLeft() {
  if (onMoveToLeftEvent) onMoveToLeftEvent();
}
void autoScrollPanel::ToRight() {
  if (onMoveToRightEvent) onMoveToRightEvent();
}

platform::Component* autoScrollPanel::CloneInto(platform::SceneObject& kTarget,
                                                const platform::CloneMap& kMap) const {
  autoScrollPanel* c = CloneAs<autoScrollPanel>(kTarget);
  c->width = width;
  c->bg = bg.Get() != nullptr ? kMap.Map(bg.Get()) : nullptr;
  return c;
}

// --- PageMoveScroll ---

void PageMoveScroll::OnStart() {
  if (!needScriptToInit) Init();
}

// Counts active children once, so pages switched on or off later need another call.
void PageMoveScroll::Init() {
  platform::ScrollRect* s = GetObject().GetComponent<platform::ScrollRect>();
  mScrollRect = s;
  platform::RectTransform* c = s != nullptr ? s->Content() : nullptr;
  count = app::ExtendUtil::GetActiveChildCount(c != nullptr ? &c->GetObject() : nullptr);
}

platform::Component* PageMoveScroll::CloneInto(platform::SceneObject& kTarget,
                                               const platform::CloneMap&) const {
  PageMoveScroll* c = CloneAs<PageMoveScroll>(kTarget);
  c->needScriptToInit = needScriptToInit;
  return c;
}

}  // namespace ui
