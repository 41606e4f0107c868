#include "platform_api/ui/Canvas.h"

namespace platform {

Component* Canvas::CloneInto(SceneObject& kTarget, const CloneMap&) const {
  Canvas* c = CloneAs<Canvas>(kTarget);
  c->renderMode = renderMode;
  c->m_kWorldCamera = m_kWorldCamera;
  return c;
}

}  // namespace platform
