// Layout: vertical, horizontal and grid groups with padding, spacing, alignment and flexible
// children; size fitters over groups and texts; rebuilds in the frame's layout phase and at once.
#include "tests/platform_api/UiTestSupport.h"

#include <gtest/gtest.h>

#include "platform_api/text/FontMetrics.h"
#include "platform_api/ui/Layout.h"
#include "platform_api/ui/Text.h"

using namespace platform;
using testing_support::UiFixture;

namespace {

class UiLayoutTest : public ::testing::Test, public UiFixture {
 public:
  // The child's rectangle in its parent's space: left, top, width, height (y down from the top).
  struct Box {
    // Inside this class the name Box means this struct and hides the fixture's Box helper. It is
    // public because the free function ExpectBox takes it.
    float left, top, width, height;
  };
  static Box Placed(RectTransform& child) {
    // Qualified because the plain name Rect is the fixture's helper function here.
    const platform::Rect pr = child.ParentRect()->GetRect();
    const platform::Rect r = child.GetRect();
    const Vector3 p = child.GetTransform().LocalPosition();
    // Turns y-up coordinates around the pivots into distances from the parent's top left. In a
    // centred 300 x 500 parent, a centred 270 x 50 child at (-5, 195) gives left -5 - 135 + 150 =
    // 10 and top 250 - (195 + 25) = 30.
    return {p.x + r.x - pr.x, (pr.y + pr.height) - (p.y + r.y + r.height), r.width, r.height};
  }

 protected:
  // A flexible size of -1 means none is given. The child starts at 10 x 10, so a size set by the
  // layout is easy to tell from the starting one.
  RectTransform* Child(SceneObject* parent, const char* name, float prefW, float prefH,
                       float flexW = -1, float flexH = -1) {
    SceneObject* o = Rect(name, parent, 0, 0, 10, 10);
    auto* e = o->AddComponent<LayoutElement>();
    e->preferredWidth = prefW;
    e->preferredHeight = prefH;
    e->flexibleWidth = flexW;
    e->flexibleHeight = flexH;
    return o->GetComponent<RectTransform>();
  }
};

void ExpectBox(const char* what, UiLayoutTest::Box a, UiLayoutTest::Box b) {
  // Adds the label to any failure below; otherwise the reported line would be the same for every
  // caller.
  SCOPED_TRACE(what);
  EXPECT_NEAR(a.left, b.left, 1e-3f);
  EXPECT_NEAR(a.top, b.top, 1e-3f);
  EXPECT_NEAR(a.width, b.width, 1e-3f);
  EXPECT_NEAR(a.height, b.height, 1e-3f);
}

TEST_F(UiLayoutTest, VerticalGroupStacksChildrenWithPaddingSpacingAndFlexibleShares) {
  SceneObject* panel = Rect("Panel", nullptr, 0, 0, 300, 500);
  auto* group = panel->AddComponent<VerticalLayoutGroup>();
  // The order is left, right, top, bottom: children start at 10, are 300 - 10 - 20 = 270 wide, and
  // the first one is 30 from the top.
  group->SetPadding({10, 20, 30, 40});
  group->spacing = 5;
  // With forced expansion the children without a flexible height would take part of the spare
  // space as well.
  group->childForceExpandHeight = false;
  RectTransform* a = Child(panel, "A", 100, 50);
  RectTransform* b = Child(panel, "B", 100, 60, -1, 1);
  RectTransform* c = Child(panel, "C", 100, 70);
  world.Step(1.0 / 60);
  // 500 - 30 - 40 - 180 - 10 = 240 spare, all to the only flexible child; widths stretch (forced).
  ExpectBox("a", Placed(*a), {10, 30, 270, 50});
  // Top is 30 + 50 + 5 = 85 and height 60 + 240 = 300, which puts the next child at 85 + 300 + 5 =
  // 390.
  ExpectBox("b", Placed(*b), {10, 85, 270, 300});
  ExpectBox("c", Placed(*c), {10, 390, 270, 70});
  EXPECT_FLOAT_EQ(group->PreferredHeight(), 30 + 40 + 180 + 10);

  // Nothing flexible: the block sits by the alignment; an inactive or ignoring child drops out.
  b->GetObject().GetComponent<LayoutElement>()->flexibleHeight = -1;
  group->SetChildAlignment(TextAlign::LowerCenter);
  c->GetObject().SetActive(false);
  a->GetObject().GetComponent<LayoutElement>()->ignoreLayout = true;
  UiLayout::RebuildNow(*panel->GetComponent<RectTransform>());
  // Just b is left, without spacing, so it rests on the bottom padding: 500 - 40 - 60 = 400.
  ExpectBox("b alone", Placed(*b), {10, 400, 270, 60});

  // Sizes not controlled: the child keeps its own and is aligned in its cell.
  group->childControlWidth = false;
  // Only the width is released. The height still belongs to the group, so its present value is
  // passed back unchanged.
  b->SetSizeDelta({50, b->SizeDelta().y});
  UiLayout::RebuildNow(*b);  // from a child: the group is its layout root
  EXPECT_NEAR(Placed(*b).left, 10 + (270 - 50) / 2.0f, 1e-3f);
  EXPECT_NEAR(Placed(*b).width, 50, 1e-3f);
}

TEST_F(UiLayoutTest, HorizontalGroupSharesWidthBetweenMinimumAndPreferred) {
  SceneObject* row = Rect("Row", nullptr, 0, 0, 250, 100);
  auto* group = row->AddComponent<HorizontalLayoutGroup>();
  // Keeps forced expansion out of the widths. The heights are still stretched, from the preferred
  // 40 to the row's 100.
  group->childForceExpandWidth = false;
  RectTransform* a = Child(row, "A", 200, 40);
  RectTransform* b = Child(row, "B", 200, 40);
  a->GetObject().GetComponent<LayoutElement>()->minWidth = 100;
  b->GetObject().GetComponent<LayoutElement>()->minWidth = 50;
  UiLayout::RebuildNow(*row->GetComponent<RectTransform>());
  // 250 lies a third of the way from the minimum 150 to the preferred 400.
  ExpectBox("a", Placed(*a), {0, 0, 100 + 100 * 0.4f, 100});
  // The share is (250 - 150) / (400 - 150) = 0.4 of the way for both children, giving 140 and 110,
  // which fill the 250 exactly.
  ExpectBox("b", Placed(*b), {140, 0, 50 + 150 * 0.4f, 100});
}

TEST_F(UiLayoutTest, GridPlacesCellsByCornerAxisAndConstraint) {
  SceneObject* grid = Rect("Grid", nullptr, 0, 0, 230, 400);
  auto* g = grid->AddComponent<GridLayoutGroup>();
  g->cellSize = {100, 50};
  g->spacing = {10, 5};
  g->SetPadding({5, 5, 5, 5});
  std::vector<RectTransform*> cells;
  for (int i = 0; i < 5; ++i)
    cells.push_back(
        Rect(("C" + std::to_string(i)).c_str(), grid, 0, 0, 1, 1)->GetComponent<RectTransform>());
  // The count matters for the fixed constraints and is 0 for the flexible ones. The pairs are the
  // left and top of each cell, in child order.
  struct Case {
    GridCorner corner;
    GridAxis axis;
    GridConstraint constraint;
    int count;
    std::vector<std::pair<float, float>> leftTop;
  };
  // Columns are 110 apart (5, 115, 225) and rows 55 apart (5, 60, 115). A third column would need
  // 320 of the 220 inside. From the upper right the block keeps its place and is filled from its
  // right column; two fixed rows let the third column run past the edge.
  const Case cases[] = {
      // Two columns fit in 230 - 10.
      {GridCorner::UpperLeft,
       GridAxis::Horizontal,
       GridConstraint::Flexible,
       0,
       {{5, 5}, {115, 5}, {5, 60}, {115, 60}, {5, 115}}},
      {GridCorner::UpperRight,
       GridAxis::Horizontal,
       GridConstraint::Flexible,
       0,
       {{115, 5}, {5, 5}, {115, 60}, {5, 60}, {115, 115}}},
      {GridCorner::UpperLeft,
       GridAxis::Vertical,
       GridConstraint::FixedRowCount,
       2,
       {{5, 5}, {5, 60}, {115, 5}, {115, 60}, {225, 5}}},
  };
  for (const Case& c : cases) {
    // Corner and axis in one number, 10 * corner + axis, to tell the failing case.
    SCOPED_TRACE(static_cast<int>(c.corner) * 10 + static_cast<int>(c.axis));
    g->startCorner = c.corner;
    g->startAxis = c.axis;
    g->constraint = c.constraint;
    g->constraintCount = c.count;
    // The settings are plain fields, so the rebuild is asked for after all of them are written.
    UiLayout::RebuildNow(*grid->GetComponent<RectTransform>());
    for (int i = 0; i < 5; ++i) {
      const Box b = Placed(*cells[i]);
      EXPECT_NEAR(b.left, c.leftTop[i].first, 1e-3f) << i;
      EXPECT_NEAR(b.top, c.leftTop[i].second, 1e-3f) << i;
      // The cell size replaces the children's own 1 x 1.
      EXPECT_NEAR(b.width, 100, 1e-3f);
    }
  }
  g->constraint = GridConstraint::FixedColumnCount;
  g->constraintCount = 2;
  UiLayout::RebuildNow(*grid->GetComponent<RectTransform>());
  // Five cells in two columns need three rows: 3 * 50 + 2 * 5 + 10 = 170.
  EXPECT_FLOAT_EQ(g->PreferredHeight(), 10 + 3 * 55 - 5);
}

TEST_F(UiLayoutTest, FitterSizesContentToItsGroupAndTextsEachFrame) {
  SceneObject* content = Rect("Content", nullptr, 0, 0, 300, 10);
  auto* group = content->AddComponent<VerticalLayoutGroup>();
  group->spacing = 10;
  auto* fitter = content->AddComponent<ContentSizeFitter>();
  // The horizontal fit is not set, so the width is left to the rectangle.
  fitter->verticalFit = FitMode::PreferredSize;
  Child(content, "A", 100, 40);
  world.Step(1.0 / 60);
  auto* rt = content->GetComponent<RectTransform>();
  EXPECT_FLOAT_EQ(rt->GetRect().height, 40);
  // A child added later is laid out in the next frame's layout phase.
  Child(content, "B", 100, 60);
  world.Step(1.0 / 60);
  // 40 + 10 + 60: the spacing counts between children, which is why a single child gave just 40.
  EXPECT_FLOAT_EQ(rt->GetRect().height, 110);
  // With the fitter off the height set by hand survives the frame, even though the group is still
  // active.
  fitter->SetEnabled(false);
  rt->SetSizeDelta({300, 7});
  world.Step(1.0 / 60);
  EXPECT_FLOAT_EQ(rt->GetRect().height, 7);

  // A label that fits its text: width preferred, height from the lines at that width.
  Text* label = Rect("Label", nullptr, 0, 300, 10, 10)->AddComponent<Text>();
  label->SetFontSize(20);
  label->SetText("one\ntwo");
  auto* lf = label->GetObject().AddComponent<ContentSizeFitter>();
  lf->horizontalFit = FitMode::PreferredSize;
  lf->verticalFit = FitMode::PreferredSize;
  // The width has to be settled before the height. At the starting width of 10 the words would be
  // broken into more lines.
  world.Step(1.0 / 60);
  const FontMetrics& fm = FontMetrics::Default();
  // The widest line decides the width, here "one".
  EXPECT_FLOAT_EQ(label->GetRectTransform().GetRect().width, fm.MeasureWidth("one", 20));
  EXPECT_FLOAT_EQ(label->GetRectTransform().GetRect().height, 2 * fm.LineHeight(20));
}

TEST_F(UiLayoutTest, MarkedRectanglesRebuildInTheLayoutPhase) {
  SceneObject* panel = Rect("Panel", nullptr, 0, 0, 300, 300);
  auto* group = panel->AddComponent<HorizontalLayoutGroup>();
  RectTransform* a = Child(panel, "A", 100, 100);
  group->SetEnabled(false);
  // With the group disabled, the frame's layout phase must leave this size alone.
  a->SetSizeDelta({1, 1});
  world.Step(1.0 / 60);
  EXPECT_EQ(a->SizeDelta(), (Vector2{1, 1}));
  group->SetEnabled(true);
  UiLayout::MarkForRebuild(*a);
  // Marking just queues the rebuild, so the size is the old one until the next frame.
  EXPECT_EQ(a->SizeDelta(), (Vector2{1, 1}));
  world.Step(1.0 / 60);
  // A single child takes the whole width, well over its preferred 100, because expansion is forced
  // by default.
  EXPECT_NEAR(a->GetRect().width, 300, 1e-3f);
}

}  // namespace
