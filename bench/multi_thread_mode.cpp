// The multi-thread mode on the bundled league and cup matches, next to match_compute's
// single-thread figures:
// - BM_ComputeLeagueMatchMultiThread, BM_ComputeCupMatchMultiThread: a fresh stadium (its two
//   worker threads started and, at the end, joined), the description handed over, waited for
//   until computed, then Skip.
// - BM_HostStepWhileComputing: the host steps playback every fixed step while the calculation
//   thread computes the rounds. A step waits for the match's lock while a round is computed, so
//   its longest wait is about one round's computation; the counters give the longest and the
//   mean step in microseconds and the steps taken before the match was computed.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>

#include "match_engine/facade/SilentModels.h"
#include "match_engine/intake/MultiThreadDataManager.h"
#include "tests/match_engine/sample_match.h"

namespace {

using namespace Tobra;

const std::string& LeagueMatch() {
  static const std::string text = test::SampleMatch("league-match");
  return text;
}

const std::string& CupMatch() {
  static const std::string text = test::SampleMatch("cup-shootout");
  return text;
}

MultiThreadDataManager& Intake(Stadium& stadium) {
  return dynamic_cast<MultiThreadDataManager&>(*stadium.GetMatch().DataManager());
}

void ComputeMultiThread(benchmark::State& state, const std::string& text) {
  test::AuthoredStances();  // read once, before the timing
  for (auto _ : state) {
    auto stadium = test::Compute(text, CalculationMode::MultiThread);
    Intake(*stadium).WaitIdle();
    stadium->Skip();
    benchmark::DoNotOptimize(stadium->GetScore(1));
  }
}

void BM_ComputeLeagueMatchMultiThread(benchmark::State& state) {
  ComputeMultiThread(state, LeagueMatch());
}
BENCHMARK(BM_ComputeLeagueMatchMultiThread)->Unit(benchmark::kMillisecond);

void BM_ComputeCupMatchMultiThread(benchmark::State& state) {
  ComputeMultiThread(state, CupMatch());
}
BENCHMARK(BM_ComputeCupMatchMultiThread)->Unit(benchmark::kMillisecond);

void BM_HostStepWhileComputing(benchmark::State& state) {
  const auto library = test::AuthoredStances();
  const std::string& text = LeagueMatch();
  double longest = 0;
  double total = 0;
  long steps = 0;
  for (auto _ : state) {
    Stadium stadium(CalculationMode::MultiThread);
    stadium.SetStanceData(library);
    stadium.AddEntityFactory("quiet", std::make_shared<SilentEntityFactory<>>());
    stadium.SetEntityFactory("quiet");
    stadium.Start();
    stadium.SetMatchInfo(text);
    MultiThreadDataManager& intake = Intake(stadium);
    while (!intake.WaitIdle(std::chrono::milliseconds(0))) {
      const auto start = std::chrono::steady_clock::now();
      stadium.Step(1.0f / 60);
      stadium.Update();
      const double us =
          std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
              .count();
      longest = std::max(longest, us);
      total += us;
      ++steps;
    }
  }
  state.counters["longestStepUs"] = longest;
  state.counters["meanStepUs"] = steps > 0 ? total / static_cast<double>(steps) : 0;
  state.counters["stepsPerMatch"] =
      static_cast<double>(steps) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_HostStepWhileComputing)->Unit(benchmark::kMillisecond);

}  // namespace
