// Copies of the UI controls (scene-object clones).
#include "platform_api/scene/SceneObject.h"
#include "platform_api/ui/CanvasScaler.h"
#include "platform_api/ui/Text.h"

namespace platform {

// The fields copied here are plain values with no link to another object, so the clone map goes
// unused. The string is assigned directly, without going through SetText.
Component* Text::CloneInto(SceneObject& kTarget, const CloneMap&) const {
  Text* c = CloneAs<Text>(kTarget);
  c->m_strText = m_strText;
  c->fontSize = fontSize;
  return c;
}

Component* CanvasScaler::CloneInto(SceneObject& kTarget, const CloneMap&) const {
  CanvasScaler* c = CloneAs<CanvasScaler>(kTarget);
  c->referenceResolution = referenceResolution;
  return c;
}

}  // namespace platform
