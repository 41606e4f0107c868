// Cost of one 2D match view frame on the league sample: the host's two fixed steps of the
// engine (22 token updates and the ball per step), the clock and the relay of the frame's events
// to a script callback. The budget is 20 us a frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "match_view/EngineStart.h"
#include "bench/match_view_support.h"
#include "match_view/MyFactory.h"
#include "platform_api/log/Console.h"
#include "platform_api/scene/World.h"
#include "platform_api/ui/RectTransform.h"
#include "tests/match_engine/sample_match.h"

namespace {

void BM_MatchView2DFrame(benchmark::State& state) {
  platform::Console::SetEcho(false);
  matchview::EngineStart::SC = Tobra::test::AuthoredStances();
  const std::string league = Tobra::test::SampleMatch("league-match");
  platform::World world;
  platform::SceneObject* view = world.CreateObject("MatchView");
  view->AddComponent<platform::RectTransform>()->SetSizeDelta({1100, 750});
  world.CreateObject("2dRoot", view);
  view->AddComponent<matchview::MyFactory>(bench::TokenTemplates());
  auto* host = view->AddComponent<matchview::EngineStart>();
  std::size_t delivered = 0;
  host->RegisterEngineEvent([&](int, const std::string& j, int) { delivered += j.size(); });
  host->SetMatchInfo(&league);
  host->StartStadium();
  int frames = 0;
  for (auto _ : state) {
    world.Step(2.0 * matchview::EngineStart::kFixedStep);
    if (++frames == 30 * 260) {
      // Back to the kick-off before the match ends, outside the timing.
      state.PauseTiming();
      host->GetStadium()->SetTime(0);
      frames = 0;
      state.ResumeTiming();
    }
  }
  benchmark::DoNotOptimize(delivered);
  platform::Console::SetEcho(true);
}
BENCHMARK(BM_MatchView2DFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
