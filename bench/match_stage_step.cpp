// Cost of one 3D fixed step of the league sample: the engine's step and update (the 23 adapters
// append their frames), then the stage controller's step (25 consumers and the camera: 20
// footballers and two keepers deciding their animations) and the 24 animators, on the bundled
// stand-in stage. Goal: under 100 us a step. The counter "allocs" is the number of heap
// allocations per step.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <string>

#include "app/assets/AssetBundleManager.h"
#include "app/assets/ResourceManager.h"
#include "app/core/AppFacade.h"
#include "match_view/EngineStart.h"
#include "match_view/MatchSceneLoader.h"
#include "match_view/MatchViewComponents.h"
#include "bench/match_view_support.h"
#include "match_view/MyFactory.h"
#include "match_view/stage3d/StadiumManager.h"
#include "platform_api/log/Console.h"
#include "platform_api/scene/World.h"
#include "platform_api/ui/RectTransform.h"
#include "tests/match_engine/sample_match.h"

namespace {

// Steps a world holding the 3D stage and a running match, timing each step and counting the heap
// allocations made during it. The replaced global operator new feeds this counter, and the
// benchmark reads it on both sides of every timed step. Setup runs in a fixed order: the content
// is copied to a temporary directory, the view's static settings are made, the world is created
// over that directory, the stage loads, and only then is the match view added and started.
// Teardown puts the static settings back.
std::atomic<long> g_allocs{0};

}  // namespace

// The replacement pair below is matched (malloc/free); g++ 12 misreads it once inlined.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
  // Atomic because operator new can run on any thread. Relaxed order is enough, since only the
  // total matters and no other data is published through it.
  g_allocs.fetch_add(1, std::memory_order_relaxed);
  // malloc(0) may return null, which would be taken for exhausted memory here, so a request for 0
  // bytes asks for 1.
  if (void* p = std::malloc(n == 0 ? 1 : n)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

namespace fs = std::filesystem;

void Copy(const std::string& from, const fs::path& to) {
  // An ofstream does not create missing directories. The temporary stream is closed at the end of
  // its statement, so the file is complete when Copy returns.
  fs::create_directories(to.parent_path());
  std::ofstream(to, std::ios::binary) << Tobra::test::SourceFile(from);
}

void BM_MatchStage3DStep(benchmark::State& state) {
  platform::Console::SetEcho(false);
  // The process id keeps runs in parallel processes out of each other's directory.
  const fs::path dir = fs::temp_directory_path() / ("stage-bench-" + std::to_string(::getpid()));
  Copy("content/Scene/Match.json", dir / "data/Scenes/Match.json");
  // The stand-in templates with their controllers, materials and textures.
  const fs::path content = fs::path(CLIENT_SOURCE_DIR) / "content";
  for (const auto& e : fs::recursive_directory_iterator(content / "3dEnginePrefabs")) {
    if (!e.is_regular_file()) continue;
    // The path is taken relative to content, so it keeps its first folder:
    // content/3dEnginePrefabs/a/b.json lands in data/Resources/3dEnginePrefabs/a/b.json.
    const std::string rel = fs::relative(e.path(), content).generic_string();
    Copy("content/" + rel, dir / "data/Resources" / rel);
  }
  matchview::RegisterMatchViewComponents();
  matchview::EngineStart::SC = Tobra::test::AuthoredStances();
  matchview::EngineStart::USE_3D = true;
  {
    // The world lives in this inner block so that it is gone before the facade is reset and its
    // folders are deleted.
    platform::WorldOptions options;
    options.folders.data = dir / "data";
    options.folders.streaming = dir / "data/StreamingAssets";
    options.folders.persistent = dir / "persistent";
    platform::World world(options);
    world.CreateObject("GameMain")->SetTag("GameMain");
    app::AppFacade::Instance().AddManager<app::AssetBundleManager>();
    app::AppFacade::Instance().AddManager<app::ResourceManager>();
    world.CreateObject("Loader")->AddComponent<matchview::MatchSceneLoader>();
    // Stops as soon as the stage reports itself loaded, and after 40 steps (about 1.3 s of game
    // time) at the latest.
    for (int i = 0; i < 40 && !(matchview::StadiumManager::Instance &&
                                matchview::StadiumManager::Instance->Loaded());
         ++i)
      world.Step(1.0 / 30);
    world.Find("3DEngineNode")->Find("3DEngine")->SetActive(true);

    platform::SceneObject* view = world.CreateObject("MatchView");
    view->AddComponent<platform::RectTransform>()->SetSizeDelta({1100, 750});
    world.CreateObject("2dRoot", view);
    view->AddComponent<matchview::MyFactory>(bench::TokenTemplates());
    auto* host = view->AddComponent<matchview::EngineStart>();
    host->RegisterEngineEvent([](int, const std::string&, int) {});
    const std::string league = Tobra::test::SampleMatch("league-match");
    host->SetMatchInfo(&league);
    host->StartStadium();
    for (int i = 0; i < 120; ++i) world.Step(matchview::EngineStart::kFixedStep);  // buffers full

    long allocs = 0;
    long steps = 0;
    int n = 0;
    for (auto _ : state) {
      const long before = g_allocs.load(std::memory_order_relaxed);
      world.Step(matchview::EngineStart::kFixedStep);
      // Only the difference across the step is added, so allocations from warming up and rewinding
      // stay out of the figure.
      allocs += g_allocs.load(std::memory_order_relaxed) - before;
      ++steps;
      // Rewinds to time 0 after every 15000 timed steps, with the clock paused. Only n restarts;
      // steps keeps growing because it divides the allocation total.
      if (++n == 60 * 250) {
        state.PauseTiming();
        host->GetStadium()->SetTime(0);
        n = 0;
        state.ResumeTiming();
      }
    }
    state.counters["allocs"] = static_cast<double>(allocs) / static_cast<double>(steps);
    view->Destroy();
    world.Step(1.0 / 30);
  }
  matchview::EngineStart::USE_3D = false;
  app::AppFacade::ResetInstance();
  fs::remove_all(dir);
  platform::Console::SetEcho(true);
}
BENCHMARK(BM_MatchStage3DStep)->Unit(benchmark::kMicrosecond);

}  // namespace
