// UIHelper, screenshot family: the captures and the share through the sharing service.
#include "platform_api/script/ScriptMath.h"
#include "platform_api/script/ScriptVm.h"
#include "ui/images/UIHelperShot.h"
#include "ui/script_api/ScriptApi.h"

namespace platform::script {

// The margins as a script's 4D vector {x, y, z, w}; anything else reads as no margins.
template <>
struct Stack<ui::ShotOffset> {
  static int Is(lua_State* L, int i) { return Stack<Vector2>::Is(L, i); }
  static ui::ShotOffset Get(lua_State* L, int i) {
    if (lua_type(L, i) != LUA_TTABLE) return {};
    const int abs = detail::AbsIndex(L, i);
    return {detail::RawNumberField(L, abs, "x"), detail::RawNumberField(L, abs, "y"),
            detail::RawNumberField(L, abs, "z"), detail::RawNumberField(L, abs, "w")};
  }
  static TypeDesc Desc() { return {"Vector4"}; }
};

}  // namespace platform::script

namespace ui {
namespace {

namespace H = UIHelper;
using platform::script::Fn;

const luaL_Reg kShot[] = {
    {"ScreenShot", Fn<&H::ScreenShot>},
    {"ScreenShotCustomPath", Fn<&H::ScreenShotCustomPath>},
    {"Share", Fn<&H::Share>},
    {"InitShareService", Fn<&H::InitShareService>},
    {nullptr, nullptr},
};

}  // namespace

void BindUIHelperShot(platform::ScriptVm& vm) { vm.RegisterStatic("UIHelper", kShot); }

}  // namespace ui
