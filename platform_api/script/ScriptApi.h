// The platform's script binders, one per wrap file.
#pragma once

namespace platform {

class ScriptVm;

// "Object" (the root class, made by every ScriptVm), "SceneObject" and "Component", and the
// component kinds the helper APIs hand out (layout rectangles, canvases, cameras, colliders).
void BindScene(ScriptVm& vm);

// The UI controls scripts reach directly: "Text" (text, fontSize), "Image" (fillAmount), and
// SceneObject:GetComponent(className), the first component of that registered class (or of a
// subclass), nil when there is none.
void BindUiControls(ScriptVm& vm);

}  // namespace platform
