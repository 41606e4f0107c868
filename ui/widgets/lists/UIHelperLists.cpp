/*
 * Adapts script calls to the list components: a door looks up its component on the object it is
 * given, then forwards one call or installs a callback there. Script functions are wrapped in a
 * binding record held by the installed closure, so the component deals only with ordinary
 * callbacks. Most callbacks replace the previous one, while the nested drag events collect theirs.
 * Numbers that would size a list or enter its layout are checked before anything is changed.
 * Indexes pass through as they are, except in the grouped list doors, which convert between
 * 1-based and 0-based.
 */
#include "ui/widgets/lists/UIHelperLists.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "app/log/AppLog.h"
#include "ui/binding/ScriptBinding.h"
#include "ui/script_api/UIHelper.h"
#include "ui/widgets/lists/NestScrollControler.h"
#include "ui/widgets/lists/PageView.h"
#include "ui/widgets/lists/ReuseList.h"
#include "ui/widgets/lists/ScrollSteppers.h"
#include "ui/widgets/lists/UIMultiScroller.h"

namespace ui::UIHelper {
namespace {

using platform::SceneObject;
using platform::ScriptFunction;

// A handler owning a binding record that calls the script function with the handler's
// arguments while it is alive (a dead one is skipped silently).
template <class... A>
auto Handler(ScriptFunction fn) {
  // The init-capture builds the record once, at installation; later calls only go through it.
  return [rec = ScriptBinding::Make(std::move(fn))](A... args) { rec->Call(args...); };
}

// Answers true when the door must stop. Both bounds are accepted, so with kMaxPages 10000 passes
// and 10001 is logged and refused.
bool Refused(const char* door, const char* what, long long value, long long lo, long long hi) {
  if (value >= lo && value <= hi) return false;
  app::applog::Error(std::string(door) + ": " + what + " " + std::to_string(value) +
                     " is outside " + std::to_string(lo) + ".." + std::to_string(hi));
  return true;
}

}  // namespace

void UIMultiScrollDelete(SceneObject* kObj) {
  if (auto* i = Target<UIMultiScrollIndex>(kObj)) i->OnButtonDelClick();
}

void RestMultiScrollCount(SceneObject* kObj, int count) {
  auto* s = Target<UIMultiScroller>(kObj);
  // The range reaches below zero because RestDataCount reads a negative count as a refresh. The
  // null test comes first, so a missing component logs nothing.
  if (s == nullptr ||
      Refused("RestMultiScrollCount", "count", count, -kMaxListEntries, kMaxListEntries))
    return;
  s->RestDataCount(count);
}

void RestMultiScrollUpdateItem(SceneObject* kObj, ScriptFunction kLuaFunc) {
  auto* s = Target<UIMultiScroller>(kObj);
  if (s == nullptr) return;
  InstallReplace(s->onUpdateItem, Handler<int, int, SceneObject*>(std::move(kLuaFunc)));
}

void SetMultiScorllTop(SceneObject* kObj, float top) {
  auto* s = Target<UIMultiScroller>(kObj);
  // Only stores the margin: the content size and the placed items keep the old one until they are
  // next computed, so set it before RestMultiScrollCount. A NaN or infinity would spread into the
  // size, the positions and the float-to-int cast of the window index.
  if (s != nullptr && std::isfinite(top)) s->TopStillHeight = top;
}

void SetNestScrollCanDrag(SceneObject* kObj, bool bo) {
  if (auto* n = Target<NestScrollControler>(kObj)) n->SetCanDrag(bo);
}

void SetNestControlerValue(SceneObject* kObj, int count, int starIndex,
                           std::optional<ScriptFunction> kLuaFunc) {
  auto* h = Target<ScrollViewHelper>(kObj);
  auto* n = Target<NestScrollControler>(kObj);
  // Both components must sit on the same object; with either one missing, nothing is changed.
  if (h == nullptr || n == nullptr ||
      Refused("SetNestControlerValue", "page count", count, 0, kMaxPages))
    return;
  // The helper gets its numbers before the controller's SetHelperValue and Init run, so these two
  // calls find the new values in place.
  h->ChildNum = count;
  h->StarIndex = starIndex;
  if (TabBar* t = h->tabBar.Get()) t->resetTabBar(count);
  n->SetHelperValue();
  n->Init();
  // Installed after Init, so a page change raised inside Init would still go to the previous
  // callback.
  if (kLuaFunc) InstallReplace(n->OnPageChanged, Handler<int>(std::move(*kLuaFunc)));
}

void NestedDragRegisterUpOrLeft(SceneObject* kObj, ScriptFunction kLuaFunc) {
  if (auto* d = Target<NestedDrag>(kObj)) InstallAdd(d->event1, Handler<>(std::move(kLuaFunc)));
}

void NestedDragRegisterDownOrRight(SceneObject* kObj, ScriptFunction kLuaFunc) {
  if (auto* d = Target<NestedDrag>(kObj)) InstallAdd(d->event2, Handler<>(std::move(kLuaFunc)));
}

void SetHandBookScrollHandle(SceneObject* kObj, ScriptFunction kLuaFunc) {
  if (auto* h = Target<HandbookScrollView>(kObj))
    InstallReplace(h->onIndexChange, Handler<int>(std::move(kLuaFunc)));
}

void SetHandBookScrollMove(SceneObject* kObj, int index) {
  if (auto* h = Target<HandbookScrollView>(kObj)) h->iconTouch(index);
}

void SetAutoMovingScrollValue(SceneObject* kObj, float value) {
  auto* b = Target<ScrollViewBtn>(kObj);
  if (b == nullptr || !std::isfinite(value)) return;
  // One value sets both the share and the speed: 0.25 replaces the separate defaults 0.3 and 0.2
  // with 0.25 each.
  b->movePre = value;
  b->moveSpeed = value;
}

void ResetPageViewEvent(SceneObject* kObj, int count, bool loop) {
  auto* p = Target<PageView>(kObj);
  if (p == nullptr || Refused("ResetPageViewEvent", "page count", count, 0, kMaxPages)) return;
  p->resetPageView(count, loop);
}

void PageViewLeftScroll(SceneObject* kObj) {
  if (auto* p = Target<PageView>(kObj)) p->scrollLeft();
}

void PageViewRightScroll(SceneObject* kObj) {
  if (auto* p = Target<PageView>(kObj)) p->scrollRight();
}

void PageViewScroll(SceneObject* kObj, int index, bool anim) {
  if (auto* p = Target<PageView>(kObj)) p->pageTo(index, anim);
}

void PageViewTouchEvent(SceneObject* kObj, ScriptFunction kLuaFunc) {
  auto* p = Target<PageView>(kObj);
  if (p == nullptr) return;
  // The touch report's argument is not passed on.
  InstallReplace(p->OnPageTouched,
                 [rec = ScriptBinding::Make(std::move(kLuaFunc))](int) { rec->Call(); });
}

void RegisterScrollPanelEvent(SceneObject* kObj, ScriptFunction leftLuaFunc,
                              ScriptFunction rightLuaFunc) {
  auto* a = Target<autoScrollPanel>(kObj);
  if (a == nullptr) return;
  InstallReplace(a->onMoveToLeftEvent, Handler<>(std::move(leftLuaFunc)));
  InstallReplace(a->onMoveToRightEvent, Handler<>(std::move(rightLuaFunc)));
}

void SetAutoScrollPanelSize(SceneObject* kObj) {
  if (auto* a = Target<autoScrollPanel>(kObj)) a->SetPanelSize();
}

void AutoScrollPanelMoveToLeft(SceneObject* kObj) {
  if (auto* a = Target<autoScrollPanel>(kObj)) a->MoveToLeft();
}

void AutoScrollPanelMoveToRight(SceneObject* kObj) {
  if (auto* a = Target<autoScrollPanel>(kObj)) a->MoveToRight();
}

void ResetListData(SceneObject* kObj, const std::vector<int>& array, bool isCreateTitle) {
  if (auto* l = Target<ReuseList>(kObj)) l->ResetData(array, isCreateTitle);
}

void SetListUpdateFunc(SceneObject* kObj, ScriptFunction kLuaFunc1, ScriptFunction kLuaFunc2) {
  auto* l = Target<ReuseList>(kObj);
  if (l == nullptr) return;
  // Shifts the three numbers to the script's 1-based counting: group 0, entry 2, real index 5
  // arrive as 1, 3, 6.
  InstallReplace(l->onUpdateItem, [rec = ScriptBinding::Make(std::move(kLuaFunc1))](
                                      int g, int e, int real, SceneObject* o) {
    rec->Call(g + 1, e + 1, real + 1, o);
  });
  // A title has no entry of its own, so the script gets a fixed 1 in that place and no real index.
  InstallReplace(l->onUpdateTitle,
                 [rec = ScriptBinding::Make(std::move(kLuaFunc2))](
                     int g, int, int, SceneObject* o) { rec->Call(g + 1, 1, o); });
}

void ListJumpTo(SceneObject* kObj, int group, int index, bool anim) {
  // The reverse shift: the script's group 2, entry 1 becomes 1, 0. The result is not range-checked
  // here, so a script 0 reaches JumpTo as -1.
  if (auto* l = Target<ReuseList>(kObj)) l->JumpTo(group - 1, index - 1, anim);
}

}  // namespace ui::UIHelper
