// Script view of the static platform API.
#include "network/ScriptApi.h"
#include "network/platform/PlatformHelper.h"
#include "platform_api/script/ScriptVm.h"

namespace net {
namespace {

namespace script = platform::script;
using H = PlatformHelper;

const luaL_Reg kStatics[] = {
    {"GetID", script::Fn<&H::GetID>},
    {"GetMD5", script::Fn<&H::GetMD5>},
    {"Copy", script::Fn<&H::Copy>},
    {"Paste", script::Fn<&H::Paste>},
    {"GetDeviceID", script::Fn<&H::GetDeviceID>},
    {"GetDeviceIMEI", script::Fn<&H::GetDeviceIMEI>},
    {"GetCustomID", script::Fn<&H::GetCustomID>},
    {"GetDeviceModel", script::Fn<&H::GetDeviceModel>},
    {"TuCao", script::Fn<&H::TuCao>},
    {"CallIOSComment", script::Fn<&H::CallIOSComment>},
    {"cdnUpdate", script::Fn<&H::cdnUpdate>},
    {"serverDown", script::Fn<&H::serverDown>},
    {"quitGame", script::Fn<&H::quitGame>},
    {"saveString", script::Fn<&H::saveString>},
    {"saveInt", script::Fn<&H::saveInt>},
    {"jumpToAutoStartPage", script::Fn<&H::jumpToAutoStartPage>},
    {"checkNotificationEnable", script::Fn<&H::checkNotificationEnable>},
    {"jumpToPushSetting", script::Fn<&H::jumpToPushSetting>},
    {"ATonRegister", script::Fn<&H::ATonRegister>},
    {"ATonLogin", script::Fn<&H::ATonLogin>},
    {"ATonCreateRole", script::Fn<&H::ATonCreateRole>},
    {"ATonPay", script::Fn<&H::ATonPay>},
    {nullptr, nullptr},
};

}  // namespace

void BindPlatformHelper(platform::ScriptVm& vm) { vm.RegisterStatic("PlatformHelper", kStatics); }

}  // namespace net
