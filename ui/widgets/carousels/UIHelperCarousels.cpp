#include "ui/widgets/carousels/UIHelperCarousels.h"

#include <string>
#include <utility>

#include "platform_api/log/Console.h"
#include "ui/binding/ScriptBinding.h"
#include "ui/script_api/UIHelper.h"
#include "ui/widgets/carousels/CurveInfiScroll.h"

namespace ui::UIHelper {
namespace {

using platform::SceneObject;
using platform::ScriptFunction;

bool Refused(const char* door, const char* what, int value, int hi) {
  if (value <= hi) return false;
  platform::Console::LogError(std::string(door) + ": " + what + " " + std::to_string(value) +
                              " is above " + std::to_string(hi));
  return true;
}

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

void SetCIScrollInit(SceneObject* kObj, int viewCout, int maxCount) {
  auto* s = Target<CurveInfiScroll>(kObj);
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

}  // namespace ui::UIHelper
