// The paged scroller and its companion, the tab bar, the nested drag sectors and the scroll rect
// with drag events, built from templates and driven through their handlers.
#include <gtest/gtest.h>

#include <vector>

#include "tests/ui/widgets/lists/ListTestSupport.h"
#include "ui/widgets/lists/NestScrollControler.h"
#include "ui/widgets/lists/TabBar.h"
#include "ui/widgets/lists/eScrollRect.h"

namespace ui {
namespace {

using platform::PointerEventData;
using platform::SceneObject;

// Checks a pager that steers a scrollbar from page to page, together with its tab bar, the
// direction sectors for nested drags, and a scroll rect that raises drag events. Pager tests feed
// values straight into the scrollbar and call the drag or button handlers; a release or click
// chooses targetIndex and starts a move, frames carry it out, and orgIndex and the page report
// follow when it ends. The nested drag and scroll rect tests use a simulated finger instead, so
// events pass through the pointer handling.
class PagerTest : public test::ListWorld {
 protected:
  void SetUp() override {
    pager = Load("nest_pager.json");
    ASSERT_TRUE(pager);
    nest = pager->GetComponent<NestScrollControler>();
    helper = pager->GetComponent<ScrollViewHelper>();
    ASSERT_TRUE(nest && helper);
    bar = nest->HorizontalScrollbar();
    ASSERT_TRUE(bar);
    nest->OnPageChanged = [this](int p) { reports.push_back(p); };
    Frames(3);  // start, then the delayed set two frame ends later
  }
  bool Shown(const char* name) { return pager->Find(name)->ActiveSelf(); }
  // A drag from value `from` to value `to` on page `page`.
  void Swipe(int page, float from, float to) {
    // Both indexes are set directly so that a case can start on any page without waiting for a
    // move.
    nest->orgIndex = nest->targetIndex = page;
    // Has to come before OnBeginDrag, because the drag length is taken from the value at its
    // start.
    bar->SetValue(from);
    PointerEventData e;
    nest->OnBeginDrag(e);
    bar->SetValue(to);
    nest->OnEndDrag(e);
  }

  SceneObject* pager = nullptr;
  NestScrollControler* nest = nullptr;
  ScrollViewHelper* helper = nullptr;
  platform::Scrollbar* bar = nullptr;
  std::vector<int> reports;
};

TEST_F(PagerTest, StartsOnTheAuthoredPageAfterTheDelayedSet) {
  EXPECT_EQ(nest->childCount, 5);
  // The distance between pages is 1 / (5 - 1).
  EXPECT_FLOAT_EQ(nest->factor, 0.25f);
  EXPECT_EQ(nest->barIndex, (std::vector<float>{0, 0.25f, 0.5f, 0.75f, 1}));
  EXPECT_FLOAT_EQ(bar->Value(), 0.5f);
  // The starting page is reported too, so tests that check later reports clear this one first.
  EXPECT_EQ(reports, std::vector<int>{2});
  EXPECT_TRUE(pager->Find("Tabs/T2")->GetComponent<platform::Toggle>()->IsOn());
  EXPECT_TRUE(Shown("Left"));
  EXPECT_TRUE(Shown("Right"));
  EXPECT_FALSE(Shown("Blocker"));
}

TEST_F(PagerTest, EndOfDragChoosesThePageFromLengthAndDirection) {
  struct Case {
    int page;
    float from, to;
    int target;
  };
  // A page is 0.25, so 1.5 pages are 0.375. Shorter drags move one page by direction, and longer
  // ones take the page nearest the release value: 0.45 is nearest 0.5, page 2. At exactly 1.5
  // pages the two directions differ. Those rows use 0.125, 0.5 and 0.875, which floats hold
  // exactly, so the comparison really meets its limit.
  const Case cases[] = {
      {2, 0.5f, 0.45f, 2},                         // a twentieth: keeps the page
      {2, 0.5f, 0.55f, 2},  {2, 0.5f, 0.3f, 1},    // 0.2 lower: one page back
      {2, 0.5f, 0.7f, 3},                          // 0.2 higher: one page on
      {0, 0.0f, 0.45f, 2},                         // longer: the page nearest the release value
      {4, 1.0f, 0.55f, 2},  {2, 0.5f, 0.125f, 1},  // exactly 1.5 pages lower: one page
      {2, 0.5f, 0.875f, 2},                        // exactly 1.5 pages higher: keeps
      {0, 0.1f, 0.0f, 0},                          // one page back from the first: clamped
      {3, 0.75f, 0.1f, 0},                         // far lower
      {1, 0.25f, 0.95f, 4},                        // far higher
  };
  for (const Case& c : cases) {
    Swipe(c.page, c.from, c.to);
    EXPECT_EQ(nest->targetIndex, c.target) << c.page << ": " << c.from << " -> " << c.to;
    // A release starts a move even when the page is kept, since the scrollbar must return to that
    // page's value.
    EXPECT_TRUE(nest->NeedTween());
    // Cleared so that the check in the next case proves its own release set the flag.
    nest->SetNeedTween(false);
  }
}

TEST_F(PagerTest, PageMoveRunsAtFixedSpeedWithTheBlockerUp) {
  reports.clear();
  Swipe(2, 0.5f, 0.7f);  // to page 3 from 0.7: 0.05 at 0.375 per second, 8 frames
  ASSERT_TRUE(nest->NeedTween());
  EXPECT_TRUE(Shown("Blocker"));
  // One frame short of the eight the move needs; orgIndex must still name the old page.
  Frames(7);
  EXPECT_TRUE(nest->NeedTween());
  EXPECT_TRUE(Shown("Blocker"));
  EXPECT_EQ(nest->orgIndex, 2);
  Frames(2);
  EXPECT_FALSE(nest->NeedTween());
  EXPECT_FALSE(Shown("Blocker"));
  EXPECT_EQ(nest->orgIndex, 3);
  EXPECT_FLOAT_EQ(bar->Value(), 0.75f);
  EXPECT_EQ(reports, std::vector<int>{3});

  // A whole page from page 3 to page 4 takes 0.25 / 0.375 s = 40 frames.
  nest->OnClickRight();
  // One frame short of 40, then two more, which leaves room for rounding in the summed steps.
  Frames(39);
  EXPECT_TRUE(nest->NeedTween());
  Frames(2);
  EXPECT_EQ(nest->orgIndex, 4);
  EXPECT_FALSE(Shown("Right")) << "hidden on the last page";
  EXPECT_TRUE(Shown("Left"));
}

TEST_F(PagerTest, ButtonsDoNothingWhileMovingOrAtTheEnds) {
  nest->OnClickLeft();
  EXPECT_EQ(nest->targetIndex, 1);
  // Neither click may retarget the running move, so the target stays 1.
  nest->OnClickLeft();  // a move runs
  nest->OnClickRight();
  EXPECT_EQ(nest->targetIndex, 1);
  // A whole page needs 40 frames; 45 makes sure the move has ended before the next click.
  Frames(45);
  nest->OnClickLeft();
  Frames(45);
  EXPECT_EQ(nest->orgIndex, 0);
  EXPECT_FALSE(Shown("Left"));
  nest->OnClickLeft();
  EXPECT_FALSE(nest->NeedTween()) << "nothing left of the first page";

  // Without dragging allowed, buttons and moves wait.
  nest->SetCanDrag(false);
  nest->OnClickRight();
  EXPECT_FALSE(nest->NeedTween());
  nest->SetCanDrag(true);
  nest->OnClickRight();
  nest->SetCanDrag(false);
  // More than a whole move would take, so staying on page 0 shows the move is held and not just
  // slow.
  Frames(60);
  EXPECT_EQ(nest->orgIndex, 0) << "the move pauses";
  nest->SetCanDrag(true);
  // The held move goes on by itself once dragging is allowed, without another click.
  Frames(45);
  EXPECT_EQ(nest->orgIndex, 1);
}

TEST_F(PagerTest, DragMovesTheScrollbarAgainstTheFinger) {
  PointerEventData e;
  nest->OnBeginDrag(e);
  e.delta = {100, 0};
  nest->OnDrag(e);
  // 100 * 0.6 * 0.25 * 1 * -0.003
  EXPECT_NEAR(bar->Value(), 0.5f - 0.045f, 1e-6);
  // Doubles the step: -100 * 0.6 * 0.25 * 2 * -0.003 = 0.09, which takes the value from 0.455 to
  // 0.545.
  nest->MoveMul = 2;
  e.delta = {-100, 0};
  nest->OnDrag(e);
  EXPECT_NEAR(bar->Value(), 0.5f + 0.045f, 1e-6);
}

TEST_F(PagerTest, FewerThanTwoPagesNeverPage) {
  // 1 / (count - 1) would be -1 for no pages and a division by zero for one, so factor is 0 in
  // both cases.
  for (int count : {0, 1}) {
    helper->ChildNum = count;
    // A starting page beyond the last one, which must end up as 0.
    helper->StarIndex = 3;
    // The helper's values have to be taken over before Init, which works out factor and the
    // starting page from them.
    nest->SetHelperValue();
    nest->Init();
    Frames(3);
    EXPECT_FLOAT_EQ(nest->factor, 0) << count;
    EXPECT_EQ(nest->orgIndex, 0);
    EXPECT_FALSE(Shown("Left"));
    EXPECT_FALSE(Shown("Right"));
    Swipe(0, 0.5f, 0.1f);
    EXPECT_FALSE(nest->NeedTween());
    nest->OnClickRight();
    EXPECT_FALSE(nest->NeedTween());
  }
}

TEST(NestedDragTest, BearingsFallIntoTheirSectors) {
  using D = NestedDrag::Direction;
  // Each sector includes its lower limit and excludes its upper one: 65 is already Right, 115
  // already Down. The sideways sectors span 50 degrees and the vertical ones 130, so a slanted
  // swipe mostly counts as vertical.
  const std::pair<float, D> cases[] = {
      {0, D::Up},     {64, D::Up},    {65, D::Right}, {114, D::Right}, {115, D::Down},
      {244, D::Down}, {245, D::Left}, {294, D::Left}, {295, D::Up},    {360, D::Up},
  };
  for (auto [a, d] : cases) EXPECT_EQ(NestedDrag::SectorOf(a), d) << a;
  // Bearings run clockwise from straight up, which comes out as 360 and not 0; SectorOf gives Up
  // for both.
  EXPECT_FLOAT_EQ(NestedDrag::Bearing({0, 1}), 360);
  EXPECT_FLOAT_EQ(NestedDrag::Bearing({1, 0}), 90);
  EXPECT_FLOAT_EQ(NestedDrag::Bearing({0, -1}), 180);
  EXPECT_FLOAT_EQ(NestedDrag::Bearing({-1, 0}), 270);
}

class NestedDragScene : public test::ListWorld {};

TEST_F(NestedDragScene, SidewaysSwipesScrollTheOuterViewAndRaiseNoEvent) {
  SceneObject* outer = Load("nested_drag.json");
  ASSERT_TRUE(outer);
  auto* drag = outer->Find("Content/Inner")->GetComponent<NestedDrag>();
  ASSERT_TRUE(drag);
  Frames(1);
  int ups = 0, downs = 0;
  drag->event1.AddListener([&] { ++ups; });
  drag->event2.AddListener([&] { ++downs; });
  auto* content = outer->Find("Content")->GetComponent<platform::RectTransform>();

  testing_support::TestPointer finger(ui.world);
  // A leftward swipe has bearing 270, inside the Left sector from 245 to 295.
  finger.Drag(testing_support::ScreenAt(0, 0), testing_support::ScreenAt(-200, 0));
  EXPECT_EQ(drag->dragDirection, NestedDrag::Direction::Left);
  EXPECT_LT(content->AnchoredPosition().x, -100) << "the outer view followed";
  EXPECT_EQ(ups + downs, 0);

  finger.Drag(testing_support::ScreenAt(0, 0), testing_support::ScreenAt(0, 200));
  // Vertical swipes raise an event: up calls event1 and down calls event2.
  EXPECT_EQ(drag->dragDirection, NestedDrag::Direction::Up);
  EXPECT_EQ(ups, 1);
  finger.Drag(testing_support::ScreenAt(0, 200), testing_support::ScreenAt(0, -200));
  EXPECT_EQ(downs, 1);

  // The helper forwards its scroll rect's drags.
  SceneObject* helped = outer->Find("Content/Helped");
  PointerEventData e;
  // Straight down, bearing 180, so the forwarded drag must raise event2 once more.
  e.delta = {0, -30};
  ASSERT_TRUE(helped->GetComponent<NestedDragHelper>()->thisScrollRect.Get());
  helped->GetComponent<NestedDragHelper>()->OnBeginDrag(e);
  helped->GetComponent<NestedDragHelper>()->OnDrag(e);
  helped->GetComponent<NestedDragHelper>()->OnEndDrag(e);
  EXPECT_EQ(downs, 2);
}

TEST_F(PagerTest, TabBarShowsOneToggleForEachPageAndNoneForOne) {
  auto* tabs = pager->GetComponent<TabBar>();
  tabs->resetTabBar(3);
  const bool three[] = {true, true, true, false, false};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(tabs->togs[i].Get()->GetObject().ActiveSelf(), three[i]);
  tabs->resetTabBar(1);
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(tabs->togs[i].Get()->GetObject().ActiveSelf());
  // Setting the index works on a hidden toggle as well; showing toggles is left to resetTabBar.
  tabs->setTabIndex(4);
  EXPECT_TRUE(tabs->togs[4].Get()->IsOn());
  tabs->setTabIndex(7);  // no such toggle
}

TEST(EScrollRectTest, RaisesItsEventsAroundTheScrollRectsDrag) {
  testing_support::UiFixture ui;
  SceneObject* view = ui.Rect("View", nullptr, 0, 0, 500, 500);
  view->AddComponent<platform::Image>();
  SceneObject* content = ui.Rect("Content", view, 0, 0, 2000, 500);
  auto* s = view->AddComponent<eScrollRect>();
  s->SetContent(content->GetComponent<platform::RectTransform>());
  s->vertical = false;
  // Without inertia the content stops with the finger, so the final position comes from the drag
  // alone.
  s->inertia = false;
  std::vector<std::string> seen;
  s->BeginDragEvent.AddListener(
      [&] { seen.push_back(s->Dragging() ? "begin:dragging" : "begin"); });
  s->EndDragEvent.AddListener([&] { seen.push_back(s->Dragging() ? "end:dragging" : "end"); });
  ui.world.Step(1.0 / 60);
  testing_support::TestPointer finger(ui.world);
  finger.Drag(testing_support::ScreenAt(0, 0), testing_support::ScreenAt(-300, 0));
  // The begin event is raised after the scroll rect has started its drag, and the end event after
  // it has finished, so a listener sees Dragging as true and then false.
  EXPECT_EQ(seen, (std::vector<std::string>{"begin:dragging", "end"}));
  EXPECT_LT(content->GetComponent<platform::RectTransform>()->AnchoredPosition().x, -200);
}

}  // namespace
}  // namespace ui
