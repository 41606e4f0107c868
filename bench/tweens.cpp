// One frame of the tween engine with 1,000 running float tweens (endless yo-yo loops, so none
// ends while measured): the frame's Tween phase steps each one and writes its value. The goal
// is a median under 100 microseconds per frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform_api/scene/World.h"
#include "platform_api/time/Clock.h"
#include "platform_api/tween/Tweens.h"

namespace {

void BM_ThousandFloatTweensOneFrame(benchmark::State& state) {
  platform::WorldOptions options;
  options.clock = std::make_shared<platform::ManualClock>();
  options.randomSeed = 1;
  platform::World world(options);
  std::vector<float> values(1000, 0.0f);
  auto& tweens = platform::Tweens::Of(world);
  for (float& v : values) {
    tweens.To([&v] { return v; }, [&v](float x) { v = x; }, 100.0f, 1.0f)
        .SetLoops(-1, platform::LoopType::Yoyo);
  }
  world.Step(1.0 / 60.0);
  for (auto _ : state) {
    world.Step(1.0 / 60.0);
    benchmark::DoNotOptimize(values.data());
  }
  state.counters["tweens"] = static_cast<double>(tweens.ActiveCount());
}
BENCHMARK(BM_ThousandFloatTweensOneFrame)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
