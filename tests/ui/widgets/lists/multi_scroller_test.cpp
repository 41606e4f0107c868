// The virtualized grid: extent, placement, the window of live items with its pool, fill order,
// refresh, insert and delete; and the single-line demonstration scroller.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "platform_api/ui/ScrollRect.h"
#include "tests/ui/widgets/lists/ListTestSupport.h"
#include "ui/widgets/lists/UIMultiScroller.h"

namespace ui {
namespace {

using platform::SceneObject;
using platform::Vector2;
using platform::Vector3;
using Fill = std::pair<int, int>;  // (index, real index)

// Drives a scrolling grid built from a JSON template and checks which entries have a live item,
// where items sit and how large the content is. The fixture's callback records each fill as an
// entry index and a real index, the number an item keeps through pooling and reuse, so a reused
// item can be told from a new one. Tests usually set a count with RestDataCount, drop those first
// fills with TakeFills, then scroll or edit and compare the new fills and live indexes. The
// single-line demo scroller is checked last, through its scroll handler and item buttons.
class GridTest : public test::ListWorld {
 protected:
  void SetUp() override {
    grid = Load("multi_scroller.json");
    ASSERT_TRUE(grid);
    scroller = grid->GetComponent<UIMultiScroller>();
    ASSERT_TRUE(scroller);
    content = grid->Find("Viewport/Content")->GetComponent<platform::RectTransform>();
    // Set before any count is given, because RestDataCount already fills items. It also checks
    // that an item is active by the time it is filled.
    scroller->onUpdateItem = [this](int i, int r, SceneObject* o) {
      fills.emplace_back(i, r);
      EXPECT_TRUE(o->ActiveSelf());
    };
  }
  // Scrolls the content; the scroll rect reports the move.
  void ScrollTo(Vector2 p) {
    content->SetAnchoredPosition(p);
    grid->GetComponent<platform::ScrollRect>()->OnValueChanged().Invoke(p);
  }
  // Sorting lets tests compare the window as a set, whatever order reuse left the live list in.
  std::vector<int> LiveIndexes() {
    std::vector<int> out;
    for (auto* i : scroller->LiveItems()) out.push_back(i->Index());
    std::sort(out.begin(), out.end());
    return out;
  }
  // Hands over the recorded fills and leaves the list empty, so the next check sees just what
  // happened since this call.
  std::vector<Fill> TakeFills() { return std::exchange(fills, {}); }

  SceneObject* grid = nullptr;
  UIMultiScroller* scroller = nullptr;
  platform::RectTransform* content = nullptr;
  std::vector<Fill> fills;
};

TEST_F(GridTest, ResetLaysOutTheFirstLinesAndSizesTheContent) {
  scroller->RestDataCount(15);
  // 8 lines: 20 + 30 + 8 * 100 + 7 * 10
  EXPECT_FLOAT_EQ(content->SizeDelta().y, 920);
  EXPECT_FLOAT_EQ(content->SizeDelta().x, 1000) << "the width stays";
  // Three lines of two are live at the top, and with nothing pooled the real indexes equal the
  // entry indexes.
  EXPECT_EQ(TakeFills(), (std::vector<Fill>{{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}}));
  UIMultiScrollIndex* fifth = scroller->LiveItems()[5];
  EXPECT_EQ(fifth->GetTransform().LocalPosition(), Vector3(200, -240, 0));
  EXPECT_EQ(fifth->GetObject().Name(), "item6");
  EXPECT_EQ(fifth->GetObject().Parent(), &content->GetObject());

  scroller->RestDataCount(0);
  EXPECT_TRUE(scroller->LiveItems().empty());
  // Zero lines still run through the size formula: 20 + 30 + 0 * 100 + (0 - 1) * 10 = 40.
  EXPECT_FLOAT_EQ(content->SizeDelta().y, 40) << "the two bands less one gap";
  Frames(1);
  EXPECT_EQ(content->GetObject().ChildCount(), 1) << "only the marked header survives";
  EXPECT_EQ(content->GetObject().GetChild(0)->Name(), "Header");
}

TEST_F(GridTest, ScrollingMovesTheWindowAndReusesTheOldestPooledItemFirst) {
  scroller->RestDataCount(15);
  TakeFills();
  struct Step {
    float y;
    std::vector<Fill> fills;
    std::vector<int> live;
  };
  // The first line is (y - 20) / 110 rounded down, so 239 gives 1 and 240 gives 2. The steps build
  // on each other: going back to 0 pools entries 9, 8, 7, 6 with real indexes 2, 3, 0, 1, and
  // entries 0 to 3 take them in that order. Reordering the rows changes the expected real indexes.
  const Step steps[] = {
      {50, {}, {0, 1, 2, 3, 4, 5}},                 // within the first line
      {130, {{6, 1}, {7, 0}}, {2, 3, 4, 5, 6, 7}},  // line 1: 0 and 1 leave (1 first)
      {239, {}, {2, 3, 4, 5, 6, 7}},
      {240, {{8, 3}, {9, 2}}, {4, 5, 6, 7, 8, 9}},
      {0, {{0, 2}, {1, 3}, {2, 0}, {3, 1}}, {0, 1, 2, 3, 4, 5}},
      {-50, {}, {0, 1, 2, 3, 4, 5}},  // overscroll counts as line 0
      {1000, {}, {}},                 // past the end: all pooled
      {700, {{12, 1}, {13, 0}, {14, 3}}, {12, 13, 14}},
  };
  for (const Step& s : steps) {
    ScrollTo({0, s.y});
    EXPECT_EQ(TakeFills(), s.fills) << s.y;
    EXPECT_EQ(LiveIndexes(), s.live) << s.y;
  }
  for (auto* i : scroller->LiveItems()) EXPECT_TRUE(i->GetObject().ActiveSelf());
  // Six items were made in all; entries 12 to 14 use three and the rest wait in the pool.
  EXPECT_EQ(scroller->PooledCount(), 3u);
}

TEST_F(GridTest, HorizontalLinesStandSideBySide) {
  scroller->_movement = UIMultiScroller::Arrangement::Horizontal;
  scroller->LeftStillWidth = 15;
  scroller->RightStillWidth = 5;
  scroller->RestDataCount(9);  // 5 lines of 2
  EXPECT_FLOAT_EQ(content->SizeDelta().x, 15 + 5 + 5 * 200 + 4 * 10);
  EXPECT_EQ(scroller->GetPosition(5), Vector3(15 + 210 * 2, -110, 0));
  TakeFills();
  // The content moves left, so x counts negated: (225 - 15) / 210 = 1.
  ScrollTo({-225, 0});  // line 1
  EXPECT_EQ(scroller->_index, 1);
  EXPECT_EQ(TakeFills(), (std::vector<Fill>{{6, 1}, {7, 0}}));
  ScrollTo({100, 0});  // pulled right of the start
  EXPECT_EQ(scroller->_index, 0);
}

TEST_F(GridTest, GuardsAgainstAuthoredZeroSizes) {
  scroller->maxPerLine = 0;
  scroller->cellHeight = 0;
  scroller->cellPadiding = 0;
  scroller->RestDataCount(4);  // one cell per line, all on line 0
  ScrollTo({0, 500});
  EXPECT_EQ(scroller->_index, 0);
  EXPECT_EQ(LiveIndexes(), (std::vector<int>{0, 1, 2}));
}

TEST_F(GridTest, NegativeCountRefreshesLiveItemsOnly) {
  scroller->RestDataCount(15);
  TakeFills();
  // The sign acts as a flag: the count becomes 3, giving two lines and a content height of 260,
  // while the six live items are kept.
  scroller->RestDataCount(-3);
  EXPECT_EQ(scroller->DataCount(), 3);
  EXPECT_FLOAT_EQ(content->SizeDelta().y, 20 + 30 + 2 * 100 + 10);
  // Every live item in list order, also those now past the count; nothing made or moved.
  EXPECT_EQ(TakeFills(), (std::vector<Fill>{{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}}));
  EXPECT_EQ(scroller->LiveItems().size(), 6u);
}

TEST_F(GridTest, InsertAndDeleteShiftTheWindow) {
  scroller->RestDataCount(15);
  TakeFills();
  // The window (0..5) ends before the last entry: the freed last place is filled.
  scroller->DelItem(2);
  EXPECT_TRUE(console.Contains("-------"));
  // Entries 3 to 5 slide down to 2 to 4 without a new fill; the one fill is for the item made at
  // entry 5.
  EXPECT_EQ(TakeFills(), (std::vector<Fill>{{5, 5}}));
  EXPECT_EQ(LiveIndexes(), (std::vector<int>{0, 1, 2, 3, 4, 5}));
  EXPECT_EQ(scroller->DataCount(), 14);
  Frames(1);
  EXPECT_EQ(content->GetObject().ChildCount(), 1 + 6) << "the deleted item was destroyed";

  scroller->RestDataCount(6);  // the window shows the last entry
  TakeFills();
  // No entry follows the window now, so nothing is filled and the window shrinks to five.
  scroller->DelItem(2);
  EXPECT_TRUE(TakeFills().empty());
  EXPECT_EQ(LiveIndexes(), (std::vector<int>{0, 1, 2, 3, 4}));
  EXPECT_EQ(scroller->DataCount(), 5);

  scroller->AddItem(1);
  EXPECT_EQ(TakeFills(), (std::vector<Fill>{{1, 1}})) << "a new item's real index is its index";
  EXPECT_EQ(LiveIndexes(), (std::vector<int>{0, 1, 2, 3, 4, 5}));
  scroller->AddItem(6);  // appends
  EXPECT_EQ(scroller->DataCount(), 7);
  // Adding accepts an index up to the count, deleting up to the count less one: with seven
  // entries, 8 and 7 are both refused and the count stays.
  scroller->AddItem(8);
  scroller->DelItem(7);
  scroller->DelItem(-1);
  EXPECT_TRUE(console.Contains("添加错误:8"));
  EXPECT_TRUE(console.Contains("删除错误:7"));
  EXPECT_TRUE(console.Contains("删除错误:-1"));
  EXPECT_EQ(scroller->DataCount(), 7);

  // An item's delete button removes the entry it shows.
  UIMultiScrollIndex* first = scroller->LiveItems()[0];
  first->OnButtonDelClick();
  EXPECT_EQ(scroller->DataCount(), 6);
  for (auto* i : scroller->LiveItems()) EXPECT_NE(i, first);
}

TEST_F(GridTest, WithoutAFillCallbackItemsAreReportedOnTheConsole) {
  // An empty callback must not be called; the item is still made and logged instead.
  scroller->onUpdateItem = nullptr;
  scroller->RestDataCount(1);
  EXPECT_TRUE(console.Contains("CreateItem:0,0"));
}

class DemoScrollerTest : public test::ListWorld {};

TEST_F(DemoScrollerTest, StartsWithAHundredNumberedItemsAndItsButtonsEditTheList) {
  SceneObject* list = Load("demo_scroller.json");
  ASSERT_TRUE(list);
  auto* s = list->GetComponent<UIScroller>();
  Frames(2);
  EXPECT_EQ(s->DataCount(), 100);
  auto* content = list->Find("Content")->GetComponent<platform::RectTransform>();
  EXPECT_FLOAT_EQ(content->SizeDelta().y, 100 * 100 + 99 * 5);
  ASSERT_EQ(s->LiveItems().size(), 6u);
  UIScrollIndex* third = s->LiveItems()[2];
  EXPECT_EQ(third->GetObject().Name(), "Scroll02");
  EXPECT_EQ(third->_textIndex.Get()->GetText(), "2");
  EXPECT_EQ(third->_textOld.Get()->GetText(), "2");
  EXPECT_EQ(third->GetTransform().LocalPosition(), Vector3(0, -210, 0));

  // Scrolling past line 7: items leave the window but stay where they are until reused.
  content->SetAnchoredPosition({0, 7 * 105});
  s->OnValueChange();
  std::vector<std::string> names;
  for (auto* i : s->LiveItems()) names.push_back(i->GetObject().Name());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"Scroll07", "Scroll08", "Scroll09", "Scroll10",
                                             "Scroll11", "Scroll12"}));
  content->SetAnchoredPosition({0, -40});  // overscroll: the window stays
  s->OnValueChange();
  EXPECT_EQ(s->_index, 7);

  UIScrollIndex* item = s->LiveItems()[0];
  item->_buttonDel.Get()->Click();
  EXPECT_EQ(s->DataCount(), 99);
  // Fetched again because the deleted item has left the live list.
  item = s->LiveItems()[0];
  item->_buttonAdd.Get()->Click();
  EXPECT_EQ(s->DataCount(), 100);
  EXPECT_FALSE(console.Contains("-------")) << "the demo deletes without a line";
}

}  // namespace
}  // namespace ui
