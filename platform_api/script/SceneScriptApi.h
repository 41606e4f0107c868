// Registers the platform's own script-visible types: "Object" (the root class, made by every
// ScriptVm), "SceneObject" and "Component".
#pragma once

namespace platform {

class ScriptVm;

void RegisterSceneScriptApi(ScriptVm& vm);

}  // namespace platform
