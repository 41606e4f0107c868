// UIHelper, content family: labels, images, colours, effects and the gray-out pairs.
#include "platform_api/script/ScriptVm.h"
#include "ui/script_api/ScriptApi.h"
#include "ui/script_api/UIHelperContent.h"

namespace ui {
namespace {

namespace H = UIHelper;
using platform::script::Fn;

// Maps each script-side name to its C++ function, closed by the null pair that marks the end of a
// luaL_Reg list. Nothing after that pair is read, so new rows go above it. Fn takes the function
// itself as its template argument: renaming one in UIHelperContent.h without changing its row
// stops the build, while a changed string still compiles and shows up only when a script looks the
// old name up and gets nil.
const luaL_Reg kContent[] = {
    {"SetLabelText", Fn<&H::SetLabelText>},
    {"SetLabelTextReplaceN", Fn<&H::SetLabelTextReplaceN>},
    {"LineSeed", Fn<&H::LineSeed>},
    {"BreakingSpaceToNonBreak", Fn<&H::BreakingSpaceToNonBreak>},
    {"SetTextAlignment", Fn<&H::SetTextAlignment>},
    {"DecompressGZip", Fn<&H::DecompressGZip>},
    {"ReadLanguageTable", Fn<&H::ReadLanguageTable>},
    {"GetVersionString", Fn<&H::GetVersionString>},
    {"SetImage", Fn<&H::SetImage>},
    {"SetImageAndSetNativeRatio", Fn<&H::SetImageAndSetNativeRatio>},
    {"SetImageAndSetNativeRatioHeight", Fn<&H::SetImageAndSetNativeRatioHeight>},
    {"SetCoverImage", Fn<&H::SetCoverImage>},
    {"SetImageNativeRatio", Fn<&H::SetImageNativeRatio>},
    {"SetNativeSize", Fn<&H::SetNativeSize>},
    {"SetRawImage", Fn<&H::SetRawImage>},
    {"SetWWWImage", Fn<&H::SetWWWImage>},
    {"SetMaterialTexture", Fn<&H::SetMaterialTexture>},
    {"SetProgressValue", Fn<&H::SetProgressValue>},
    {"SetImageRaycastTargetValue", Fn<&H::SetImageRaycastTargetValue>},
    {"SetImageAlpha", Fn<&H::SetImageAlpha>},
    {"GenHead", Fn<&H::GenHead>},
    {"GenHeadFrame", Fn<&H::GenHeadFrame>},
    {"SetColor", Fn<&H::SetColor>},
    {"SetOutlineColor", Fn<&H::SetOutlineColor>},
    {"SetParticleColor", Fn<&H::SetParticleColor>},
    {"ChangeTextTwoColorAble", Fn<&H::ChangeTextTwoColorAble>},
    {"SetTextTwoColorColor", Fn<&H::SetTextTwoColorColor>},
    {"SetImagesGray", Fn<&H::SetImagesGray>},
    {"ReliveImagesGray", Fn<&H::ReliveImagesGray>},
    {"SetImagesGrayColor", Fn<&H::SetImagesGrayColor>},
    {"ReliveImagesGrayColor", Fn<&H::ReliveImagesGrayColor>},
    {nullptr, nullptr},
};

}  // namespace

// Passes no third list, unlike the frame, so this family adds operations but no static values.
void BindUIHelperContent(platform::ScriptVm& vm) { vm.RegisterStatic("UIHelper", kContent); }

// Binds all nine parts of UIHelper in one call. A new family reaches the scripts only if its own
// bind function is called from here too.
void BindUIHelper(platform::ScriptVm& vm) {
  // The frame stays first: it resets the statics and registers the SceneObjectPool and
  // LanguageTable classes before any family adds operations.
  BindUIHelperFrame(vm);
  BindUIHelperContent(vm);
  BindUIHelperMatch(vm);
  BindUIHelperLists(vm);
  BindUIHelperLayout(vm);
  BindUIHelperTweens(vm);
  BindUIHelperShot(vm);
  BindUIHelperEvents(vm);
  BindUIHelperCarousels(vm);
}

}  // namespace ui
