// The pager with its loop copies, glides and throws; the sliding panel; the page counter.
#include <gtest/gtest.h>

#include <vector>

#include "platform_api/ui/RectTransform.h"
#include "platform_api/ui/ScrollRect.h"
#include "tests/ui/widgets/lists/ListTestSupport.h"
#include "ui/widgets/lists/PageView.h"

namespace ui {
namespace {

using platform::PointerEventData;
using platform::SceneObject;

// Checks a pager that stops at evenly spaced scroll positions, and then a sliding panel with its
// page counter. Page tests call resetPageView to set the page count and loop mode, move by pageTo,
// the scroll steps or a drag, and compare the scroll position, the tabs and the page numbers
// collected in reports. In loop mode the first and last stops are copies of real pages, so a move
// onto one ends on the page it copies. Glides advance with frames, so the result of an animated
// move is checked after Frames.
class PageViewTest : public test::ListWorld {
 protected:
  void SetUp() override {
    pages = Load("page_view.json");
    ASSERT_TRUE(pages);
    view = pages->GetComponent<PageView>();
    rect = pages->GetComponent<platform::ScrollRect>();
    view->OnPageChanged = [this](int s) { reports.push_back(s); };
    Frames(1);
  }
  bool TabOn(int i) {
    return pages->Find("Tabs/T" + std::to_string(i))->GetComponent<platform::Toggle>()->IsOn();
  }
  bool TabShown(int i) { return pages->Find("Tabs/T" + std::to_string(i))->ActiveSelf(); }
  float Position() { return rect->HorizontalNormalizedPosition(); }

  SceneObject* pages = nullptr;
  PageView* view = nullptr;
  platform::ScrollRect* rect = nullptr;
  std::vector<int> reports;
};

TEST_F(PageViewTest, LoopModeWrapsFromTheCopiesToTheRealPages) {
  view->resetPageView(5, true);
  EXPECT_FLOAT_EQ(pages->Find("Content")->GetComponent<platform::RectTransform>()->SizeDelta().x,
                  5000);
  // Five stops split the range into four steps of 1 / 4.
  EXPECT_EQ(view->posList, (std::vector<float>{0, 0.25f, 0.5f, 0.75f, 1}));
  // The two copies get no tab: five pages in loop mode show 5 - 2 = 3.
  const bool shown[] = {true, true, true, false, false};  // three real pages
  for (int i = 0; i < 5; ++i) EXPECT_EQ(TabShown(i), shown[i]) << i;

  view->pageTo(3, false);
  EXPECT_EQ(reports, std::vector<int>{3});
  // The copy at index 0 shifts the tabs by one, so page 3 lights tab 2.
  EXPECT_TRUE(TabOn(2));
  EXPECT_FLOAT_EQ(Position(), 0.75f);

  view->scrollRight();  // to the copy of the first page
  EXPECT_EQ(view->currentPageIndex, 4);
  EXPECT_EQ(reports, std::vector<int>{3}) << "the step itself reports nothing";
  Frames(10);
  EXPECT_FALSE(view->stopMove) << "a glide lasts a quarter second";
  EXPECT_GT(Position(), 0.75f);
  view->scrollLeft();  // ignored while gliding
  EXPECT_EQ(view->currentPageIndex, 4);
  Frames(10);
  EXPECT_TRUE(view->stopMove);
  // The report comes when the glide ends, and names real page 1 instead of copy 4. The position
  // jumps from 1 to 0.25 at that point, and both show the same page.
  EXPECT_EQ(reports, (std::vector<int>{3, 1}));
  EXPECT_FLOAT_EQ(Position(), 0.25f);
  EXPECT_TRUE(TabOn(0));

  // Without a glide the copies show their real pages at once.
  reports.clear();
  // Index 0 copies the last real page, 3, and index 4 copies the first, 1.
  view->pageTo(0, false);
  EXPECT_EQ(reports, std::vector<int>{3});
  EXPECT_FLOAT_EQ(Position(), 0.75f);
  view->pageTo(4, false);
  EXPECT_EQ(reports, (std::vector<int>{3, 1}));
  EXPECT_FLOAT_EQ(Position(), 0.25f);
}

TEST_F(PageViewTest, PagingWithoutLoopReportsEachStopOnce) {
  view->resetPageView(5, false);
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(TabShown(i));
  view->pageTo(2, false);
  // Going to the page already shown adds no second report.
  view->pageTo(2, false);
  EXPECT_EQ(reports, std::vector<int>{2});
  EXPECT_TRUE(TabOn(2));
  EXPECT_TRUE(pages->Find("Dots/D2")->GetComponent<platform::Toggle>()->IsOn());
  EXPECT_FLOAT_EQ(Position(), 0.5f);

  view->pageTo(-1, true);
  view->pageTo(5, false);
  EXPECT_EQ(reports, std::vector<int>{2});
  int warnings = 0;
  // The comparison adds 1 for a matching line, giving the number of warnings; each of the two bad
  // indexes must log one.
  for (const auto& l : console.lines) warnings += l.text == "页码不存在";
  EXPECT_EQ(warnings, 2);
  view->pageTo(4, false);  // beyond the toggles: the tab bar alone follows
  EXPECT_TRUE(TabOn(4));
}

TEST_F(PageViewTest, AReleaseThrowsThePositionBySensitivity) {
  view->resetPageView(5, false);
  int touched = 0;
  view->OnPageTouched = [&](int one) { touched += one; };
  struct Case {
    float from, to;
    int stop;
  };
  // The aim is the release value plus twice the distance dragged, limited to the range, and the
  // nearest stop wins: 0.40 + 2 * 0.10 = 0.60 is nearer 0.5 than 0.75. In the last row 1.00 + 2 *
  // 0.10 = 1.20 becomes 1.
  const Case cases[] = {
      {0.30f, 0.40f, 2},   // aims at 0.60
      {0.40f, 0.30f, 0},   // aims at 0.10
      {0.10f, 0.125f, 1},  // aims at 0.175, nearer 0.25 than 0
      {0.90f, 1.00f, 4},   // clamped at 1
  };
  for (const Case& c : cases) {
    // The start value must be in place before OnBeginDrag, because the throw is measured from
    // there.
    rect->SetHorizontalNormalizedPosition(c.from);
    PointerEventData e;
    view->OnBeginDrag(e);
    EXPECT_TRUE(view->isDrag);
    rect->SetHorizontalNormalizedPosition(c.to);
    view->OnEndDrag(e);
    EXPECT_EQ(view->currentPageIndex, c.stop) << c.from << " -> " << c.to;
    // Longer than the quarter-second glide, so the next case starts at rest.
    Frames(20);
    EXPECT_NEAR(Position(), view->posList[c.stop], 1e-5);
  }
  EXPECT_EQ(touched, 4);
}

TEST_F(PageViewTest, EqualDistancesGoToTheFirstStop) {
  view->resetPageView(5, false);
  rect->SetHorizontalNormalizedPosition(0.125f);
  PointerEventData e;
  view->OnBeginDrag(e);
  view->OnEndDrag(e);  // no movement: r = 0.125, halfway between stops 0 and 1
  // Both stops are 0.125 away, and the lower index is kept on a tie.
  EXPECT_EQ(view->currentPageIndex, 0);
}

TEST_F(PageViewTest, SinglePageAndNarrowPagesStayFinite) {
  // Loop mode is refused for a single page, which has no neighbour to copy. The stops are still 0
  // and 1, and no tab is shown.
  view->resetPageView(1, true);
  EXPECT_FALSE(view->isloop);
  EXPECT_EQ(view->posList, (std::vector<float>{0, 1}));
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(TabShown(i));
  // Four pages of 100 leave nothing to scroll, so a stop computed from the range would divide by
  // zero or less; the inner stops are 0 and the last stays 1.
  view->width = 100;  // pages narrower than the view: no scroll range
  view->resetPageView(4, false);
  EXPECT_EQ(view->posList, (std::vector<float>{0, 0, 0, 1}));
}

class ScrollPanelTest : public test::ListWorld {};

TEST_F(ScrollPanelTest, SlidesOneRootWidthAndBackWithTheBlockerUpMeanwhile) {
  // The root has to exist before SetPanelSize, which takes the panel's width of 1080 from it.
  SceneObject* root = ui.Rect("UIRoot", nullptr, 0, 0, 1080, 2160);
  ASSERT_TRUE(root);
  SceneObject* panel = Load("scroll_panel.json");
  auto* a = panel->GetComponent<autoScrollPanel>();
  a->SetPanelSize();
  EXPECT_FLOAT_EQ(a->width, 1080);
  EXPECT_EQ(panel->Find("Pages")->GetComponent<platform::RectTransform>()->SizeDelta(),
            (platform::Vector2{1080, 800}));
  SceneObject* blocker = panel->Find("Blocker");
  auto* rt = panel->GetComponent<platform::RectTransform>();
  a->MoveToRight();
  EXPECT_TRUE(blocker->ActiveSelf());
  // Halfway through the slide: the panel has moved but the blocker must still be up.
  Frames(15);
  EXPECT_TRUE(blocker->ActiveSelf());
  EXPECT_LT(rt->AnchoredPosition().x, -100);
  Frames(20);
  EXPECT_FLOAT_EQ(rt->AnchoredPosition().x, -1080);
  EXPECT_FALSE(blocker->ActiveSelf());
  a->MoveToLeft();
  Frames(35);
  EXPECT_FLOAT_EQ(rt->AnchoredPosition().x, 0);
  EXPECT_FALSE(blocker->ActiveSelf());

  int left = 0, right = 0;
  // An unbound event must be skipped, not called.
  a->ToLeft();  // nothing bound yet
  a->onMoveToLeftEvent = [&] { ++left; };
  a->onMoveToRightEvent = [&] { ++right; };
  a->ToLeft();
  a->ToRight();
  a->ToRight();
  EXPECT_EQ(left, 1);
  EXPECT_EQ(right, 2);

  // The page counter counts the active pages of the content when it starts.
  EXPECT_EQ(panel->GetComponent<PageMoveScroll>()->count, 2);
}

}  // namespace
}  // namespace ui
