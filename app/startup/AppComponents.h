// The framework's components that templates and scenes make by type name.
#pragma once

namespace app {

// "LuaExtension", "SceneObjectPool", the scene transitions, "LoadTemplate",
// "ButtonAudioComponent", "FPS", "QConsole", "DebugProcess"; safe to repeat.
void RegisterAppComponents();

}  // namespace app
