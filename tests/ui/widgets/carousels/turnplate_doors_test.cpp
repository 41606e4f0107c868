// The turnplate's UIHelper doors called from a real VM: click and page functions (replacing),
// items set from an array with objects lacking an item, the start index in both modes, jumps,
// the menus' item calling its drop function while in front, and silence on missing targets.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "platform_api/ui/CanvasGroup.h"
#include "platform_api/ui/Toggle.h"
#include "tests/ui/ToolkitVm.h"
#include "tests/ui/widgets/carousels/CarouselTestSupport.h"
#include "ui/widgets/carousels/Turnplate.h"

namespace ui {
namespace {

using platform::SceneObject;
using testing_support::ScreenAt;

// Runs each Lua chunk in a real VM against one loaded carousel, then reads the result back from
// the C++ component. In scripts `plate` names the root object; in C++ `plate` is the Turnplate
// component on it. The authored items carry types 100 to 104, so type minus 100 is the list index.
class TurnplateDoorsTest : public test::CarouselWorld, public test::ToolkitVm {
 protected:
  using ToolkitVm::Run;
  // The frame at the end lets the carousel start with its five authored items before a test
  // registers functions, so nothing from the start lands in a test's recorded calls.
  TurnplateDoorsTest() {
    root = Global("plate", Load("turnplate.json"));
    plate = root->GetComponent<Turnplate>();
    for (int i = 0; i < 5; ++i)
      Global(("item" + std::to_string(i)).c_str(), root->Find("Items/Item" + std::to_string(i)));
    Global("plain0", root->Find("Plain0"));
    Global("plain1", root->Find("Plain1"));
    Frame();
  }
  // The cap of 100 frames keeps a tween that never ends from hanging the test; the expectations
  // after it then fail instead.
  void Settle() {
    for (int i = 0; i < 100 && plate->enableLerpTween; ++i) Frame();
  }
  // Tells which toggles are active in the scene, not which one is switched on: four pages give
  // "11110".
  std::string Tabs() {
    std::string s;
    for (int i = 0; i < 5; ++i)
      s += root->Find("Tabs/T" + std::to_string(i))->ActiveSelf() ? '1' : '0';
    return s;
  }

  SceneObject* root = nullptr;
  Turnplate* plate = nullptr;
};

// The page is reported as soon as the jump is asked for, before the tween has run, while the click
// function waits for a tap on the front item. "old" must never appear, since a second registration
// replaces the first.
TEST_F(TurnplateDoorsTest, ClickAndPageFunctionsReplaceAndJumpsReportThePage) {
  EXPECT_EQ(Run(R"(
    calls = {}
    UIHelper.RegisterTurnItemChangeEvent(plate, function() calls[#calls + 1] = "old" end)
    UIHelper.RegisterTurnItemChangeEvent(plate, function(i) calls[#calls + 1] = "page" .. i end)
    UIHelper.RegisterTurnItemEvent(plate, function() calls[#calls + 1] = "old" end)
    UIHelper.RegisterTurnItemEvent(plate, function(t) calls[#calls + 1] = "type" .. t end)
    UIHelper.ToTurnItem(plate, item4)
    UIHelper.ToTurnItem(plate, plain0)
    UIHelper.ToTurnItem(plate, nil)
    return table.concat(calls, " "))"),
            "page4");
  Settle();
  EXPECT_EQ(plate->curCenterItem.Get()->type, 104);
  // The front item rests at x 0, y 50, so this tap lands on item4 once the tween is over.
  Tap(ScreenAt(0, 50));
  EXPECT_EQ(Run("return table.concat(calls, ' ')"), "page4 type104");
  // A jump to the item in front still reports its page.
  EXPECT_EQ(Run("calls = {} UIHelper.ToTurnItem(plate, item4) return table.concat(calls, ' ')"),
            "page4");
  EXPECT_TRUE(plate->canChangeItem);
}

TEST_F(TurnplateDoorsTest, ItemsFromAnArraySkipObjectsWithoutAnItem) {
  EXPECT_EQ(Run(R"(
    calls = {}
    UIHelper.RegisterTurnItemChangeEvent(plate, function(i) calls[#calls + 1] = i end)
    UIHelper.SetTurnplateItms(plate, {item0, plain0, item1, item2, plain1, item3}, 100)
    return table.concat(calls, " "))"),
            "2");
  ASSERT_EQ(plate->ItemCount(), 4);
  // The width counts all six array entries, skipped ones included: 6 * 100 = 600, not 4 * 100.
  EXPECT_EQ(plate->totalWidth, 600);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(&plate->ItemAt(i)->GetObject(), root->Find("Items/Item" + std::to_string(i)));
    // Kept items are numbered without gaps: item3 is the sixth entry but gets index 3.
    EXPECT_EQ(plate->ItemAt(i)->CurveOffSetIndex(), i);
  }
  // Four items stand 0.25 apart and item 2 has offset 0.25, so the value 0.25 brings it to the
  // middle at 0.5.
  EXPECT_NEAR(plate->curHorizontalValue, 0.25f, 1e-6);
  EXPECT_EQ(Tabs(), "11110");

  Run("UIHelper.SetTurnplateItms(plate, {plain0, plain1}, 100)");
  EXPECT_EQ(plate->ItemCount(), 4) << "no item found: unchanged";
  EXPECT_EQ(plate->totalWidth, 600);
  Run("UIHelper.SetTurnplateItms(plate, {item1}, 100)");
  EXPECT_EQ(plate->ItemCount(), 1);
  EXPECT_EQ(Tabs(), "00000") << "one page shows no toggle";
  // The only page is both first and last, so both arrows hide.
  EXPECT_FALSE(root->Find("Left")->ActiveSelf());
  EXPECT_FALSE(root->Find("Right")->ActiveSelf());
}

TEST_F(TurnplateDoorsTest, StartIndexCountsOnlyWithoutLoop) {
  Run("UIHelper.SetInitTurnItemIndex(plate, 3)");
  EXPECT_EQ(plate->startIndex, 3);
  // The stored index takes effect at a reset; in loop mode the middle item, 2, still comes to the
  // front.
  plate->Reset();
  EXPECT_EQ(plate->curCenterItem.Get()->type, 102);
  EXPECT_EQ(plate->changeIndex, 2);

  plate->isLoop = false;
  plate->Reset();
  EXPECT_EQ(plate->curCenterItem.Get()->type, 103);
  EXPECT_EQ(plate->changeIndex, 3);
  // An item is in front when value plus its offset is 0.5; item 3 has offset 0.2, so the value is
  // 0.3.
  EXPECT_NEAR(plate->curHorizontalValue + plate->ItemAt(3)->CenterOffSet(), 0.5f, 1e-6);
  EXPECT_EQ(root->Find("Tabs/T3")->GetComponent<platform::Toggle>()->IsOn(), true);
  // An index outside the list starts at its nearest end.
  for (auto [index, type] : {std::pair{9, 104}, std::pair{-1, 100}}) {
    Run("UIHelper.SetInitTurnItemIndex(plate, " + std::to_string(index) + ")");
    plate->Reset();
    EXPECT_EQ(plate->curCenterItem.Get()->type, type) << index;
    EXPECT_EQ(plate->changeIndex, type - 100) << index;
  }
}

TEST_F(TurnplateDoorsTest, MenuItemCallsItsDropFunctionOnEveryPassInFront) {
  EXPECT_EQ(Run(R"(
    seen = {}
    UIHelper.RegisterDropCallback(item2, function(t) seen[#seen + 1] = t end)
    UIHelper.RegisterDropCallback(item3, function(t) seen[#seen + 1] = t end)
    return "ok")"),
            "ok");
  plate->UpdateTurnplate(0.5f);
  // Item 2 is still the nearest at 0.51, so its function runs again without a change of front
  // item; 0.3 then brings item 3 forward.
  plate->UpdateTurnplate(0.51f);
  plate->UpdateTurnplate(0.3f);
  EXPECT_EQ(Run("return table.concat(seen, ' ')"), "102 102 103");
  // A dead function is skipped; the look still changes.
  Run("UIHelper.UnRegisterDropCallback(item2)");
  plate->UpdateTurnplate(0.5f);
  EXPECT_EQ(Run("return table.concat(seen, ' ')"), "102 102 103");
  EXPECT_EQ(root->Find("Items/Item2")->GetComponent<platform::CanvasGroup>()->alpha, 1.0f);
  EXPECT_EQ(root->Find("Items/Item3")->GetComponent<platform::CanvasGroup>()->alpha, 0.6f);
}

TEST_F(TurnplateDoorsTest, MissingTargetsAreIgnored) {
  for (const char* chunk : {
           "UIHelper.RegisterTurnItemEvent(nil, function() end)",
           "UIHelper.RegisterTurnItemChangeEvent(plain0, function() end)",
           "UIHelper.SetTurnplateItms(nil, {item0}, 10)",
           "UIHelper.SetTurnplateItms(plain0, {item0}, 10)",
           "UIHelper.SetInitTurnItemIndex(plain1, 2)",
           "UIHelper.ToTurnItem(plain0, item1)",
           "UIHelper.ToTurnItem(nil, nil)",
       }) {
    // The appended return yields "ok" only if the call before it raised no error.
    EXPECT_EQ(Run(std::string(chunk) + " return 'ok'"), "ok") << chunk;
  }
  EXPECT_EQ(plate->ItemCount(), 5);
  EXPECT_TRUE(plate->canChangeItem);
}

}  // namespace
}  // namespace ui
