// The software UI renderer on the phone screen (1080 x 2160): drawing a window of 200 images and
// 50 labels, one blur frame (down-sample to a quarter, 3 iterations of the vertical and the
// horizontal pass), and a 1080 x 1770 screenshot read back and encoded as RGB PNG. The goal is a
// median under 15 ms, 15 ms and 150 ms.
#include <benchmark/benchmark.h>

#include "platform_api/assets/Sprite.h"
#include "platform_api/render/Camera.h"
#include "platform_api/render/RenderTexture.h"
#include "platform_api/render/UiRenderer.h"
#include "platform_api/scene/World.h"
#include "platform_api/ui/Canvas.h"
#include "platform_api/ui/CanvasScaler.h"
#include "platform_api/ui/Image.h"
#include "platform_api/ui/RectTransform.h"
#include "platform_api/ui/Text.h"
#include "ui/graphics/RapidBlurEffect.h"

namespace {

using namespace platform;

WorldOptions Phone() {
  WorldOptions o;
  o.iScreenWidth = 1080;
  o.iScreenHeight = 2160;
  o.randomSeed = 1;
  return o;
}

// A window: a full-screen background, 199 icons of an atlas in a grid, 50 labels of mixed text.
void BuildWindow(World& world) {
  SceneObject* c = world.CreateObject("Canvas");
  c->AddComponent<Canvas>();
  c->AddComponent<CanvasScaler>()->referenceResolution = {1080, 2160};
  c->GetComponent<CanvasScaler>()->Apply();
  auto atlas = std::make_shared<Texture2D>(512, 512);
  for (int y = 0; y < 512; ++y)
    for (int x = 0; x < 512; ++x)
      atlas->SetPixel(x, y, static_cast<std::uint32_t>((x * 7) << 24 | (y * 3) << 16 | 0x80FF));
  std::vector<std::shared_ptr<Sprite>> sprites;
  for (int i = 0; i < 16; ++i) {
    sprites.push_back(std::make_shared<Sprite>(
        atlas, Rect{static_cast<float>(i % 4) * 128, static_cast<float>(i / 4) * 128, 128, 128},
        Vector2{0.5f, 0.5f}));
  }
  auto add = [&](float x, float y, float w, float h) {
    SceneObject* o = world.CreateObject("Item", c);
    auto* rt = o->AddComponent<RectTransform>();
    rt->SetSizeDelta({w, h});
    rt->SetAnchoredPosition({x, y});
    return o;
  };
  add(0, 0, 1080, 2160)->AddComponent<Image>()->SetSprite(sprites[0]);
  for (int i = 0; i < 199; ++i) {
    Image* img =
        add(-450 + static_cast<float>(i % 10) * 100, -950 + static_cast<float>(i / 10) * 95, 90, 90)
            ->AddComponent<Image>();
    img->SetSprite(sprites[static_cast<std::size_t>(i % 16)]);
    if (i % 5 == 0) img->SetColor(Color(1, 0.8f, 0.6f, 0.9f));
  }
  for (int i = 0; i < 50; ++i) {
    Text* t =
        add(-270 + static_cast<float>(i % 2) * 540, -1000 + static_cast<float>(i / 2) * 80, 500, 60)
            ->AddComponent<Text>();
    t->SetFontSize(32);
    t->SetText("\xE7\x90\x83\xE5\x91\x98 Player " + std::to_string(i));
  }
}

void BM_DrawWindow(benchmark::State& state) {
  World world(Phone());
  BuildWindow(world);
  UiRenderer& r = UiRenderer::Of(world);
  r.SetEveryFrame(true);
  world.Step(1.0 / 30);  // meshes and converted textures made once
  for (auto _ : state) {
    world.Step(1.0 / 30);
    benchmark::DoNotOptimize(r.Screen().RgbaPixels());
  }
}
BENCHMARK(BM_DrawWindow)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The UI camera's blur effect on one drawn frame, with its default settings (a quarter of each
// side, spread 3, 3 iterations); its captured texture is taken back each time, as a background
// does.
void BM_BlurFrame(benchmark::State& state) {
  World world(Phone());
  BuildWindow(world);
  SceneObject* cam = world.CreateObject("UICamera");
  cam->AddComponent<Camera>();
  auto* blur = cam->AddComponent<ui::RapidBlurEffect>();
  world.Step(1.0 / 30);  // started: the shader is found
  RenderTexture& screen = UiRenderer::Of(world).Screen();
  RenderTexture out(screen.Width(), screen.Height());
  for (auto _ : state) {
    blur->OnRenderImage(screen, out);
    benchmark::DoNotOptimize(blur->rtOut->RgbaPixels());
    blur->ReleaseOut();
  }
}
BENCHMARK(BM_BlurFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_ScreenshotPng(benchmark::State& state) {
  World world(Phone());
  BuildWindow(world);
  UiRenderer& r = UiRenderer::Of(world);
  r.Screen();
  for (auto _ : state) {
    auto shot = r.ReadScreen({0, 195, 1080, 1770});
    std::vector<std::uint8_t> png = shot->EncodePng();
    benchmark::DoNotOptimize(png.data());
  }
}
BENCHMARK(BM_ScreenshotPng)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
