// UI graphics: image meshes by type and fill, the mesh cache and the mesh effects, preferred and
// native sizes, text measured with the real fonts, the canvas scaler, and raycasts through
// canvases, groups and masks with the events sent from them.
#include "tests/platform_api/UiTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform_api/text/FontMetrics.h"
#include "platform_api/assets/ObjectTemplate.h"
#include "platform_api/scene/Instantiate.h"
#include "platform_api/ui/CanvasGroup.h"
#include "platform_api/ui/DiamondChart.h"
#include "platform_api/ui/Mask.h"
#include "platform_api/ui/MeshEffects.h"
#include "platform_api/ui/PolygonChart.h"
#include "platform_api/ui/RawImage.h"
#include "platform_api/ui/Text.h"

using namespace platform;
using testing_support::ConsoleCapture;
using testing_support::MakeSprite;
using testing_support::ScreenAt;
using testing_support::UiFixture;

namespace {

// Adds up half the absolute cross product of two edges of each triangle. Winding does not matter,
// but overlapping triangles count twice, so a mesh that covers a spot twice comes out too large.
// The triangle (0,0), (200,0), (0,100) gives 200 * 100 / 2 = 10000.
float MeshArea(const UiMesh& m) {
  float a = 0;
  // Written as i + 2 < size because size() is unsigned: size() - 2 would wrap round on an empty
  // mesh.
  for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    const Vector3 p = m.vertices[m.indices[i]].position;
    const Vector3 q = m.vertices[m.indices[i + 1]].position;
    const Vector3 r = m.vertices[m.indices[i + 2]].position;
    a += std::fabs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) / 2;
  }
  return a;
}

// Starts inside out, so the first vertex replaces all four values. For a mesh without vertices it
// stays that way and passes every "lies within" check, which is why the area is checked as well.
struct Bounds {
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
};
// Goes through the vertices rather than the indices, so a vertex that no triangle uses would widen
// the result too.
Bounds MeshBounds(const UiMesh& m) {
  Bounds b;
  for (const UiVertex& v : m.vertices) {
    b.x0 = std::min(b.x0, v.position.x);
    b.y0 = std::min(b.y0, v.position.y);
    b.x1 = std::max(b.x1, v.position.x);
    b.y1 = std::max(b.y1, v.position.y);
  }
  return b;
}

class UiGraphicsTest : public ::testing::Test, public UiFixture {};

// One image runs through all the cases, so each case also shows that the fill setters cause a new
// mesh to be built.
TEST_F(UiGraphicsTest, FilledImagesCoverTheirFractionFromTheirOrigin) {
  struct Case {
    FillMethod method;
    int origin;
    bool clockwise;
    float amount;
    float area;  // fraction of the 200 x 100 rectangle
    Bounds within;
  };
  // The rectangle is centred on its pivot and spans -100..100 by -50..50. A horizontal fill of 0.3
  // is 200 * 0.3 = 60 wide: from -100 to -40 with origin 0, from 40 to 100 with origin 1.
  const Case cases[] = {
      {FillMethod::Horizontal, 0, true, 0.3f, 0.3f, {-100, -50, -40, 50}},
      {FillMethod::Horizontal, 1, true, 0.3f, 0.3f, {40, -50, 100, 50}},
      {FillMethod::Vertical, 1, true, 0.5f, 0.5f, {-100, 0, 100, 50}},
      // Clockwise from the bottom: the lower-left quarter first.
      {FillMethod::Radial360, 0, true, 0.25f, 0.25f, {-100, -50, 0, 0}},
      {FillMethod::Radial360, 0, false, 0.25f, 0.25f, {0, -50, 100, 0}},
      {FillMethod::Radial360, 2, true, 0.75f, 0.75f, {-100, -50, 100, 50}},
      {FillMethod::Radial180, 0, true, 0.5f, 0.5f, {-100, -50, 0, 50}},
      {FillMethod::Radial90, 0, true, 1.0f, 1.0f, {-100, -50, 100, 50}},
      {FillMethod::Radial360, 0, true, 1.5f, 1.0f, {-100, -50, 100, 50}},  // clamped
  };
  Image* img = Box("Bar", nullptr, 0, 0, 200, 100);
  img->SetType(ImageType::Filled);
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << int(c.method) << " origin " << c.origin << " amount " << c.amount);
    // All four values are set in each round, since the image keeps those of the case before. The
    // origin is read according to the method: 1 is the right edge for Horizontal and the top edge
    // for Vertical.
    img->SetFillMethod(c.method);
    img->SetFillOrigin(c.origin);
    img->SetFillClockwise(c.clockwise);
    img->SetFillAmount(c.amount);
    const UiMesh& m = img->GetMesh();
    // The area says how much is drawn and the bounds below say where. Neither is enough alone: for
    // the first case 6000 square units inside a 60 x 100 box leave no room for a gap.
    EXPECT_NEAR(MeshArea(m), c.area * 20000.0f, 1.0f);
    const Bounds b = MeshBounds(m);
    EXPECT_GE(b.x0, c.within.x0 - 1e-3f);
    EXPECT_GE(b.y0, c.within.y0 - 1e-3f);
    EXPECT_LE(b.x1, c.within.x1 + 1e-3f);
    EXPECT_LE(b.y1, c.within.y1 + 1e-3f);
  }
  // A negative amount is stored as 0, and an empty fill gives a mesh with no triangles at all.
  img->SetFillAmount(-2.0f);
  EXPECT_EQ(img->FillAmount(), 0.0f);
  EXPECT_TRUE(img->GetMesh().indices.empty());
  // Every ordered comparison with NaN is false, so a clamp made of plain comparisons can let it
  // through. The stored amount has to be 0 here.
  img->SetFillAmount(std::nanf(""));
  EXPECT_EQ(img->FillAmount(), 0.0f);
}

TEST_F(UiGraphicsTest, SlicedImagesKeepTheirBorderAndTiledOnesRepeat) {
  // With borders of 10 on a 30 x 30 sprite, a 10 x 10 centre is left to stretch.
  auto sprite = MakeSprite(30, 30);
  sprite->SetBorder({10, 10, 10, 10});
  Image* img = Box("Frame", nullptr, 0, 0, 200, 100);
  img->SetSprite(sprite);
  img->SetType(ImageType::Sliced);
  const UiMesh& m = img->GetMesh();
  // Nine quads, each with its own four vertices. A shared 4 x 4 grid would have 16, and the vertex
  // index used below relies on the quads being separate.
  EXPECT_EQ(m.vertices.size(), 9u * 4u);
  EXPECT_NEAR(MeshArea(m), 20000.0f, 0.5f);
  // The lower-left corner quad is the border's size and shows the sprite's corner.
  EXPECT_EQ(m.vertices[2].position, (Vector3{-90, -40, 0}));
  // Vertex 2 is the corner of the first quad opposite its start, 10 pixels into a sprite 30 wide:
  // 10 / 30.
  EXPECT_NEAR(m.vertices[2].uv.x, 1.0f / 3, 1e-5f);
  img->SetType(ImageType::Tiled);
  EXPECT_EQ(img->GetMesh().vertices.size(), 7u * 4u * 4u);  // 200/30 -> 7 columns, 100/30 -> 4 rows
  // The last column and row are cut to fit: 200 - 6 * 30 = 20 wide and 100 - 3 * 30 = 10 high.
  // Uncut tiles would cover 210 x 120 = 25200.
  EXPECT_NEAR(MeshArea(img->GetMesh()), 20000.0f, 0.5f);
}

TEST_F(UiGraphicsTest, MeshIsCachedUntilTheGraphicItsRectOrAnEffectChanges) {
  Image* img = Box("Label", nullptr, 0, 0, 100, 20);
  img->GetMesh();
  img->GetMesh();
  // The second read is served from the cache, so two calls make one build.
  EXPECT_EQ(img->MeshBuildCount(), 1);
  img->SetColor({1, 0, 0, 1});
  EXPECT_EQ(img->GetMesh().vertices[0].color, (Color{1, 0, 0, 1}));
  img->GetRectTransform().SetSizeDelta({50, 20});
  img->GetMesh();
  // One build for the first read, one after the colour and one after the size. The size is changed
  // through the RectTransform, so the graphic has to notice a change it did not make itself.
  EXPECT_EQ(img->MeshBuildCount(), 3);

  auto* outline = img->GetObject().AddComponent<Outline>();
  outline->SetEffectColor({0, 0, 1, 1});
  const UiMesh& withOutline = img->GetMesh();
  // Four shifted copies of the quad and the quad itself: 5 * 4 vertices.
  ASSERT_EQ(withOutline.vertices.size(), 20u);
  // The copies come first in the list because later triangles are drawn over earlier ones.
  EXPECT_EQ(withOutline.vertices[0].color, (Color{0, 0, 1, 1}));
  // The image is now 50 wide, so its left edge is at -25. The first copy is moved one unit to the
  // right.
  EXPECT_EQ(withOutline.vertices[0].position.x, -25 + 1);
  EXPECT_EQ(withOutline.vertices[16].color, (Color{1, 0, 0, 1}));  // the original on top
  // Switching the effect off has to invalidate the cached mesh as well, or the 20 vertices would
  // stay.
  outline->SetEnabled(false);
  EXPECT_EQ(img->GetMesh().vertices.size(), 4u);

  auto* gradient = img->GetObject().AddComponent<TwoColorGradient>();
  // The outline is still off, so four vertices remain. White is neutral when colours are
  // multiplied, so the expected values are the gradient's own colours.
  img->SetColor(Color::White());
  gradient->SetTopColor({0, 1, 0, 1});
  gradient->SetBottomColor({0, 0, 1, 0.5f});
  for (const UiVertex& v : img->GetMesh().vertices) {
    EXPECT_EQ(v.color, v.position.y > 0 ? (Color{0, 1, 0, 1}) : (Color{0, 0, 1, 0.5f}));
  }
  // The image's own colour comes back, so the effect must not write its result into the graphic's
  // colour.
  gradient->SetEnabled(false);
  EXPECT_EQ(img->GetMesh().vertices[0].color, Color::White());
}

TEST_F(UiGraphicsTest, ChartsFanOutFromTheCentreAndComeFromTemplates) {
  auto tmpl = ObjectTemplate::FromJson(nlohmann::json::parse(R"({"name": "Charts",
      "children": [
        {"name": "Radar", "components": [{"type": "RectTransform", "sizeDelta": [200, 100]},
          {"type": "PolygonChart", "VerticesDistances": [1, 0.5, 0.5, 0.5], "rotation": 90,
           "color": [1, 0, 0, 1]}]},
        {"name": "Diamond", "components": [{"type": "RectTransform", "sizeDelta": [40, 80]},
          {"type": "DiamondChart", "a": 1, "b": 0.5, "c": 0.25}]}]})"),
                                       "charts");
  ASSERT_NE(tmpl, nullptr);
  SceneObject* root = tmpl->Instantiate(world, canvasObject);
  auto* radar = root->Find("Radar")->GetComponent<PolygonChart>();
  auto* diamond = root->Find("Diamond")->GetComponent<DiamondChart>();
  // A null component would crash the reads below, so the test stops here instead of continuing as
  // EXPECT would.
  ASSERT_NE(radar, nullptr);
  ASSERT_NE(diamond, nullptr);
  // The JSON key is the member's own name, and the whole array arrives in order.
  EXPECT_EQ(radar->VerticesDistances, (std::vector<float>{1, 0.5f, 0.5f, 0.5f}));
  EXPECT_EQ(diamond->Value(3), 1.0f);  // not given: the default

  // Radius 50 (half the shorter side); vertex 0 turned 90 degrees from up, the rest clockwise.
  const UiMesh& m = radar->GetMesh();
  // The centre is vertex 0, followed by one vertex per distance. Four corners make four triangles,
  // hence 12 indices.
  ASSERT_EQ(m.vertices.size(), 5u);
  ASSERT_EQ(m.indices.size(), 12u);
  EXPECT_NEAR(m.vertices[1].position.x, -50, 1e-4f);
  EXPECT_NEAR(m.vertices[1].position.y, 0, 1e-4f);
  // The second corner is a quarter turn clockwise from the left, so it points up, at 50 * 0.5 =
  // 25.
  EXPECT_NEAR(m.vertices[2].position.y, 25, 1e-4f);
  EXPECT_EQ(m.vertices[1].color, (Color{1, 0, 0, 1}));
  // The last triangle closes the fan by going back from corner 4 to corner 1.
  EXPECT_EQ((std::vector<int>(m.indices.end() - 3, m.indices.end())), (std::vector<int>{0, 4, 1}));
  // Writing the distances alone keeps the drawing; switching the object off and on redraws it.
  radar->VerticesDistances[0] = 0.2f;
  // The distances are a plain public vector, so the chart cannot see the write and goes on
  // returning its cached mesh.
  EXPECT_NEAR(radar->GetMesh().vertices[1].position.x, -50, 1e-4f);
  radar->GetObject().SetActive(false);
  radar->GetObject().SetActive(true);
  // The new distance is picked up now: 50 * 0.2 = 10 to the left.
  EXPECT_NEAR(radar->GetMesh().vertices[1].position.x, -10, 1e-4f);
  // Two corners enclose no area, so the chart gives an empty mesh. Resizing the vector goes
  // unnoticed as well, hence the explicit SetVerticesDirty.
  radar->VerticesDistances.resize(2);
  radar->SetVerticesDirty();
  EXPECT_TRUE(radar->GetMesh().vertices.empty());

  const UiMesh& d = diamond->GetMesh();
  ASSERT_EQ(d.vertices.size(), 5u);
  // Each corner is scaled by its own half side, unlike the radar's single radius. In 40 x 80 the
  // top is at 40 * 1, the right at 20 * 0.5 = 10 and the bottom at -40 * 0.25 = -10.
  EXPECT_NEAR(d.vertices[1].position.y, 40, 1e-4f);
  EXPECT_NEAR(d.vertices[2].position.x, 10, 1e-4f);
  EXPECT_NEAR(d.vertices[3].position.y, -10, 1e-4f);
  // Valid corners are 0 to 3. SetValue also invalidates the mesh itself, so the next read shows
  // the bottom corner at its full 40 without a separate call.
  diamond->SetValue(4, 9);  // outside the corners: nothing
  diamond->SetValue(2, 1);
  EXPECT_NEAR(diamond->GetMesh().vertices[3].position.y, -40, 1e-4f);

  // The copy takes the chart's present state: corner 2 is 1 as just set, not the 0.25 of the
  // template.
  SceneObject* copy = Instantiate(diamond->GetObject(), canvasObject);
  EXPECT_EQ(copy->GetComponent<DiamondChart>()->Value(2), 1.0f);
}

TEST_F(UiGraphicsTest, PreferredSizeIsTheShownSpritesPixels) {
  Image* img = Box("Icon", nullptr, 0, 0, 10, 10);
  // Without a sprite the preferred size is 0, while SetNativeSize leaves the rectangle alone
  // rather than shrinking it to nothing.
  EXPECT_EQ(img->PreferredWidth(), 0.0f);
  img->SetNativeSize();  // no sprite: unchanged
  EXPECT_EQ(img->GetRectTransform().SizeDelta(), (Vector2{10, 10}));
  img->SetSprite(MakeSprite(64, 32));
  EXPECT_EQ(img->PreferredWidth(), 64.0f);
  // A state sprite takes the place of the image's own sprite for measuring, so the height is 4 and
  // not 32. Setting it to null brings the 64 x 32 sprite back.
  img->SetStateSprite(MakeSprite(8, 4));
  EXPECT_EQ(img->PreferredHeight(), 4.0f);
  img->SetStateSprite(nullptr);
  img->SetNativeSize();
  EXPECT_EQ(img->GetRectTransform().SizeDelta(), (Vector2{64, 32}));

  auto* raw = Rect("Raw", nullptr, 0, 0, 1, 1)->AddComponent<RawImage>();
  raw->SetTexture(std::make_shared<Texture2D>(40, 20));
  // The native size counts just the part of the texture that is shown: half of 40 across and all
  // of 20 down give 20 x 20.
  raw->SetUvRect({0, 0, 0.5f, 1});
  raw->SetNativeSize();
  EXPECT_EQ(raw->GetRectTransform().SizeDelta(), (Vector2{20, 20}));
}

TEST(FontMetricsTest, AdvancesComeFromTheFontsWithTheCjkFallback) {
  FontMetrics& fm = FontMetrics::Default();
  // The rest of the test uses font indices 0 and 1, so it stops here unless both files are loaded.
  ASSERT_EQ(fm.LoadedFiles().size(), 2u) << "the packaged fonts are installed by scripts/deps.sh";
  const float a = fm.Advance(U'A', 20);
  EXPECT_GT(a, 8.0f);
  EXPECT_LT(a, 20.0f);
  // Twice the size gives twice the advance, so advances are not rounded to whole pixels at each
  // size.
  EXPECT_FLOAT_EQ(fm.Advance(U'A', 40), 2 * a);  // linear in the size
  EXPECT_NE(fm.Advance(U'i', 20), a);            // proportional
  EXPECT_EQ(fm.FontFor(U'A'), 0);
  EXPECT_EQ(fm.FontFor(U'球'), 1);
  EXPECT_GT(fm.Advance(U'球', 20), 15.0f);
  // The width of a string is the plain sum of its advances, even where the font changes in the
  // middle.
  EXPECT_FLOAT_EQ(fm.MeasureWidth("AA球", 20), 2 * a + fm.Advance(U'球', 20));
  EXPECT_GT(fm.LineHeight(20), 20.0f);

  // The capture has to exist before the constructor below, which is what reports the file that
  // cannot be loaded, in a single line.
  ConsoleCapture console;
  FontMetrics missing({"/nonexistent/font.ttf"});
  EXPECT_TRUE(console.Contains("/nonexistent/font.ttf"));
  EXPECT_EQ(console.lines.size(), 1u);
  EXPECT_FALSE(missing.HasFonts());
  // With no font at all, measuring gives 0 instead of failing.
  EXPECT_EQ(missing.MeasureWidth("abc", 20), 0.0f);
  EXPECT_EQ(missing.LineHeight(20), 0.0f);
}

TEST_F(UiGraphicsTest, TextLaysOutLinesWrapsAtBlanksAndMeasuresWithoutMarkup) {
  const FontMetrics& fm = FontMetrics::Default();
  Text* t = Rect("Label", nullptr, 0, 0, 1000, 200)->AddComponent<Text>();
  t->SetFontSize(20);
  t->SetText("ab <color=#FF0000FF>cd</color>");
  EXPECT_FLOAT_EQ(t->PreferredWidth(), fm.MeasureWidth("ab cd", 20));
  TextLayout layout = t->Generate();
  EXPECT_EQ(layout.visibleText, "ab cd");
  ASSERT_EQ(layout.glyphs.size(), 5u);
  // Glyphs are counted in the visible text, blanks included: a, b, blank, c. Index 3 is therefore
  // the first letter inside the colour tag.
  EXPECT_EQ(layout.glyphs[3].color, (Color{1, 0, 0, 1}));
  EXPECT_EQ(layout.glyphs[0].x, -500.0f);  // upper left

  t->SetText("first line\nsecond");
  EXPECT_EQ(t->Generate().lines.size(), 2u);
  EXPECT_FLOAT_EQ(t->PreferredHeight(), 2 * fm.LineHeight(20));

  // Narrower than the text: breaks at the blank, never at a no-break space.
  const float w = fm.MeasureWidth("abc d", 20);
  // One unit less than "abc d" needs, so "abc" still fits on the first line and the d does not.
  t->GetRectTransform().SetSizeDelta({w - 1, 200});
  t->SetText("abc def");
  layout = t->Generate();
  ASSERT_EQ(layout.lines.size(), 2u);
  // The blank at unit 3 is used up by the break, and the second line starts with the d at unit 4.
  EXPECT_EQ(layout.lines[1].iFirstUnit, 4);
  t->SetText("abc\u00A0def");
  EXPECT_EQ(t->Generate().lines.size(), 2u);  // no blank: broken inside the word
  // Without markup or surrogate pairs units and glyphs run in step. The no-break space is two
  // bytes in UTF-8 but one UTF-16 unit, so a count in bytes would differ here.
  EXPECT_EQ(t->Generate().lines[1].iFirstUnit, t->Generate().lines[1].iFirstGlyph);
  // With Overflow the width no longer breaks the text, although the rectangle is still too narrow.
  t->SetHorizontalOverflow(HorizontalWrapMode::Overflow);
  EXPECT_EQ(t->Generate().lines.size(), 1u);

  // Alignment and UTF-16 units of the glyphs.
  t->SetAlignment(TextAlign::MiddleCenter);
  t->GetRectTransform().SetSizeDelta({1000, 200});
  t->SetText("\U0001F600x");
  layout = t->Generate();
  ASSERT_EQ(layout.glyphs.size(), 2u);
  // The emoji is a surrogate pair: one glyph but units 0 and 1, so the x is glyph 1 at unit 2.
  EXPECT_EQ(layout.glyphs[1].iUnit, 2);
  // Y points up from the middle of the rectangle, so a centred block begins half its height above
  // 0.
  EXPECT_NEAR(layout.lines[0].top, layout.height / 2, 1e-3f);
}

TEST_F(UiGraphicsTest, ScalerSizesTheRootCanvasInUiUnits) {
  auto* scaler = canvasObject->GetComponent<CanvasScaler>();
  auto* rt = canvasObject->GetComponent<RectTransform>();
  EXPECT_EQ(canvas->scaleFactor, 1.0f);
  EXPECT_EQ(rt->SizeDelta(), (Vector2{1080, 2160}));
  world.GetScreen().SetResolution(540, 1080, true);
  // Half the pixels both ways give a factor of 0.5, and 540 / 0.5 = 1080 keeps the size in UI
  // units. Apply is called directly, so no frame has to run.
  scaler->Apply();
  EXPECT_FLOAT_EQ(canvas->scaleFactor, 0.5f);
  EXPECT_EQ(rt->SizeDelta(), (Vector2{1080, 2160}));
  // The root canvas sits at the middle of the screen in pixels, not in UI units.
  EXPECT_EQ(canvasObject->GetTransform().Position(), (Vector3{270, 540, 0}));
  // A wider screen matched on the height: the width in UI units grows.
  world.GetScreen().SetResolution(2160, 2160, true);
  scaler->matchWidthOrHeight = 1;
  scaler->Apply();
  EXPECT_FLOAT_EQ(canvas->scaleFactor, 1.0f);
  EXPECT_EQ(rt->SizeDelta(), (Vector2{2160, 2160}));
  scaler->matchWidthOrHeight = 0.5f;
  scaler->Apply();
  // The two ratios are 2160 / 1080 = 2 for the width and 2160 / 2160 = 1 for the height. They are
  // blended as powers, 2^0.5 * 1^0.5, which gives 1.414; a plain average would give 1.5.
  EXPECT_FLOAT_EQ(canvas->scaleFactor, std::sqrt(2.0f));
}

TEST_F(UiGraphicsTest, RaycastsFollowCanvasOrderThenDrawOrder) {
  Image* back = Box("Back", nullptr, 0, 0, 400, 400);
  Image* front = Box("Front", nullptr, 50, 0, 100, 100);
  Image* off = Box("NoTarget", nullptr, 0, 0, 400, 400);
  // It is drawn last and covers the whole of Back, so it would head the lists below if it were
  // still a target.
  off->SetRaycastTarget(false);
  // Returns the names of the hit objects in the order of the results, front first.
  auto names = [&](Vector2 p) {
    std::vector<std::string> out;
    for (const RaycastResult& r : UiRaycast::RaycastAll(world, p))
      out.push_back(r.gameObject.Get()->Name());
    return out;
  };
  using V = std::vector<std::string>;
  EXPECT_EQ(names(ScreenAt(50, 0)), (V{"Front", "Back"}));
  EXPECT_EQ(names(ScreenAt(-150, 0)), (V{"Back"}));
  EXPECT_EQ(names(ScreenAt(300, 0)), V{});
  EXPECT_TRUE(UiRaycast::IsPointerOverUIObject(world, ScreenAt(0, 0)));
  // The point is inside the canvas but on no graphic; the canvas alone does not count as UI under
  // the pointer.
  EXPECT_FALSE(UiRaycast::IsPointerOverUIObject(world, ScreenAt(0, 900)));

  // A nested canvas drawn first is behind; overriding the sorting brings it in front. An inactive
  // object is missed.
  SceneObject* popup = Rect("Popup", nullptr, 0, 0, 1080, 2160);
  popup->SetSiblingIndex(0);
  auto* popupCanvas = popup->AddComponent<Canvas>();
  Box("PopupBody", popup, 0, 0, 100, 100);
  // The popup's canvas has no sorting of its own yet, so its place among the siblings decides. The
  // point lies exactly on the right edge of PopupBody, and an edge counts as hit.
  EXPECT_EQ(names(ScreenAt(50, 0)), (V{"Front", "Back", "PopupBody"}));
  popupCanvas->overrideSorting = true;
  popupCanvas->sortingOrder = 5;
  EXPECT_EQ(names(ScreenAt(50, 0)), (V{"PopupBody", "Front", "Back"}));
  front->GetObject().SetActive(false);
  EXPECT_EQ(names(ScreenAt(50, 0)), (V{"PopupBody", "Back"}));
  // Disabling the graphic component is enough to take it out of the results; its object stays
  // active.
  back->SetEnabled(false);
  EXPECT_EQ(names(ScreenAt(-50, 0)), (V{"PopupBody"}));

  // A second root canvas with a higher order is in front of all of these.
  SceneObject* top = world.CreateObject("Top");
  // Adding the raycaster also brings a Canvas onto the object, which the chained GetComponent
  // relies on.
  top->AddComponent<GraphicRaycaster>()->GetComponent<Canvas>()->sortingOrder = 10;
  top->AddComponent<CanvasScaler>()->referenceResolution = {1080, 2160};
  Box("TopBody", top, 0, 0, 10, 10);
  EXPECT_EQ(names(ScreenAt(0, 0)), (V{"TopBody", "PopupBody"}));
}

TEST_F(UiGraphicsTest, GroupsAndMasksDecideWhatIsHit) {
  SceneObject* panel = Rect("Panel", nullptr, 0, 0, 200, 200);
  auto* mask = panel->AddComponent<Mask>();
  Box("Inside", panel, 0, 0, 100, 100);
  Box("Overhang", panel, 100, 0, 200, 100);  // from 0 to 200: half outside the panel
  auto names = [&](Vector2 p) {
    std::vector<std::string> out;
    for (const RaycastResult& r : UiRaycast::RaycastAll(world, p))
      out.push_back(r.gameObject.Get()->Name());
    return out;
  };
  using V = std::vector<std::string>;
  // Inside covers x from -50 to 50 and Overhang from 0 to 200. Both are under 25, and the later
  // sibling is in front.
  EXPECT_EQ(names(ScreenAt(25, 0)), (V{"Overhang", "Inside"}));
  // The panel ends at x = 100, so the mask hides this part of Overhang from the raycast too.
  EXPECT_EQ(names(ScreenAt(150, 0)), V{});
  mask->SetEnabled(false);
  EXPECT_EQ(names(ScreenAt(150, 0)), (V{"Overhang"}));

  auto* group = panel->AddComponent<CanvasGroup>();
  // The flag applies to everything below the panel, not just to graphics on the panel itself.
  group->blocksRaycasts = false;
  EXPECT_EQ(names(ScreenAt(0, 0)), V{});
  // A group below that ignores its parents lets its part be hit again.
  auto* inner = world.Find("Canvas/Panel/Inside")->AddComponent<CanvasGroup>();
  inner->ignoreParentGroups = true;
  EXPECT_EQ(names(ScreenAt(0, 0)), (V{"Inside"}));
  group->alpha = 0.5f;
  inner->alpha = 0.5f;
  EXPECT_FLOAT_EQ(CanvasGroup::GroupAlpha(*world.Find("Canvas/Panel/Overhang")), 0.5f);
  // Alphas of nested groups would multiply to 0.25, but the inner group ignores its parents and
  // keeps its own 0.5.
  EXPECT_FLOAT_EQ(CanvasGroup::GroupAlpha(inner->GetObject()), 0.5f);
  group->interactable = false;
  EXPECT_FALSE(CanvasGroup::AllowsInteraction(*world.Find("Canvas/Panel/Overhang")));
  // The same rule holds for interaction: the panel's group switches Overhang off but does not
  // reach past the inner group.
  EXPECT_TRUE(CanvasGroup::AllowsInteraction(inner->GetObject()));
}

// Writes each event with its object's name to a log it does not own, so the vector must outlive
// every event sent to the component.
class Recorder : public Component, public IPointerDownHandler, public IPointerClickHandler {
 public:
  explicit Recorder(std::vector<std::string>* log) : m_pLog(log) {}
  void OnPointerDown(PointerEventData&) override { m_pLog->push_back(Name() + ":down"); }
  void OnPointerClick(PointerEventData&) override { m_pLog->push_back(Name() + ":click"); }

 private:
  std::vector<std::string>* m_pLog;
};

TEST_F(UiGraphicsTest, EventsGoToTheHandlersOfTheObjectOrTheFirstOneAbove) {
  std::vector<std::string> log;
  Image* button = Box("Button", nullptr, 0, 0, 100, 100);
  Image* label = Box("Label", &button->GetObject(), 0, 0, 50, 50);
  button->GetObject().AddComponent<Recorder>(&log);
  // Two recorders on one object show that an event goes to every enabled handler there, not just
  // the first.
  auto* second = button->GetObject().AddComponent<Recorder>(&log);
  PointerEventData data;
  // The label has no handler, so the event climbs to its parent and stops there. The returned
  // object tells the caller who took it.
  EXPECT_EQ(UiEvents::SendUpward(&label->GetObject(), data, &IPointerDownHandler::OnPointerDown),
            &button->GetObject());
  EXPECT_EQ(log, (std::vector<std::string>{"Button:down", "Button:down"}));
  second->SetEnabled(false);
  // Send functions return how many handlers ran: one, since the second recorder is disabled.
  EXPECT_EQ(SendPointerClick(button->GetObject(), data), 1);
  // Send does not climb, so the label alone gives 0 although its parent has a handler.
  EXPECT_EQ(UiEvents::Send(label->GetObject(), data, &IPointerClickHandler::OnPointerClick), 0);
  // Nothing at or above the canvas handles the press, which is reported as null.
  EXPECT_EQ(UiEvents::SendUpward(&canvasObject->GetTransform().GetObject(), data,
                                 &IPointerDownHandler::OnPointerDown),
            nullptr);
  // Through the test pointer: the press lands on the label and climbs to the button.
  log.clear();
  testing_support::TestPointer pointer(world);
  pointer.Click(ScreenAt(10, 10));
  // One entry for each event, because the second recorder is still disabled.
  EXPECT_EQ(log, (std::vector<std::string>{"Button:down", "Button:click"}));
}

}  // namespace
