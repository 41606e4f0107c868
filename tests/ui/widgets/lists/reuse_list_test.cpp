// The grouped reuse list: group layout with titles, the cells of the visible rows, recycling of
// cells wholly outside the view, jumps, and resets that reuse titles and cells.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "platform_api/ui/RectTransform.h"
#include "tests/ui/widgets/lists/ListTestSupport.h"
#include "ui/widgets/lists/ReuseList.h"

namespace ui {
namespace {

using platform::SceneObject;
using Fill = std::tuple<int, int, int>;  // group, entry, real index

class ReuseListTest : public test::ListWorld {
 protected:
  void SetUp() override {
    root = Load("reuse_list.json");
    ASSERT_TRUE(root);
    list = root->GetComponent<ReuseList>();
    content = root->FindChild("Content");
    list->onUpdateItem = [this](int g, int e, int r, SceneObject*) { fills.emplace_back(g, e, r); };
    list->onUpdateTitle = [this](int g, int zero, int, SceneObject* t) {
      titles.push_back(g);
      EXPECT_EQ(zero, 0);
      EXPECT_TRUE(t->ActiveSelf());
    };
    Frames(1);
  }
  void ScrollTo(float y) {
    content->GetTransform().SetLocalPosition({0, y, 0});
    list->onValueChanged();
  }
  std::vector<Fill> TakeFills() { return std::exchange(fills, {}); }
  bool Live(const char* key) { return list->UsedCells().count(key) == 1; }

  SceneObject* root = nullptr;
  ReuseList* list = nullptr;
  SceneObject* content = nullptr;
  std::vector<Fill> fills;
  std::vector<int> titles;
};

TEST_F(ReuseListTest, GroupsWithTitlesGiveTheContentHeightAndVisibleCells) {
  list->ResetData({4, 5, 6, 10}, true);
  // top 20 + 4 titles of 50 + 5 rows of 100 + 9 gaps of 8 + bottom 30
  EXPECT_FLOAT_EQ(content->GetComponent<platform::RectTransform>()->SizeDelta().y, 822);
  EXPECT_FLOAT_EQ(list->contentSize.height, 822);
  EXPECT_EQ(titles, (std::vector<int>{0, 1, 2, 3}));
  ASSERT_EQ(list->Titles().size(), 4u);
  EXPECT_FLOAT_EQ(list->Titles()[1].Get()->GetTransform().LocalPosition().y, -186);
  auto* bg = list->Titles()[3].Get()->FindChild("layBG")->GetComponent<platform::RectTransform>();
  EXPECT_EQ(bg->SizeDelta(), (platform::Vector2{700, 208 + 50 + 16}));
  EXPECT_FLOAT_EQ(list->_layoutMap.at(3).posY, -576);
  EXPECT_FLOAT_EQ(list->_layoutMap.at(3).height, 208);
  // Groups 0 and 1 lie in the view; 2 and 3 below it.
  EXPECT_EQ(TakeFills(), (std::vector<Fill>{{0, 0, 0},
                                            {0, 1, 1},
                                            {0, 2, 2},
                                            {0, 3, 3},
                                            {1, 0, 4},
                                            {1, 1, 5},
                                            {1, 2, 6},
                                            {1, 3, 7},
                                            {1, 4, 8}}));
  SceneObject* cell = list->UsedCells().at("1-3").Get();
  EXPECT_EQ(cell->GetTransform().LocalPosition(), platform::Vector3(10 + 95 * 3, -244, 0));
}

TEST_F(ReuseListTest, CellsArePooledOnlyWhenWhollyOutsideTheView) {
  list->ResetData({4, 5, 6, 10}, true);
  TakeFills();
  ScrollTo(100);  // group 2 begins in the view and ends below it
  EXPECT_EQ(TakeFills().size(), 6u);
  EXPECT_TRUE(Live("2-5"));
  ScrollTo(178);  // the first group's cells touch the top edge; group 3 comes into view
  EXPECT_TRUE(Live("0-0"));
  EXPECT_EQ(list->PooledCount(), 0u);
  EXPECT_EQ(TakeFills().size(), 7u);
  ScrollTo(179);
  EXPECT_FALSE(Live("0-0"));
  EXPECT_EQ(list->PooledCount(), 4u);
  EXPECT_TRUE(TakeFills().empty()) << "live keys are not filled again";
  ScrollTo(0);  // back: pooled cells return, oldest first, with their real indexes
  EXPECT_EQ(TakeFills(), (std::vector<Fill>{{0, 0, 0}, {0, 1, 1}, {0, 2, 2}, {0, 3, 3}}));
  EXPECT_EQ(list->Cells().size(), 9u + 6 + 7);
}

TEST_F(ReuseListTest, JumpsPutTheEntrysRowAtTheTopUpToTheBottom) {
  list->ResetData({4, 5, 6, 10}, true);
  list->JumpTo(1, 3, false);
  EXPECT_FLOAT_EQ(content->GetTransform().LocalPosition().y, 244);
  list->JumpTo(3, 9, false);  // 108 + 576, capped at 822 - 400
  EXPECT_FLOAT_EQ(content->GetTransform().LocalPosition().y, 422);
  list->JumpTo(9, 0, false);  // no such group
  EXPECT_FLOAT_EQ(content->GetTransform().LocalPosition().y, 422);
  list->JumpTo(0, 0, true);
  Frames(15);
  EXPECT_FLOAT_EQ(content->GetTransform().LocalPosition().y, 78);
}

TEST_F(ReuseListTest, ResetsReuseTitlesAndCells) {
  list->ResetData({4, 5, 6, 10}, true);
  list->ResetData({3}, true);
  ASSERT_EQ(list->Titles().size(), 4u);
  EXPECT_TRUE(list->Titles()[0].Get()->ActiveSelf());
  for (int i = 1; i < 4; ++i) EXPECT_FALSE(list->Titles()[i].Get()->ActiveSelf());
  EXPECT_EQ(list->Cells().size(), 9u) << "cells came from the pool";
  list->ResetData({1, 1, 1, 1, 1}, true);
  EXPECT_EQ(list->Titles().size(), 5u);

  // Titles asked for without a title template: laid out as a list without titles.
  list->titleTemp = nullptr;
  list->ResetData({4, 0, 8}, true);
  EXPECT_FLOAT_EQ(list->_layoutMap.at(0).posY, -20);
  EXPECT_FLOAT_EQ(list->_layoutMap.at(1).posY, -128);
  EXPECT_FLOAT_EQ(list->_layoutMap.at(2).posY, -128) << "an empty group takes no room";
  for (const auto& t : list->Titles()) EXPECT_FALSE(t.Get()->ActiveSelf());
}

}  // namespace
}  // namespace ui
