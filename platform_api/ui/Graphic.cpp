/*
 * Keeps a graphic's mesh and rebuilds it lazily, when GetMesh is next called. Colour and tint are
 * baked into the vertices, so changing them marks the mesh dirty, while a new material only
 * notifies listeners. OnPopulateMesh supplies the shape, and the enabled modifiers on the object
 * then edit it in place.
 */
#include "platform_api/ui/Graphic.h"

#include "platform_api/scene/SceneObject.h"
#include "platform_api/ui/Canvas.h"
#include "platform_api/ui/RectTransform.h"
#include "platform_api/ui/RectTransformUtility.h"

namespace platform {

// Corners run lower-left, upper-left, upper-right, lower-right, so both triangles wind clockwise
// with y up and share the diagonal from min to max.
void UiMesh::AddQuad(Vector2 min, Vector2 max, Color color, Vector2 uvMin, Vector2 uvMax) {
  const int a = AddVertex(min, color, uvMin);
  const int b = AddVertex({min.x, max.y}, color, {uvMin.x, uvMax.y});
  const int c = AddVertex(max, color, uvMax);
  const int d = AddVertex({max.x, min.y}, color, {uvMax.x, uvMin.y});
  AddTriangle(a, b, c);
  AddTriangle(c, d, a);
}

void Graphic::OnCreate() { GetObject().GetOrAddComponent<RectTransform>(); }

void Graphic::SetColor(Color c) {
  if (c == m_kColor) return;
  m_kColor = c;
  m_bVerticesDirty = true;
}

void Graphic::SetTint(Color c) {
  if (c == m_kTint) return;
  m_kTint = c;
  m_bVerticesDirty = true;
}

void Graphic::SetMaterial(std::shared_ptr<Material> material) {
  if (material == m_kMaterial) return;
  m_kMaterial = std::move(material);
  m_kMaterialDirty.Invoke();
}

RectTransform& Graphic::GetRectTransform() const {
  return *GetObject().GetOrAddComponent<RectTransform>();
}

Canvas* Graphic::GetCanvas() const { return GetObject().GetComponentInParent<Canvas>(true); }

const UiMesh& Graphic::GetMesh() {
  const Rect r = GetRectTransform().GetRect();
  // Comparing the rectangle catches layout changes, which need no call to SetVerticesDirty.
  if (m_bVerticesDirty || !(r == m_kMeshRect)) {
    m_kMesh.Clear();
    m_kMeshRect = r;
    OnPopulateMesh(m_kMesh);
    for (IMeshModifier* m : GetObject().GetComponents<IMeshModifier>()) {
      auto* c = dynamic_cast<Component*>(m);
      if (c != nullptr && c->IsActiveAndEnabled()) m->ModifyMesh(m_kMesh);
    }
    // Cleared after the modifiers have run, so a dirty mark set during the build does not cause
    // another one.
    m_bVerticesDirty = false;
    ++m_iBuilds;
  }
  return m_kMesh;
}

void Graphic::OnPopulateMesh(UiMesh& mesh) {
  const Rect r = GetRectTransform().GetRect();
  mesh.AddQuad({r.x, r.y}, {r.x + r.width, r.y + r.height}, DrawColor());
}

bool Graphic::Raycast(Vector2 screenPoint, const Camera* pCamera) const {
  return RectTransformUtility::RectangleContainsScreenPoint(GetRectTransform(), screenPoint,
                                                            pCamera);
}

void Graphic::CopyGraphicTo(Graphic& c) const {
  // Tint, listeners and the cached mesh are not copied; the dirty mark makes the clone build its
  // own mesh.
  c.m_kColor = m_kColor;
  c.m_kMaterial = m_kMaterial;
  c.m_bRaycastTarget = m_bRaycastTarget;
  c.m_bVerticesDirty = true;
}

Component* Graphic::CloneInto(SceneObject& kTarget, const CloneMap&) const {
  Graphic* c = CloneAs<Graphic>(kTarget);
  CopyGraphicTo(*c);
  return c;
}

}  // namespace platform
