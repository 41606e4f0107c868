// Script view of the frame-rate governor: its shared members and SetOrigin.
#include "app/debug/FPS.h"
#include "app/script/ScriptApi.h"
#include "platform_api/script/ScriptVm.h"

namespace app {
namespace {

namespace script = platform::script;

FPS* Instance() { return FPS::Instance(); }

// The null row marks the end of the table.
const luaL_Reg kFunctions[] = {
    {"SetOrigin", script::Fn<&FPS::SetOrigin>},
    {nullptr, nullptr},
};

// Rows hold name, getter and setter. Instance has no setter, so scripts can read but not replace
// it, while the other three can be written too.
const platform::ScriptPropertyReg kFields[] = {
    {"Instance", script::Get<&Instance>, nullptr},
    {"avgCalDuration", script::Get<&FPS::avgCalDuration>, script::Set<&FPS::avgCalDuration>},
    {"netMsg", script::Get<&FPS::netMsg>, script::Set<&FPS::netMsg>},
    {"viewMsg", script::Get<&FPS::viewMsg>, script::Set<&FPS::viewMsg>},
    {nullptr, nullptr, nullptr},
};

}  // namespace

void BindFPS(platform::ScriptVm& vm) {
  // FPS is registered with Component as its base; the tables above are attached under the same
  // name.
  vm.RegisterClass<FPS, platform::Component>({"FPS"});
  vm.RegisterStatic("FPS", kFunctions, kFields);
}

}  // namespace app
