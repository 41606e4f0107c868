// Registers the platform's own script-visible types: "Object" (the root class, made by every
// ScriptVm), "SceneObject" and "Component", and the component kinds the helper APIs hand out
// (layout rectangles, canvases, cameras, colliders).
#pragma once

namespace platform {

class ScriptVm;

void RegisterSceneScriptApi(ScriptVm& vm);

}  // namespace platform
