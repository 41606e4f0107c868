// Registration of the window requests with the script VM.
#pragma once

namespace platform {
class ScriptVm;
}

namespace app {

void BindWindows(platform::ScriptVm& vm);

}  // namespace app
