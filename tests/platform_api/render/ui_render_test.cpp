// The software UI renderer: what reaches the screen's pixels (order, sorting, masks, group alpha,
// fills, textures, text, camera lines and image effects), when a frame is drawn, the screen read
// back as RGB24 PNG, and the blit and blur passes with the temporary texture pool.
#include "tests/platform_api/UiTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform_api/render/Camera.h"
#include "platform_api/render/Graphics.h"
#include "platform_api/render/ImmediateLines.h"
#include "platform_api/render/RenderTexture.h"
#include "platform_api/render/Shader.h"
#include "platform_api/render/UiRenderer.h"
#include "platform_api/ui/RawImage.h"
#include "platform_api/text/FontMetrics.h"
#include "platform_api/ui/CanvasGroup.h"
#include "platform_api/ui/Mask.h"
#include "platform_api/ui/Text.h"

using namespace platform;
using testing_support::ScreenAt;
using testing_support::UiFixture;

namespace {

constexpr std::uint32_t kRed = 0xFF0000FF;
constexpr std::uint32_t kGreen = 0x00FF00FF;
constexpr std::uint32_t kBlue = 0x0000FFFF;
constexpr std::uint32_t kBlack = 0x000000FF;

class UiRenderTest : public ::testing::Test, public UiFixture {
 protected:
  RenderTexture& Screen() { return UiRenderer::Of(world).Screen(); }
  // The pixel at UI units (x, y) from the canvas centre (pixel centres lie on .5).
  std::uint32_t At(float x, float y) {
    const Vector2 p = ScreenAt(x, y);
    return Screen().GetPixel(static_cast<int>(p.x), static_cast<int>(p.y));
  }
  Image* Solid(const char* name, SceneObject* parent, float x, float y, float w, float h, Color c) {
    Image* i = Box(name, parent, x, y, w, h);
    i->SetColor(c);
    return i;
  }
};

int Channel(std::uint32_t p, int i) { return static_cast<int>((p >> (24 - 8 * i)) & 0xFF); }

TEST_F(UiRenderTest, LaterSiblingsCoverEarlierOnesAndOverrideSortingWinsOverTheTree) {
  Solid("a", nullptr, 0, 0, 200, 200, Color::Red());
  Solid("b", nullptr, 50, 0, 200, 200, Color::Green());
  // First in the tree, but on a canvas sorted above the root canvas.
  SceneObject* top = Rect("top", nullptr, -300, 0, 100, 100);
  top->SetSiblingIndex(0);
  auto* nested = top->AddComponent<Canvas>();
  nested->overrideSorting = true;
  nested->sortingOrder = 5;
  top->AddComponent<Image>()->SetColor(Color::Blue());
  Solid("under", nullptr, -300, 0, 100, 100, Color::Green());

  const struct {
    float x, y;
    std::uint32_t rgba;
  } cases[] = {
      {-99.5f, 0.5f, kRed},                              // a alone (its left edge at -100)
      {-100.5f, 0.5f, kBlack},                           // just outside a
      {0.5f, 0.5f, kGreen},                              // b over a
      {149.5f, 99.5f, kGreen},                           // b's top-right pixel
      {150.5f, 99.5f, kBlack},  {-300.5f, 0.5f, kBlue},  // the sorted canvas over the later sibling
      {-300.5f, 50.5f, kBlack},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(At(c.x, c.y), c.rgba) << c.x << "," << c.y;
  }
}

TEST_F(UiRenderTest, MasksClipDescendantsGroupsMultiplyAlphaAndFillsCoverTheirFraction) {
  SceneObject* masked = Rect("mask", nullptr, -300, 0, 100, 100);
  masked->AddComponent<Image>()->SetColor(Color::Blue());
  masked->AddComponent<Mask>()->showMaskGraphic = false;
  Solid("inside", masked, 0, 0, 300, 300, Color::Red());

  SceneObject* group = Rect("group", nullptr, 0, 0, 100, 100);
  group->AddComponent<CanvasGroup>()->alpha = 0.5f;
  SceneObject* inner = Rect("inner", group, 0, 0, 100, 100);
  inner->AddComponent<CanvasGroup>()->alpha = 0.5f;
  Solid("white", inner, 0, 0, 100, 100, Color::White());

  Image* fill = Solid("fill", nullptr, 300, 0, 100, 100, Color::Green());
  fill->SetType(ImageType::Filled);
  fill->SetFillMethod(FillMethod::Horizontal);
  fill->SetFillAmount(0.5f);

  EXPECT_EQ(At(-300.5f, 0.5f), kRed);  // the child shows, not the hidden mask graphic
  EXPECT_EQ(At(-349.5f, 49.5f), kRed);
  EXPECT_EQ(At(-350.5f, 0.5f), kBlack);  // clipped to the mask
  EXPECT_EQ(At(-300.5f, 50.5f), kBlack);

  const std::uint32_t grey = At(0.5f, 0.5f);  // white at 0.25 over black
  for (int ch = 0; ch < 3; ++ch) EXPECT_NEAR(Channel(grey, ch), 64, 1);

  EXPECT_EQ(At(250.5f, 0.5f), kGreen);  // the left half of the filled image
  EXPECT_EQ(At(299.5f, 0.5f), kGreen);
  EXPECT_EQ(At(300.5f, 0.5f), kBlack);
}

TEST_F(UiRenderTest, ImagesSampleTheirTextureAndMultiplyByTheirColour) {
  auto tex = std::make_shared<Texture2D>(2, 2);
  tex->SetPixel(0, 0, kRed);  // top-left
  tex->SetPixel(1, 0, kGreen);
  tex->SetPixel(0, 1, kBlue);
  tex->SetPixel(1, 1, 0xFFFFFFFF);
  auto sprite = std::make_shared<Sprite>(tex, platform::Rect{0, 0, 2, 2}, Vector2{0.5f, 0.5f});
  Box("tex", nullptr, 0, 0, 200, 200)->SetSprite(sprite);
  Image* tinted = Box("tinted", nullptr, 400, 0, 200, 200);
  tinted->SetSprite(sprite);
  tinted->SetColor(Color(0, 1, 1, 1));  // drops red

  EXPECT_EQ(At(-90.5f, 90.5f), kRed);  // quadrants, well inside (bilinear in between)
  EXPECT_EQ(At(90.5f, 90.5f), kGreen);
  EXPECT_EQ(At(-90.5f, -90.5f), kBlue);
  EXPECT_EQ(At(90.5f, -90.5f), 0xFFFFFFFFu);
  const std::uint32_t middle = At(0.5f, 0.5f);  // the mean of the four
  EXPECT_NEAR(Channel(middle, 0), 128, 3);
  EXPECT_NEAR(Channel(middle, 1), 128, 3);
  EXPECT_EQ(At(310.5f, 90.5f), kBlack);  // red times cyan
  EXPECT_EQ(At(490.5f, -90.5f), 0x00FFFFFFu);

  // New pixels show once applied.
  tex->SetPixel(0, 0, kGreen);
  tex->Apply();
  UiRenderer::Of(world).RequestFrame();
  world.Step(1.0 / 30);
  EXPECT_EQ(At(-90.5f, 90.5f), kGreen);
}

TEST_F(UiRenderTest, TextInkStaysInItsRectangleInItsColourAndFollowsItsAlignment) {
  ASSERT_TRUE(FontMetrics::Default().HasFonts());
  const struct {
    TextAlign align;
    const char* text;
    bool inkLeftHalf;
    bool inkRightHalf;
  } cases[] = {
      {TextAlign::MiddleLeft, "Hi", true, false},
      {TextAlign::MiddleRight, "Hi", false, true},
      {TextAlign::MiddleLeft, "\xE4\xB8\xAD\xE6\x96\x87", true, false},  // CJK from the fallback
  };
  for (const auto& c : cases) {
    SceneObject* o = Rect("label", nullptr, 0, 0, 400, 100);
    Text* t = o->AddComponent<Text>();
    t->SetFontSize(40);
    t->SetColor(Color::Red());
    t->SetAlignment(c.align);
    t->SetText(c.text);
    UiRenderer::Of(world).RequestFrame();
    world.Step(1.0 / 30);
    RenderTexture& s = Screen();
    int left = 0, right = 0, outside = 0, wrongColour = 0;
    for (int y = 0; y < s.Height(); y += 1) {
      if (y < 1000 || y > 1160) continue;
      for (int x = 300; x < 780; ++x) {
        const std::uint32_t p = s.GetPixel(x, y);
        if (p == kBlack) continue;
        const bool inRect = x >= 340 && x < 740 && y >= 1030 && y < 1130;
        if (!inRect) ++outside;
        if (Channel(p, 1) != 0 || Channel(p, 2) != 0) ++wrongColour;
        (x < 540 ? left : right)++;
      }
    }
    EXPECT_EQ(outside, 0) << c.text;
    EXPECT_EQ(wrongColour, 0) << c.text;
    EXPECT_EQ(left > 20, c.inkLeftHalf) << c.text;
    EXPECT_EQ(right > 20, c.inkRightHalf) << c.text;
    o->Destroy();
    world.Step(1.0 / 30);
  }
}

// Draws a red line from the world origin up one unit after its camera rendered.
class RedLine : public Component, public IPostRender {
 public:
  void OnPostRender(Camera&) override {
    ImmediateLines& l = ImmediateLines::Of(GetWorld());
    l.Begin();
    l.SetColor(Color::Red());
    l.Vertex({0, 0, 0});
    l.Vertex({0, 1, 0});
    l.End();
  }
};

// Inverts the picture.
class Invert : public Component, public IRenderImage {
 public:
  int calls = 0;
  void OnRenderImage(RenderTexture& src, RenderTexture& dst) override {
    ++calls;
    dst.Pixels() = src.Pixels();
    for (std::size_t i = 0; i < dst.Pixels().size(); ++i)
      if (i % 4 != 3) dst.Pixels()[i] = static_cast<std::uint8_t>(255 - dst.Pixels()[i]);
  }
};

TEST_F(UiRenderTest, CamerasClearDrawTheirCanvasesLinesAndEffectsThenOverlaysGoOnTop) {
  SceneObject* camObject = world.CreateObject("UICamera");
  camObject->GetTransform().SetPosition({0, 0, -10});
  auto* cam = camObject->AddComponent<Camera>();
  cam->orthographic = true;
  cam->orthographicSize = 2;  // 4 units over 2160 pixels: the line is 540 pixels long
  cam->clearFlags = CameraClearFlags::SolidColor;
  cam->backgroundColor = Color(0, 0, 1, 1);
  camObject->AddComponent<RedLine>();

  // A canvas the camera renders, and the overlay canvas of the fixture on top.
  SceneObject* camCanvasObject = world.CreateObject("CamCanvas");
  auto* camCanvas = camCanvasObject->AddComponent<Canvas>();
  camCanvas->renderMode = CanvasRenderMode::ScreenSpaceCamera;
  camCanvas->SetWorldCamera(cam);
  auto* scaler = camCanvasObject->AddComponent<CanvasScaler>();
  scaler->referenceResolution = {1080, 2160};
  scaler->Apply();
  Rect("g", camCanvasObject, 300, 0, 100, 100)->AddComponent<Image>()->SetColor(Color::Green());
  Solid("over", nullptr, 300, 300, 100, 100, Color::Red());

  world.Step(1.0 / 30);
  EXPECT_EQ(UiRenderer::Of(world).DrawCount(), 0);  // nothing asked for a picture
  EXPECT_EQ(At(-400.5f, 500.5f), kBlue);            // reading draws it
  EXPECT_EQ(UiRenderer::Of(world).DrawCount(), 1);
  EXPECT_EQ(At(300.5f, 0.5f), kGreen);  // under the camera canvas as pixels
  EXPECT_EQ(At(300.5f, 300.5f), kRed);
  int red = 0;
  for (int y = 1080; y < 1620; ++y) red += Screen().GetPixel(539, y) == kRed ? 1 : 0;
  EXPECT_GT(red, 500);  // the line from the centre up 540 pixels
  EXPECT_EQ(Screen().GetPixel(539, 1700), kBlue);

  // An effect is drawn in the frame itself, over the camera's picture only.
  auto* invert = camObject->AddComponent<Invert>();
  world.Step(1.0 / 30);
  EXPECT_EQ(UiRenderer::Of(world).DrawCount(), 2);
  EXPECT_EQ(invert->calls, 1);
  EXPECT_EQ(At(-400.5f, 500.5f), 0xFFFF00FFu);  // blue inverted
  EXPECT_EQ(At(300.5f, 0.5f), 0xFF00FFFFu);     // green inverted
  EXPECT_EQ(At(300.5f, 300.5f), kRed);          // the overlay comes after
  EXPECT_EQ(RenderTexture::TemporariesInUse(world), 0);
  invert->SetEnabled(false);
  world.Step(1.0 / 30);
  EXPECT_EQ(invert->calls, 1);
}

TEST_F(UiRenderTest, ACameraWithARenderTargetClearsItAndLeavesTheScreenAlone) {
  SceneObject* stageCamera = world.CreateObject("StageCamera");
  auto* cam = stageCamera->AddComponent<Camera>();
  cam->clearFlags = CameraClearFlags::SolidColor;
  cam->backgroundColor = Color(1, 0, 0, 1);
  cam->targetTexture = std::make_shared<RenderTexture>(8, 4);
  Solid("box", nullptr, 0, 0, 100, 100, Color::Green());
  world.Step(1.0 / 30);
  EXPECT_EQ(At(-400.5f, 500.5f), kBlack);  // the screen keeps its own clear
  EXPECT_EQ(At(0.5f, 0.5f), kGreen);
  for (auto [x, y] : {std::pair{0, 0}, {7, 3}, {3, 2}})
    EXPECT_EQ(cam->targetTexture->GetPixel(x, y), kRed);
  // The raw image showing the target gets its pixels.
  RawImage* panel = Rect("panel", nullptr, -300, 0, 100, 100)->AddComponent<RawImage>();
  panel->SetTexture(cam->targetTexture);
  world.Step(1.0 / 30);
  EXPECT_EQ(At(-300.5f, 0.5f), kRed);
}

TEST_F(UiRenderTest, ScreenReadsBackAsRgbPngWithOffScreenAreasBlack) {
  Solid("a", nullptr, -490, -1030, 100, 100, Color::Red());  // lower-left corner at (0, 0)
  auto tex = UiRenderer::Of(world).ReadScreen(platform::Rect{-50, -50, 100.9f, 100});
  ASSERT_TRUE(tex);
  EXPECT_EQ(tex->Width(), 100);
  EXPECT_EQ(tex->Format(), TextureFormat::RGB24);
  EXPECT_EQ(tex->GetPixel(10, 10), kBlack);  // off screen (upper-left of the area)
  EXPECT_EQ(tex->GetPixel(60, 40), kRed);    // on screen
  EXPECT_EQ(tex->GetPixel(60, 60), kBlack);  // below the screen
  EXPECT_FALSE(UiRenderer::Of(world).ReadScreen(platform::Rect{0, 0, 0, 10}));

  const std::vector<std::uint8_t> png = tex->EncodePng();
  ASSERT_GT(png.size(), 33u);
  EXPECT_EQ(png[24], 8);  // IHDR bit depth
  EXPECT_EQ(png[25], 2);  // colour type RGB
  auto back = Texture2D::DecodePng(png);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->GetPixel(60, 40), kRed);
  EXPECT_EQ(back->GetPixel(10, 10), kBlack);
}

// ---------------------------------------------------------------- blit and blur

std::shared_ptr<RenderTexture> Filled(int w, int h, std::uint8_t (*f)(int x, int y)) {
  auto t = std::make_shared<RenderTexture>(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      std::uint8_t* p = &t->Pixels()[(static_cast<std::size_t>(y) * w + x) * 4];
      p[0] = p[1] = p[2] = f(x, y);
      p[3] = 255;
    }
  return t;
}

int Grey(const RenderTexture& t, int x, int y) {
  return t.Pixels()[(static_cast<std::size_t>(y) * t.Width() + x) * 4];
}

TEST(BlurTest, UniformStaysUniformAndAStepBecomesASymmetricMonotoneRamp) {
  World world;
  std::shared_ptr<Shader> shader = Shader::Find("RapidBlurEffect");
  ASSERT_TRUE(shader);
  EXPECT_EQ(shader->PassCount(), 3);
  std::shared_ptr<Material> m = shader->CreateMaterial();
  m->SetFloat("_DownSampleValue", 1.75f);

  auto uniform = Filled(40, 30, [](int, int) -> std::uint8_t { return 77; });
  for (int pass = 0; pass < 3; ++pass) {
    RenderTexture out(pass == 0 ? 10 : 40, pass == 0 ? 8 : 30);
    Graphics::Blit(*uniform, out, m.get(), pass);
    for (std::uint8_t v : out.Pixels()) ASSERT_TRUE(v == 77 || v == 255) << "pass " << pass;
  }

  // A vertical edge: black left, white right; horizontal blur.
  auto step = Filled(40, 4, [](int x, int) -> std::uint8_t { return x < 20 ? 0 : 255; });
  RenderTexture out(40, 4);
  Graphics::Blit(*step, out, m.get(), 2);
  EXPECT_EQ(m->ActivePass(), 2);
  for (int x = 1; x < 40; ++x) EXPECT_GE(Grey(out, x, 1), Grey(out, x - 1, 1)) << x;
  for (int x = 0; x < 20; ++x) EXPECT_NEAR(Grey(out, x, 1) + Grey(out, 39 - x, 1), 255, 1) << x;
  EXPECT_EQ(Grey(out, 0, 0), 0);
  EXPECT_GT(Grey(out, 18, 0), 0);
  EXPECT_LT(Grey(out, 21, 0), 255);
  // The vertical pass leaves columns alone.
  RenderTexture vertical(40, 4);
  Graphics::Blit(*step, vertical, m.get(), 1);
  EXPECT_EQ(vertical.Pixels(), step->Pixels());

  // The down-sample averages boxes.
  auto checker = Filled(4, 4, [](int x, int y) -> std::uint8_t { return (x + y) % 2 ? 200 : 100; });
  RenderTexture half(2, 2);
  Graphics::Blit(*checker, half, m.get(), 0);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(Grey(half, i % 2, i / 2), 150);
}

TEST(BlurTest, WithoutAShaderOrAPassABlitIsASharpBilinearCopy) {
  World world;
  auto src = Filled(
      8, 8, [](int x, int y) -> std::uint8_t { return static_cast<std::uint8_t>(x * 30 + y); });
  RenderTexture same(8, 8);
  Material unknown("NoSuchShader", nlohmann::json::object());
  Graphics::Blit(*src, same, &unknown, 1);
  EXPECT_EQ(same.Pixels(), src->Pixels());
  RenderTexture copy(8, 8);
  Material blur("RapidBlurEffect", nlohmann::json::object());
  Graphics::Blit(*src, copy, &blur, 7);  // no such pass
  EXPECT_EQ(copy.Pixels(), src->Pixels());
  RenderTexture big(16, 8);  // texel centres: pairs of columns interpolate by quarters
  Graphics::Blit(*src, big, nullptr);
  EXPECT_EQ(Grey(big, 0, 0), 0);
  EXPECT_EQ(Grey(big, 2, 0), 23);  // 0.75 of the way from 0 to 30: 22.5, rounded
  EXPECT_EQ(Grey(big, 15, 0), 210);
  EXPECT_FALSE(Shader::Find("NoSuchShader"));
}

TEST(RenderTextureTest, TemporariesAreReusedBySizeAndCounted) {
  World world;
  auto a = RenderTexture::GetTemporary(270, 540);
  auto b = RenderTexture::GetTemporary(270, 540);
  EXPECT_NE(a, b);
  EXPECT_EQ(RenderTexture::TemporariesInUse(world), 2);
  RenderTexture::ReleaseTemporary(a);
  RenderTexture::ReleaseTemporary(a);  // twice changes nothing
  EXPECT_EQ(RenderTexture::TemporariesInUse(world), 1);
  EXPECT_EQ(RenderTexture::GetTemporary(270, 540), a);
  EXPECT_NE(RenderTexture::GetTemporary(100, 100), a);
  EXPECT_EQ(RenderTexture::TemporariesInUse(world), 3);
}

}  // namespace
