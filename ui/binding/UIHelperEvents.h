// UIHelper, event family: script functions bound to the listener components, the controls'
// events and the next frame. Each call makes one binding record (ScriptBinding.h) and installs
// it: the listener handlers are replaced, the button, extension, toggle, input-end and
// scroll-rect bindings clear the run-time listeners first, the dropdown, scrollbar and
// end-of-edit additions keep the earlier ones. A missing object or component does nothing
// unless the operation adds the component. A value that is not a function binds a dead record.
#pragma once

#include "platform_api/scene/SceneObject.h"
#include "platform_api/script/ScriptCore.h"

namespace ui::UIHelper {

using platform::SceneObject;
using platform::ScriptValue;

// EventTriggerListener.Get(obj): (sender, event data).
void RegisterClickEvent(SceneObject* obj, const ScriptValue& kLuaFunc);
void RegisterPressedDownEvent(SceneObject* obj, const ScriptValue& kLuaFunc);
void RegisterPressedUpEvent(SceneObject* obj, const ScriptValue& kLuaFunc);
// DragEventListener.Get(obj)'s own handlers: (sender, event data). Begin drag first switches
// off raycast blocking of the object's canvas group (added when missing), drag places the sender
// under the pointer, end drag destroys the object's canvas group.
void RegisterBeginDragEvent(SceneObject* obj, const ScriptValue& kLuaFunc);
void RegisterDragEvent(SceneObject* obj, const ScriptValue& kLuaFunc);
void RegisterEndDragEvent(SceneObject* obj, const ScriptValue& kLuaFunc);
// (sender, event data, canClick).
void RegisterNotDragEvent(SceneObject* obj, const ScriptValue& kLuaFunc);
// (sender, dragged object, event data, the dragged object's drop function or nil).
void RegisterDropEvent(SceneObject* obj, const ScriptValue& kLuaFunc);
void RemoveAllDragEvent(SceneObject* obj);
void RevertAllDragEvent(SceneObject* obj);
// The object's DragHelper (not added).
void SetDragNeedAngle(SceneObject* kObj, bool needAngle);
// The object's UICallback (added) keeps the function; not a function: none.
void RegisterDropCallback(SceneObject* obj, const ScriptValue& kLuaFunc);
void UnRegisterDropCallback(SceneObject* obj);
// The object's CustomDropdown (not added): (sender, event data).
void RegisterDropdownClickEvent(SceneObject* obj, const ScriptValue& kLuaFunc);

// The button's click: (kObj); ignored while two or more touches are down.
void SetButtonClickEvent(SceneObject* kObj, const ScriptValue& kLuaFunc);
// The click with "OnClick" (touch-guarded); with the press-and-hold extension on the object also
// its press, release and hold events with "OnPress", "OnRelease", "OnHeld".
void SetButtonClickExtensionEvent(SceneObject* kObj, const ScriptValue& kLuaFunc);
void RemoveButtonClickEvent(SceneObject* kObj);
// Raises the click event at once: all its listeners run.
void SetButtonClicked(SceneObject* kObj);
// (isOn, kObj).
void SetToggleEvent(SceneObject* kObj, const ScriptValue& kLuaFunc);
// (index, option text).
void AddDropdownEvent(SceneObject* kObj, const ScriptValue& kLuaFunc);
// End of edit: the field then shows its blanks as U+00A0; the function gets the text as the
// event delivered it.
void SetInputEvent(SceneObject* kObj, const ScriptValue& kLuaFunc);
void RegistInputEndCallback(SceneObject* kObj, const ScriptValue& kLuaFunc);
void RegisterInputFieldEndEditEvent(SceneObject* kObj, const ScriptValue& kLuaFunc);
// (value).
void RegisterScrollBarEvent(SceneObject* kObj, const ScriptValue& kLuaFunc);
// (normalised position as a Vector2).
void RegisterScrollRectEvent(SceneObject* kObj, const ScriptValue& kLuaFunc);
// The object's PointClickEvent (added): no arguments.
void RegisterPointClickPressEvent(SceneObject* kObj, const ScriptValue& kLuaFunc);
void RegisterPointClickUpEvent(SceneObject* kObj, const ScriptValue& kLuaFunc);
void RegisterPointClickEvent(SceneObject* kObj, const ScriptValue& kLuaFunc);
void RegisterPointClickDragEndEvent(SceneObject* kObj, const ScriptValue& kLuaFunc);
// The object's ChatBarValueCtr (not added) keeps the function; not a function: none.
void RegistChatBarValueCallBack(SceneObject* kObj, const ScriptValue& kLuaFunc);
// Two end-of-frame waits, then the function when it is still alive.
void InvokeNextFrame(const ScriptValue& func);

}  // namespace ui::UIHelper
