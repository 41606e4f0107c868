// The list family of UIHelper called from a real VM: the grid's fill and drop callbacks, the
// pager's page callback (replaced or kept), the nested drag registrations that add up, the
// handbook, stepper, pager and panel doors, the refusals of oversized counts, and the doors'
// silence on missing objects and components; then touches through the event system reaching
// the widgets and the scripts' callbacks.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/script/ScriptApi.h"
#include "app/script/UICallback.h"
#include "tests/platform_api/script/ScriptTestSupport.h"
#include "platform_api/script/ScriptVm.h"
#include "tests/common/LuaStackGuard.h"
#include "platform_api/ui/ScrollRect.h"
#include "tests/ui/widgets/lists/ListTestSupport.h"
#include "ui/widgets/lists/NestScrollControler.h"
#include "ui/widgets/lists/PageView.h"
#include "ui/widgets/lists/ReuseList.h"
#include "ui/widgets/lists/ScrollSteppers.h"
#include "ui/widgets/lists/UIHelperLists.h"
#include "ui/widgets/lists/UIMultiScroller.h"

namespace ui {
namespace {

using platform::SceneObject;

// Calls the list widgets' doors from Lua and checks both the widgets' C++ state and what the
// script's callbacks recorded. Tests publish a template's root as a Lua global, register callbacks
// that write into Lua globals, then step frames or inject swipes and read those globals back
// through Run. The early tests call doors and widget handlers directly, which isolates the
// argument and index rules; the later ones send touches through the event system, so the same
// callbacks are reached the way a finger reaches them. Frames are stepped after loading where a
// widget must have started before a door is used.
class ListDoorsTest : public test::ListWorld {
 protected:
  // The native modules and the script API are bound before the VM starts, and the stack guard is
  // created last, on a running VM.
  ListDoorsTest() {
    vm.OpenNativeModules();
    app::BindScriptApi(vm);
    vm.Start();
    stack.emplace(vm);
  }
  // lua_setglobal pops the value that Push left, so the Lua stack is as high afterwards as before.
  SceneObject* Global(const char* name, SceneObject* o) {
    platform::script::Stack<SceneObject*>::Push(vm.State(), o);
    lua_setglobal(vm.State(), name);
    return o;
  }
  std::string Run(const std::string& chunk) { return script_test::RunChunk(vm.State(), chunk); }
  // The chunk must itself return a function: it is run once here, and its single result becomes
  // the handle. The value is popped only after the handle has been made from it.
  platform::ScriptFunction Function(const std::string& chunk) {
    lua_State* L = vm.State();
    EXPECT_EQ(luaL_loadbuffer(L, chunk.data(), chunk.size(), "=fn"), 0);
    EXPECT_EQ(lua_pcall(L, 0, 1, 0), 0);
    platform::ScriptFunction f(L, -1);
    lua_pop(L, 1);
    return f;
  }

  // The guard is declared after the VM, so it is destroyed first and can still use the Lua state.
  // The optional delays its creation until the constructor has started the VM.
  platform::ScriptVm vm;
  std::optional<testing_support::LuaStackGuard> stack;
};

TEST_F(ListDoorsTest, TheTwentyDoorsAreExposedAndTheReuseListsAreNot) {
  const char* exposed[] = {
      "UIMultiScrollDelete",        "RestMultiScrollCount",          "RestMultiScrollUpdateItem",
      "SetMultiScorllTop",          "SetNestScrollCanDrag",          "SetNestControlerValue",
      "NestedDragRegisterUpOrLeft", "NestedDragRegisterDownOrRight", "SetHandBookScrollHandle",
      "SetHandBookScrollMove",      "SetAutoMovingScrollValue",      "ResetPageViewEvent",
      "PageViewLeftScroll",         "PageViewRightScroll",           "PageViewScroll",
      "PageViewTouchEvent",         "RegisterScrollPanelEvent",      "SetAutoScrollPanelSize",
      "AutoScrollPanelMoveToLeft",  "AutoScrollPanelMoveToRight"};
  for (const char* n : exposed)
    EXPECT_EQ(Run(std::string("return type(UIHelper.") + n + ")"), "function") << n;
  // Reading a name that UIHelper lacks raises an error, which pcall turns into false. Had the read
  // merely given nil, pcall would have answered true.
  for (const char* n : {"ResetListData", "SetListUpdateFunc", "ListJumpTo"}) {
    const std::string chunk = std::string("return pcall(function() return UIHelper.") + n + " end)";
    EXPECT_EQ(Run(chunk), "false") << n;
  }
}

TEST_F(ListDoorsTest, GridCallbacksGetZeroBasedFillsAndOneBasedDrops) {
  SceneObject* grid = Global("grid", Load("multi_scroller.json"));
  // The callback receives the data index, the number of the reused object, and the object. Fifteen
  // entries are set but six objects are filled, because only the lines in view get one; the
  // object's name is the data index plus one.
  EXPECT_EQ(Run(R"(
    calls = {}
    UIHelper.RestMultiScrollUpdateItem(grid, function(i, r, o)
      calls[#calls + 1] = i .. "," .. r .. ":" .. o.name
    end)
    UIHelper.RestMultiScrollCount(grid, 15)
    return table.concat(calls, " "))"),
            "0,0:item1 1,1:item2 2,2:item3 3,3:item4 4,4:item5 5,5:item6");
  auto* scroller = grid->GetComponent<UIMultiScroller>();
  SceneObject* first = &scroller->LiveItems()[0]->GetObject();
  // The drop callback sits on the object that shows entry 0, so the scroll below reveals when that
  // object is given up for another entry.
  first->AddComponent<app::UICallback>()->SetDropCallback(Function(R"(
    return function(real, index) calls[#calls + 1] = "drop " .. real .. "," .. index end)"));
  Run("calls = {}");
  auto* content = grid->Find("Viewport/Content")->GetComponent<platform::RectTransform>();
  // Moving the content by hand does not involve the scroll view, so its change event is raised
  // explicitly to make the grid look at the new position.
  content->SetAnchoredPosition({0, 130});
  grid->GetComponent<platform::ScrollRect>()->OnValueChanged().Invoke({0, 0});
  // Item 1 is reused first, then item 0, whose drop callback runs before its fill.
  EXPECT_EQ(Run("return table.concat(calls, ' ')"), "6,1:item7 drop 1,8 7,0:item8");

  Global("item", &scroller->LiveItems()[0]->GetObject());
  // The delete door takes the item itself, not the grid, and lowers the grid's count from 15 to
  // 14.
  Run("UIHelper.UIMultiScrollDelete(item)");
  EXPECT_EQ(scroller->DataCount(), 14);

  // In Lua 0/0 is NaN and 1/0 is infinity; neither may reach the layout, so the template's margin
  // of 20 stays.
  Run("UIHelper.SetMultiScorllTop(grid, 0/0)");
  Run("UIHelper.SetMultiScorllTop(grid, 1/0)");
  EXPECT_FLOAT_EQ(scroller->TopStillHeight, 20);
  const platform::Vector3 at = scroller->LiveItems()[0]->GetTransform().LocalPosition();
  Run("UIHelper.SetMultiScorllTop(grid, 50)");
  EXPECT_FLOAT_EQ(scroller->TopStillHeight, 50);
  EXPECT_EQ(scroller->LiveItems()[0]->GetTransform().LocalPosition(), at) << "nothing moves yet";
  // The new margin is used when the items are laid out again, which setting a count does. The
  // first item then lies at -50, as y falls downwards.
  Run("UIHelper.RestMultiScrollCount(grid, 2)");
  EXPECT_FLOAT_EQ(scroller->LiveItems()[0]->GetTransform().LocalPosition().y, -50);

  // Counts of this size are refused in both signs, each with a console message, and the previous
  // count of 2 is kept.
  Run("UIHelper.RestMultiScrollCount(grid, 1000001)");
  Run("UIHelper.RestMultiScrollCount(grid, -1000001)");
  EXPECT_EQ(scroller->DataCount(), 2);
  EXPECT_TRUE(console.Contains("RestMultiScrollCount: count 1000001"));
  EXPECT_TRUE(console.Contains("RestMultiScrollCount: count -1000001"));
}

TEST_F(ListDoorsTest, PagerDoorsReplaceOrKeepThePageCallback) {
  SceneObject* pager = Global("pager", Load("nest_pager.json"));
  auto* nest = pager->GetComponent<NestScrollControler>();
  // Without these frames the pager's own delayed set could still run after the test's call and
  // disturb the recorded pages.
  Frames(3);  // started, its own delayed set done
  Run(R"(
    pages = {}
    UIHelper.SetNestControlerValue(pager, 4, 1, function(p) pages[#pages + 1] = p end))");
  Frames(3);
  // Four pages leave three gaps over the scrollbar's 0 to 1 range, so one page is a third of it.
  EXPECT_FLOAT_EQ(nest->factor, 1.0f / 3);
  EXPECT_EQ(Run("return table.concat(pages, ' ')"), "1");
  // The tabs are named from zero: with four pages T3 is the last one shown and T4 is hidden, and
  // with three pages T3 goes as well.
  EXPECT_FALSE(pager->Find("Tabs/T4")->ActiveSelf());
  EXPECT_TRUE(pager->Find("Tabs/T3")->ActiveSelf());
  Run("UIHelper.SetNestControlerValue(pager, 4, 3, nil)");  // the short form keeps it
  Frames(3);
  // Leaving the callback out has the same effect as passing nil: the function registered first
  // goes on receiving pages, here 3 and then 0.
  Run("UIHelper.SetNestControlerValue(pager, 3, 0)");
  Frames(3);
  EXPECT_EQ(Run("return table.concat(pages, ' ')"), "1 3 0");
  EXPECT_FALSE(pager->Find("Tabs/T3")->ActiveSelf());

  Run("UIHelper.SetNestControlerValue(pager, 10001, 0)");
  EXPECT_TRUE(console.Contains("SetNestControlerValue: page count 10001"));
  EXPECT_EQ(nest->childCount, 3);
  Run("UIHelper.SetNestScrollCanDrag(pager, false)");
  EXPECT_FALSE(nest->canDrag);
}

TEST_F(ListDoorsTest, NestedDragRegistrationsAddUp) {
  SceneObject* outer = Load("nested_drag.json");
  Global("inner", outer->Find("Content/Inner"));
  // The two functions add 1 and 10, so the total tells which of them ran: 11 means both did once,
  // 10 would mean the second replaced the first.
  Run(R"(
    ups, downs = 0, 0
    UIHelper.NestedDragRegisterUpOrLeft(inner, function() ups = ups + 1 end)
    UIHelper.NestedDragRegisterUpOrLeft(inner, function() ups = ups + 10 end)
    UIHelper.NestedDragRegisterDownOrRight(inner, function() downs = downs + 1 end))");
  auto* drag = outer->Find("Content/Inner")->GetComponent<NestedDrag>();
  platform::PointerEventData e;
  // A positive y is an upward drag. The handlers are called in the order of a real drag, begin,
  // move, end, and the same event is then turned round for the downward one.
  e.delta = {0, 40};
  drag->OnBeginDrag(e);
  drag->OnDrag(e);
  drag->OnEndDrag(e);
  e.delta = {0, -40};
  drag->OnBeginDrag(e);
  drag->OnDrag(e);
  drag->OnEndDrag(e);
  EXPECT_EQ(Run("return ups .. ' ' .. downs"), "11 1");
}

TEST_F(ListDoorsTest, HandbookStepperPagerAndPanelDoors) {
  SceneObject* book = Global("book", Load("handbook.json"));
  Global("stepper", book->Find("Stepper"));
  Frames(1);
  // The last call passes NaN, which must leave the 0.5 set just before it in both of the stepper's
  // fields.
  Run(R"(
    UIHelper.SetHandBookScrollHandle(book, function(i) entry = i end)
    UIHelper.SetHandBookScrollMove(book, 3)
    UIHelper.SetAutoMovingScrollValue(stepper, 0.5)
    UIHelper.SetAutoMovingScrollValue(stepper, 0/0))");
  Frames(8);
  EXPECT_EQ(Run("return entry"), "3");
  auto* btn = book->Find("Stepper")->GetComponent<ScrollViewBtn>();
  EXPECT_FLOAT_EQ(btn->movePre, 0.5f);
  EXPECT_FLOAT_EQ(btn->moveSpeed, 0.5f);

  SceneObject* pages = Global("pages", Load("page_view.json"));
  auto* view = pages->GetComponent<PageView>();
  Frames(1);
  // The jump to page 2 is made without a glide, and the step to the right changes the index to 3
  // at once, before any frame is stepped.
  Run(R"(
    UIHelper.ResetPageViewEvent(pages, 5, false)
    UIHelper.PageViewScroll(pages, 2, false)
    UIHelper.PageViewRightScroll(pages)
    UIHelper.PageViewTouchEvent(pages, function(...) touched = select('#', ...) end))");
  EXPECT_EQ(view->currentPageIndex, 3);
  // The glide to page 3 is given time to end before the step back is asked for.
  Frames(20);
  Run("UIHelper.PageViewLeftScroll(pages)");
  EXPECT_EQ(view->currentPageIndex, 2);
  platform::PointerEventData e;
  // A drag's begin is enough to raise the touch callback. Counting with select('#', ...) would
  // also show an argument that was nil.
  view->OnBeginDrag(e);
  EXPECT_EQ(Run("return touched"), "0") << "the touch callback gets no arguments";
  // A count that is too large and a negative one both leave the five pages in place.
  Run("UIHelper.ResetPageViewEvent(pages, 10001, true)");
  Run("UIHelper.ResetPageViewEvent(pages, -1, true)");
  EXPECT_EQ(view->count, 5);
  EXPECT_TRUE(console.Contains("ResetPageViewEvent: page count 10001"));

  // The size door is called after this rectangle exists; the panel's later travel of 1080 equals
  // its width.
  ui.Rect("UIRoot", nullptr, 0, 0, 1080, 2160);
  SceneObject* panel = Global("panel", Load("scroll_panel.json"));
  Run(R"(
    gestures = ""
    UIHelper.RegisterScrollPanelEvent(panel, function() gestures = gestures .. "L" end,
                                             function() gestures = gestures .. "R" end)
    UIHelper.SetAutoScrollPanelSize(panel)
    UIHelper.AutoScrollPanelMoveToRight(panel))");
  auto* a = panel->GetComponent<autoScrollPanel>();
  // The gestures are raised directly, left and then right, so "LR" shows that the first registered
  // function belongs to the left one.
  a->ToLeft();
  a->ToRight();
  EXPECT_EQ(Run("return gestures"), "LR");
  // The blocker is on while the panel is moving, before a frame has been stepped.
  EXPECT_TRUE(panel->Find("Blocker")->ActiveSelf());
  Frames(35);
  // Moving to the right page shifts the panel itself leftwards, hence the negative offset; moving
  // left brings it back to 0.
  EXPECT_FLOAT_EQ(panel->GetComponent<platform::RectTransform>()->AnchoredPosition().x, -1080);
  Run("UIHelper.AutoScrollPanelMoveToLeft(panel)");
  Frames(35);
  EXPECT_FLOAT_EQ(panel->GetComponent<platform::RectTransform>()->AnchoredPosition().x, 0);
}

TEST_F(ListDoorsTest, DoorsDoNothingWithoutTheirObjectOrComponent) {
  Global("bare", ui.world.CreateObject("Bare"));
  for (const char* target : {"nil", "bare"}) {
    const std::string o = target;
    // One chunk runs all the calls, and its return is reached only if none raised an error.
    // SetNestControlerValue appears with and without a callback because both forms must stay
    // quiet.
    const std::string chunk = "local o = " + o + R"(
      local f = function() end
      UIHelper.UIMultiScrollDelete(o)
      UIHelper.RestMultiScrollCount(o, 3)
      UIHelper.RestMultiScrollUpdateItem(o, f)
      UIHelper.SetMultiScorllTop(o, 1)
      UIHelper.SetNestScrollCanDrag(o, true)
      UIHelper.SetNestControlerValue(o, 3, 0, f)
      UIHelper.SetNestControlerValue(o, 3, 0)
      UIHelper.NestedDragRegisterUpOrLeft(o, f)
      UIHelper.NestedDragRegisterDownOrRight(o, f)
      UIHelper.SetHandBookScrollHandle(o, f)
      UIHelper.SetHandBookScrollMove(o, 2)
      UIHelper.SetAutoMovingScrollValue(o, 0.5)
      UIHelper.ResetPageViewEvent(o, 3, true)
      UIHelper.PageViewLeftScroll(o)
      UIHelper.PageViewRightScroll(o)
      UIHelper.PageViewScroll(o, 1, true)
      UIHelper.PageViewTouchEvent(o, f)
      UIHelper.RegisterScrollPanelEvent(o, f, f)
      UIHelper.SetAutoScrollPanelSize(o)
      UIHelper.AutoScrollPanelMoveToLeft(o)
      UIHelper.AutoScrollPanelMoveToRight(o)
      return "quiet")";
    EXPECT_EQ(Run(chunk), "quiet") << target;
  }
  // Nothing may be logged either: a call without its object or component is a silent no-op, unlike
  // a refused count.
  EXPECT_TRUE(console.lines.empty());
}

TEST_F(ListDoorsTest, ReuseListOperationsCountFromOne) {
  SceneObject* root = Load("reuse_list.json");
  Frames(1);
  Run("cells, heads = {}, {}");
  // These doors are called from C++ because the script cannot see them; their callbacks are still
  // Lua functions, made by Function.
  UIHelper::SetListUpdateFunc(root, Function(R"(
    return function(g, e, r, o) cells[#cells + 1] = g .. "-" .. e .. "-" .. r end)"),
                              Function(R"(
    return function(g, one, o) heads[#heads + 1] = g .. "/" .. one end)"));
  // {2, 1} means two rows in the first group and one in the second. Group and row count from one,
  // and the third number runs on across groups, so the second group's only row is 2-1-3.
  UIHelper::ResetListData(root, {2, 1}, true);
  EXPECT_EQ(Run("return table.concat(cells, ' ') .. ' | ' .. table.concat(heads, ' ')"),
            "1-1-1 1-2-2 2-1-3 | 1/1 2/1");
  UIHelper::ListJumpTo(root, 2, 1, true);
  Frames(15);
  // Group 2's first row is 244 down, but the content (382) is shorter than the view (400).
  EXPECT_FLOAT_EQ(root->FindChild("Content")->GetTransform().LocalPosition().y, -18);
}

using testing_support::ScreenAt;

TEST_F(ListDoorsTest, ASwipeOnThePagerMovesOnePageAndTellsTheScript) {
  SceneObject* pager = Global("pager", Load("nest_pager.json"));
  Frames(3);
  Run("pages = {} UIHelper.SetNestControlerValue(pager, 5, 2, function(p) pages[#pages + 1] = p "
      "end)");
  Frames(3);
  auto* nest = pager->GetComponent<NestScrollControler>();
  // Five pages are 0.25 apart and page 2 sits at 0.5, so the swipe leaves the value near 0.68,
  // closer to page 3 at 0.75.
  ui.Swipe(ScreenAt(200, 0), ScreenAt(-200, 0));  // leftwards: the value grows about 0.18
  EXPECT_EQ(nest->targetIndex, 3);
  EXPECT_TRUE(nest->NeedTween());
  // The blocker stays on for the length of the glide and is released once the page has settled.
  EXPECT_TRUE(pager->Find("Blocker")->ActiveSelf());
  Frames(40);
  EXPECT_FALSE(pager->Find("Blocker")->ActiveSelf());
  EXPECT_FLOAT_EQ(nest->HorizontalScrollbar()->Value(), 0.75f);
  // The 2 comes from setting the pager and the 3 from the swipe, so the script hears one report
  // for each page change.
  EXPECT_EQ(Run("return table.concat(pages, ' ')"), "2 3");
  // A tap on the right button pages on.
  ui.Tap(ScreenAt(470, 170));
  Frames(45);
  EXPECT_EQ(Run("return table.concat(pages, ' ')"), "2 3 4");
}

TEST_F(ListDoorsTest, NestedSwipesScrollTheOuterViewOrRaiseTheScriptsEvents) {
  SceneObject* outer = Load("nested_drag.json");
  Global("inner", outer->Find("Content/Inner"));
  Run(R"(
    seen = ""
    UIHelper.NestedDragRegisterUpOrLeft(inner, function() seen = seen .. "U" end)
    UIHelper.NestedDragRegisterDownOrRight(inner, function() seen = seen .. "D" end))");
  Frames(1);
  auto* content = outer->Find("Content")->GetComponent<platform::RectTransform>();
  // The swipe runs 300 to the left, across the inner view's own direction. The outer content has
  // to follow for more than half of it, and neither script function may run.
  ui.Swipe(ScreenAt(100, 0), ScreenAt(-200, 0));
  EXPECT_LT(content->AnchoredPosition().x, -150) << "the outer view followed";
  EXPECT_EQ(Run("return seen"), "");
  // Along the inner view's direction each swipe raises its event once: upwards gives U, downwards
  // gives D.
  ui.Swipe(ScreenAt(0, -100), ScreenAt(0, 200));
  ui.Swipe(ScreenAt(0, 200), ScreenAt(0, -100));
  EXPECT_EQ(Run("return seen"), "UD");
}

TEST_F(ListDoorsTest, DraggingTheGridFillsTheLinesThatComeIntoView) {
  Global("grid", Load("multi_scroller.json"));
  // The record is emptied after the count is set, so the first fill of the visible items is left
  // out and what remains comes from the drag.
  Run(R"(
    fills = {}
    UIHelper.RestMultiScrollUpdateItem(grid, function(i, r) fills[#fills + 1] = i .. "/" .. r end)
    UIHelper.RestMultiScrollCount(grid, 15)
    fills = {})");
  Frames(1);
  ui.Swipe(ScreenAt(0, -100), ScreenAt(0, 100));  // the content follows from the drag's begin
  // Entries 6 and 7 take over objects 1 and 0, the same order of reuse as when the content is
  // moved by hand.
  EXPECT_EQ(Run("return table.concat(fills, ' ')"), "6/1 7/0");
}

TEST_F(ListDoorsTest, ASwipeOnThePageViewReportsTheTouchAndGlidesToTheThrownPage) {
  SceneObject* pages = Global("pages", Load("page_view.json"));
  Frames(1);
  Run(R"(
    touches = 0
    UIHelper.ResetPageViewEvent(pages, 5, false)
    UIHelper.PageViewScroll(pages, 2, false)
    UIHelper.PageViewTouchEvent(pages, function() touches = touches + 1 end))");
  auto* view = pages->GetComponent<PageView>();
  // The page is already 3 when the finger lifts, and the whole swipe counts as one touch; the
  // frames after it serve the glide, which ends at 3 / 4 = 0.75.
  ui.Swipe(ScreenAt(150, 0), ScreenAt(-150, 0));
  EXPECT_EQ(Run("return touches"), "1");
  EXPECT_EQ(view->currentPageIndex, 3);
  Frames(20);
  EXPECT_NEAR(pages->GetComponent<platform::ScrollRect>()->HorizontalNormalizedPosition(), 0.75f,
              1e-5);
}

}  // namespace
}  // namespace ui
