// UIHelper, carousel family: the curve carousel's doors. Each finds its component on the object
// itself and does nothing when the object or the component is missing. A registration replaces
// the slot's callback; the function gets (real index, slot index, slot object) while it is alive
// and is skipped silently otherwise.
#pragma once

#include "platform_api/scene/SceneObject.h"
#include "platform_api/script/ScriptCore.h"

namespace ui::UIHelper {

// Limits on counts from scripts: larger ones are refused with an error line naming the door.
inline constexpr int kMaxCarouselObjects = 10000;
inline constexpr int kMaxCarouselEntries = 1000000;

void SetCIScrollInit(platform::SceneObject* kObj, int viewCout, int maxCount);
void SetCIScrollNoUseNum(platform::SceneObject* kObj, int num);
void CreatCIItem(platform::SceneObject* kObj, int viewCout);
void SetReBackValue(platform::SceneObject* kObj, int value);
void CloseReBack(platform::SceneObject* kObj);
void CIScrollMoveTo(platform::SceneObject* kObj, int index);
void CIScrollSetTo(platform::SceneObject* kObj, int index);
void RegisterCIScrollUpdateItem(platform::SceneObject* kObj, platform::ScriptFunction kLuaFunc);
void RegisterCIScrollGoCenter(platform::SceneObject* kObj, platform::ScriptFunction kLuaFunc);
void RegisterCIScrollLeaveCenter(platform::SceneObject* kObj, platform::ScriptFunction kLuaFunc);
void RegisterCIScrollOnClick(platform::SceneObject* kObj, platform::ScriptFunction kLuaFunc);

}  // namespace ui::UIHelper
