// UIHelper, carousel family.
#include "platform_api/script/ScriptVm.h"
#include "ui/script_api/ScriptApi.h"
#include "ui/widgets/carousels/UIHelperCarousels.h"

namespace ui {
namespace {

namespace H = UIHelper;
using platform::script::Fn;

// The names on the left are what scripts call, spelling included, so renaming one breaks the
// scripts that use it even though the C++ still builds. Fn makes a Lua-callable function from each
// C++ one at compile time, so a changed parameter list changes what scripts must pass. The pair of
// nulls ends the table as usual for luaL_Reg; new entries go before it, since those after it would
// not be registered.
const luaL_Reg kCarousels[] = {
    {"SetCIScrollInit", Fn<&H::SetCIScrollInit>},
    {"SetCIScrollNoUseNum", Fn<&H::SetCIScrollNoUseNum>},
    {"CreatCIItem", Fn<&H::CreatCIItem>},
    {"SetReBackValue", Fn<&H::SetReBackValue>},
    {"CloseReBack", Fn<&H::CloseReBack>},
    {"CIScrollMoveTo", Fn<&H::CIScrollMoveTo>},
    {"CIScrollSetTo", Fn<&H::CIScrollSetTo>},
    {"RegisterCIScrollUpdateItem", Fn<&H::RegisterCIScrollUpdateItem>},
    {"RegisterCIScrollGoCenter", Fn<&H::RegisterCIScrollGoCenter>},
    {"RegisterCIScrollLeaveCenter", Fn<&H::RegisterCIScrollLeaveCenter>},
    {"RegisterCIScrollOnClick", Fn<&H::RegisterCIScrollOnClick>},
    {"SetTurntableStart", Fn<&H::SetTurntableStart>},
    {"SetTurntableEnd", Fn<&H::SetTurntableEnd>},
    {"StartTurntable", Fn<&H::StartTurntable>},
    {"OneArmBanditPlay", Fn<&H::OneArmBanditPlay>},
    {"OneArmBanditPlayBack", Fn<&H::OneArmBanditPlayBack>},
    {"OneArmBanditSetTimes", Fn<&H::OneArmBanditSetTimes>},
    {"OneArmBanditSetDuration", Fn<&H::OneArmBanditSetDuration>},
    {"OneArmBanditSetPos", Fn<&H::OneArmBanditSetPos>},
    {"OABRegisterUpdateCallback", Fn<&H::OABRegisterUpdateCallback>},
    {"OneArmBanditStop", Fn<&H::OneArmBanditStop>},
    {"SetRecruitCount", Fn<&H::SetRecruitCount>},
    {"RegisterbpBarEvent", Fn<&H::RegisterbpBarEvent>},
    {"SetBreakpointBarValue", Fn<&H::SetBreakpointBarValue>},
    {"RegisterTurnItemEvent", Fn<&H::RegisterTurnItemEvent>},
    {"RegisterTurnItemChangeEvent", Fn<&H::RegisterTurnItemChangeEvent>},
    {"SetTurnplateItms", Fn<&H::SetTurnplateItms>},
    {"SetInitTurnItemIndex", Fn<&H::SetInitTurnItemIndex>},
    {"ToTurnItem", Fn<&H::ToTurnItem>},
    {nullptr, nullptr},
};

}  // namespace

// Adds the table's functions under the script name UIHelper in the given machine. The table has
// static storage, so it outlives the call.
void BindUIHelperCarousels(platform::ScriptVm& vm) { vm.RegisterStatic("UIHelper", kCarousels); }

}  // namespace ui
