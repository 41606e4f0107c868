// UIHelper, carousel family: the curve carousel's doors. Each finds its component on the object
// itself and does nothing when the object or the component is missing. A registration replaces
// the slot's callback; the function gets (real index, slot index, slot object) while it is alive
// and is skipped silently otherwise.
#pragma once

#include <vector>

#include "platform_api/scene/SceneObject.h"
#include "platform_api/script/ScriptCore.h"

namespace ui::UIHelper {

// Limits on counts from scripts: larger ones are refused with an error line naming the door.
inline constexpr int kMaxCarouselObjects = 10000;
inline constexpr int kMaxCarouselEntries = 1000000;
// True, with an error line "<door>: <what> <value> is above <hi>", when value is above hi.
bool Refused(const char* door, const char* what, int value, int hi);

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

// Wheel, reel, banner chooser and snapping slider. Script callbacks of the wheel and the reel's
// finish get no arguments; the reel's window callback gets (item index, nil); the slider's gets
// its value. Non-finite angles and slider values change nothing.
void SetTurntableStart(platform::SceneObject* kObj, platform::ScriptFunction kLuaFunc);
void SetTurntableEnd(platform::SceneObject* kObj, platform::ScriptFunction kLuaFunc);
void StartTurntable(platform::SceneObject* kObj, float value);
void OneArmBanditPlay(platform::SceneObject* kObj, int index, platform::ScriptFunction kLuaFunc);
void OneArmBanditPlayBack(platform::SceneObject* kObj, int index,
                          platform::ScriptFunction kLuaFunc);
void OneArmBanditSetTimes(platform::SceneObject* kObj, int times);
void OneArmBanditSetDuration(platform::SceneObject* kObj, int duration);
void OneArmBanditSetPos(platform::SceneObject* kObj, int index);
void OABRegisterUpdateCallback(platform::SceneObject* kObj, platform::ScriptFunction kLuaFunc);
// Stops the spin without its finish callback, then calls kLuaFunc.
void OneArmBanditStop(platform::SceneObject* kObj, platform::ScriptFunction kLuaFunc);
void SetRecruitCount(platform::SceneObject* kObj, int count);
void RegisterbpBarEvent(platform::SceneObject* kObj, platform::ScriptFunction kLuaFunc);
void SetBreakpointBarValue(platform::SceneObject* kObj, float value);

// Turnplate: the click function gets the front item's type, the change function the page's list
// index (from 0).
void RegisterTurnItemEvent(platform::SceneObject* kObj, platform::ScriptFunction kLuaFunc);
void RegisterTurnItemChangeEvent(platform::SceneObject* kObj, platform::ScriptFunction kLuaFunc);
void SetTurnplateItms(platform::SceneObject* kObj, const std::vector<platform::SceneObject*>& objs,
                      int width);
void SetInitTurnItemIndex(platform::SceneObject* kObj, int index);
void ToTurnItem(platform::SceneObject* kObj, platform::SceneObject* item);

}  // namespace ui::UIHelper
