// Registration of the scene transitions with the script VM.
#pragma once

namespace platform {
class ScriptVm;
}

namespace app {

void BindTransitions(platform::ScriptVm& vm);

}  // namespace app
