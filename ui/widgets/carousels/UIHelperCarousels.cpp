/*
 * Implements the script functions for the curve carousel and the turnplate. A call looks up its
 * component on the given object and then either forwards to a method, sets a field or installs a
 * callback. Callbacks wrap the script function in a ScriptBinding that the installed handler keeps
 * and asks for IsAlive before every call. Counts that decide how much a carousel holds pass
 * through Refused first, so an oversized request leaves the component untouched.
 */
#include "ui/widgets/carousels/UIHelperCarousels.h"

#include <string>
#include <utility>

#include "app/log/AppLog.h"
#include "ui/binding/ScriptBinding.h"
#include "ui/script_api/UIHelper.h"
#include "ui/widgets/carousels/CurveInfiScroll.h"
#include "ui/widgets/carousels/Turnplate.h"

namespace ui::UIHelper {
namespace {

using platform::SceneObject;
using platform::ScriptFunction;

// The component is a CurveInfiItem, so kObj is a slot object and not the carousel; each slot needs
// its own registration. The member pointer picks which of the item's callbacks is replaced, which
// lets the four registrations below share this code.
void RegisterSlot(SceneObject* kObj, ScriptFunction kLuaFunc,
                  CurveInfiItem::VoidDelegate CurveInfiItem::*field) {
  auto* slot = Target<CurveInfiItem>(kObj);
  if (slot == nullptr) return;
  ScriptBinding::Ptr b = ScriptBinding::Make(std::move(kLuaFunc), kObj);
  InstallReplace(slot->*field, [b](int realIndex, int index, SceneObject* obj) {
    if (b->IsAlive()) b->Call(realIndex, index, obj);
  });
}

}  // namespace

// The limit itself is still accepted: with hi at 10000, a value of 10000 passes and 10001 is
// refused. Zero and negative values are not refused and go on to the component.
bool Refused(const char* door, const char* what, int value, int hi) {
  if (value <= hi) return false;
  app::applog::Error(std::string(door) + ": " + what + " " + std::to_string(value) + " is above " +
                     std::to_string(hi));
  return true;
}

void SetCIScrollInit(SceneObject* kObj, int viewCout, int maxCount) {
  auto* s = Target<CurveInfiScroll>(kObj);
  // The checks stop at the first refusal, so a call with both counts too large logs only the slot
  // count. SetInit runs only when both pass.
  if (s == nullptr || Refused("SetCIScrollInit", "slot count", viewCout, kMaxCarouselObjects) ||
      Refused("SetCIScrollInit", "entry count", maxCount, kMaxCarouselEntries))
    return;
  s->SetInit(viewCout, maxCount);
}

void SetCIScrollNoUseNum(SceneObject* kObj, int num) {
  if (auto* s = Target<CurveInfiScroll>(kObj)) s->SetNoUseNum(num);
}

void CreatCIItem(SceneObject* kObj, int viewCout) {
  auto* s = Target<CurveInfiScroll>(kObj);
  if (s == nullptr || Refused("CreatCIItem", "slot count", viewCout, kMaxCarouselObjects)) return;
  s->CreatItems(viewCout);
}

void SetReBackValue(SceneObject* kObj, int value) {
  if (auto* s = Target<CurveInfiScroll>(kObj)) s->SetReBack(value);
}

void CloseReBack(SceneObject* kObj) {
  if (auto* s = Target<CurveInfiScroll>(kObj)) s->CloseReBack();
}

void CIScrollMoveTo(SceneObject* kObj, int index) {
  if (auto* s = Target<CurveInfiScroll>(kObj)) s->MovingTo(index);
}

void CIScrollSetTo(SceneObject* kObj, int index) {
  if (auto* s = Target<CurveInfiScroll>(kObj)) s->SetTo(index);
}

void RegisterCIScrollUpdateItem(SceneObject* kObj, ScriptFunction kLuaFunc) {
  RegisterSlot(kObj, std::move(kLuaFunc), &CurveInfiItem::OnUpdateItem);
}
void RegisterCIScrollGoCenter(SceneObject* kObj, ScriptFunction kLuaFunc) {
  RegisterSlot(kObj, std::move(kLuaFunc), &CurveInfiItem::OnGoCenter);
}
void RegisterCIScrollLeaveCenter(SceneObject* kObj, ScriptFunction kLuaFunc) {
  RegisterSlot(kObj, std::move(kLuaFunc), &CurveInfiItem::OnLeaveCenter);
}
void RegisterCIScrollOnClick(SceneObject* kObj, ScriptFunction kLuaFunc) {
  RegisterSlot(kObj, std::move(kLuaFunc), &CurveInfiItem::OnClick);
}

void RegisterTurnItemEvent(SceneObject* kObj, ScriptFunction kLuaFunc) {
  auto* t = Target<Turnplate>(kObj);
  if (t == nullptr) return;
  ScriptBinding::Ptr b = ScriptBinding::Make(std::move(kLuaFunc), kObj);
  // The handler holds the binding by value, which keeps it in existence for as long as the
  // callback stays installed.
  InstallReplace(t->onItemClick, [b](int type) {
    if (b->IsAlive()) b->Call(type);
  });
}

void RegisterTurnItemChangeEvent(SceneObject* kObj, ScriptFunction kLuaFunc) {
  auto* t = Target<Turnplate>(kObj);
  if (t == nullptr) return;
  ScriptBinding::Ptr b = ScriptBinding::Make(std::move(kLuaFunc), kObj);
  InstallReplace(t->OnItemChanged, [b](int index) {
    if (b->IsAlive()) b->Call(index);
  });
}

void SetTurnplateItms(SceneObject* kObj, const std::vector<SceneObject*>& objs, int width) {
  if (auto* t = Target<Turnplate>(kObj)) t->SetItems(objs, width);
}

void SetInitTurnItemIndex(SceneObject* kObj, int index) {
  // Only the field is written; this call does not turn the carousel.
  if (auto* t = Target<Turnplate>(kObj)) t->startIndex = index;
}

void ToTurnItem(SceneObject* kObj, SceneObject* item) {
  auto* t = Target<Turnplate>(kObj);
  if (t == nullptr) return;
  // Two lookups are needed, the carousel on kObj and the TurnItem on item; if either is missing,
  // nothing moves.
  if (auto* i = Target<TurnItem>(item)) t->JumpToItem(i);
}

}  // namespace ui::UIHelper
