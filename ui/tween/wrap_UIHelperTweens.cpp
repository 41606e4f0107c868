// UIHelper, tween family: the scripts' tween operations over TweenHelper and the tween components.
#include "platform_api/script/ScriptVm.h"
#include "ui/script_api/ScriptApi.h"
#include "ui/tween/UIHelperTweens.h"

namespace ui {
namespace {

namespace H = UIHelper;
using platform::script::Fn;

// Each row pairs the name scripts call with an Fn wrapper instantiated on the C++ function. The
// strings are the scripts' interface, so their odd spellings must stay as they are: changing one
// breaks the scripts that use it, even though the C++ still builds. A new operation needs a row
// here as well as its declaration. The null pair marks the end of the list, so new rows go above
// it.
const luaL_Reg kTweens[] = {
    {"SetProgressValueMoving", Fn<&H::SetProgressValueMoving>},
    {"SetProgressValueWithoutMoving", Fn<&H::SetProgressValueWithoutMoving>},
    {"SetScalling", Fn<&H::SetScalling>},
    {"SetScrollbarValueMoving", Fn<&H::SetScrollbarValueMoving>},
    {"SetTextValueRolling", Fn<&H::SetTextValueRolling>},
    {"SetTextValueRollingWitheUnit", Fn<&H::SetTextValueRollingWitheUnit>},
    {"MovingBoxY", Fn<&H::MovingBoxY>},
    {"DoMovingByAddValue", Fn<&H::DoMovingByAddValue>},
    {"MoveToTarget", Fn<&H::MoveToTarget>},
    {"MoveToTargetWithTime", Fn<&H::MoveToTargetWithTime>},
    {"MoveToTheTargetByCurve", Fn<&H::MoveToTheTargetByCurve>},
    {"GetRollNotice", Fn<&H::GetRollNotice>},
    {"SetRollNoticeRunningStartPos", Fn<&H::SetRollNoticeRunningStartPos>},
    {"RollNoticeRunning", Fn<&H::RollNoticeRunning>},
    {"PutMidAndWaitSecond", Fn<&H::PutMidAndWaitSecond>},
    {"ClearNoticeTween", Fn<&H::ClearNoticeTween>},
    {"DoFillAmount360", Fn<&H::DoFillAmount360>},
    {"DoFillAmountBar", Fn<&H::DoFillAmountBar>},
    {"YoYoScalePlay", Fn<&H::YoYoScalePlay>},
    {"YoYoScalseStop", Fn<&H::YoYoScalseStop>},
    {"ShowAtkWave", Fn<&H::ShowAtkWave>},
    {"CloseAtkWave", Fn<&H::CloseAtkWave>},
    {"ShowWithePosAndAnim", Fn<&H::ShowWithePosAndAnim>},
    {"HideWithePosAndAnim", Fn<&H::HideWithePosAndAnim>},
    {nullptr, nullptr},
};

}  // namespace

// kTweens has static storage, so its rows remain valid after this call returns.
void BindUIHelperTweens(platform::ScriptVm& vm) { vm.RegisterStatic("UIHelper", kTweens); }

}  // namespace ui
