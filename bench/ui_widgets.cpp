// UI widget costs per frame: one turnplate layout pass with 12 menu items (four curves per item,
// the scrollbar follow and the depth sort with the front and back reports). It runs every frame
// while the carousel is dragged or tweening; the goal is under 20 us.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform_api/anim/AnimationCurve.h"
#include "platform_api/scene/World.h"
#include "platform_api/ui/Canvas.h"
#include "platform_api/ui/CanvasGroup.h"
#include "platform_api/ui/CanvasScaler.h"
#include "platform_api/ui/GraphicRaycaster.h"
#include "platform_api/ui/RawImage.h"
#include "platform_api/ui/RectTransform.h"
#include "ui/widgets/carousels/Turnplate.h"

namespace {

platform::WorldOptions Phone() {
  platform::WorldOptions o;
  o.iScreenWidth = 1080;
  o.iScreenHeight = 2160;
  o.randomSeed = 1;
  return o;
}

platform::AnimationCurve Looped(std::vector<platform::Keyframe> keys) {
  platform::AnimationCurve c(std::move(keys));
  c.preWrapMode = c.postWrapMode = platform::WrapMode::Loop;
  return c;
}

void BM_TurnplateLayoutPassTwelveItems(benchmark::State& state) {
  platform::World world(Phone());
  platform::SceneObject* canvas = world.CreateObject("Canvas");
  canvas->AddComponent<platform::Canvas>();
  canvas->AddComponent<platform::CanvasScaler>()->referenceResolution = {1080, 2160};
  canvas->AddComponent<platform::GraphicRaycaster>();
  platform::SceneObject* root = world.CreateObject("Plate", canvas);
  root->AddComponent<platform::RectTransform>()->SetSizeDelta({1080, 600});
  auto* plate = root->AddComponent<ui::Turnplate>();
  plate->XpositionCurve = Looped({{0, 0, 1, 1}, {1, 1, 1, 1}});
  plate->YpositionCurve = Looped({{0, 0, 0, 0}, {0.5f, 0.2f, 0, 0}, {1, 0, 0, 0}});
  plate->ScaleCurve = Looped({{0, 0.5f, 1, 1}, {0.5f, 1, 1, -1}, {1, 0.5f, -1, -1}});
  plate->DepthCurve = Looped({{0, 0, 2, 2}, {0.5f, 1, 2, -2}, {1, 0, -2, -2}});
  std::vector<platform::SceneObject*> items;
  for (int i = 0; i < 12; ++i) {
    platform::SceneObject* o = world.CreateObject("Item", root);
    o->AddComponent<platform::RectTransform>()->SetSizeDelta({160, 200});
    o->AddComponent<platform::RawImage>();
    o->AddComponent<platform::CanvasGroup>();
    o->AddComponent<ui::MyTurnplateItem>()->type = i;
    items.push_back(o);
  }
  plate->SetItems(items, 90);
  float v = plate->curHorizontalValue;
  for (auto _ : state) {
    v += 0.0137f;  // a drag's step: the front item changes every few passes
    if (v > 100) v -= 100;
    plate->UpdateTurnplate(v);
    benchmark::DoNotOptimize(plate->curCenterItem.Get());
  }
  state.counters["items"] = plate->ItemCount();
}
BENCHMARK(BM_TurnplateLayoutPassTwelveItems)->Unit(benchmark::kMicrosecond);

}  // namespace
