/*
 * Builds an image's mesh from the shown sprite, its rectangle and the image type. Setters mark the
 * vertices dirty, and the next GetMesh reaches OnPopulateMesh, which picks the builder for the
 * type. The builders turn the sprite's pixel rectangle into texture uvs and emit quads, or a
 * triangle fan for radial fills. Sliced and tiled images fall back to one stretched quad when they
 * have no sprite, and the preferred size is then zero.
 */
#include "platform_api/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include "platform_api/scene/SceneObject.h"
#include "platform_api/ui/RectTransform.h"

namespace platform {
namespace {

// The sprite's rectangle as uvs of its texture (whole texture without sprite).
Rect SpriteUv(const Sprite* s) {
  // A sprite at x 64, 32 wide, in a texture 256 wide gives u 0.25 and width 0.125.
  if (s == nullptr || !s->Texture()) return {0, 0, 1, 1};
  const float tw = static_cast<float>(s->Texture()->Width());
  const float th = static_cast<float>(s->Texture()->Height());
  const Rect& r = s->GetRect();
  return {r.x / tw, r.y / th, r.width / tw, r.height / th};
}

Vector2 UvAt(Vector2 p, Rect r, Rect uv) {
  // A rectangle without width or height maps to the lower or left uv edge instead of dividing by
  // zero.
  const float u = r.width != 0 ? (p.x - r.x) / r.width : 0;
  const float v = r.height != 0 ? (p.y - r.y) / r.height : 0;
  return {uv.x + u * uv.width, uv.y + v * uv.height};
}

// Where the ray from c at angle a (radians) leaves the rectangle r (c inside or on its edge).
Vector2 RayToEdge(Vector2 c, float a, Rect r) {
  const float dx = std::cos(a);
  const float dy = std::sin(a);
  float t = std::numeric_limits<float>::infinity();
  // The smallest t is the first side the ray meets. The threshold ignores sides the ray runs
  // along: from the lower-left corner at 90 degrees the cosine may round to just below zero, and
  // testing the left side would then give t = 0 and collapse the point onto the centre.
  if (dx > 1e-6f) t = std::min(t, (r.x + r.width - c.x) / dx);
  if (dx < -1e-6f) t = std::min(t, (r.x - c.x) / dx);
  if (dy > 1e-6f) t = std::min(t, (r.y + r.height - c.y) / dy);
  if (dy < -1e-6f) t = std::min(t, (r.y - c.y) / dy);
  if (!std::isfinite(t)) t = 0;
  return {c.x + dx * t, c.y + dy * t};
}

}  // namespace

void Image::SetSprite(std::shared_ptr<Sprite> sprite) {
  if (sprite == m_kSprite) return;
  m_kSprite = std::move(sprite);
  // The uvs depend on the sprite, so the mesh is rebuilt, and the material event tells listeners
  // that the sprite changed.
  SetVerticesDirty();
  SetMaterialDirty();
}

void Image::SetStateSprite(std::shared_ptr<Sprite> sprite) {
  if (sprite == m_kStateSprite) return;
  m_kStateSprite = std::move(sprite);
  SetVerticesDirty();
  SetMaterialDirty();
}

void Image::SetType(ImageType e) {
  m_eType = e;
  SetVerticesDirty();
}
void Image::SetFillMethod(FillMethod e) {
  m_eFillMethod = e;
  SetVerticesDirty();
}
void Image::SetFillOrigin(int i) {
  m_iFillOrigin = i;
  SetVerticesDirty();
}
void Image::SetFillClockwise(bool b) {
  m_bFillClockwise = b;
  SetVerticesDirty();
}
void Image::SetFillAmount(float f) {
  // Clamp would let NaN through, and since NaN never equals itself each later call would mark the
  // mesh dirty again.
  f = std::isnan(f) ? 0.0f : std::clamp(f, 0.0f, 1.0f);
  if (f == m_fFillAmount) return;
  m_fFillAmount = f;
  SetVerticesDirty();
}

float Image::PreferredWidth() const {
  const auto& s = ActiveSprite();
  return s ? s->GetRect().width : 0.0f;
}

float Image::PreferredHeight() const {
  const auto& s = ActiveSprite();
  return s ? s->GetRect().height : 0.0f;
}

void Image::SetNativeSize() {
  if (!ActiveSprite()) return;
  GetRectTransform().SetSizeDelta({PreferredWidth(), PreferredHeight()});
  SetVerticesDirty();
}

void Image::OnPopulateMesh(UiMesh& mesh) {
  const Rect r = GetRectTransform().GetRect();
  const Color c = DrawColor();
  switch (m_eType) {
    case ImageType::Filled:
      FillMesh(mesh, r, c);
      return;
    case ImageType::Sliced:
      SlicedMesh(mesh, r, c);
      return;
    case ImageType::Tiled:
      TiledMesh(mesh, r, c);
      return;
    case ImageType::Simple:
      break;
  }
  const Rect uv = SpriteUv(ActiveSprite().get());
  mesh.AddQuad({r.x, r.y}, {r.x + r.width, r.y + r.height}, c, {uv.x, uv.y},
               {uv.x + uv.width, uv.y + uv.height});
}

void Image::FillMesh(UiMesh& mesh, Rect r, Color c) const {
  const Rect uv = SpriteUv(ActiveSprite().get());
  const float f = m_fFillAmount;
  if (f <= 0.0f) return;
  // Uvs come from the position in the full rectangle, so a partial fill uncovers the sprite
  // without squashing it. Width 200 filled to 0.25 from the right spans x 150 to 200 and the last
  // quarter of the sprite.
  auto quad = [&](Vector2 lo, Vector2 hi) {
    mesh.AddQuad(lo, hi, c, UvAt(lo, r, uv), UvAt(hi, r, uv));
  };
  if (m_eFillMethod == FillMethod::Horizontal) {
    const float w = r.width * f;
    if (m_iFillOrigin == 1) {
      quad({r.x + r.width - w, r.y}, {r.x + r.width, r.y + r.height});
    } else {
      quad({r.x, r.y}, {r.x + w, r.y + r.height});
    }
    return;
  }
  if (m_eFillMethod == FillMethod::Vertical) {
    const float h = r.height * f;
    if (m_iFillOrigin == 1) {
      quad({r.x, r.y + r.height - h}, {r.x + r.width, r.y + r.height});
    } else {
      quad({r.x, r.y}, {r.x + r.width, r.y + h});
    }
    return;
  }
  // Radial: a fan from the centre of the sweep over the rectangle's edge, corners included.
  constexpr float kDeg = std::numbers::pi_v<float> / 180.0f;
  // Wraps any origin into 0 to 3, negative ones too (-1 becomes 3, 5 becomes 1), as it indexes the
  // tables below.
  const int origin = ((m_iFillOrigin % 4) + 4) % 4;
  Vector2 centre;
  float start = 0;  // degrees, the clockwise sweep goes down from here
  float total = 360;
  const float x0 = r.x, y0 = r.y, x1 = r.x + r.width, y1 = r.y + r.height;
  const float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
  if (m_eFillMethod == FillMethod::Radial360) {
    centre = {cx, cy};
    const float starts[] = {-90, 0, 90, 180};
    start = starts[origin];
  } else if (m_eFillMethod == FillMethod::Radial180) {
    total = 180;
    const Vector2 centres[] = {{cx, y0}, {x0, cy}, {cx, y1}, {x1, cy}};
    const float starts[] = {180, 90, 0, -90};
    centre = centres[origin];
    start = starts[origin];
  } else {
    total = 90;
    const Vector2 centres[] = {{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}};
    const float starts[] = {90, 0, -90, 180};
    centre = centres[origin];
    start = starts[origin];
  }
  // Radial360 from the bottom at 0.25: clockwise sweeps -180 to -90, the quarter on the left;
  // counter-clockwise sweeps -450 to -360, the quarter on the right.
  float a0 = start - total * f;  // counter-clockwise from a0 to a1
  float a1 = start;
  if (!m_bFillClockwise) {
    a0 = start - total;
    a1 = a0 + total * f;
  }
  std::vector<float> angles{a0};
  // Corners inside the sweep become fan points; without them a triangle would cut straight across
  // the corner. For -180 to -90 on a square, only the lower-left corner at -135 lies inside,
  // giving two triangles.
  for (Vector2 corner : {Vector2{x0, y0}, Vector2{x1, y0}, Vector2{x1, y1}, Vector2{x0, y1}}) {
    const float dx = corner.x - centre.x, dy = corner.y - centre.y;
    // A Radial90 centre is itself a corner and has no direction from there.
    if (dx == 0 && dy == 0) continue;
    float a = std::atan2(dy, dx) / kDeg;
    while (a < a0) a += 360;
    while (a - 360 > a0) a -= 360;
    if (a > a0 && a < a1) angles.push_back(a);
    if (a + 360 > a0 && a + 360 < a1) angles.push_back(a + 360);
  }
  angles.push_back(a1);
  std::sort(angles.begin(), angles.end());
  const int ci = mesh.AddVertex(centre, c, UvAt(centre, r, uv));
  int prev = -1;
  for (float a : angles) {
    const Vector2 p = RayToEdge(centre, a * kDeg, r);
    const int vi = mesh.AddVertex(p, c, UvAt(p, r, uv));
    if (prev >= 0) mesh.AddTriangle(ci, prev, vi);
    prev = vi;
  }
}

void Image::SlicedMesh(UiMesh& mesh, Rect r, Color c) const {
  const Sprite* s = ActiveSprite().get();
  const Rect uv = SpriteUv(s);
  if (s == nullptr || s->GetBorder().IsZero()) {
    mesh.AddQuad({r.x, r.y}, {r.x + r.width, r.y + r.height}, c, {uv.x, uv.y},
                 {uv.x + uv.width, uv.y + uv.height});
    return;
  }
  const Sprite::Border b = s->GetBorder();
  const Rect& sr = s->GetRect();
  // Borders shrink together when the rectangle is smaller than both of them.
  const float sx =
      b.left + b.right > r.width && b.left + b.right > 0 ? r.width / (b.left + b.right) : 1.0f;
  const float sy =
      b.bottom + b.top > r.height && b.bottom + b.top > 0 ? r.height / (b.bottom + b.top) : 1.0f;
  // Borders of 20 and 20 in a width of 30 scale by 0.75, so the columns are 15, 0 and 15 wide, and
  // the empty middle is skipped below. Each axis scales on its own.
  const float xs[] = {r.x, r.x + b.left * sx, r.x + r.width - b.right * sx, r.x + r.width};
  const float ys[] = {r.y, r.y + b.bottom * sy, r.y + r.height - b.top * sy, r.y + r.height};
  // The uvs use the unscaled borders, so a shrunken border still shows the whole border of the
  // sprite.
  const float us[] = {uv.x, uv.x + uv.width * b.left / sr.width,
                      uv.x + uv.width * (1 - b.right / sr.width), uv.x + uv.width};
  const float vs[] = {uv.y, uv.y + uv.height * b.bottom / sr.height,
                      uv.y + uv.height * (1 - b.top / sr.height), uv.y + uv.height};
  for (int j = 0; j < 3; ++j) {
    for (int i = 0; i < 3; ++i) {
      if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
      mesh.AddQuad({xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, c, {us[i], vs[j]},
                   {us[i + 1], vs[j + 1]});
    }
  }
}

void Image::TiledMesh(UiMesh& mesh, Rect r, Color c) const {
  const Sprite* s = ActiveSprite().get();
  const Rect uv = SpriteUv(s);
  const float tw = s != nullptr ? s->GetRect().width : 0;
  const float th = s != nullptr ? s->GetRect().height : 0;
  constexpr int kMaxTiles = 10000;
  // A tile without size would never advance the loops below. The cap bounds the vertex count: a 1
  // x 1 sprite over 200 x 100 would need 20000 tiles, so it is stretched instead.
  if (tw <= 0 || th <= 0 || (r.width / tw) * (r.height / th) > kMaxTiles) {
    mesh.AddQuad({r.x, r.y}, {r.x + r.width, r.y + r.height}, c, {uv.x, uv.y},
                 {uv.x + uv.width, uv.y + uv.height});
    return;
  }
  for (float y = r.y; y < r.y + r.height; y += th) {
    const float y1 = std::min(y + th, r.y + r.height);
    for (float x = r.x; x < r.x + r.width; x += tw) {
      const float x1 = std::min(x + tw, r.x + r.width);
      // The last column and row are cut, not squeezed: width 100 with 40-pixel tiles gives 40, 40
      // and 20, the last showing half the sprite's width.
      mesh.AddQuad({x, y}, {x1, y1}, c, {uv.x, uv.y},
                   {uv.x + uv.width * (x1 - x) / tw, uv.y + uv.height * (y1 - y) / th});
    }
  }
}

Component* Image::CloneInto(SceneObject& kTarget, const CloneMap&) const {
  Image* c = CloneAs<Image>(kTarget);
  CopyGraphicTo(*c);
  // The sprites are shared with the clone, not duplicated. A new field must be added here to reach
  // clones.
  c->m_kSprite = m_kSprite;
  c->m_kStateSprite = m_kStateSprite;
  c->m_eType = m_eType;
  c->m_eFillMethod = m_eFillMethod;
  c->m_iFillOrigin = m_iFillOrigin;
  c->m_bFillClockwise = m_bFillClockwise;
  c->m_fFillAmount = m_fFillAmount;
  return c;
}

}  // namespace platform
