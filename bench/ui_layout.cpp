// UI costs per frame: a raycast over 1,000 graphics on one canvas (a quarter of them under the
// point), and a rebuild of a vertical layout group with 500 children under a size fitter. The goal
// is under 1 ms for each.
#include <benchmark/benchmark.h>

#include "platform_api/scene/World.h"
#include "platform_api/ui/Canvas.h"
#include "platform_api/ui/CanvasScaler.h"
#include "platform_api/ui/GraphicRaycaster.h"
#include "platform_api/ui/Image.h"
#include "platform_api/ui/Layout.h"
#include "platform_api/ui/RectTransform.h"

namespace {

platform::WorldOptions Phone() {
  platform::WorldOptions o;
  o.iScreenWidth = 1080;
  o.iScreenHeight = 2160;
  // The fixed seed keeps the world's random numbers the same from run to run.
  o.randomSeed = 1;
  return o;
}

// Both benchmarks hang their objects under this canvas. Its reference resolution equals the screen
// of Phone(), so one canvas unit is one pixel.
platform::SceneObject* MakeCanvas(platform::World& world) {
  platform::SceneObject* c = world.CreateObject("Canvas");
  c->AddComponent<platform::Canvas>();
  c->AddComponent<platform::CanvasScaler>()->referenceResolution = {1080, 2160};
  c->AddComponent<platform::GraphicRaycaster>();
  // The reference is set after the scaler is added, and neither benchmark steps the world, so the
  // scale is applied here by hand.
  c->GetComponent<platform::CanvasScaler>()->Apply();
  return c;
}

void BM_RaycastThousandGraphics(benchmark::State& state) {
  platform::World world(Phone());
  platform::SceneObject* canvas = MakeCanvas(world);
  // 40 panels of 25 images: a grid of 100 x 100 cells, every fourth cell under the centre.
  for (int p = 0; p < 40; ++p) {
    platform::SceneObject* panel = world.CreateObject("Panel", canvas);
    panel->AddComponent<platform::RectTransform>()->SetSizeDelta({1080, 2160});
    for (int i = 0; i < 25; ++i) {
      platform::SceneObject* o = world.CreateObject("Img", panel);
      auto* img = o->AddComponent<platform::Image>();
      // The image number p * 25 + i runs from 0 to 999, so 250 images are multiples of 4 and sit
      // at offset 0. The others stand at least 300 and 600 units off, further than their side of
      // 100, so they miss the point.
      const bool under = (p * 25 + i) % 4 == 0;
      img->GetRectTransform().SetSizeDelta({100, 100});
      img->GetRectTransform().SetAnchoredPosition(
          under ? platform::Vector2{0, 0} : platform::Vector2{300.0f + i, 600.0f + p});
    }
  }
  std::size_t hits = 0;
  for (auto _ : state) {
    // Half of 1080 x 2160: the screen centre.
    auto r = platform::UiRaycast::RaycastAll(world, {540, 1080});
    hits = r.size();
    benchmark::DoNotOptimize(r);
  }
  state.counters["hits"] = static_cast<double>(hits);
}
BENCHMARK(BM_RaycastThousandGraphics)->Unit(benchmark::kMicrosecond);

void BM_RebuildFiveHundredChildren(benchmark::State& state) {
  platform::World world(Phone());
  platform::SceneObject* canvas = MakeCanvas(world);
  platform::SceneObject* content = world.CreateObject("Content", canvas);
  content->AddComponent<platform::RectTransform>()->SetSizeDelta({600, 100});
  auto* group = content->AddComponent<platform::VerticalLayoutGroup>();
  group->spacing = 4;
  content->AddComponent<platform::ContentSizeFitter>()->verticalFit =
      platform::FitMode::PreferredSize;
  for (int i = 0; i < 500; ++i) {
    platform::SceneObject* o = world.CreateObject("Row", content);
    o->AddComponent<platform::Image>();
    auto* e = o->AddComponent<platform::LayoutElement>();
    // Heights repeat 40, 41, 42. The 500 rows sum to 20499 and the 499 gaps of 4 add 1996, so
    // without padding the preferred height is 22495.
    e->preferredHeight = 40.0f + static_cast<float>(i % 3);
  }
  auto* rt = content->GetComponent<platform::RectTransform>();
  for (auto _ : state) {
    // The first pass starts from a height of 100, the later ones from the size already fitted.
    platform::UiLayout::RebuildNow(*rt);
    benchmark::DoNotOptimize(rt->SizeDelta());
  }
  state.counters["height"] = rt->GetRect().height;
}
BENCHMARK(BM_RebuildFiveHundredChildren)->Unit(benchmark::kMicrosecond);

}  // namespace
