// Start-up of the UI toolkit: its script binder (the UIHelper table) and its template factories.
// The client and the script-API listing tool call it before the script VM starts; calling it
// again changes nothing.
#pragma once

namespace ui {

void InstallUiToolkit();

}  // namespace ui
