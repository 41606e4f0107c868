// Cost of computing the bundled league match (and the cup match): SetMatchInfo of the whole
// description (every round choreographed onto the timeline) and Skip to its end, on a fresh
// stadium each time with the stance library already loaded. The goal is a median under 5 ms on
// one core. The heap a computed match holds (goal: under 4 MB) is reported as the counter
// "bytes".
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "match_engine/facade/Stadium.h"
#include "match_engine/stance/StanceCollection.h"

namespace {

// Bytes the heap has handed out and not taken back (glibc's figures).
long long HeapInUse() {
  const struct mallinfo2 mi = mallinfo2();
  return static_cast<long long>(mi.uordblks + mi.hblkhd);
}

}  // namespace

namespace {

using namespace Tobra;

std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::shared_ptr<StanceCollection> Library() {
  static const std::shared_ptr<StanceCollection> sc = [] {
    auto library = std::make_shared<StanceCollection>();
    library->Deserialize(
        Read(std::string(CLIENT_SOURCE_DIR) + "/content/Localization/stancedata.json"));
    return library;
  }();
  return sc;
}

const std::string& LeagueMatch() {
  static const std::string text =
      Read(std::string(CLIENT_SOURCE_DIR) + "/content/matches/league-match.json");
  return text;
}

// SetMatchInfo and Skip; the heap the computed match holds is read, and the match torn down,
// outside the timed part.
void BM_ComputeLeagueMatch(benchmark::State& state) {
  const auto library = Library();
  const std::string& text = LeagueMatch();
  long long bytes = 0;
  for (auto _ : state) {
    const long long before = HeapInUse();
    auto stadium = std::make_unique<Stadium>(CalculationMode::SingleThread);
    stadium->SetStanceData(library);
    stadium->SetMatchInfo(text);
    stadium->Skip();
    benchmark::DoNotOptimize(stadium->GetScore(1));
    state.PauseTiming();
    bytes = HeapInUse() - before;
    stadium.reset();
    state.ResumeTiming();
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_ComputeLeagueMatch)->Unit(benchmark::kMillisecond);

// The cup match: open play, a corner, a free kick, extra time and a shoot-out of ten kicks;
// compute and skip, the teardown untimed.
void BM_ComputeCupMatch(benchmark::State& state) {
  const auto library = Library();
  static const std::string text =
      Read(std::string(CLIENT_SOURCE_DIR) + "/content/matches/cup-shootout.json");
  for (auto _ : state) {
    auto stadium = std::make_unique<Stadium>(CalculationMode::SingleThread);
    stadium->SetStanceData(library);
    stadium->SetMatchInfo(text);
    stadium->Skip();
    benchmark::DoNotOptimize(stadium->GetScore(1));
    state.PauseTiming();
    stadium.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ComputeCupMatch)->Unit(benchmark::kMillisecond);

// SetMatchInfo alone, the teardown untimed.
void BM_SetMatchInfo(benchmark::State& state) {
  const auto library = Library();
  const std::string& text = LeagueMatch();
  for (auto _ : state) {
    auto stadium = std::make_unique<Stadium>(CalculationMode::SingleThread);
    stadium->SetStanceData(library);
    stadium->SetMatchInfo(text);
    benchmark::DoNotOptimize(stadium->MatchCalculationCompleted());
    state.PauseTiming();
    stadium.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_SetMatchInfo)->Unit(benchmark::kMillisecond);

// The whole life of a computed match: compute, skip and tear down.
void BM_ComputeSkipAndDestroy(benchmark::State& state) {
  const auto library = Library();
  const std::string& text = LeagueMatch();
  for (auto _ : state) {
    Stadium stadium(CalculationMode::SingleThread);
    stadium.SetStanceData(library);
    stadium.SetMatchInfo(text);
    stadium.Skip();
    benchmark::DoNotOptimize(stadium.GetScore(1));
  }
}
BENCHMARK(BM_ComputeSkipAndDestroy)->Unit(benchmark::kMillisecond);

}  // namespace
