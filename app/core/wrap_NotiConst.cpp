// Script view of NotiConst: the framework's message names, read-only.
#include "app/core/NotiConst.h"
#include "app/script/ScriptApi.h"
#include "platform_api/script/ScriptVm.h"

namespace app {
namespace {

namespace script = platform::script;

// Builds one table row: the constant's own name becomes the script key and the null last entry
// leaves it without a setter. NOTI(LOGIN) yields the key "LOGIN", which reads as "Login".
#define NOTI(name) \
  { #name, script::Get < &NotiConst::name>, nullptr }

// The row of nulls ends the table, so new entries must go above it.
const platform::ScriptPropertyReg kFields[] = {
    NOTI(START_UP),
    NOTI(ENTER_MODELSCENE),
    NOTI(LEAVE_MODELSCENE),
    NOTI(DISPATCH_NETWORK_MESSAGE),
    NOTI(LOGIN),
    NOTI(DISPATCH_MESSAGE),
    NOTI(UPDATE_MESSAGE),
    NOTI(UPDATE_EXTRACT),
    NOTI(UPDATE_DOWNLOAD),
    NOTI(UPDATE_PROGRESS),
    NOTI(REMOVE_UIATTACH),
    NOTI(CREATE_WINDOW),
    NOTI(GET_WINDOW_TEMPLATE),
    NOTI(DESTROY_WINDOW),
    NOTI(CREATE_ROOT_WINDOW),
    NOTI(RESORTING_UI),
    NOTI(RESORTING_UIEFFECT),
    {nullptr, nullptr, nullptr},
};

#undef NOTI

}  // namespace

void BindNotiConst(platform::ScriptVm& vm) { vm.RegisterStatic("NotiConst", nullptr, kFields); }

}  // namespace app
