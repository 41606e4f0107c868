// Automatic layout. Layout elements report sizes (ILayoutElement: images, texts, layout groups,
// LayoutElement overrides); layout controllers set rectangles: layout groups place and size their
// active children (horizontal, vertical, grid), a content size fitter sizes its own object to its
// minimum or preferred size. A rebuild runs from a layout root (the highest object of a chain of
// nested groups): the horizontal inputs bottom-up, the horizontal placement top-down, then the
// same vertically. UiLayout rebuilds, in the frame's layout phase, the roots of every active
// controller and the rectangles marked for rebuild; RebuildNow does it at once.
#pragma once

#include <cstdint>
#include <vector>

#include "platform_api/math/Vector.h"
#include "platform_api/scene/Component.h"
#include "platform_api/ui/ILayoutElement.h"
#include "platform_api/ui/TextAlign.h"

namespace platform {

class RectTransform;

// Overrides of the sizes the other components of its object report (-1: no override).
class LayoutElement : public Component, public ILayoutElement {
 public:
  bool ignoreLayout = false;
  float minWidth = -1, minHeight = -1;
  float preferredWidth = -1, preferredHeight = -1;
  float flexibleWidth = -1, flexibleHeight = -1;
  int layoutPriority = 1;

  float MinWidth() const override { return minWidth; }
  float PreferredWidth() const override { return preferredWidth; }
  float FlexibleWidth() const override { return flexibleWidth; }
  float MinHeight() const override { return minHeight; }
  float PreferredHeight() const override { return preferredHeight; }
  float FlexibleHeight() const override { return flexibleHeight; }
  int LayoutPriority() const override { return layoutPriority; }

  Component* CloneInto(SceneObject& kTarget, const CloneMap& kMap) const override;
};

class LayoutUtility {
 public:
  // What the active, enabled layout elements of the object say (the highest priority with a
  // value >= 0 wins; the largest among equals); 0 (flexible: 0) without one.
  static float GetMinSize(const RectTransform& rt, int iAxis);
  // At least the minimum.
  static float GetPreferredSize(const RectTransform& rt, int iAxis);
  static float GetFlexibleSize(const RectTransform& rt, int iAxis);
  static bool IgnoresLayout(const SceneObject& o);
};

struct RectOffset {
  int left = 0, right = 0, top = 0, bottom = 0;
  int Horizontal() const { return left + right; }
  int Vertical() const { return top + bottom; }
};

class LayoutGroup : public Component, public ILayoutElement, public ILayoutController {
 public:
  RectOffset Padding() const { return m_kPadding; }
  void SetPadding(RectOffset p) { m_kPadding = p; }
  TextAlign ChildAlignment() const { return m_eAlign; }
  void SetChildAlignment(TextAlign e) { m_eAlign = e; }

  float MinWidth() const override { return m_afMin[0]; }
  float PreferredWidth() const override { return m_afPreferred[0]; }
  float FlexibleWidth() const override { return m_afFlexible[0]; }
  float MinHeight() const override { return m_afMin[1]; }
  float PreferredHeight() const override { return m_afPreferred[1]; }
  float FlexibleHeight() const override { return m_afFlexible[1]; }

  // The children it lays out: active, with a rectangle, not ignoring layout.
  std::vector<RectTransform*> RectChildren() const;

  void CalculateLayoutInputHorizontal() override { m_kChildren = RectChildren(); }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  RectTransform& Rect() const;
  const std::vector<RectTransform*>& Children() const { return m_kChildren; }
  void SetLayoutInputForAxis(float fMin, float fPreferred, float fFlexible, int iAxis);
  // Where content of that size starts along the axis (from the left or the top), by alignment.
  float GetStartOffset(int iAxis, float fRequired) const;
  float AlignmentOnAxis(int iAxis) const;
  // Anchors the child at the upper left and places it at pos (from the left or top) along the
  // axis, with the size when given.
  static void SetChildAlongAxis(RectTransform& child, int iAxis, float fPos, float fSize = -1);
  void CopyLayoutGroupTo(LayoutGroup& c) const;

 private:
  RectOffset m_kPadding;
  TextAlign m_eAlign = TextAlign::UpperLeft;
  float m_afMin[2] = {0, 0};
  float m_afPreferred[2] = {0, 0};
  float m_afFlexible[2] = {-1, -1};
  std::vector<RectTransform*> m_kChildren;
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0;
  bool childForceExpandWidth = true;
  bool childForceExpandHeight = true;
  bool childControlWidth = true;
  bool childControlHeight = true;

 protected:
  void CalcAlongAxis(int iAxis, bool bVertical);
  void SetChildrenAlongAxis(int iAxis, bool bVertical);
  void CopyHvTo(HorizontalOrVerticalLayoutGroup& c) const;

 private:
  void ChildSizes(RectTransform& child, int iAxis, bool bControl, bool bExpand, float& min,
                  float& preferred, float& flexible) const;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  void CalculateLayoutInputHorizontal() override {
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, false);
  }
  void CalculateLayoutInputVertical() override { CalcAlongAxis(1, false); }
  void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, false); }
  void SetLayoutVertical() override { SetChildrenAlongAxis(1, false); }
  Component* CloneInto(SceneObject& kTarget, const CloneMap& kMap) const override;
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  void CalculateLayoutInputHorizontal() override {
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, true);
  }
  void CalculateLayoutInputVertical() override { CalcAlongAxis(1, true); }
  void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, true); }
  void SetLayoutVertical() override { SetChildrenAlongAxis(1, true); }
  Component* CloneInto(SceneObject& kTarget, const CloneMap& kMap) const override;
};

enum class GridCorner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
enum class GridAxis { Horizontal = 0, Vertical = 1 };
enum class GridConstraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

class GridLayoutGroup : public LayoutGroup {
 public:
  GridCorner startCorner = GridCorner::UpperLeft;
  GridAxis startAxis = GridAxis::Horizontal;
  Vector2 cellSize{100, 100};
  Vector2 spacing{0, 0};
  GridConstraint constraint = GridConstraint::Flexible;
  int constraintCount = 2;

  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override;
  void SetLayoutHorizontal() override { SetCellsAlongAxis(0); }
  void SetLayoutVertical() override { SetCellsAlongAxis(1); }
  Component* CloneInto(SceneObject& kTarget, const CloneMap& kMap) const override;

 private:
  void SetCellsAlongAxis(int iAxis);
};

enum class FitMode { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };

class ContentSizeFitter : public Component, public ILayoutController {
 public:
  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;

  void SetLayoutHorizontal() override { Fit(0); }
  void SetLayoutVertical() override { Fit(1); }
  Component* CloneInto(SceneObject& kTarget, const CloneMap& kMap) const override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Fit(int iAxis);
};

// The layout rebuilds of a World (World::Service<UiLayout>()).
class UiLayout {
 public:
  explicit UiLayout(World& world);
  ~UiLayout();

  static UiLayout& Of(World& world);
  // Rebuilt in this frame's layout phase (or the next frame's when that has passed).
  static void MarkForRebuild(RectTransform& rt);
  // Rebuilt now, from its layout root.
  static void RebuildNow(RectTransform& rt);
  // The highest object above (or at) rt whose parent chain consists of layout groups.
  static RectTransform* LayoutRoot(RectTransform& rt);

  void Register(Component& kController);
  void Unregister(Component& kController);
  // Runs the pending rebuilds (the layout-phase hook).
  void Run();

 private:
  World& m_rWorld;
  std::uint64_t m_uHook = 0;
  std::vector<Ref<Component>> m_kControllers;
  std::vector<Ref<RectTransform>> m_kMarked;
};

}  // namespace platform
