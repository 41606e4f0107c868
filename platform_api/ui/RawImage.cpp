/*
 * Draws a texture as one quad over the rectangle and can size that rectangle to the texture's own
 * pixels.
 */
#include "platform_api/ui/RawImage.h"

#include "platform_api/scene/SceneObject.h"
#include "platform_api/ui/RectTransform.h"

namespace platform {

void RawImage::SetNativeSize() {
  if (!m_kTexture) return;
  // The size goes in as the size delta, so it is the final size only while the anchors coincide on
  // both axes; stretched anchors add their span of the parent.
  GetRectTransform().SetSizeDelta({PreferredWidth(), PreferredHeight()});
}

void RawImage::OnPopulateMesh(UiMesh& mesh) {
  const Rect r = GetRectTransform().GetRect();
  mesh.AddQuad({r.x, r.y}, {r.x + r.width, r.y + r.height}, DrawColor(), {m_kUv.x, m_kUv.y},
               {m_kUv.x + m_kUv.width, m_kUv.y + m_kUv.height});
}

Component* RawImage::CloneInto(SceneObject& kTarget, const CloneMap&) const {
  RawImage* c = CloneAs<RawImage>(kTarget);
  CopyGraphicTo(*c);
  c->m_kTexture = m_kTexture;
  c->m_kUv = m_kUv;
  return c;
}

}  // namespace platform
