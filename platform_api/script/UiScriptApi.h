// Registers the UI controls scripts reach directly: "Text" (text, fontSize), "Image" (fillAmount),
// and SceneObject:GetComponent(className), the first component of that registered class (or of a
// subclass), nil when there is none.
#pragma once

namespace platform {

class ScriptVm;

void RegisterUiScriptApi(ScriptVm& vm);

}  // namespace platform
