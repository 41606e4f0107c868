/*
 * Holds small scroll controllers that turn clicks and drags into steps. Some move a scrollbar
 * value between 0 and 1, others place the content itself and swap its children round to make an
 * endless strip. Each one wires its input in OnStart, apart from the button hider and the club
 * stepper, whose methods are called from outside. Listeners hold a Ref to their component and
 * check it on each call, so an event that comes after its destruction does nothing. Clones receive
 * settings, and whatever OnStart looks up is found again on the copy.
 */
#include "ui/widgets/lists/ScrollSteppers.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/log/AppLog.h"
#include "platform_api/scene/Instantiate.h"
#include "platform_api/scene/SceneObject.h"
#include "platform_api/scene/Transform.h"
#include "platform_api/tween/TweenShortcuts.h"
#include "platform_api/ui/Image.h"
#include "platform_api/ui/Text.h"
#include "ui/binding/EventTriggerListener.h"

namespace ui {
namespace {

platform::SceneObject* MapObject(const platform::CloneMap& kMap, platform::SceneObject* o) {
  return o != nullptr ? kMap.Map(o) : nullptr;
}

void SetAlpha(platform::Graphic* g, float a) {
  if (g == nullptr) return;
  platform::Color c = g->GetColor();
  c.a = a;
  g->SetColor(c);
}

// Takes a snapshot of the direct children in sibling order; children added later are not seen. A
// null object gives an empty list.
std::vector<platform::Ref<platform::SceneObject>> ChildrenOf(platform::SceneObject* o) {
  std::vector<platform::Ref<platform::SceneObject>> out;
  if (o == nullptr) return out;
  for (int i = 0; i < o->ChildCount(); ++i) out.emplace_back(o->GetChild(i));
  return out;
}

// Installs `step` on a handler of the object's event-trigger listener; it runs on the component
// while that lives.
template <class C, class F>
void OnListener(EventTriggerListener::VoidDelegate EventTriggerListener::*handler, C& c, F step) {
  EventTriggerListener* l = EventTriggerListener::Get(&c.GetObject());
  if (l == nullptr) return;
  platform::Ref<C> self(&c);
  // The handler is assigned, not added, so it replaces whatever that slot of the listener held
  // before.
  l->*handler = [self, step](platform::SceneObject*, platform::BaseEventData&) {
    if (C* p = self.Get()) step(*p);
  };
}

}  // namespace

// --- HandbookScrollView ---

void HandbookScrollView::OnStart() {
  using L = EventTriggerListener;
  OnListener(&L::onBeginDrag, *this, [](HandbookScrollView& h) { h.BeginDragEvent(); });
  OnListener(&L::onDrag, *this, [](HandbookScrollView& h) { h.DragEvent(); });
  OnListener(&L::onEndDrag, *this, [](HandbookScrollView& h) { h.EnddragEvent(); });
}

// Puts the content on the current stop at once, without a glide; stop i lies at x = -i * moveOffX.
void HandbookScrollView::setViewPos() {
  platform::RectTransform* c = content.Get();
  if (c == nullptr) return;
  platform::Vector3 p = c->GetTransform().LocalPosition();
  p.x = -moveOffX * static_cast<float>(curIndex);
  c->GetTransform().SetLocalPosition(p);
}

// Steps forward on true and back on false. The content is first snapped to the current stop, so a
// click during a glide starts from the stop that glide was heading for. At either end the snap
// still happens, but no new glide starts.
void HandbookScrollView::move(bool flag) {
  setViewPos();
  if (flag) {
    if (curIndex > kLast - 1) return;
    ++curIndex;
  } else {
    if (curIndex <= 0) return;
    --curIndex;
  }
  Glide();
}

void HandbookScrollView::EnddragEvent() {
  platform::Scrollbar* b = bar.Get();
  if (b == nullptr) return;
  // Adding 0.5 before the floor picks the nearest stop. If kLast were 4, a bar at 0.4 would give
  // floor(1.6 + 0.5) = 2.
  curIndex = static_cast<int>(std::floor(b->Value() * kLast + 0.5f));
  Glide();
}

// The index is not clamped here; the caller has to keep it within the 0 to kLast range that move()
// observes.
void HandbookScrollView::iconTouch(int index) {
  curIndex = index;
  Glide();
}

// Shared last step of arrows, drags and icon touches: curIndex must already hold the new stop. The
// previous tween is killed first so that two of them never pull at the content together. Icons,
// bar and onIndexChange are updated in moveCallback, once the glide has ended.
void HandbookScrollView::Glide() {
  platform::RectTransform* c = content.Get();
  if (c == nullptr) return;
  m_kTween.Kill();
  platform::Ref<HandbookScrollView> self(this);
  m_kTween =
      platform::TweenLocalX(c->GetTransform(), -static_cast<float>(curIndex) * moveOffX, 0.1f);
  m_kTween.OnComplete([self] {
    if (HandbookScrollView* h = self.Get()) h->moveCallback();
  });
}

// Brings the display in line with curIndex: the chosen icon is opaque and lit, the others are
// dimmed to 0.4. Setting the bar to curIndex / kLast is the inverse of the rounding in
// EnddragEvent, so both agree on the stop.
void HandbookScrollView::moveCallback() {
  for (int i = 0; i < static_cast<int>(icons.size()); ++i) {
    platform::SceneObject* icon = icons[i].Get();
    if (icon == nullptr) continue;
    const float a = i == curIndex ? 1.0f : 0.4f;
    SetAlpha(icon->GetComponent<platform::Image>(), a);
    if (platform::SceneObject* n = icon->FindChild("name"))
      SetAlpha(n->GetComponent<platform::Text>(), a);
    if (platform::SceneObject* l = icon->FindChild("light")) l->SetActive(i == curIndex);
  }
  if (platform::Scrollbar* b = bar.Get()) b->SetValue(static_cast<float>(curIndex) / kLast);
  if (onIndexChange) onIndexChange(curIndex);
}

platform::Component* HandbookScrollView::CloneInto(platform::SceneObject& kTarget,
                                                   const platform::CloneMap& kMap) const {
  HandbookScrollView* c = CloneAs<HandbookScrollView>(kTarget);
  c->bar = bar.Remapped(kMap);
  c->content = content.Remapped(kMap);
  c->moveOffX = moveOffX;
  // Null icons are kept as null entries, because an icon's place in the list is its stop index.
  for (const auto& i : icons) c->icons.emplace_back(MapObject(kMap, i.Get()));
  return c;
}

// --- HandbookClub ---

void HandbookClub::OnStart() {
  // 10 items with 4 shown leave 6 steps, so one click moves the bar by 1/6. If everything fits,
  // offX is 0 and clicks leave the bar where it is, which also avoids a division by zero.
  const int steps = maxCount - showCount;
  offX = steps > 0 ? 1.0f / static_cast<float>(steps) : 0.0f;
}

void HandbookClub::LeftClick() {
  if (platform::Scrollbar* s = scrollbar.Get()) s->SetValue(std::max(s->Value() - offX, 0.0f));
}

void HandbookClub::RightClick() {
  if (platform::Scrollbar* s = scrollbar.Get()) s->SetValue(std::min(s->Value() + offX, 1.0f));
}

platform::Component* HandbookClub::CloneInto(platform::SceneObject& kTarget,
                                             const platform::CloneMap& kMap) const {
  HandbookClub* c = CloneAs<HandbookClub>(kTarget);
  c->scrollbar = scrollbar.Remapped(kMap);
  c->maxCount = maxCount;
  c->showCount = showCount;
  return c;
}

// --- ScrollViewBtn ---

void ScrollViewBtn::OnStart() {
  platform::Scrollbar* s = GetObject().GetComponent<platform::Scrollbar>();
  sbar = s;
  platform::Ref<ScrollViewBtn> self(this);
  if (s != nullptr) {
    s->OnValueChanged().AddListener([self](float v) {
      if (ScrollViewBtn* b = self.Get()) b->setChangValue(v);
    });
  }
  if (platform::Button* r = rightBtn.Get()) {
    r->OnClick().AddListener([self] {
      if (ScrollViewBtn* b = self.Get()) b->onClickRight();
    });
  }
  if (platform::Button* l = leftBtn.Get()) {
    l->OnClick().AddListener([self] {
      if (ScrollViewBtn* b = self.Get()) b->onClickLeft();
    });
  }
}

// Keeps the target equal to the bar while the user drags it, so the next click steps from there.
// During a tween the change events come from MoveTo itself and must not overwrite the target.
void ScrollViewBtn::setChangValue(float value) {
  if (!needTween) targeValue = value;
}

// Sets a target one movePre further and leaves the motion to MoveTo. Clicks during a move are
// ignored, not queued. With movePre 0.25, a click at 0.9 aims at 1, not 1.15.
void ScrollViewBtn::onClickRight() {
  if (needTween) return;
  if (targeValue >= 1) {
    targeValue = 1;
    return;
  }
  targeValue = std::min(targeValue + movePre, 1.0f);
  needTween = true;
}

void ScrollViewBtn::onClickLeft() {
  if (needTween) return;
  if (targeValue <= 0) {
    targeValue = 0;
    return;
  }
  targeValue = std::max(targeValue - movePre, 0.0f);
  needTween = true;
}

// Moves the bar towards the target at a constant moveSpeed per second. With speed 2 and dt 0.05 a
// call covers 0.1, so from 0.45 a target of 0.5 is reached at once.
void ScrollViewBtn::MoveTo(float dt) {
  platform::Scrollbar* s = sbar.Get();
  if (!needTween || s == nullptr) return;
  const float v = s->Value();
  float next = targeValue;
  if (targeValue > v) {
    next = std::min(v + moveSpeed * dt, targeValue);
  } else if (targeValue < v) {
    next = std::max(v - moveSpeed * dt, targeValue);
  }
  // The exact comparison works because min and max return the target itself once the step would
  // pass it.
  if (next == targeValue) needTween = false;
  s->SetValue(next);
}

platform::Component* ScrollViewBtn::CloneInto(platform::SceneObject& kTarget,
                                              const platform::CloneMap& kMap) const {
  ScrollViewBtn* c = CloneAs<ScrollViewBtn>(kTarget);
  c->moveSpeed = moveSpeed;
  c->movePre = movePre;
  c->rightBtn = rightBtn.Remapped(kMap);
  c->leftBtn = leftBtn.Remapped(kMap);
  return c;
}

// --- ScrollBarHideBtn ---

void ScrollBarHideBtn::OnBarValueChange() {
  platform::Scrollbar* s = Target.Get();
  if (s == nullptr) return;
  const float v = s->Value();
  // The Min button is hidden up to and including 0.1, the other one from 0.95 on; the margins hide
  // a button shortly before the bar reaches its end.
  GetObject().SetActive(pos == BTN_Position::Min ? !(v <= 0.1f) : !(v >= 0.95f));
}

platform::Component* ScrollBarHideBtn::CloneInto(platform::SceneObject& kTarget,
                                                 const platform::CloneMap& kMap) const {
  ScrollBarHideBtn* c = CloneAs<ScrollBarHideBtn>(kTarget);
  c->pos = pos;
  c->Target = Target.Remapped(kMap);
  return c;
}

// --- LoopScrollView ---

void LoopScrollView::OnStart() {
  platform::SceneObject& self = GetObject();
  bottom = self.FindChild("Bottom");
  content = self.Find("Viewport/Content");
  Buttons = ChildrenOf(bottom.Get());
  Views = ChildrenOf(content.Get());
  count = static_cast<int>(Views.size());
  platform::SceneObject* c = content.Get();
  const auto* rt = c != nullptr ? c->GetComponent<platform::RectTransform>() : nullptr;
  // The content is taken to be three pages wide: left neighbour, current view and right neighbour.
  width = rt != nullptr ? rt->GetRect().width / 3 : 0.0f;
  dragWidth = 0.15f * width;
  leftPosition = {-width, 0, 0};
  middlePosition = {0, 0, 0};
  rightPosition = {width, 0, 0};
  // Views that are not among those three are parked far above instead of being deactivated.
  outPosition = {0, 10000, 0};
  LayoutAround(thisView);
  OnListener(&EventTriggerListener::onEndDrag, *this, [](LoopScrollView& v) { v.EndDrag(); });
  platform::Ref<LoopScrollView> ref(this);
  for (int k = 0; k < static_cast<int>(Buttons.size()); ++k) {
    platform::SceneObject* b = Buttons[k].Get();
    platform::Button* button = b != nullptr ? b->GetComponent<platform::Button>() : nullptr;
    if (button == nullptr) continue;
    button->OnClick().AddListener([ref, k] {
      if (LoopScrollView* v = ref.Get()) v->LayoutAround(k);
    });
  }
}

// Shows view i in the middle with its neighbours on both sides, wrapping round at the ends. The
// button marks are compared with i before it is wrapped, so a mark lights up only for an i that is
// a button's index.
void LoopScrollView::LayoutAround(int i) {
  if (count == 0) return;
  for (const auto& v : Views) {
    if (platform::SceneObject* o = v.Get()) o->GetTransform().SetLocalPosition(outPosition);
  }
  for (int k = 0; k < static_cast<int>(Buttons.size()); ++k) {
    platform::SceneObject* b = Buttons[k].Get();
    platform::SceneObject* image = b != nullptr ? b->FindChild("Image") : nullptr;
    if (image != nullptr) image->SetActive(k == i);
  }
  auto place = [&](int index, platform::Vector3 p) {
    if (platform::SceneObject* o = Views[index].Get()) o->GetTransform().SetLocalPosition(p);
  };
  // The remainder of a negative number is negative in C++, hence the second step: with 5 views, -1
  // becomes -1 + 5 = 4.
  i = ((i % count) + count) % count;
  // The order matters for short lists. With two views both neighbours are the same one and it ends
  // up on the right; with a single view all three calls hit it and the middle has to win.
  place((i - 1 + count) % count, leftPosition);
  place((i + 1) % count, rightPosition);
  place(i, middlePosition);
}

// A drag past 15% of a page changes the view by one, however far it went. The content is shifted
// back by a page while LayoutAround moves the views the other way, so nothing jumps on screen: at
// width 300, a release at -80 becomes 220, and the next view, until now at 300, goes to 0.
void LoopScrollView::EndDrag() {
  platform::SceneObject* c = content.Get();
  if (c == nullptr || count == 0) return;
  platform::Vector3 p = c->GetTransform().LocalPosition();
  if (p.x < -dragWidth) {
    thisView = (thisView + 1) % count;
    p.x += width;
  } else if (p.x > dragWidth) {
    thisView = (thisView - 1 + count) % count;
    p.x -= width;
  }
  c->GetTransform().SetLocalPosition(p);
  LayoutAround(thisView);
}

platform::Component* LoopScrollView::CloneInto(platform::SceneObject& kTarget,
                                               const platform::CloneMap&) const {
  LoopScrollView* c = CloneAs<LoopScrollView>(kTarget);
  c->thisView = thisView;
  return c;
}

// --- LoopScrollRing ---

platform::Scrollbar* LoopScrollRing::Bar() const {
  platform::ScrollRect* s = mScrollRect.Get();
  return s != nullptr ? s->HorizontalScrollbar() : nullptr;
}

void LoopScrollRing::OnStart() {
  platform::SceneObject& self = GetObject();
  parent = self.Parent();
  mScrollRect = self.GetComponent<platform::ScrollRect>();
  width = itemWidth + padding.x;
  platform::SceneObject* c = self.Find("Viewport/Content");
  content = c != nullptr ? c->GetComponent<platform::RectTransform>() : nullptr;
  count = c != nullptr ? c->ChildCount() : 0;
  if (platform::RectTransform* r = content.Get()) {
    pos = r->GetTransform().LocalPosition();
    size = r->SizeDelta();
    glg = c->GetComponent<platform::GridLayoutGroup>();
  }
  if (platform::Scrollbar* b = Bar()) {
    // The starting value is saved before the bar is centred; curValue is the end point of the
    // tween in OnUpdate.
    originValue = curValue = b->Value();
    b->SetValue(0.5f);
  }
  using L = EventTriggerListener;
  OnListener(&L::onBeginDrag, *this, [](LoopScrollRing& r) { r.BeginDrag(); });
  OnListener(&L::onDrag, *this, [](LoopScrollRing& r) { r.Drag(); });
  OnListener(&L::onEndDrag, *this, [](LoopScrollRing& r) { r.EndDrag(); });
}

void LoopScrollRing::BeginDrag() {
  leftnum = rightnum = 0;
  if (platform::RectTransform* r = content.Get()) tempPosX = r->GetTransform().LocalPosition().x;
}

// Once the content has travelled more than one item width since the last swap, moves one child
// from the trailing end to the other. leftnum and rightnum count the swaps not yet undone in each
// direction; at most one of them is above 0.
void LoopScrollRing::Drag() {
  platform::RectTransform* r = content.Get();
  if (r == nullptr || width <= 0) return;
  platform::SceneObject& c = r->GetObject();
  const float x = r->GetTransform().LocalPosition().x;
  tempX = x - tempPosX;
  if (std::fabs(tempX) <= width || c.ChildCount() == 0) return;
  tempPosX = x;
  platform::Vector2 s = r->SizeDelta();
  if (tempX < 0) {
    if (rightnum > 0) {
      --rightnum;
      s.x -= 2 * width;
    } else {
      // With a centred pivot, 2 * width more size moves the right edge out by one width. Right
      // alignment carries the items along, and the swap below shifts them back by one cell, so the
      // visible ones stay still.
      ++leftnum;
      if (platform::GridLayoutGroup* g = glg.Get())
        g->SetChildAlignment(platform::TextAlign::UpperRight);
      s.x += 2 * width;
    }
    r->SetSizeDelta(s);
    c.GetChild(0)->SetAsLastSibling();
  } else {
    if (leftnum > 0) {
      // Reversing direction first takes back the earlier growth, so the content returns to its
      // size instead of growing further.
      --leftnum;
      s.x -= 2 * width;
    } else {
      ++rightnum;
      if (platform::GridLayoutGroup* g = glg.Get())
        g->SetChildAlignment(platform::TextAlign::UpperLeft);
      s.x += 2 * width;
    }
    r->SetSizeDelta(s);
    c.GetChild(c.ChildCount() - 1)->SetAsFirstSibling();
  }
}

void LoopScrollRing::EndDrag() {
  platform::Scrollbar* b = Bar();
  // The value is read before pivot and size are reset, as the bar is set back to the centre
  // afterwards.
  if (b != nullptr) originValue = b->Value();
  if (platform::RectTransform* r = content.Get()) {
    r->SetPivot({0.5f, 0.5f});
    r->SetSizeDelta(size);
  }
  if (b != nullptr) b->SetValue(0.5f);
}

// Blends the bar linearly from originValue to curValue while needTween is set; at lerpSpeed 2 the
// whole way takes half a second. Capping t at 1 prevents an overshoot.
void LoopScrollRing::OnUpdate(float dt) {
  if (!needTween) return;
  t = std::min(t + lerpSpeed * dt, 1.0f);
  if (platform::Scrollbar* b = Bar()) b->SetValue(originValue + (curValue - originValue) * t);
  if (t >= 1) needTween = false;
}

void LoopScrollRing::PutChildInCenter(int index) {
  platform::RectTransform* r = content.Get();
  // Before OnStart has run, content is not set yet, so the object is looked up by path.
  platform::SceneObject* c = r != nullptr ? &r->GetObject() : GetObject().Find("Viewport/Content");
  if (c == nullptr || c->ChildCount() == 0) return;
  const std::string name = "color" + std::to_string(index);
  // Slot 4 is the centre, so a name that is not found among the first ten children leaves the
  // order unchanged.
  int n = 4;
  for (int i = 0; i < std::min(10, c->ChildCount()); ++i) {
    if (c->GetChild(i)->Name() == name) {
      n = i;
      break;
    }
  }
  app::applog::Info(std::to_string(n));
  const int tenth = std::min(9, c->ChildCount() - 1);
  // Rotates the children until the one found sits in slot 4. With ten children, one at 1 needs
  // three moves from the end to the front, and one at 7 three moves from the front to the end.
  for (int k = n; k < 4; ++k) c->GetChild(tenth)->SetAsFirstSibling();
  for (int k = 4; k < n; ++k) c->GetChild(0)->SetAsLastSibling();
}

platform::Component* LoopScrollRing::CloneInto(platform::SceneObject& kTarget,
                                               const platform::CloneMap&) const {
  LoopScrollRing* c = CloneAs<LoopScrollRing>(kTarget);
  c->padding = padding;
  c->itemWidth = itemWidth;
  c->lerpSpeed = lerpSpeed;
  return c;
}

}  // namespace ui
