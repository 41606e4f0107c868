// UIHelper, list family: the doors of the virtualized grid, the paged and nested scrollers, the
// handbook strip and the button stepper, the page view and the sliding panel. Each finds its
// component on the object itself and does nothing when the object or the component is missing.
// Callbacks call their script function while it is alive and skip it silently otherwise.
// ResetListData, SetListUpdateFunc and ListJumpTo (the grouped reuse list) are not exposed.
#pragma once

#include <optional>
#include <vector>

#include "platform_api/scene/SceneObject.h"
#include "platform_api/script/ScriptCore.h"

namespace ui::UIHelper {

// Limits on counts from scripts: larger ones are refused with an error line naming the door.
inline constexpr int kMaxListEntries = 1000000;
inline constexpr int kMaxPages = 10000;

void UIMultiScrollDelete(platform::SceneObject* kObj);
void RestMultiScrollCount(platform::SceneObject* kObj, int count);
// The function gets (index, realIndex, item object), 0-based.
void RestMultiScrollUpdateItem(platform::SceneObject* kObj, platform::ScriptFunction kLuaFunc);
void SetMultiScorllTop(platform::SceneObject* kObj, float top);

void SetNestScrollCanDrag(platform::SceneObject* kObj, bool bo);
// Without a function (or with nil) the page callback stays as it is; with one it is replaced and
// gets the 0-based page.
void SetNestControlerValue(platform::SceneObject* kObj, int count, int starIndex,
                           std::optional<platform::ScriptFunction> kLuaFunc);
// These add: earlier registrations stay and run too.
void NestedDragRegisterUpOrLeft(platform::SceneObject* kObj, platform::ScriptFunction kLuaFunc);
void NestedDragRegisterDownOrRight(platform::SceneObject* kObj, platform::ScriptFunction kLuaFunc);

void SetHandBookScrollHandle(platform::SceneObject* kObj, platform::ScriptFunction kLuaFunc);
void SetHandBookScrollMove(platform::SceneObject* kObj, int index);
void SetAutoMovingScrollValue(platform::SceneObject* kObj, float value);

void ResetPageViewEvent(platform::SceneObject* kObj, int count, bool loop);
void PageViewLeftScroll(platform::SceneObject* kObj);
void PageViewRightScroll(platform::SceneObject* kObj);
void PageViewScroll(platform::SceneObject* kObj, int index, bool anim);
void PageViewTouchEvent(platform::SceneObject* kObj, platform::ScriptFunction kLuaFunc);
void RegisterScrollPanelEvent(platform::SceneObject* kObj, platform::ScriptFunction leftLuaFunc,
                              platform::ScriptFunction rightLuaFunc);
void SetAutoScrollPanelSize(platform::SceneObject* kObj);
void AutoScrollPanelMoveToLeft(platform::SceneObject* kObj);
void AutoScrollPanelMoveToRight(platform::SceneObject* kObj);

// The grouped reuse list (group and entry numbers at the script are 1-based).
void ResetListData(platform::SceneObject* kObj, const std::vector<int>& array, bool isCreateTitle);
void SetListUpdateFunc(platform::SceneObject* kObj, platform::ScriptFunction kLuaFunc1,
                       platform::ScriptFunction kLuaFunc2);
void ListJumpTo(platform::SceneObject* kObj, int group, int index, bool anim);

}  // namespace ui::UIHelper
