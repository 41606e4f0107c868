// UIHelper, event family: the script functions bound to listeners, controls and the next frame.
#include "platform_api/script/ScriptVm.h"
#include "ui/binding/UIHelperEvents.h"
#include "ui/script_api/ScriptApi.h"

namespace ui {
namespace {

namespace H = UIHelper;
using platform::script::Fn;

const luaL_Reg kEvents[] = {
    {"RegisterClickEvent", Fn<&H::RegisterClickEvent>},
    {"RegisterPressedDownEvent", Fn<&H::RegisterPressedDownEvent>},
    {"RegisterPressedUpEvent", Fn<&H::RegisterPressedUpEvent>},
    {"RegisterBeginDragEvent", Fn<&H::RegisterBeginDragEvent>},
    {"RegisterDragEvent", Fn<&H::RegisterDragEvent>},
    {"RegisterEndDragEvent", Fn<&H::RegisterEndDragEvent>},
    {"RegisterNotDragEvent", Fn<&H::RegisterNotDragEvent>},
    {"RegisterDropEvent", Fn<&H::RegisterDropEvent>},
    {"RemoveAllDragEvent", Fn<&H::RemoveAllDragEvent>},
    {"RevertAllDragEvent", Fn<&H::RevertAllDragEvent>},
    {"SetDragNeedAngle", Fn<&H::SetDragNeedAngle>},
    {"RegisterDropCallback", Fn<&H::RegisterDropCallback>},
    {"UnRegisterDropCallback", Fn<&H::UnRegisterDropCallback>},
    {"RegisterDropdownClickEvent", Fn<&H::RegisterDropdownClickEvent>},
    {"SetButtonClickEvent", Fn<&H::SetButtonClickEvent>},
    {"SetButtonClickExtensionEvent", Fn<&H::SetButtonClickExtensionEvent>},
    {"RemoveButtonClickEvent", Fn<&H::RemoveButtonClickEvent>},
    {"SetButtonClicked", Fn<&H::SetButtonClicked>},
    {"SetToggleEvent", Fn<&H::SetToggleEvent>},
    {"AddDropdownEvent", Fn<&H::AddDropdownEvent>},
    {"SetInputEvent", Fn<&H::SetInputEvent>},
    {"RegistInputEndCallback", Fn<&H::RegistInputEndCallback>},
    {"RegisterInputFieldEndEditEvent", Fn<&H::RegisterInputFieldEndEditEvent>},
    {"RegisterScrollBarEvent", Fn<&H::RegisterScrollBarEvent>},
    {"RegisterScrollRectEvent", Fn<&H::RegisterScrollRectEvent>},
    {"RegisterPointClickPressEvent", Fn<&H::RegisterPointClickPressEvent>},
    {"RegisterPointClickUpEvent", Fn<&H::RegisterPointClickUpEvent>},
    {"RegisterPointClickEvent", Fn<&H::RegisterPointClickEvent>},
    {"RegisterPointClickDragEndEvent", Fn<&H::RegisterPointClickDragEndEvent>},
    {"RegistChatBarValueCallBack", Fn<&H::RegistChatBarValueCallBack>},
    {"InvokeNextFrame", Fn<&H::InvokeNextFrame>},
    {nullptr, nullptr},
};

}  // namespace

void BindUIHelperEvents(platform::ScriptVm& vm) { vm.RegisterStatic("UIHelper", kEvents); }

}  // namespace ui
