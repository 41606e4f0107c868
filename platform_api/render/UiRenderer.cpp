/*
 * Draws a World's canvases, immediate lines and camera image effects into one picture with cairo
 * and keeps it as a render texture. Each draw clears a cairo surface, lets the cameras add their
 * parts in order, puts the overlay canvases on top and copies the result out. Canvases are first
 * walked into a flat list of graphics with their opacity and clip, then sorted and filled as
 * triangles or glyphs. Drawing happens in the post-draw hook when requested or when an effect is
 * active, or on the spot when the screen is read and this frame has no complete picture.
 */
#include "platform_api/render/UiRenderer.h"

#include <cairo-ft.h>
#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstring>
#include <exception>
#include <map>
#include <string>
#include <vector>

#include "platform_api/log/Console.h"
#include "platform_api/render/Camera.h"
#include "platform_api/render/ImmediateLines.h"
#include "platform_api/scene/SceneObject.h"
#include "platform_api/scene/Transform.h"
#include "platform_api/scene/World.h"
#include "platform_api/text/FontMetrics.h"
#include "platform_api/render/Shader.h"
#include "platform_api/ui/Canvas.h"
#include "platform_api/ui/CanvasGroup.h"
#include "platform_api/ui/Graphic.h"
#include "platform_api/ui/Image.h"
#include "platform_api/ui/Mask.h"
#include "platform_api/ui/RawImage.h"
#include "platform_api/ui/RectTransform.h"
#include "platform_api/ui/Text.h"

namespace platform {
namespace {

// Every pixel of `texture` set to `colour` (straight RGBA bytes).
void FillTexture(RenderTexture& texture, Color colour) {
  // Clamped before scaling, so components outside 0 to 1 end at 0 or 255; 0.5 becomes 128.
  auto byte = [](float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
  };
  const std::uint8_t rgba[4] = {byte(colour.r), byte(colour.g), byte(colour.b), byte(colour.a)};
  std::vector<std::uint8_t>& px = texture.Pixels();
  for (std::size_t i = 0; i + 3 < px.size(); i += 4) std::copy(rgba, rgba + 4, px.begin() + i);
}

// Used for device pixels as well as for texel coordinates.
struct P2 {
  double x;
  double y;
};

// The fonts of the client's text measure as cairo faces (hinting off, grey antialiasing). Loaded
// once per process and kept: cairo may hold its faces past any one renderer.
class FontFaces {
 public:
  static FontFaces& Get() {
    static FontFaces* faces = new FontFaces();
    return *faces;
  }
  // The face for a loaded font index of FontMetrics::Default(), or null.
  cairo_font_face_t* Face(int i) const {
    return i >= 0 && i < static_cast<int>(m_kFaces.size()) ? m_kFaces[i].cairo : nullptr;
  }
  // Gives 0, FreeType's index for a missing glyph, when the font did not load.
  unsigned GlyphIndex(int i, char32_t cp) const {
    if (i < 0 || i >= static_cast<int>(m_kFaces.size()) || m_kFaces[i].ft == nullptr) return 0;
    return FT_Get_Char_Index(m_kFaces[i].ft, cp);
  }
  const cairo_font_options_t* Options() const { return m_pOptions; }

 private:
  struct Entry {
    FT_Face ft = nullptr;
    cairo_font_face_t* cairo = nullptr;
  };
  FontFaces() {
    m_pOptions = cairo_font_options_create();
    cairo_font_options_set_hint_style(m_pOptions, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(m_pOptions, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(m_pOptions, CAIRO_ANTIALIAS_GRAY);
    if (FT_Init_FreeType(&m_pLibrary) != 0) return;
    for (const std::string& file : FontMetrics::Default().LoadedFiles()) {
      Entry e;
      if (FT_New_Face(m_pLibrary, file.c_str(), 0, &e.ft) == 0) {
        // cairo uses the FreeType face without owning it, so e.ft has to stay open as long as the
        // cairo face is in use.
        e.cairo = cairo_ft_font_face_create_for_ft_face(e.ft, FT_LOAD_NO_HINTING);
      } else {
        e.ft = nullptr;
      }
      // A file that failed still gets an entry, which keeps positions here equal to the font
      // indices of FontMetrics.
      m_kFaces.push_back(e);
    }
  }
  FT_Library m_pLibrary = nullptr;
  std::vector<Entry> m_kFaces;
  cairo_font_options_t* m_pOptions = nullptr;
};

// Straight RGBA bytes (rows from the top) into a premultiplied cairo surface, tinted.
cairo_surface_t* MakeSurface(const std::uint8_t* px, int w, int h, const std::uint8_t tint[3]) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  // On failure cairo returns an error object instead of null, so the status has to be asked.
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(s);
    return nullptr;
  }
  // Direct access to the pixels needs a flush before it and a mark_dirty after it, or cairo may
  // work with stale contents.
  cairo_surface_flush(s);
  unsigned char* data = cairo_image_surface_get_data(s);
  const int stride = cairo_image_surface_get_stride(s);
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
    const std::uint8_t* src = px + static_cast<std::size_t>(y) * w * 4;
    for (int x = 0; x < w; ++x, src += 4) {
      const std::uint32_t a = src[3];
      // Tint first, then alpha: 200 tinted by 128 gives 100, and at alpha 128 that is stored as
      // 50. cairo expects colours already multiplied by alpha.
      const std::uint32_t r = (src[0] * tint[0] + 127) / 255 * a / 255;
      const std::uint32_t g = (src[1] * tint[1] + 127) / 255 * a / 255;
      const std::uint32_t b = (src[2] * tint[2] + 127) / 255 * a / 255;
      row[x] = a << 24 | r << 16 | g << 8 | b;
    }
  }
  cairo_surface_mark_dirty(s);
  return s;
}

std::uint8_t Byte(float f) {
  const float v = f * 255.0f + 0.5f;
  return v <= 0 ? 0 : v >= 255 ? 255 : static_cast<std::uint8_t>(v);
}

// A mask's rectangle in device pixels. The parent is the index of the enclosing clip, or -1 for
// none, so nested masks form a chain.
struct Clip {
  int parent = -1;
  P2 corners[4];
};

// A graphic with what it inherited on the way down the hierarchy. The pointer is borrowed and used
// within one draw.
struct Item {
  Graphic* graphic;
  int order;
  int depth;
  float alpha;
  int clip;
};

}  // namespace

// The surface and the converted textures last from one draw to the next, while the clips are
// rebuilt each time.
struct UiRenderer::Impl {
  cairo_surface_t* surface = nullptr;
  cairo_t* cr = nullptr;
  int width = 0;
  int height = 0;
  std::vector<Clip> clips;
  bool loggedNoFont = false;
  int drawIndex = 0;

  // The version is the texture's pixel version when it was converted, and lastUse the index of the
  // latest draw that needed it.
  struct CachedSurface {
    cairo_surface_t* surface = nullptr;
    std::uint64_t version = 0;
    int lastUse = 0;
  };
  // By texture instance id and tint.
  std::map<std::pair<int, std::uint32_t>, CachedSurface> textures;

  ~Impl() {
    // A failed conversion leaves a null surface in the map, which cairo_surface_destroy accepts.
    for (auto& [key, c] : textures) cairo_surface_destroy(c.surface);
    if (cr != nullptr) cairo_destroy(cr);
    if (surface != nullptr) cairo_surface_destroy(surface);
  }

  void Resize(int w, int h) {
    // An unchanged size keeps the old picture, which Draw then paints over with its first fill.
    if (surface != nullptr && w == width && h == height) return;
    if (cr != nullptr) cairo_destroy(cr);
    if (surface != nullptr) cairo_surface_destroy(surface);
    width = w;
    height = h;
    surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cr = cairo_create(surface);
  }

  // World units count as screen pixels with y up, while cairo's y runs down: in a picture 600
  // high, y = 100 becomes 500.
  P2 Dev(Vector3 world) const { return {world.x, height - static_cast<double>(world.y)}; }

  // The cache owns the returned surface, so callers must not destroy it.
  cairo_surface_t* TextureSurface(const Texture& t, Color tint) {
    const std::uint8_t* px = t.RgbaPixels();
    if (px == nullptr) return nullptr;
    const std::uint8_t rgb[3] = {Byte(tint.r), Byte(tint.g), Byte(tint.b)};
    // Alpha is left out of the key because it is applied while painting, so a fading image reuses
    // one surface. Tints that round to the same bytes share a surface too.
    const std::uint32_t key =
        static_cast<std::uint32_t>(rgb[0]) << 16 | static_cast<std::uint32_t>(rgb[1]) << 8 | rgb[2];
    CachedSurface& c = textures[{t.InstanceId(), key}];
    // Converts again when the pixels or the size changed, and retries after a failed conversion.
    if (c.surface == nullptr || c.version != t.PixelVersion() ||
        cairo_image_surface_get_width(c.surface) != t.Width() ||
        cairo_image_surface_get_height(c.surface) != t.Height()) {
      if (c.surface != nullptr) cairo_surface_destroy(c.surface);
      c.surface = MakeSurface(px, t.Width(), t.Height(), rgb);
      c.version = t.PixelVersion();
    }
    c.lastUse = drawIndex;
    return c.surface;
  }

  // Converted textures not drawn for a while are dropped.
  void PruneTextures() {
    for (auto it = textures.begin(); it != textures.end();) {
      // A texture last used in draw 10 survives draw 40 and is dropped at the end of draw 41, if
      // that draw does not use it.
      if (drawIndex - it->second.lastUse > 30) {
        cairo_surface_destroy(it->second.surface);
        it = textures.erase(it);
      } else {
        ++it;
      }
    }
  }

  // ---- the picture as a render texture, both ways (the screen stays opaque)

  void SurfaceTo(RenderTexture& t) {
    // The texture must have exactly the surface's size, since the surface's width and height set
    // the row length and row count written here. Draw makes both from the same w and h.
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    std::uint8_t* out = t.Pixels().data();
    for (int y = 0; y < height; ++y) {
      const auto* row =
          reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
      std::uint8_t* o = out + static_cast<std::size_t>(y) * width * 4;
      // Native ARGB words to RGBA bytes.
      std::uint32_t allAlpha = 0xFF000000u;
      for (int x = 0; x < width; ++x) {
        const std::uint32_t p = row[x];
        // The AND of all pixels keeps its top byte at 0xFF just when the whole row is opaque; such
        // a row skips the second pass.
        allAlpha &= p;
        // Swaps red and blue: 0xFF102030 becomes 0xFF302010, which a little-endian machine stores
        // as the bytes 10 20 30 FF.
        const std::uint32_t rgba = (p & 0xFF00FF00u) | ((p >> 16) & 0xFFu) | ((p & 0xFFu) << 16);
        std::memcpy(o + static_cast<std::size_t>(x) * 4, &rgba, 4);
      }
      if (allAlpha == 0xFF000000u) continue;
      // Pixels that are not opaque are stored premultiplied.
      for (int x = 0; x < width; ++x, o += 4) {
        const std::uint32_t a = o[3];
        // Opaque pixels need no change, and an alpha of 0 would divide by zero.
        if (a == 255 || a == 0) continue;
        // At alpha 128 a stored 64 becomes 127. The limit of 255 covers a colour greater than its
        // alpha.
        for (int c = 0; c < 3; ++c)
          o[c] = static_cast<std::uint8_t>(std::min(255u, o[c] * 255u / a));
      }
    }
    t.MarkPixelsChanged();
  }

  void SurfaceFrom(const RenderTexture& t) {
    // Multiplies straight colours by alpha again on the way in. Where the texture is smaller than
    // the surface, the rest of the surface keeps its picture.
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const std::uint8_t* in = t.Pixels().data();
    const int w = std::min(width, t.Width());
    const int h = std::min(height, t.Height());
    for (int y = 0; y < h; ++y) {
      auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
      const std::uint8_t* s = in + static_cast<std::size_t>(y) * t.Width() * 4;
      for (int x = 0; x < w; ++x, s += 4) {
        const std::uint32_t a = s[3];
        row[x] = a << 24 | (s[0] * a / 255) << 16 | (s[1] * a / 255) << 8 | (s[2] * a / 255);
      }
    }
    cairo_surface_mark_dirty(surface);
  }

  // ---- collecting graphics

  void Walk(const SceneObject& o, int order, float alpha, int clip, int& depth,
            std::vector<Item>& out) {
    // Opacity is settled before any graphic is listed, so a group covers the graphics on its own
    // object whatever the component order. A group of 0.5 inside another of 0.5 gives 0.25, or 0.5
    // if it ignores its parents.
    for (const auto& c : o.Components()) {
      if (auto* g = dynamic_cast<CanvasGroup*>(c.get()); g != nullptr && g->IsEnabled()) {
        alpha = g->ignoreParentGroups ? g->alpha : alpha * g->alpha;
      }
    }
    const Mask* mask = o.GetComponent<Mask>();
    // A disabled mask neither clips its children nor hides its graphic.
    if (mask != nullptr && !mask->IsActiveAndEnabled()) mask = nullptr;
    for (const auto& c : o.Components()) {
      auto* g = dynamic_cast<Graphic*>(c.get());
      if (g == nullptr || !g->IsActiveAndEnabled()) continue;
      const int d = depth++;
      // A mask with a hidden graphic still clips its children further down.
      if (mask != nullptr && !mask->showMaskGraphic) continue;
      // Graphics on the mask's own object get the outer clip; the mask's new clip is for its
      // children.
      out.push_back({g, order, d, alpha, clip});
    }
    int childClip = clip;
    if (mask != nullptr) {
      if (const RectTransform* rt = o.GetComponent<RectTransform>()) {
        const Rect r = rt->GetRect();
        const Transform& t = o.GetTransform();
        Clip c;
        c.parent = clip;
        const Vector3 local[4] = {{r.x, r.y, 0},
                                  {r.x + r.width, r.y, 0},
                                  {r.x + r.width, r.y + r.height, 0},
                                  {r.x, r.y + r.height, 0}};
        // Corners are transformed one by one, so a rotated mask clips to the rotated rectangle,
        // not to its bounds.
        for (int i = 0; i < 4; ++i) c.corners[i] = Dev(t.TransformPoint(local[i]));
        clips.push_back(c);
        // An index is passed down, not a pointer, because the vector may move its elements when it
        // grows.
        childClip = static_cast<int>(clips.size()) - 1;
      }
    }
    for (int i = 0; i < o.ChildCount(); ++i) {
      const SceneObject* child = o.GetChild(i);
      if (!child->ActiveSelf() || child->IsDestroying()) continue;
      // An enabled canvas on the child sets the order for the child's subtree; otherwise the
      // parent's order carries on.
      int childOrder = order;
      if (const Canvas* nested = child->GetComponent<Canvas>();
          nested != nullptr && nested->IsEnabled()) {
        childOrder = nested->EffectiveSortingOrder();
      }
      Walk(*child, childOrder, alpha, childClip, depth, out);
    }
  }

  void DrawCanvases(const std::vector<Canvas*>& canvases) {
    std::vector<Item> items;
    int depth = 0;
    for (Canvas* canvas : canvases) {
      const SceneObject& o = canvas->GetObject();
      // The walk starts at the canvas, so opacity from the groups above it is fetched here. Asking
      // from the parent keeps the canvas object's own group from counting twice.
      const float alpha = o.Parent() != nullptr ? CanvasGroup::GroupAlpha(*o.Parent()) : 1.0f;
      Walk(o, canvas->EffectiveSortingOrder(), alpha, -1, depth, items);
    }
    // The sort must be stable: graphics of equal order keep their walk order, parents before
    // children and earlier siblings first, so later ones end up on top.
    std::stable_sort(items.begin(), items.end(),
                     [](const Item& a, const Item& b) { return a.order < b.order; });
    for (const Item& item : items) {
      if (item.alpha <= 0.0f) continue;
      cairo_save(cr);
      // cairo_clip intersects with the clip already set, so following the chain outwards leaves
      // the area common to all enclosing masks. The restore lifts it before the next item.
      for (int c = item.clip; c >= 0; c = clips[static_cast<std::size_t>(c)].parent) {
        const Clip& k = clips[static_cast<std::size_t>(c)];
        cairo_new_path(cr);
        cairo_move_to(cr, k.corners[0].x, k.corners[0].y);
        for (int i = 1; i < 4; ++i) cairo_line_to(cr, k.corners[i].x, k.corners[i].y);
        cairo_close_path(cr);
        cairo_clip(cr);
      }
      DrawGraphic(*item.graphic, item.alpha);
      cairo_restore(cr);
    }
  }

  // ---- drawing one graphic

  void DrawGraphic(Graphic& g, float alpha) {
    // Text goes out as font glyphs; its mesh serves only for positions and colours.
    if (auto* text = dynamic_cast<Text*>(&g)) {
      DrawText(*text, alpha);
      return;
    }
    const UiMesh& mesh = g.GetMesh();
    if (mesh.vertices.empty() || mesh.indices.size() < 3) return;
    const Texture* texture = nullptr;
    if (auto* image = dynamic_cast<Image*>(&g)) {
      if (const auto& sprite = image->ActiveSprite(); sprite && sprite->Texture())
        texture = sprite->Texture().get();
    } else if (auto* raw = dynamic_cast<RawImage*>(&g)) {
      texture = raw->GetTexture().get();
    }
    // Without pixels in memory the graphic is filled with its plain vertex colours.
    if (texture != nullptr && texture->RgbaPixels() == nullptr) texture = nullptr;
    const Transform& t = g.GetTransform();
    std::vector<P2> dev(mesh.vertices.size());
    for (std::size_t i = 0; i < dev.size(); ++i)
      dev[i] = Dev(t.TransformPoint(mesh.vertices[i].position));
    DrawTriangles(mesh, dev, texture, alpha);
  }

  struct Affine {
    double xx, yx, xy, yy, x0, y0;  // texel -> device
    // The tolerances absorb rounding between triangles of one quad: the factors may differ by
    // 0.0001 and the offset by a hundredth of a pixel.
    bool Near(const Affine& o) const {
      return std::abs(xx - o.xx) < 1e-4 && std::abs(yx - o.yx) < 1e-4 &&
             std::abs(xy - o.xy) < 1e-4 && std::abs(yy - o.yy) < 1e-4 &&
             std::abs(x0 - o.x0) < 1e-2 && std::abs(y0 - o.y0) < 1e-2;
    }
  };

  // The affine map taking the triangle's texel coordinates to its device points; false when the
  // texels are degenerate.
  static bool Solve(const P2 tex[3], const P2 dev[3], Affine& m) {
    // Edges from corner 0 take the offset out of the equations; it is found at the end by making
    // corner 0 land on its device point. Texels (0,0), (10,0), (0,10) going to (5,5), (25,5),
    // (5,25) give a scale of 2 and an offset of 5.
    const double ux = tex[1].x - tex[0].x, uy = tex[1].y - tex[0].y;
    const double vx = tex[2].x - tex[0].x, vy = tex[2].y - tex[0].y;
    const double det = ux * vy - vx * uy;
    // This is twice the signed area of the texel triangle; near zero the texels lie on a line or a
    // point and no single map exists.
    if (std::abs(det) < 1e-9) return false;
    const double ax = dev[1].x - dev[0].x, ay = dev[1].y - dev[0].y;
    const double bx = dev[2].x - dev[0].x, by = dev[2].y - dev[0].y;
    // [xx xy; yx yy] * [ux vx; uy vy] = [ax bx; ay by]
    m.xx = (ax * vy - bx * uy) / det;
    m.xy = (bx * ux - ax * vx) / det;
    m.yx = (ay * vy - by * uy) / det;
    m.yy = (by * ux - ay * vx) / det;
    m.x0 = dev[0].x - (m.xx * tex[0].x + m.xy * tex[0].y);
    m.y0 = dev[0].y - (m.yx * tex[0].x + m.yy * tex[0].y);
    return true;
  }

  // Whether six points (two triangles) cover exactly the box of their bounds.
  static bool IsBox(const std::vector<P2>& pts, P2& lo, P2& hi) {
    // Needs six points, so the caller checks for two triangles first.
    lo = hi = pts[0];
    for (const P2& p : pts) {
      lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
      hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    for (const P2& p : pts) {
      // Both tests together demand that a point sits on a corner of the bounds.
      const bool onX = std::abs(p.x - lo.x) < 1e-6 || std::abs(p.x - hi.x) < 1e-6;
      const bool onY = std::abs(p.y - lo.y) < 1e-6 || std::abs(p.y - hi.y) < 1e-6;
      if (!onX || !onY) return false;
    }
    auto area = [&](std::size_t k) {
      return std::abs((pts[k + 1].x - pts[k].x) * (pts[k + 2].y - pts[k].y) -
                      (pts[k + 2].x - pts[k].x) * (pts[k + 1].y - pts[k].y)) /
             2;
    };
    const double box = (hi.x - lo.x) * (hi.y - lo.y);
    // Two triangles of 20 make up a box of 10 by 4. The sum rules out triangles collapsed to a
    // line, and box > 0 rules out bounds without width or height.
    return box > 0 && std::abs(area(0) + area(3) - box) < 1e-6 * std::max(1.0, box);
  }

  // Consecutive triangles that share a colour and a texture mapping are filled as one path, so
  // the edges inside a quad or a fan leave no seam.
  void DrawTriangles(const UiMesh& mesh, const std::vector<P2>& dev, const Texture* texture,
                     float alpha) {
    const int n = static_cast<int>(mesh.vertices.size());
    bool open = false;
    Color groupColor;
    Affine groupMap{};
    bool groupTextured = false;
    int groupTriangles = 0;
    P2 groupMin{0, 0}, groupMax{0, 0};
    std::vector<P2> groupPoints;
    // A group that is exactly an axis-aligned rectangle (a quad's two triangles) is filled as a
    // box, which cairo composites without rasterising a polygon.
    auto addPath = [&] {
      if (groupTriangles == 2 && IsBox(groupPoints, groupMin, groupMax)) {
        cairo_new_path(cr);
        cairo_rectangle(cr, groupMin.x, groupMin.y, groupMax.x - groupMin.x,
                        groupMax.y - groupMin.y);
        return;
      }
      cairo_new_path(cr);
      for (std::size_t p = 0; p + 2 < groupPoints.size(); p += 3) {
        cairo_move_to(cr, groupPoints[p].x, groupPoints[p].y);
        cairo_line_to(cr, groupPoints[p + 1].x, groupPoints[p + 1].y);
        cairo_line_to(cr, groupPoints[p + 2].x, groupPoints[p + 2].y);
        cairo_close_path(cr);
      }
    };
    auto flush = [&] {
      if (!open) return;
      // Marked closed before the early returns below, so the next triangle starts a new group even
      // when this one paints nothing.
      open = false;
      addPath();
      // Vertex alpha times group opacity, so 0.5 of 0.5 paints at 0.25. The texture's own alpha
      // comes in through its surface.
      const float a = groupColor.a * alpha;
      if (a <= 0.0f) {
        cairo_new_path(cr);
        return;
      }
      if (groupTextured) {
        cairo_surface_t* s = TextureSurface(*texture, groupColor);
        if (s == nullptr) {
          cairo_new_path(cr);
          return;
        }
        cairo_pattern_t* p = cairo_pattern_create_for_surface(s);
        cairo_matrix_t m;
        // groupMap leads from texels to device pixels, while a cairo pattern matrix leads from
        // user space to the pattern, hence the inversion.
        cairo_matrix_init(&m, groupMap.xx, groupMap.yx, groupMap.xy, groupMap.yy, groupMap.x0,
                          groupMap.y0);
        if (cairo_matrix_invert(&m) != CAIRO_STATUS_SUCCESS) {
          cairo_pattern_destroy(p);
          cairo_new_path(cr);
          return;
        }
        cairo_pattern_set_matrix(p, &m);
        cairo_pattern_set_filter(p, CAIRO_FILTER_BILINEAR);
        // Repeats the border texels outwards, so bilinear sampling at the picture's edge does not
        // blend with transparency.
        cairo_pattern_set_extend(p, CAIRO_EXTEND_PAD);
        cairo_set_source(cr, p);
        // cairo_fill takes no opacity for a pattern, so a faded picture is painted through the
        // path as a clip. Save and restore keep that clip from reaching later drawing.
        if (a >= 0.999f) {
          cairo_fill(cr);
        } else {
          cairo_save(cr);
          cairo_clip(cr);
          cairo_paint_with_alpha(cr, a);
          cairo_restore(cr);
        }
        // The context holds its own reference to the source, so this one can go.
        cairo_pattern_destroy(p);
      } else {
        cairo_set_source_rgba(cr, groupColor.r, groupColor.g, groupColor.b, a);
        cairo_fill(cr);
      }
    };
    for (std::size_t k = 0; k + 2 < mesh.indices.size(); k += 3) {
      const int i[3] = {mesh.indices[k], mesh.indices[k + 1], mesh.indices[k + 2]};
      // A triangle that names a vertex outside the mesh is left out by itself; the others still
      // draw.
      if (i[0] < 0 || i[1] < 0 || i[2] < 0 || i[0] >= n || i[1] >= n || i[2] >= n) continue;
      const UiVertex* v[3] = {&mesh.vertices[static_cast<std::size_t>(i[0])],
                              &mesh.vertices[static_cast<std::size_t>(i[1])],
                              &mesh.vertices[static_cast<std::size_t>(i[2])]};
      // A group is filled in a single colour, so a triangle with differing corners takes their
      // mean: alphas 1, 1 and 0 give about 0.67.
      Color c = v[0]->color;
      if (!(v[1]->color == c) || !(v[2]->color == c)) {
        c = Color((v[0]->color.r + v[1]->color.r + v[2]->color.r) / 3,
                  (v[0]->color.g + v[1]->color.g + v[2]->color.g) / 3,
                  (v[0]->color.b + v[1]->color.b + v[2]->color.b) / 3,
                  (v[0]->color.a + v[1]->color.a + v[2]->color.a) / 3);
      }
      const P2 d[3] = {dev[static_cast<std::size_t>(i[0])], dev[static_cast<std::size_t>(i[1])],
                       dev[static_cast<std::size_t>(i[2])]};
      Affine m{};
      bool textured = false;
      if (texture != nullptr) {
        const double tw = texture->Width(), th = texture->Height();
        // v runs up from the bottom and texel rows run down from the top: in a texture 64 high, v
        // = 0.75 is texel row 16.
        const P2 tex[3] = {{v[0]->uv.x * tw, (1.0 - v[0]->uv.y) * th},
                           {v[1]->uv.x * tw, (1.0 - v[1]->uv.y) * th},
                           {v[2]->uv.x * tw, (1.0 - v[2]->uv.y) * th}};
        if (!Solve(tex, d, m)) continue;  // no texels to show
        textured = true;
      }
      // Triangles join a group only while they follow one another with the same look, so the
      // mesh's drawing order is kept.
      if (open &&
          (!(c == groupColor) || textured != groupTextured || (textured && !m.Near(groupMap)))) {
        flush();
      }
      if (!open) {
        open = true;
        groupColor = c;
        groupMap = m;
        groupTextured = textured;
        groupTriangles = 0;
        groupPoints.clear();
      }
      ++groupTriangles;
      groupPoints.insert(groupPoints.end(), {d[0], d[1], d[2]});
    }
    // The last group has no following triangle to close it.
    flush();
  }

  void DrawText(Text& text, float alpha) {
    const FontMetrics& fm = FontMetrics::Default();
    if (!fm.HasFonts()) {
      // Logged once per renderer, as texts would otherwise report it in each draw.
      if (!loggedNoFont)
        Console::LogError("UiRenderer: no font could be loaded; texts are not drawn");
      loggedNoFont = true;
      return;
    }
    const UiMesh& mesh = text.GetMesh();
    const std::size_t quads = mesh.vertices.size() / 4;
    if (quads == 0) return;
    // The glyphs that got a quad, in the order the text's mesh made them.
    const Rect r = text.GetRectTransform().GetRect();
    // The mesh does not say which characters it shows, so the layout is made again to learn them.
    const TextLayout layout = text.Generate(r);
    const float size = static_cast<float>(text.FontSize());
    std::vector<char32_t> glyphs;
    for (const TextGlyph& g : layout.glyphs) {
      // These tests must agree with the way the text's mesh leaves glyphs out; a difference would
      // pair the following quads with the wrong characters.
      if (g.cp == U' ' || g.cp == 0xA0 || g.advance <= 0) continue;
      const float bottom = g.y - fm.Descent(size);
      const float top = g.y + fm.Ascent(size);
      if (text.VerticalOverflow() == VerticalWrapMode::Truncate &&
          (bottom < r.y - 0.5f || top > r.y + r.height + 0.5f))
        continue;
      glyphs.push_back(g.cp);
    }
    if (glyphs.empty()) return;
    const Transform& t = text.GetTransform();
    // Three transformed points give the text's origin and axes in device pixels, so rotation and
    // scale reach the glyphs. With scale 2 at (100, 50) in a picture 600 high they are (100, 550),
    // (102, 550) and (100, 548).
    const P2 o = Dev(t.TransformPoint({0, 0, 0}));
    const P2 ex = Dev(t.TransformPoint({1, 0, 0}));
    const P2 ey = Dev(t.TransformPoint({0, 1, 0}));
    cairo_save(cr);
    cairo_matrix_t m;
    cairo_matrix_init(&m, ex.x - o.x, ex.y - o.y, ey.x - o.x, ey.y - o.y, o.x, o.y);
    cairo_set_matrix(cr, &m);
    cairo_matrix_t fontMatrix;
    // The negative height cancels the upward y axis of the matrix above, so the letters stand
    // upright.
    cairo_matrix_init(&fontMatrix, size, 0, 0, -size, 0, 0);  // local y runs up
    cairo_set_font_options(cr, FontFaces::Get().Options());
    const float descent = fm.Descent(size);
    cairo_set_font_matrix(cr, &fontMatrix);
    // Runs of glyphs of one font and colour go out in one call.
    std::vector<cairo_glyph_t> run;
    int runFont = -1;
    Color runColor;
    auto flush = [&] {
      if (run.empty()) return;
      cairo_set_font_face(cr, FontFaces::Get().Face(runFont));
      cairo_set_font_matrix(cr, &fontMatrix);
      cairo_set_source_rgba(cr, runColor.r, runColor.g, runColor.b, runColor.a);
      cairo_show_glyphs(cr, run.data(), static_cast<int>(run.size()));
      run.clear();
    };
    for (std::size_t q = 0; q < quads; ++q) {
      // With more quads than glyphs the characters start over: with 3 glyphs, quad 4 takes glyph
      // 1.
      const char32_t cp = glyphs[q % glyphs.size()];
      const int font = fm.FontFor(cp);
      if (FontFaces::Get().Face(font) == nullptr) continue;
      const UiVertex* v = &mesh.vertices[q * 4];
      float minX = v[0].position.x, minY = v[0].position.y;
      // Takes the smallest x and y of the four corners, so the order of the corners does not
      // matter.
      for (int k = 1; k < 4; ++k) {
        minX = std::min(minX, v[k].position.x);
        minY = std::min(minY, v[k].position.y);
      }
      const Color c(v[0].color.r, v[0].color.g, v[0].color.b, v[0].color.a * alpha);
      if (c.a <= 0) continue;
      // A change of font or colour sends the run out first, so quads are painted in mesh order.
      if (font != runFont || !(c == runColor)) {
        flush();
        runFont = font;
        runColor = c;
      }
      // cairo places a glyph by its baseline, which lies the descent above the quad's bottom: a
      // bottom of 10 and a descent of 4 put it at 14.
      run.push_back({FontFaces::Get().GlyphIndex(font, cp), minX, minY + descent});
    }
    flush();
    cairo_restore(cr);
  }

  void DrawLines(const Camera& camera, const std::vector<ImmediateLines::Batch>& batches) {
    cairo_save(cr);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    cairo_set_line_width(cr, 2.0);
    for (const ImmediateLines::Batch& b : batches) {
      // Takes the batches recorded during this camera's post-render; those recorded outside one
      // carry id 0.
      if (b.iCameraId != camera.InstanceId() || b.vertices.size() < 2) continue;
      cairo_set_source_rgba(cr, b.kColor.r, b.kColor.g, b.kColor.b, b.kColor.a);
      cairo_new_path(cr);
      // Vertices go in pairs, and an odd one at the end is ignored.
      for (std::size_t i = 0; i + 1 < b.vertices.size(); i += 2) {
        const Vector3 s0 = camera.WorldToScreenPoint(b.vertices[i]);
        const Vector3 s1 = camera.WorldToScreenPoint(b.vertices[i + 1]);
        cairo_move_to(cr, s0.x, height - static_cast<double>(s0.y));
        cairo_line_to(cr, s1.x, height - static_cast<double>(s1.y));
      }
      // One stroke for the whole batch, as a batch has one colour.
      cairo_stroke(cr);
    }
    cairo_restore(cr);
  }

  void Fill(Color c) {
    cairo_save(cr);
    // SOURCE replaces the pixels instead of blending, and the rgb source has alpha 1, so the
    // screen is opaque whatever c.a holds.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgb(cr, c.r, c.g, c.b);
    cairo_paint(cr);
    cairo_restore(cr);
  }
};

UiRenderer::UiRenderer(World& world) : m_rWorld(world), m_pImpl(std::make_unique<Impl>()) {
  // The hook keeps a plain pointer to this object, which must stay in place while the World runs
  // frames.
  world.AddFrameHook(FramePhase::PostDraw, [this] { OnPostDraw(); });
}

// Defined where Impl is complete, because unique_ptr needs the full type to delete it.
UiRenderer::~UiRenderer() = default;

UiRenderer& UiRenderer::Of(World& world) { return world.Service<UiRenderer>(); }

void UiRenderer::RequestFrame() {
  const std::int64_t frame = m_rWorld.GetTime().FrameCount();
  const FramePhase phase = m_rWorld.Phase();
  const bool beforeDraw = m_rWorld.InFrame() && phase != FramePhase::PostDraw &&
                          phase != FramePhase::EndOfFrame && phase != FramePhase::Destroy;
  // From PostDraw on this frame's hook may already have run, so the request moves on: made in
  // PostDraw of frame 12, it is for frame 13. Between frames it also goes to the next one.
  m_iRequestedFrame = beforeDraw ? frame : frame + 1;
}

void UiRenderer::OnPostDraw() {
  bool needed = m_bEveryFrame || m_iRequestedFrame == m_rWorld.GetTime().FrameCount();
  if (!needed) {
    for (Camera* camera : Camera::AllCameras(m_rWorld)) {
      // Effects run only inside Draw, so an active one causes a draw even when nobody asked for
      // the picture.
      for (IRenderImage* e : camera->GetObject().GetComponents<IRenderImage>()) {
        auto* c = dynamic_cast<Component*>(e);
        // An effect that is not a Component has no enabled state and counts as active; Draw
        // applies the same test.
        if (c == nullptr || c->IsActiveAndEnabled()) needed = true;
      }
    }
  }
  if (needed) Draw();
}

RenderTexture& UiRenderer::Screen() {
  // A picture made earlier in the same frame is reused only if it was complete; one made before
  // PostDraw may lack later changes. The reference holds until a draw at another screen size
  // replaces the texture.
  if (!m_kScreen || m_iDrawnFrame != m_rWorld.GetTime().FrameCount() || !m_bDrawnComplete) Draw();
  return *m_kScreen;
}

std::shared_ptr<Texture2D> UiRenderer::ReadScreen(Rect kArea) {
  const int w = static_cast<int>(kArea.width);
  const int h = static_cast<int>(kArea.height);
  // Sizes are cut to whole pixels first, so a width of 0.9 counts as 0 and gives null.
  if (w <= 0 || h <= 0) return nullptr;
  RenderTexture& screen = Screen();
  auto tex = std::make_shared<Texture2D>(w, h, TextureFormat::RGB24);
  tex->ReadPixels(screen, kArea, 0, 0);
  tex->Apply();
  return tex;
}

void UiRenderer::Draw() {
  Impl& d = *m_pImpl;
  const int w = std::max(1, m_rWorld.GetScreen().Width());
  const int h = std::max(1, m_rWorld.GetScreen().Height());
  d.Resize(w, h);
  if (!m_kScreen || m_kScreen->Width() != w || m_kScreen->Height() != h)
    m_kScreen = std::make_shared<RenderTexture>(w, h);
  ++d.drawIndex;
  // Clip indices are valid within one draw, so the list starts empty.
  d.clips.clear();
  d.Fill(Color::Black());

  // Root canvases by the camera that renders them; the rest are drawn over the screen.
  std::vector<Canvas*> overlay;
  std::map<int, std::vector<Canvas*>> byCamera;
  const std::vector<Camera*> cameras = Camera::AllCameras(m_rWorld);
  for (int i = 0; i < m_rWorld.RootCount(); ++i) {
    SceneObject* root = m_rWorld.GetRoot(i);
    if (root == nullptr || root->IsDestroying() || !root->ActiveSelf()) continue;
    for (Canvas* c : root->GetComponentsInChildren<Canvas>(false)) {
      // A nested canvas is reached through its root in Walk; listing it here as well would draw it
      // twice.
      if (!c->IsEnabled() || !c->IsRootCanvas() || c->GetObject().IsDestroying()) continue;
      if (c->renderMode == CanvasRenderMode::WorldSpace) continue;
      Camera* cam =
          c->renderMode == CanvasRenderMode::ScreenSpaceCamera ? c->WorldCamera() : nullptr;
      // A canvas whose camera is not set or not rendering joins the overlay instead of vanishing.
      if (cam != nullptr && std::find(cameras.begin(), cameras.end(), cam) != cameras.end()) {
        byCamera[cam->InstanceId()].push_back(c);
      } else {
        overlay.push_back(c);
      }
    }
  }

  const std::vector<ImmediateLines::Batch>& lines = ImmediateLines::Of(m_rWorld).Frame();
  for (Camera* camera : cameras) {
    // The other two flags leave the picture of earlier cameras in place, so cameras can be
    // layered.
    const bool clears = camera->clearFlags == CameraClearFlags::Skybox ||
                        camera->clearFlags == CameraClearFlags::SolidColor;
    // A camera with a render target draws into it, not onto the screen; the 3D it would draw is
    // not drawn here, so the target holds its clear.
    if (camera->targetTexture) {
      if (clears) FillTexture(*camera->targetTexture, camera->backgroundColor);
      continue;
    }
    if (clears) d.Fill(camera->backgroundColor);
    if (auto it = byCamera.find(camera->InstanceId()); it != byCamera.end())
      d.DrawCanvases(it->second);
    // Lines come after the camera's canvases and before its effects, so they lie over the canvases
    // and the effects change both.
    d.DrawLines(*camera, lines);

    std::vector<IRenderImage*> effects;
    for (IRenderImage* e : camera->GetObject().GetComponents<IRenderImage>()) {
      auto* c = dynamic_cast<Component*>(e);
      if (c == nullptr || c->IsActiveAndEnabled()) effects.push_back(e);
    }
    // Without effects the picture stays in cairo, which saves copying it out and back.
    if (effects.empty()) continue;
    std::shared_ptr<RenderTexture> src = RenderTexture::GetTemporary(w, h);
    d.SurfaceTo(*src);
    for (IRenderImage* e : effects) {
      // A pooled texture may still hold an older picture, so an effect has to write the whole of
      // it.
      std::shared_ptr<RenderTexture> dst = RenderTexture::GetTemporary(w, h);
      try {
        e->OnRenderImage(*src, *dst);
      } catch (const std::exception& ex) {
        auto* c = dynamic_cast<Component*>(e);
        Console::LogException((c != nullptr ? c->TypeName() : std::string("IRenderImage")) +
                                  ".OnRenderImage threw: " + ex.what(),
                              "");
        // A failed effect passes its input on, so the rest of the chain still has a picture to
        // work with.
        CopyBilinear(*src, *dst);
      }
      // The input returns to the pool and the output becomes the next input, so this chain holds
      // at most two textures at a time.
      RenderTexture::ReleaseTemporary(src);
      src = dst;
    }
    // The result goes back to cairo because later cameras and the overlay draw over it.
    d.SurfaceFrom(*src);
    RenderTexture::ReleaseTemporary(src);
  }
  // Drawn after the cameras, so the overlay lies on top and no effect touches it.
  d.DrawCanvases(overlay);
  d.SurfaceTo(*m_kScreen);
  // Runs after all drawing, when the textures used in this draw carry the current index.
  d.PruneTextures();
  m_iDrawnFrame = m_rWorld.GetTime().FrameCount();
  const FramePhase phase = m_rWorld.Phase();
  // Before PostDraw the scene can still change within the frame, so Screen draws such a picture
  // anew. One made between frames counts as complete.
  m_bDrawnComplete = !m_rWorld.InFrame() || phase == FramePhase::PostDraw ||
                     phase == FramePhase::EndOfFrame || phase == FramePhase::Destroy;
  ++m_iDraws;
}

}  // namespace platform
