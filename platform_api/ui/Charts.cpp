// The two chart graphics: a radar polygon and a four-corner diamond, each a triangle fan around
// the rectangle's centre.
#include <cmath>
#include <numbers>

#include "platform_api/ui/DiamondChart.h"
#include "platform_api/ui/PolygonChart.h"
#include "platform_api/ui/RectTransform.h"

namespace platform {
namespace {

Vector2 Centre(const Rect& r) { return {r.x + r.width * 0.5f, r.y + r.height * 0.5f}; }

// A fan: vertex 0 at the centre, then the rim in order, closed back to the first rim vertex.
void Fan(UiMesh& mesh, Vector2 centre, const std::vector<Vector2>& rim, Color color) {
  // Rim indices count from c, so the fan also fits a mesh that already has vertices; it relies on
  // AddVertex giving consecutive indices.
  const int c = mesh.AddVertex(centre, color, {0.5f, 0.5f});
  for (Vector2 p : rim) mesh.AddVertex(p, color, {0.5f, 0.5f});
  const int n = static_cast<int>(rim.size());
  // The modulo closes the fan: with n = 4 the last triangle is c, c + 4, c + 1.
  for (int i = 0; i < n; ++i) mesh.AddTriangle(c, c + 1 + i, c + 1 + (i + 1) % n);
}

}  // namespace

void PolygonChart::OnPopulateMesh(UiMesh& mesh) {
  const int n = static_cast<int>(VerticesDistances.size());
  if (n < 3) return;
  const Rect r = GetRectTransform().GetRect();
  const float radius = std::min(r.width, r.height) * 0.5f;
  const Vector2 centre = Centre(r);
  std::vector<Vector2> rim;
  rim.reserve(static_cast<std::size_t>(n));
  // With rotation 0 the first corner lies at 90 degrees, on the positive y side of the centre.
  const double start = (90.0 + rotation) * std::numbers::pi / 180.0;
  const double step = 2.0 * std::numbers::pi / n;
  for (int i = 0; i < n; ++i) {
    // Subtracting the step runs the corners through falling angles: four corners lie at 90, 0, -90
    // and -180 degrees, the diamond's order of up, right, down, left.
    const double a = start - step * i;
    // Distances are fractions of the radius and are not clamped, so one above 1 reaches past it.
    const float d = VerticesDistances[static_cast<std::size_t>(i)] * radius;
    rim.push_back({centre.x + d * static_cast<float>(std::cos(a)),
                   centre.y + d * static_cast<float>(std::sin(a))});
  }
  Fan(mesh, centre, rim, DrawColor());
}

Component* PolygonChart::CloneInto(SceneObject& kTarget, const CloneMap&) const {
  PolygonChart* c = CloneAs<PolygonChart>(kTarget);
  CopyGraphicTo(*c);
  c->VerticesDistances = VerticesDistances;
  c->rotation = rotation;
  return c;
}

void DiamondChart::SetValue(int i, float f) {
  if (i < 0 || i >= kCorners) return;
  m_afValues[static_cast<std::size_t>(i)] = f;
  SetVerticesDirty();
}

void DiamondChart::OnPopulateMesh(UiMesh& mesh) {
  const Rect r = GetRectTransform().GetRect();
  const Vector2 c = Centre(r);
  const float hw = r.width * 0.5f;
  const float hh = r.height * 0.5f;
  // Each axis uses its own half-size: with all values 1, a 200x100 rectangle puts the corners 50
  // up and down and 100 to the sides.
  Fan(mesh, c,
      {{c.x, c.y + m_afValues[0] * hh},
       {c.x + m_afValues[1] * hw, c.y},
       {c.x, c.y - m_afValues[2] * hh},
       {c.x - m_afValues[3] * hw, c.y}},
      DrawColor());
}

Component* DiamondChart::CloneInto(SceneObject& kTarget, const CloneMap&) const {
  DiamondChart* c = CloneAs<DiamondChart>(kTarget);
  CopyGraphicTo(*c);
  c->m_afValues = m_afValues;
  return c;
}

}  // namespace platform
