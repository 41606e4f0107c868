// UIHelper, list family (ResetListData, SetListUpdateFunc and ListJumpTo stay unexposed).
#include "platform_api/script/ScriptVm.h"
#include "ui/script_api/ScriptApi.h"
#include "ui/widgets/lists/UIHelperLists.h"

namespace ui {
namespace {

namespace H = UIHelper;
using platform::script::Fn;

// Each row pairs the name scripts use with a wrapper built from the function's address. Renaming a
// C++ function without updating its row stops the build, but the string is not checked against it,
// so changing a string such as "SetMultiScorllTop" only shows up when a script uses the old name.
// The null pair ends the list, as is usual for luaL_Reg, so new rows go above it.
const luaL_Reg kLists[] = {
    {"UIMultiScrollDelete", Fn<&H::UIMultiScrollDelete>},
    {"RestMultiScrollCount", Fn<&H::RestMultiScrollCount>},
    {"RestMultiScrollUpdateItem", Fn<&H::RestMultiScrollUpdateItem>},
    {"SetMultiScorllTop", Fn<&H::SetMultiScorllTop>},
    {"SetNestScrollCanDrag", Fn<&H::SetNestScrollCanDrag>},
    {"SetNestControlerValue", Fn<&H::SetNestControlerValue>},
    {"NestedDragRegisterUpOrLeft", Fn<&H::NestedDragRegisterUpOrLeft>},
    {"NestedDragRegisterDownOrRight", Fn<&H::NestedDragRegisterDownOrRight>},
    {"SetHandBookScrollHandle", Fn<&H::SetHandBookScrollHandle>},
    {"SetHandBookScrollMove", Fn<&H::SetHandBookScrollMove>},
    {"SetAutoMovingScrollValue", Fn<&H::SetAutoMovingScrollValue>},
    {"ResetPageViewEvent", Fn<&H::ResetPageViewEvent>},
    {"PageViewLeftScroll", Fn<&H::PageViewLeftScroll>},
    {"PageViewRightScroll", Fn<&H::PageViewRightScroll>},
    {"PageViewScroll", Fn<&H::PageViewScroll>},
    {"PageViewTouchEvent", Fn<&H::PageViewTouchEvent>},
    {"RegisterScrollPanelEvent", Fn<&H::RegisterScrollPanelEvent>},
    {"SetAutoScrollPanelSize", Fn<&H::SetAutoScrollPanelSize>},
    {"AutoScrollPanelMoveToLeft", Fn<&H::AutoScrollPanelMoveToLeft>},
    {"AutoScrollPanelMoveToRight", Fn<&H::AutoScrollPanelMoveToRight>},
    {nullptr, nullptr},
};

}  // namespace

// No row count is passed here. The table has static storage, so it outlives this call.
void BindUIHelperLists(platform::ScriptVm& vm) { vm.RegisterStatic("UIHelper", kLists); }

}  // namespace ui
