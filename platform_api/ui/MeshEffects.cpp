/*
 * Changes a graphic's mesh in place: the outline replaces it with five stacked copies, while the
 * gradient keeps the geometry and only recolours vertices. Dirty is how a changed setting reaches
 * the mesh, by marking the graphic's vertices for rebuilding; on an object without a graphic it
 * does nothing.
 */
#include "platform_api/ui/MeshEffects.h"

#include <algorithm>

#include "platform_api/scene/SceneObject.h"

namespace platform {

void MeshEffect::Dirty() const {
  if (Graphic* g = GetObject().GetComponent<Graphic>()) g->SetVerticesDirty();
}

void Outline::ModifyMesh(UiMesh& mesh) {
  const UiMesh original = mesh;
  mesh.Clear();
  const Vector2 shifts[] = {{m_kDistance.x, m_kDistance.y},
                            {m_kDistance.x, -m_kDistance.y},
                            {-m_kDistance.x, m_kDistance.y},
                            {-m_kDistance.x, -m_kDistance.y}};
  auto append = [&](Vector2 shift, bool bTinted) {
    // Taken before this copy's vertices are pushed, so its indices point at them: with 4 original
    // vertices, index 2 becomes 6 in the second copy.
    const int base = static_cast<int>(mesh.vertices.size());
    for (UiVertex v : original.vertices) {
      v.position.x += shift.x;
      v.position.y += shift.y;
      // Alpha is multiplied rather than replaced, so a half-faded graphic also gets a half-faded
      // outline.
      if (bTinted) v.color = {m_kColor.r, m_kColor.g, m_kColor.b, m_kColor.a * v.color.a};
      mesh.vertices.push_back(v);
    }
    for (int i : original.indices) mesh.indices.push_back(base + i);
  };
  for (Vector2 s : shifts) append(s, true);
  // Appended last so that its triangles come after the tinted ones.
  append({0, 0}, false);
}

void TwoColorGradient::ModifyMesh(UiMesh& mesh) {
  if (mesh.vertices.empty()) return;
  float lo = mesh.vertices[0].position.y;
  float hi = lo;
  for (const UiVertex& v : mesh.vertices) {
    lo = std::min(lo, v.position.y);
    hi = std::max(hi, v.position.y);
  }
  const float h = hi - lo;
  for (UiVertex& v : mesh.vertices) {
    // A mesh without height would divide by zero; it takes the top colour instead.
    const float t = h > 0 ? (v.position.y - lo) / h : 1.0f;
    const Color g{
        m_kBottom.r + (m_kTop.r - m_kBottom.r) * t, m_kBottom.g + (m_kTop.g - m_kBottom.g) * t,
        m_kBottom.b + (m_kTop.b - m_kBottom.b) * t, m_kBottom.a + (m_kTop.a - m_kBottom.a) * t};
    v.color = v.color * g;
  }
}

Component* Outline::CloneInto(SceneObject& kTarget, const CloneMap&) const {
  Outline* c = CloneAs<Outline>(kTarget);
  c->m_kColor = m_kColor;
  c->m_kDistance = m_kDistance;
  return c;
}

Component* TwoColorGradient::CloneInto(SceneObject& kTarget, const CloneMap&) const {
  TwoColorGradient* c = CloneAs<TwoColorGradient>(kTarget);
  c->m_kTop = m_kTop;
  c->m_kBottom = m_kBottom;
  return c;
}

}  // namespace platform
