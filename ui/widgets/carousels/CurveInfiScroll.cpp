/*
 * Moves a ring of slots along curves and renumbers them as the centre slot changes. SetInit builds
 * and numbers the slots; after that drags, snaps, glides and jumps all go through SetCurValue,
 * which checks the borders and then has UpdateItem find the centre and place the slots. curValue
 * is the wrapped parameter the curves are read with, while realCurValue runs on without wrapping
 * and is what borders and targets are measured in.
 */
#include "ui/widgets/carousels/CurveInfiScroll.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/core/ExtendUtil.h"
#include "platform_api/scene/World.h"
#include "platform_api/ui/Selectable.h"

namespace ui {

// --- CurveInfiItem ---

void CurveInfiItem::Report(const VoidDelegate& fn) {
  if (fn) fn(RealIndex, index, &GetObject());
}

// SetInit may run again on the same slots, so old click listeners are removed first; otherwise one
// click would report several times. OnClick is read when the click comes, so it can be assigned
// after binding.
void CurveInfiItem::SetCIScorll(CurveInfiScroll* pScroll) {
  isDrag = false;
  mCIScorll = pScroll;
  auto* button = GetObject().GetOrAddComponent<platform::Button>();
  button->OnClick().RemoveAllListeners();
  platform::Ref<CurveInfiItem> self(this);
  button->OnClick().AddListener([self] {
    if (CurveInfiItem* s = self.Get()) s->Report(s->OnClick);
  });
}

void CurveInfiItem::SetIndex(int i) {
  index = i;
  GetObject().SetName("CurveItem" + std::to_string(i));
}

void CurveInfiItem::SetRealIndex(int i) {
  RealIndex = i;
  Report(OnUpdateItem);
}

void CurveInfiItem::SetIsCenter(bool bCenter) {
  const bool was = isCenter;
  isCenter = bCenter;
  if (bCenter) {
    if (!was || isFirst) GoCenter();
  } else if (was || isFirst) {
    LeaveCenter();
  }
  isFirst = false;
}

void CurveInfiItem::GoCenter() {
  GetObject().SetAsLastSibling();
  Report(OnGoCenter);
}

void CurveInfiItem::LeaveCenter() { Report(OnLeaveCenter); }

void CurveInfiItem::SetPos(const platform::Vector3& p) {
  GetObject().GetTransform().SetLocalPosition(p);
}

void CurveInfiItem::SetScale(const platform::Vector3& s) {
  GetObject().GetTransform().SetLocalScale(s);
}

void CurveInfiItem::OnDrag(platform::PointerEventData& data) {
  if (CurveInfiScroll* s = mCIScorll.Get()) s->OnDrag(data);
}

void CurveInfiItem::OnBeginDrag(platform::PointerEventData&) {
  isDrag = true;
  if (CurveInfiScroll* s = mCIScorll.Get()) s->SlotBeginDrag();
}

void CurveInfiItem::OnEndDrag(platform::PointerEventData&) {
  isDrag = false;
  if (CurveInfiScroll* s = mCIScorll.Get()) s->SlotEndDrag();
}

void CurveInfiItem::OnCancel(platform::BaseEventData&) {
  if (!isDrag) return;
  isDrag = false;
  if (CurveInfiScroll* s = mCIScorll.Get()) s->SlotEndDrag();
}

platform::Component* CurveInfiItem::CloneInto(platform::SceneObject& kTarget,
                                              const platform::CloneMap&) const {
  return CloneAs<CurveInfiItem>(kTarget);
}

// --- CurveInfiScroll ---

int CurveInfiScroll::SlotCount() const {
  return std::min(VisibleItemCount, static_cast<int>(itemList.size()));
}

CurveInfiItem* CurveInfiScroll::SlotAt(int i) const {
  return i >= 0 && i < static_cast<int>(itemList.size()) ? itemList[i].Get() : nullptr;
}

CurveInfiItem* CurveInfiScroll::CenterItem() const { return SlotAt(centerIndex); }

float CurveInfiScroll::getX(int i) const {
  return Direction == ScrollDir::Horizontal ? positionCurve.Evaluate(SlotParameter(i)) * RangeValue
                                            : orgVec.x;
}

float CurveInfiScroll::getY(int i) const {
  return Direction == ScrollDir::Vertical ? positionCurve.Evaluate(SlotParameter(i)) * RangeValue
                                          : orgVec.y;
}

float CurveInfiScroll::getScaleX(int i) const { return ScaleCurve.Evaluate(SlotParameter(i)); }
float CurveInfiScroll::getScaleY(int i) const { return ScaleCurve.Evaluate(SlotParameter(i)); }

// Brings a parameter back into the curves' period: 1.3 gives 0.3, and both -0.25 and -1.25 give
// 0.75.
float CurveInfiScroll::GetValue(float v) {
  if (std::fabs(v) >= 1) v -= std::floor(v);
  if (v < 0) v += 1;
  return v;
}

CurveInfiItem* CurveInfiScroll::MakeSlot(int i, platform::SceneObject* pParent) {
  if (CurveInfiItem* have = SlotAt(i)) return have;
  platform::SceneObject* tmpl = Item.Get();
  if (tmpl == nullptr) return nullptr;
  platform::SceneObject* copy =
      app::ExtendUtil::CloneThis(tmpl, pParent, {getX(i), getY(i), 1}, {1, 1, 1});
  copy->SetActive(true);
  auto* slot = copy->GetOrAddComponent<CurveInfiItem>();
  itemList[i] = slot;
  return slot;
}

// Resets position and motion, then numbers the slots. With five slots interval is 0.2 and the rest
// positions in keyFramValue are 0.1, 0.3, 0.5, 0.7 and 0.9. Slot 0 gets real index 5 and slot 4
// gets 1, so at the start value 0.1 slot 2 stands at 0.5 with real index 3. noUseNum is read here,
// so SetNoUseNum has to come before. A count of zero or less changes nothing.
void CurveInfiScroll::SetInit(int viewCout, int maxCount) {
  if (viewCout <= 0 || maxCount <= 0) return;
  curValue = realCurValue = targetRealCurValue = targetValue = interval = 0;
  needTween = needMoving = isDrag = false;
  centerIndex = setRealCenterIndex = -1;
  tweenPlus = true;
  VisibleItemCount = viewCout;
  MaxItemCount = maxCount;
  if (Item.Get() == nullptr) return;
  platform::SceneObject* parent = ItemParent.Get() != nullptr ? ItemParent.Get() : &GetObject();

  const int v = viewCout;
  interval = std::nearbyint(100.0f / static_cast<float>(v)) / 100.0f;
  orgVec = {0, 0, 1};
  if (static_cast<int>(itemList.size()) < v) itemList.resize(v);
  targetRealIndexValue.assign(static_cast<size_t>(maxCount) + 1, 0.0f);
  keyFramValue.assign(v, 0.0f);
  const int d = v / 2;
  for (int i = 0; i < v; ++i) {
    keyFramValue[i] = static_cast<float>(i - d) * interval + 0.5f;
    CurveInfiItem* slot = MakeSlot(i, parent);
    slot->SetCIScorll(this);
    // The slot index is set before the real index, because SetRealIndex calls OnUpdateItem, which
    // passes both.
    slot->SetIndex(i);
    slot->SetRealIndex(v - i);
  }
  bottomItem = itemList[0];
  topItem = itemList[v - 1];
  // Entry r - 1 is the unwrapped position that centres real index r: with five slots r = 3 gives
  // 0.1, the start, and r = 6 gives 0.7.
  for (int j = 0; j <= maxCount; ++j)
    targetRealIndexValue[j] = keyFramValue[0] + static_cast<float>(j - d) * interval;
  minBorder = keyFramValue[0] - 0.005f;
  maxBorder = keyFramValue[0] + interval * static_cast<float>(maxCount - noUseNum - 1) + 0.005f;
  SetCurValue(keyFramValue[0]);
  GetCenterItem();
}

void CurveInfiScroll::CreatItems(int n) {
  if (n <= 0) return;
  VisibleItemCount = n;
  if (static_cast<int>(itemList.size()) < n) itemList.resize(n);
  for (int i = 0; i < n; ++i) {
    if (SlotAt(i) != nullptr) continue;
    if (CurveInfiItem* slot = MakeSlot(i, ItemParent.Get())) slot->SetIndex(i);
  }
}

void CurveInfiScroll::SetReBack(int value) {
  NeedReBack = true;
  reBackIndex = value;
}

// The value may lie outside 0 to 1; its difference to curValue moves the unwrapped position. At
// realCurValue 1.9 and curValue 0.9, a value of 1.1 gives 2.1 and 0.1. A step past a border is
// refused whole and ends any snap or glide, so callers test needTween or needMoving afterwards.
// ErrorFloat takes the sign of the motion before UpdateItem, since the centre test reads it.
void CurveInfiScroll::SetCurValue(float value) {
  const float candidate = realCurValue + (value - curValue);
  if (candidate > maxBorder || candidate < minBorder) {
    needTween = needMoving = false;
    return;
  }
  realCurValue = candidate;
  ErrorFloat = value > curValue ? std::fabs(ErrorFloat) : -std::fabs(ErrorFloat);
  curValue = GetValue(value);
  UpdateItem();
}

void CurveInfiScroll::UpdateItem() {
  GetCenterItem();
  for (int i = 0; i < SlotCount(); ++i) {
    CurveInfiItem* slot = itemList[i].Get();
    if (slot == nullptr) continue;
    vec3Pos = {getX(i), getY(i), 1};
    const float s = ScaleCurve.Evaluate(SlotParameter(i));
    vec3Sca = {s, s, 1};
    slot->SetPos(vec3Pos);
    slot->SetScale(vec3Sca);
  }
}

// Sends the slot with the lowest real index to the other end. With five slots, slot 4 goes from 1
// to 6 and becomes bottomItem, and slot 3 with real index 2 becomes topItem. Backward is the
// mirror image.
void CurveInfiScroll::Forward() {
  CurveInfiItem* top = topItem.Get();
  const int v = SlotCount();
  if (top == nullptr || v == 0) return;
  top->SetRealIndex(top->RealIndex + VisibleItemCount);
  bottomItem = top;
  topItem = itemList[(top->index - 1 + v) % v];
}

void CurveInfiScroll::Backward() {
  CurveInfiItem* bottom = bottomItem.Get();
  const int v = SlotCount();
  if (bottom == nullptr || v == 0) return;
  bottom->SetRealIndex(bottom->RealIndex - VisibleItemCount);
  topItem = bottom;
  bottomItem = itemList[(bottom->index + 1) % v];
}

// Picks the slot with the greatest depth, the lower slot on a tie. The small shift e leans in the
// direction of motion, which helps decide between two slots equally far from the peak.
int CurveInfiScroll::CentreAt(float c, float e) const {
  int a = 0;
  float best = 0;
  for (int i = 0; i < SlotCount(); ++i) {
    const float depth = DepthCurve.Evaluate(c + e + static_cast<float>(i) * interval);
    if (i == 0 || depth > best) {
      best = depth;
      a = i;
    }
  }
  return a;
}

// Forward motion raises the slots' parameters, so the centre passes from slot 2 to 1, or from 0
// round to 4 of five; backward it goes from 2 to 3, or from 4 to 0. With two slots both directions
// look alike, so the motion decides.
void CurveInfiScroll::Renumber(int a, int c, bool forwardMotion) {
  const int gap = std::abs(a - c);
  const bool backward =
      SlotCount() == 2 ? !forwardMotion : (a > c && gap == 1) || (a < c && gap >= 2);
  backward ? Backward() : Forward();
}

// A jump can pass many centres at once, so their renumberings are replayed. From 0.1 to 1.5 with
// five slots is one whole lap, which adds 5 to each real index and leaves topItem and bottomItem
// valid, and then a rest of 0.4 walked in steps of 0.025.
void CurveInfiScroll::RenumberJump() {
  const float moved = realCurValue - jumpFrom;
  if (moved == 0 || interval <= 0 || centerIndex < 0) return;
  const bool forward = moved > 0;
  const float sign = forward ? 1.0f : -1.0f;
  const float e = std::fabs(ErrorFloat) * sign;
  // Each whole lap passes every slot through the centre once: V renumberings, each slot by V.
  const float distance = std::fabs(moved);
  const int laps = static_cast<int>(std::floor(distance));
  if (laps > 0) {
    const int v = SlotCount();
    for (int i = 0; i < v; ++i) {
      if (CurveInfiItem* slot = SlotAt(i))
        slot->SetRealIndex(slot->RealIndex + static_cast<int>(sign) * VisibleItemCount * laps);
    }
  }
  // The rest of the way in steps well below an interval, renumbering at each centre change.
  const float rest = distance - static_cast<float>(laps);
  const float step = interval / 8;
  const float start = GetValue(jumpFrom);
  int prev = centerIndex;
  for (float done = 0; done < rest;) {
    done = std::min(done + step, rest);
    const int a = CentreAt(GetValue(start + sign * done), e);
    if (a != prev) Renumber(a, prev, forward);
    prev = a;
  }
}

void CurveInfiScroll::GetCenterItem() {
  const int v = SlotCount();
  if (v == 0) return;
  const int a = CentreAt(curValue, ErrorFloat);
  // A pending jump goes on even when the centre slot is unchanged: five items further with five
  // slots ends on the same slot, which still needs its new real index.
  if (a == centerIndex && setRealCenterIndex == -1) return;
  if (setRealCenterIndex != -1) {
    RenumberJump();
    setRealCenterIndex = -1;
  } else if (centerIndex != -1) {
    Renumber(a, centerIndex, ErrorFloat > 0);
  }
  centerIndex = a;
  // Renumbering comes before these reports, so the centre callbacks carry the new real index.
  // After a SetTo, isFirst makes the centre slot report again even if it was the centre before.
  for (int j = 0; j < v; ++j) {
    CurveInfiItem* slot = itemList[j].Get();
    if (slot == nullptr) continue;
    if (needReSetCenter && j == a) slot->isFirst = true;
    slot->SetIsCenter(j == a);
  }
}

void CurveInfiScroll::SlotBeginDrag() {
  if (!needTween && !needMoving) isDrag = true;
}

void CurveInfiScroll::OnBegineDrag(platform::PointerEventData&) { SlotBeginDrag(); }

void CurveInfiScroll::OnDrag(platform::PointerEventData& data) {
  if (needTween || needMoving) return;
  const bool horizontal = Direction == ScrollDir::Horizontal;
  const float move = horizontal ? data.delta.x : data.delta.y;
  if (move == 0) return;
  const platform::Screen& screen = GetWorld().GetScreen();
  const float r = horizontal ? targetWidth / static_cast<float>(screen.Width())
                             : targetHeight / static_cast<float>(screen.Height());
  // GetCenterItem makes one renumbering per centre change, so one event must not skip a slot. With
  // interval 0.2 the limit is 0.16: a move of 1 with Factor 0.5 and r 0.5 asks for 0.25 and gets
  // 0.16.
  const float limit = 0.8f * interval;
  const float f = std::clamp(move * Factor * r, -limit, limit);
  SetCurValue(curValue + f);
}

void CurveInfiScroll::SlotEndDrag() {
  // Cleared first, because MovingTo refuses to start while isDrag is set.
  isDrag = false;
  if (needTween || needMoving) return;
  CurveInfiItem* centre = CenterItem();
  if (NeedReBack && centre != nullptr && reBackIndex < centre->RealIndex) {
    MovingTo(reBackIndex);
  } else {
    CheckNeedTween();
  }
}

void CurveInfiScroll::OnEndDrag(platform::PointerEventData&) { SlotEndDrag(); }

void CurveInfiScroll::MovingTo(int r) {
  CurveInfiItem* centre = CenterItem();
  if ((centre != nullptr && r == centre->RealIndex) || r < 2 || r > MaxItemCount + 1 ||
      r - 1 >= static_cast<int>(targetRealIndexValue.size()) || needTween || isDrag)
    return;
  targetRealCurValue = targetRealIndexValue[r - 1];
  needMoving = true;
}

void CurveInfiScroll::SetTo(int r) {
  CurveInfiItem* centre = CenterItem();
  if (r < 2 || (centre != nullptr && r == centre->RealIndex) || r > MaxItemCount + 1 ||
      r - 1 >= static_cast<int>(targetRealIndexValue.size()) || needTween || isDrag)
    return;
  // The pending index and jumpFrom must be set before SetCurValue, whose centre test replays the
  // jump from them. Because targetRealCurValue is set too, a glide still running settles at the
  // new target.
  needReSetCenter = true;
  setRealCenterIndex = r;
  targetRealCurValue = targetRealIndexValue[r - 1];
  jumpFrom = realCurValue;
  // Lands the unwrapped position on the target, also after earlier wraps.
  const float value = realCurValue == curValue ? targetRealCurValue
                                               : curValue + (targetRealCurValue - realCurValue);
  SetCurValue(value);
  setRealCenterIndex = -1;  // a jump stopped at a border leaves nothing pending
}

// Chooses the nearest rest position, also across the wrap. Four slots rest at 0, 0.25, 0.5 and
// 0.75: from 0.95 it is 0.2 back to 0.75 but only 0.05 on through 1 to 0, so the snap runs forward
// through the wrap. A carousel exactly at rest gets no snap.
void CurveInfiScroll::CheckNeedTween() {
  const int v = static_cast<int>(keyFramValue.size());
  if (v == 0) return;
  const float c = curValue;
  const float k0 = keyFramValue.front();
  const float kl = keyFramValue.back();
  auto snap = [this, c](float target, bool straight) {
    targetValue = target;
    tweenPlus = straight;
    wrapForward = target < c;
    needTween = true;
  };
  for (int i = 0; i < v; ++i) {
    const float ki = keyFramValue[i];
    if (c == ki) return;
    if (c > kl) {
      if (std::fabs(c - kl) <= std::fabs(k0 + 1 - c)) {
        snap(kl, true);
      } else {
        snap(k0, false);
      }
      return;
    }
    if (c < k0) {
      if (std::fabs(c - (kl - 1)) <= std::fabs(k0 - c)) {
        snap(kl, false);
      } else {
        snap(k0, true);
      }
      return;
    }
    const float p = i == 0 ? k0 : keyFramValue[i - 1];
    if (p < c && c < ki) {
      snap(std::fabs(ki - c) <= std::fabs(c - p) ? ki : p, true);
      return;
    }
  }
}

void CurveInfiScroll::Tweennig(float dt) {
  const float t = targetValue;
  const float c = curValue;
  const float step = Speed * dt;
  if (t == c) {
    needTween = false;
    return;
  }
  if (tweenPlus) {
    const float next = t > c ? c + step : c - step;
    if (next < 0 || next >= 1) {
      // The last step of a straight snap never wraps round to the far end.
      SetCurValue(t);
      needTween = false;
      return;
    }
    SetCurValue(next);
    if (!needTween) return;
    if (t > c ? curValue >= t : curValue <= t) {
      SetCurValue(t);
      needTween = false;
    }
    return;
  }
  // Through the wrap the direction stays the one chosen: once past the wrap the target lies on
  // the other side of the parameter.
  SetCurValue(wrapForward ? c + step : c - step);
  if (!needTween) return;
  // The 0.5 test tells the two sides of the wrap apart, so the target counts as reached only after
  // curValue has crossed over. From 0.99 towards 0, a step of 0.02 gives 0.01, which is then set
  // to exactly 0.
  if (wrapForward ? (curValue < 0.5f && curValue >= t) : (curValue >= 0.5f && curValue <= t)) {
    SetCurValue(t);
    needTween = false;
  }
}

// Compares unwrapped positions, so a target a lap away is not taken as reached early. A glide may
// overshoot, say to 0.71 for 0.7, and CheckNeedTween then snaps it back. A border stop skips that
// snap.
void CurveInfiScroll::Moving(float dt) {
  const float target = targetRealCurValue;
  bool done = realCurValue == target;
  if (realCurValue > target) {
    SetCurValue(curValue - Speed * dt);
    if (!needMoving) return;
    done = realCurValue <= target;
  } else if (realCurValue < target) {
    SetCurValue(curValue + Speed * dt);
    if (!needMoving) return;
    done = realCurValue >= target;
  }
  if (!done) return;
  needMoving = false;
  CheckNeedTween();
}

void CurveInfiScroll::OnFixedUpdate(float dt) {
  if (needTween) Tweennig(dt);
  if (needMoving) Moving(dt);
}

// Copies the settings but not the slots, indexes or position, so a copy needs its own SetInit.
platform::Component* CurveInfiScroll::CloneInto(platform::SceneObject& kTarget,
                                                const platform::CloneMap& kMap) const {
  CurveInfiScroll* c = CloneAs<CurveInfiScroll>(kTarget);
  c->NeedReBack = NeedReBack;
  c->Speed = Speed;
  c->Factor = Factor;
  c->positionCurve = positionCurve;
  c->ScaleCurve = ScaleCurve;
  c->DepthCurve = DepthCurve;
  c->Direction = Direction;
  c->RangeValue = RangeValue;
  c->VisibleItemCount = VisibleItemCount;
  c->MaxItemCount = MaxItemCount;
  c->ErrorFloat = ErrorFloat;
  c->Item = Item.Get() != nullptr ? kMap.Map(Item.Get()) : nullptr;
  c->ItemParent = ItemParent.Get() != nullptr ? kMap.Map(ItemParent.Get()) : nullptr;
  c->targetHeight = targetHeight;
  c->targetWidth = targetWidth;
  return c;
}

}  // namespace ui
