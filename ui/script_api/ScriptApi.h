// The binders of the UIHelper table: the frame first, then one per family.
#pragma once

namespace platform {
class ScriptVm;
}

namespace ui {

void BindUIHelperFrame(platform::ScriptVm& vm);
void BindUIHelperContent(platform::ScriptVm& vm);
void BindUIHelperShot(platform::ScriptVm& vm);
void BindUIHelperEvents(platform::ScriptVm& vm);
void BindUIHelperMatch(platform::ScriptVm& vm);
void BindUIHelperLists(platform::ScriptVm& vm);
void BindUIHelperLayout(platform::ScriptVm& vm);
void BindUIHelperTweens(platform::ScriptVm& vm);
void BindUIHelperCarousels(platform::ScriptVm& vm);

// All of them, in order (the script binder the toolkit installs).
void BindUIHelper(platform::ScriptVm& vm);

}  // namespace ui
