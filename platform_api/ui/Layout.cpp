/*
 * Turns the sizes that layout elements report into child rectangles, one axis at a time.
 * UiLayout::Run collects layout roots from the registered controllers and the marked rectangles,
 * drops roots nested in others and passes the rest to Rebuild. Rebuild finishes calculation and
 * placement on x before it starts on y, so vertical inputs can depend on final widths. Groups
 * store their child list and totals in the calculate calls and the set calls read them back, so a
 * set call relies on the calculate calls before it.
 */
#include "platform_api/ui/Layout.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform_api/scene/SceneObject.h"
#include "platform_api/scene/World.h"
#include "platform_api/ui/RectTransform.h"

namespace platform {
namespace {

float Axis(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }

// The winning value of the object's layout elements for one property.
float Property(const SceneObject& o, float (ILayoutElement::*get)() const, float fallback) {
  float best = fallback;
  // Starting at the lowest int lets an element with a negative priority still replace the
  // fallback.
  int bestPriority = std::numeric_limits<int>::min();
  for (ILayoutElement* e : o.GetComponents<ILayoutElement>()) {
    auto* c = dynamic_cast<Component*>(e);
    if (c == nullptr || !c->IsActiveAndEnabled()) continue;
    const float v = (e->*get)();
    // Negative values are skipped before priorities are compared, so an unset override hides
    // nothing. With 50 at priority 0 and -1 at priority 1 the result is 50; with 20 at priority 1
    // it is 20.
    if (v < 0) continue;
    const int p = e->LayoutPriority();
    if (p > bestPriority) {
      bestPriority = p;
      best = v;
    } else if (p == bestPriority && v > best) {
      best = v;
    }
  }
  return best;
}

// Accepts null so that the result of a dynamic_cast can be passed straight in.
bool IsLive(const Component* c) { return c != nullptr && c->IsActiveAndEnabled(); }

bool HasActiveGroup(const SceneObject& o) {
  for (LayoutGroup* g : o.GetComponents<LayoutGroup>()) {
    if (IsLive(g)) return true;
  }
  return false;
}

// Children run before their parent, because a group's totals are built from the totals its
// children have just computed. Testing ActiveSelf is enough here, since Rebuild has checked that
// the top is active in the hierarchy.
template <class F>
void PostOrder(SceneObject& o, F& fn) {
  for (int i = 0; i < o.ChildCount(); ++i) {
    SceneObject* c = o.GetChild(i);
    if (c->ActiveSelf() && !c->IsDestroying()) PostOrder(*c, fn);
  }
  fn(o);
}

// The parent runs first, so a nested group already has the size its parent gave it when it divides
// that size among its own children.
template <class F>
void PreOrder(SceneObject& o, F& fn) {
  fn(o);
  for (int i = 0; i < o.ChildCount(); ++i) {
    SceneObject* c = o.GetChild(i);
    if (c->ActiveSelf() && !c->IsDestroying()) PreOrder(*c, fn);
  }
}

void Rebuild(RectTransform& root) {
  SceneObject& top = root.GetObject();
  if (!top.ActiveInHierarchy()) return;
  // The order of the axes matters: a flexible grid derives its row count from its width, which the
  // horizontal placement may just have changed.
  for (int axis = 0; axis < 2; ++axis) {
    auto calc = [axis](SceneObject& o) {
      for (ILayoutElement* e : o.GetComponents<ILayoutElement>()) {
        if (!IsLive(dynamic_cast<Component*>(e))) continue;
        if (axis == 0) {
          e->CalculateLayoutInputHorizontal();
        } else {
          e->CalculateLayoutInputVertical();
        }
      }
    };
    PostOrder(top, calc);
    auto control = [axis](SceneObject& o) {
      // Without this test a controller could create a RectTransform in the middle of the pass, as
      // Rect() and Fit() add a missing one.
      if (o.GetComponent<RectTransform>() == nullptr) return;
      // Fitters (own size) before groups (children).
      std::vector<ILayoutController*> list = o.GetComponents<ILayoutController>();
      // The partition is stable, so controllers of the same kind keep their component order. A
      // group on a fitted object then divides the new size, not the old one.
      std::stable_partition(list.begin(), list.end(), [](ILayoutController* c) {
        return dynamic_cast<LayoutGroup*>(c) == nullptr;
      });
      for (ILayoutController* c : list) {
        if (!IsLive(dynamic_cast<Component*>(c))) continue;
        if (axis == 0) {
          c->SetLayoutHorizontal();
        } else {
          c->SetLayoutVertical();
        }
      }
    };
    PreOrder(top, control);
  }
}

}  // namespace

// ---- LayoutElement, LayoutUtility ----

Component* LayoutElement::CloneInto(SceneObject& kTarget, const CloneMap&) const {
  // Fields are copied one by one, so a new setting has to be added here to survive cloning.
  LayoutElement* c = CloneAs<LayoutElement>(kTarget);
  c->ignoreLayout = ignoreLayout;
  c->minWidth = minWidth;
  c->minHeight = minHeight;
  c->preferredWidth = preferredWidth;
  c->preferredHeight = preferredHeight;
  c->flexibleWidth = flexibleWidth;
  c->flexibleHeight = flexibleHeight;
  c->layoutPriority = layoutPriority;
  return c;
}

float LayoutUtility::GetMinSize(const RectTransform& rt, int iAxis) {
  return Property(rt.GetObject(),
                  iAxis == 0 ? &ILayoutElement::MinWidth : &ILayoutElement::MinHeight, 0);
}

float LayoutUtility::GetPreferredSize(const RectTransform& rt, int iAxis) {
  const float pref =
      Property(rt.GetObject(),
               iAxis == 0 ? &ILayoutElement::PreferredWidth : &ILayoutElement::PreferredHeight, 0);
  // A minimum of 80 with a preferred size of 50 gives 80, so callers can rely on preferred >=
  // minimum.
  return std::max(GetMinSize(rt, iAxis), pref);
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rt, int iAxis) {
  return Property(rt.GetObject(),
                  iAxis == 0 ? &ILayoutElement::FlexibleWidth : &ILayoutElement::FlexibleHeight, 0);
}

bool LayoutUtility::IgnoresLayout(const SceneObject& o) {
  for (LayoutElement* e : o.GetComponents<LayoutElement>()) {
    // A disabled LayoutElement does not take its object out of the layout, even with the flag set.
    if (IsLive(e) && e->ignoreLayout) return true;
  }
  return false;
}

// ---- LayoutGroup ----

void LayoutGroup::OnEnable() { UiLayout::Of(GetWorld()).Register(*this); }
void LayoutGroup::OnDisable() { UiLayout::Of(GetWorld()).Unregister(*this); }

RectTransform& LayoutGroup::Rect() const { return *GetObject().GetOrAddComponent<RectTransform>(); }

// Keeps the order of the object's children, which becomes the order in which groups place them.
std::vector<RectTransform*> LayoutGroup::RectChildren() const {
  std::vector<RectTransform*> out;
  const SceneObject& o = GetObject();
  for (int i = 0; i < o.ChildCount(); ++i) {
    SceneObject* c = o.GetChild(i);
    if (!c->ActiveSelf() || c->IsDestroying()) continue;
    RectTransform* rt = c->GetComponent<RectTransform>();
    if (rt != nullptr && !LayoutUtility::IgnoresLayout(*c)) out.push_back(rt);
  }
  return out;
}

// Index 0 is horizontal and 1 vertical. The size getters return these values, which is how a
// parent group sees this group as an element.
void LayoutGroup::SetLayoutInputForAxis(float fMin, float fPreferred, float fFlexible, int iAxis) {
  m_afMin[iAxis] = fMin;
  m_afPreferred[iAxis] = fPreferred;
  m_afFlexible[iAxis] = fFlexible;
}

float LayoutGroup::AlignmentOnAxis(int iAxis) const {
  return iAxis == 0 ? AlignX(m_eAlign) : AlignY(m_eAlign);
}

// fRequired excludes padding, which is added here. With size 200, padding 10 on both sides, 100
// required and an alignment of 0.5, the surplus is 80 and the start is 10 + 40 = 50. Content
// larger than the space makes the surplus negative, so any alignment above 0 moves the start back
// past the padding.
float LayoutGroup::GetStartOffset(int iAxis, float fRequired) const {
  const float size = Axis(Rect().GetRect().Size(), iAxis);
  const float padded =
      fRequired + static_cast<float>(iAxis == 0 ? m_kPadding.Horizontal() : m_kPadding.Vertical());
  const float surplus = size - padded;
  return static_cast<float>(iAxis == 0 ? m_kPadding.left : m_kPadding.top) +
         surplus * AlignmentOnAxis(iAxis);
}

// Both anchors go to one point on the axis, so the size delta is the size itself. A negative fSize
// keeps the child's present size delta.
void LayoutGroup::SetChildAlongAxis(RectTransform& child, int iAxis, float fPos, float fSize) {
  Vector2 lo = child.AnchorMin();
  Vector2 hi = child.AnchorMax();
  if (iAxis == 0) {
    lo.x = hi.x = 0;
  } else {
    lo.y = hi.y = 1;
  }
  child.SetAnchorMin(lo);
  child.SetAnchorMax(hi);
  Vector2 sd = child.SizeDelta();
  if (fSize >= 0) (iAxis == 0 ? sd.x : sd.y) = fSize;
  child.SetSizeDelta(sd);
  const float size = iAxis == 0 ? sd.x : sd.y;
  Vector2 pos = child.AnchoredPosition();
  // The anchored position refers to the pivot, hence the shift by part of the size. Position 10,
  // size 40 and pivot 0.5 give x = 30, and y = -30 because y grows upward from the top anchor.
  if (iAxis == 0) {
    pos.x = fPos + size * child.Pivot().x;
  } else {
    pos.y = -fPos - size * (1 - child.Pivot().y);
  }
  child.SetAnchoredPosition(pos);
}

// Copies settings only. The child list holds pointers to this group's own children and the totals
// describe them, so a clone has to fill both through its own calculate calls.
void LayoutGroup::CopyLayoutGroupTo(LayoutGroup& c) const {
  c.m_kPadding = m_kPadding;
  c.m_eAlign = m_eAlign;
}

// ---- horizontal and vertical ----

void HorizontalOrVerticalLayoutGroup::ChildSizes(RectTransform& child, int iAxis, bool bControl,
                                                 bool bExpand, float& min, float& preferred,
                                                 float& flexible) const {
  // An uncontrolled child reports its current size as both minimum and preferred, so its cell
  // never shrinks below it.
  if (!bControl) {
    min = Axis(child.SizeDelta(), iAxis);
    preferred = min;
    flexible = 0;
  } else {
    min = LayoutUtility::GetMinSize(child, iAxis);
    preferred = LayoutUtility::GetPreferredSize(child, iAxis);
    flexible = LayoutUtility::GetFlexibleSize(child, iAxis);
  }
  // Raises the share to at least 1 and leaves larger ones alone. This also applies to uncontrolled
  // children: their cell grows, but they do not.
  if (bExpand) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int iAxis, bool bVertical) {
  const RectOffset pad = Padding();
  const float padding = static_cast<float>(iAxis == 0 ? pad.Horizontal() : pad.Vertical());
  const bool control = iAxis == 0 ? childControlWidth : childControlHeight;
  const bool expand = iAxis == 0 ? childForceExpandWidth : childForceExpandHeight;
  float totalMin = padding, totalPreferred = padding, totalFlexible = 0;
  // True when iAxis runs across the group's direction, such as the height of a horizontal group.
  // Children then overlap on that axis, so the largest one counts instead of the sum.
  const bool alongOther = bVertical != (iAxis == 1);
  const auto& children = Children();
  for (RectTransform* child : children) {
    float mn, pr, fl;
    ChildSizes(*child, iAxis, control, expand, mn, pr, fl);
    if (alongOther) {
      totalMin = std::max(mn + padding, totalMin);
      totalPreferred = std::max(pr + padding, totalPreferred);
      totalFlexible = std::max(fl, totalFlexible);
    } else {
      totalMin += mn + spacing;
      totalPreferred += pr + spacing;
      totalFlexible += fl;
    }
  }
  // The loop added one spacing per child, but n children have n - 1 gaps. With padding 10, spacing
  // 5 and children of 30 and 50, the sum 100 becomes 95.
  if (!alongOther && !children.empty()) {
    totalMin -= spacing;
    totalPreferred -= spacing;
  }
  totalPreferred = std::max(totalMin, totalPreferred);
  SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, iAxis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int iAxis, bool bVertical) {
  const float size = Axis(Rect().GetRect().Size(), iAxis);
  const bool control = iAxis == 0 ? childControlWidth : childControlHeight;
  const bool expand = iAxis == 0 ? childForceExpandWidth : childForceExpandHeight;
  const float align = AlignmentOnAxis(iAxis);
  const RectOffset pad = Padding();
  const bool alongOther = bVertical != (iAxis == 1);
  const auto& children = Children();
  if (alongOther) {
    const float inner = size - static_cast<float>(iAxis == 0 ? pad.Horizontal() : pad.Vertical());
    for (RectTransform* child : children) {
      float mn, pr, fl;
      ChildSizes(*child, iAxis, control, expand, mn, pr, fl);
      // Each child fills the inner space, but not below its minimum and, without a flexible share,
      // not above its preferred size. For inner 80, minimum 20 and preferred 50 that gives 50, or
      // 80 when flexible. The inner max keeps the upper bound from falling below the lower one,
      // which std::clamp requires.
      const float required = std::clamp(inner, mn, std::max(mn, fl > 0 ? size : pr));
      const float start = GetStartOffset(iAxis, required);
      if (control) {
        SetChildAlongAxis(*child, iAxis, start, required);
      } else {
        // The child keeps its size and is aligned inside the cell it would have filled.
        const float inCell = (required - Axis(child->SizeDelta(), iAxis)) * align;
        SetChildAlongAxis(*child, iAxis, start + inCell);
      }
    }
    return;
  }
  float pos = static_cast<float>(iAxis == 0 ? pad.left : pad.top);
  const float totalMin = iAxis == 0 ? MinWidth() : MinHeight();
  const float totalPreferred = iAxis == 0 ? PreferredWidth() : PreferredHeight();
  const float totalFlexible = iAxis == 0 ? FlexibleWidth() : FlexibleHeight();
  float flexMultiplier = 0;
  // Three cases follow: with too little room, cells shrink from preferred towards minimum; with
  // room to spare, flexible children share it; if none is flexible, the whole row or column is
  // aligned.
  const float surplus = size - totalPreferred;
  if (surplus > 0) {
    if (totalFlexible <= 0) {
      // totalPreferred includes the padding and GetStartOffset adds it again, so it is taken off
      // here.
      pos = GetStartOffset(iAxis, totalPreferred - static_cast<float>(iAxis == 0 ? pad.Horizontal()
                                                                                 : pad.Vertical()));
    } else {
      // Units of space per flexible unit: a surplus of 60 over shares of 1 and 2 gives 20, so the
      // children gain 20 and 40.
      flexMultiplier = surplus / totalFlexible;
    }
  }
  float lerp = 0;
  // The test avoids a division by zero. For a minimum of 100, a preferred size of 200 and a size
  // of 150 the factor is 0.5, so a child with 40 and 80 gets 60.
  if (totalMin != totalPreferred)
    lerp = std::clamp((size - totalMin) / (totalPreferred - totalMin), 0.0f, 1.0f);
  for (RectTransform* child : children) {
    float mn, pr, fl;
    ChildSizes(*child, iAxis, control, expand, mn, pr, fl);
    const float childSize = mn + (pr - mn) * lerp + fl * flexMultiplier;
    if (control) {
      SetChildAlongAxis(*child, iAxis, pos, childSize);
    } else {
      const float inCell = (childSize - Axis(child->SizeDelta(), iAxis)) * align;
      SetChildAlongAxis(*child, iAxis, pos + inCell);
    }
    // Advances by the cell, not by the child's own size, which may differ when the child is
    // uncontrolled.
    pos += childSize + spacing;
  }
}

void HorizontalOrVerticalLayoutGroup::CopyHvTo(HorizontalOrVerticalLayoutGroup& c) const {
  CopyLayoutGroupTo(c);
  c.spacing = spacing;
  c.childForceExpandWidth = childForceExpandWidth;
  c.childForceExpandHeight = childForceExpandHeight;
  c.childControlWidth = childControlWidth;
  c.childControlHeight = childControlHeight;
}

Component* HorizontalLayoutGroup::CloneInto(SceneObject& kTarget, const CloneMap&) const {
  auto* c = CloneAs<HorizontalLayoutGroup>(kTarget);
  CopyHvTo(*c);
  return c;
}

Component* VerticalLayoutGroup::CloneInto(SceneObject& kTarget, const CloneMap&) const {
  auto* c = CloneAs<VerticalLayoutGroup>(kTarget);
  CopyHvTo(*c);
  return c;
}

// ---- grid ----

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
  // Refreshes the child list, which the vertical calculation and both placements then reuse.
  LayoutGroup::CalculateLayoutInputHorizontal();
  const int n = static_cast<int>(Children().size());
  int minColumns = 0, preferredColumns = 0;
  const int count = std::max(1, constraintCount);
  if (constraint == GridConstraint::FixedColumnCount) {
    minColumns = preferredColumns = count;
  } else if (constraint == GridConstraint::FixedRowCount) {
    // Division rounded up: 7 children in 3 rows need (7 + 2) / 3 = 3 columns.
    minColumns = preferredColumns = (n + count - 1) / count;
  } else {
    minColumns = 1;
    // Prefers a roughly square grid: 7 children give a root of about 2.65, so 3 columns.
    preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
  }
  const float pad = static_cast<float>(Padding().Horizontal());
  // The last column has no gap after it, so one spacing comes off: 3 columns of 100 with spacing
  // 10 take 320. The flexible size of -1 counts as no value in Property.
  SetLayoutInputForAxis(
      pad + (cellSize.x + spacing.x) * static_cast<float>(minColumns) - spacing.x,
      pad + (cellSize.x + spacing.x) * static_cast<float>(preferredColumns) - spacing.x, -1, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
  const int n = static_cast<int>(Children().size());
  const int count = std::max(1, constraintCount);
  int minRows = 0;
  if (constraint == GridConstraint::FixedColumnCount) {
    minRows = (n + count - 1) / count;
  } else if (constraint == GridConstraint::FixedRowCount) {
    minRows = count;
  } else {
    // In a rebuild this width is already final, as horizontal placement runs before the vertical
    // calculation.
    const float width = Rect().GetRect().width;
    // One gap is added to the space because the last cell needs none: 320 wide with cells of 100
    // and spacing 10 gives 330 / 110 = 3, not 2. The 0.001 absorbs rounding error, and the lower
    // bound of 1 keeps the next division valid.
    const int perRow =
        std::max(1, static_cast<int>(std::floor(
                        (width - static_cast<float>(Padding().Horizontal()) + spacing.x + 0.001f) /
                        (cellSize.x + spacing.x))));
    minRows = (n + perRow - 1) / perRow;
  }
  const float v = static_cast<float>(Padding().Vertical()) +
                  (cellSize.y + spacing.y) * static_cast<float>(minRows) - spacing.y;
  SetLayoutInputForAxis(v, v, -1, 1);
}

void GridLayoutGroup::SetCellsAlongAxis(int iAxis) {
  const auto& children = Children();
  if (iAxis == 0) {
    // Sizes first; the positions come with the vertical pass, when both sizes are known.
    for (RectTransform* c : children) {
      SetChildAlongAxis(*c, 0, 0, cellSize.x);
      SetChildAlongAxis(*c, 1, 0, cellSize.y);
    }
    return;
  }
  const int n = static_cast<int>(children.size());
  // With no children the clamps below would get an upper bound of 0 under a lower bound of 1.
  if (n == 0) return;
  const Vector2 size = Rect().GetRect().Size();
  const int count = std::max(1, constraintCount);
  int cellsX = 1, cellsY = 1;
  auto fit = [](float space, float pad, float cell, float gap) {
    return std::max(1, static_cast<int>(std::floor((space - pad + gap + 0.001f) / (cell + gap))));
  };
  if (constraint == GridConstraint::FixedColumnCount) {
    cellsX = count;
    cellsY = (n + count - 1) / count;
  } else if (constraint == GridConstraint::FixedRowCount) {
    cellsY = count;
    cellsX = (n + count - 1) / count;
  } else {
    cellsX = fit(size.x, static_cast<float>(Padding().Horizontal()), cellSize.x, spacing.x);
    cellsY = fit(size.y, static_cast<float>(Padding().Vertical()), cellSize.y, spacing.y);
  }
  // Relies on the numeric values of GridCorner: the remainder picks right, the quotient picks
  // lower. LowerRight is 3, which gives 1 and 1.
  const int cornerX = static_cast<int>(startCorner) % 2;
  const int cornerY = static_cast<int>(startCorner) / 2;
  int perMain = 0, actualX = 0, actualY = 0;
  // perMain is the number of cells filled before the next line starts. The actual counts leave out
  // unused lines, so alignment works on the occupied block: 5 children with room for 3 columns and
  // 4 rows count as 3 by 2.
  if (startAxis == GridAxis::Horizontal) {
    perMain = cellsX;
    actualX = std::clamp(cellsX, 1, n);
    actualY = std::clamp(cellsY, 1, (n + perMain - 1) / perMain);
  } else {
    perMain = cellsY;
    actualY = std::clamp(cellsY, 1, n);
    actualX = std::clamp(cellsX, 1, (n + perMain - 1) / perMain);
  }
  const Vector2 required{
      static_cast<float>(actualX) * cellSize.x + static_cast<float>(actualX - 1) * spacing.x,
      static_cast<float>(actualY) * cellSize.y + static_cast<float>(actualY - 1) * spacing.y};
  const Vector2 start{GetStartOffset(0, required.x), GetStartOffset(1, required.y)};
  for (int i = 0; i < n; ++i) {
    int x = 0, y = 0;
    if (startAxis == GridAxis::Horizontal) {
      // With 3 cells per row, child 4 lands in column 1 of row 1.
      x = i % perMain;
      y = i / perMain;
    } else {
      x = i / perMain;
      y = i % perMain;
    }
    // Mirrors within the occupied columns: of 3, column 0 becomes 2.
    if (cornerX == 1) x = actualX - 1 - x;
    if (cornerY == 1) y = actualY - 1 - y;
    SetChildAlongAxis(*children[i], 0, start.x + (cellSize.x + spacing.x) * static_cast<float>(x),
                      cellSize.x);
    SetChildAlongAxis(*children[i], 1, start.y + (cellSize.y + spacing.y) * static_cast<float>(y),
                      cellSize.y);
  }
}

Component* GridLayoutGroup::CloneInto(SceneObject& kTarget, const CloneMap&) const {
  auto* c = CloneAs<GridLayoutGroup>(kTarget);
  CopyLayoutGroupTo(*c);
  c->startCorner = startCorner;
  c->startAxis = startAxis;
  c->cellSize = cellSize;
  c->spacing = spacing;
  c->constraint = constraint;
  c->constraintCount = constraintCount;
  return c;
}

// ---- fitter ----

void ContentSizeFitter::OnEnable() { UiLayout::Of(GetWorld()).Register(*this); }
void ContentSizeFitter::OnDisable() { UiLayout::Of(GetWorld()).Unregister(*this); }

void ContentSizeFitter::Fit(int iAxis) {
  const FitMode mode = iAxis == 0 ? horizontalFit : verticalFit;
  // Returns before the RectTransform is looked up, so an unconstrained axis neither adds nor
  // changes one.
  if (mode == FitMode::Unconstrained) return;
  RectTransform& rt = *GetObject().GetOrAddComponent<RectTransform>();
  const float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(rt, iAxis)
                                              : LayoutUtility::GetPreferredSize(rt, iAxis);
  rt.SetSizeWithCurrentAnchors(iAxis, size);
}

Component* ContentSizeFitter::CloneInto(SceneObject& kTarget, const CloneMap&) const {
  auto* c = CloneAs<ContentSizeFitter>(kTarget);
  c->horizontalFit = horizontalFit;
  c->verticalFit = verticalFit;
  return c;
}

// ---- UiLayout ----

UiLayout::UiLayout(World& world) : m_rWorld(world) {
  m_uHook = world.AddFrameHook(FramePhase::Layout, [this] { Run(); });
}

UiLayout::~UiLayout() = default;

UiLayout& UiLayout::Of(World& world) { return world.Service<UiLayout>(); }

void UiLayout::MarkForRebuild(RectTransform& rt) {
  // Only the rectangle is noted; its root is looked up in Run, so changes of parent made before
  // then count.
  UiLayout& self = Of(rt.GetWorld());
  self.m_kMarked.emplace_back(&rt);
}

RectTransform* UiLayout::LayoutRoot(RectTransform& rt) {
  RectTransform* root = &rt;
  for (SceneObject* p = rt.GetObject().Parent(); p != nullptr; p = p->Parent()) {
    // The first parent without a live group ends the climb, even if another group sits higher up.
    // If the direct parent has none, rt itself is the root.
    if (!HasActiveGroup(*p)) break;
    RectTransform* prt = p->GetComponent<RectTransform>();
    if (prt == nullptr) break;
    root = prt;
  }
  return root;
}

void UiLayout::RebuildNow(RectTransform& rt) { Rebuild(*LayoutRoot(rt)); }

void UiLayout::Register(Component& kController) {
  // Keeps a controller from being listed twice.
  for (const Ref<Component>& r : m_kControllers) {
    if (r.Get() == &kController) return;
  }
  m_kControllers.emplace_back(&kController);
}

void UiLayout::Unregister(Component& kController) {
  // Also sweeps out references whose component is gone.
  std::erase_if(m_kControllers, [&](const Ref<Component>& r) {
    return r.Get() == nullptr || r.Get() == &kController;
  });
}

void UiLayout::Run() {
  std::vector<RectTransform*> roots;
  // Controllers in one chain of groups share a root, so duplicates are dropped to rebuild it once.
  // Null covers both expired references and controllers without a RectTransform.
  auto add = [&](RectTransform* rt) {
    if (rt == nullptr) return;
    RectTransform* root = LayoutRoot(*rt);
    if (std::find(roots.begin(), roots.end(), root) == roots.end()) roots.push_back(root);
  };
  for (const Ref<Component>& r : m_kControllers) {
    Component* c = r.Get();
    if (IsLive(c)) add(c->GetObject().GetComponent<RectTransform>());
  }
  std::vector<Ref<RectTransform>> marked;
  // Empties the member list before any rebuild runs, so a mark made during one is kept for the
  // next Run.
  marked.swap(m_kMarked);
  for (const Ref<RectTransform>& r : marked) add(r.Get());
  // A root inside another root's subtree is rebuilt with it.
  std::vector<RectTransform*> tops;
  // Roots can still nest when an object without a group lies between two groups, since that breaks
  // the chain LayoutRoot follows.
  for (RectTransform* r : roots) {
    bool inner = false;
    for (RectTransform* o : roots) {
      if (o != r && r->GetObject().IsChildOf(o->GetObject())) inner = true;
    }
    if (!inner) tops.push_back(r);
  }
  for (RectTransform* r : tops) Rebuild(*r);
  (void)m_rWorld;
}

}  // namespace platform
