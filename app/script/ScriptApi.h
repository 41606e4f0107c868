// Registration of the script-visible API. BindScriptApi registers the platform's types, the
// framework's (the wrap_*.cpp files beside their classes in app/), then every binder added with
// AddScriptBinder, in the order added; the script manager runs it when its VM starts. Subsystems
// above the framework add their binders at start-up, before the script manager's first frame.
#pragma once

namespace platform {
class ScriptVm;
}

namespace app {

using ScriptBinder = void (*)(platform::ScriptVm& vm);

// Adds a binder once (a binder added again is ignored).
void AddScriptBinder(ScriptBinder binder);
void BindScriptApi(platform::ScriptVm& vm);

// The framework's own binders (one per wrap file).
void BindAppConst(platform::ScriptVm& vm);
void BindNotiConst(platform::ScriptVm& vm);
void BindLuaManager(platform::ScriptVm& vm);
void BindLogCalls(platform::ScriptVm& vm);
void BindLuaHelper(platform::ScriptVm& vm);
void BindFPS(platform::ScriptVm& vm);
void BindTransitions(platform::ScriptVm& vm);
void BindWindows(platform::ScriptVm& vm);

}  // namespace app
