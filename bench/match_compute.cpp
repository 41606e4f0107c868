// Cost of computing the bundled league match (and the cup match): SetMatchInfo of the whole
// description (every round choreographed onto the timeline) and Skip to its end, on a fresh
// stadium each time with the stance library already loaded. Goals, on one core: a median of at
// most 2.5 ms for BM_ComputeLeagueMatch, and at most 2 MB of heap held by the computed match
// (reported as the counter "bytes"). The cold-process figure (a fresh process computing the
// match, as a new user meets it; goal: "computeMs" at most 3 ms) is bench/cold_report.sh.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <memory>
#include <string>

#include "tests/match_engine/sample_match.h"

namespace {

// Bytes the heap has handed out and not taken back (glibc's figures).
long long HeapInUse() {
  const struct mallinfo2 mi = mallinfo2();
  return static_cast<long long>(mi.uordblks + mi.hblkhd);
}

using namespace Tobra;

const std::string& LeagueMatch() {
  static const std::string text = test::SampleMatch("league-match");
  return text;
}

// Computes `text` every iteration, and skips to its end when `skip`; the heap the computed match
// holds is read, and the match torn down, outside the timed part. Returns the last such heap.
long long ComputeEach(benchmark::State& state, const std::string& text, bool skip) {
  test::AuthoredStances();  // read once, before the timing
  long long bytes = 0;
  for (auto _ : state) {
    const long long before = HeapInUse();
    auto stadium = test::Compute(text);
    if (skip) stadium->Skip();
    benchmark::DoNotOptimize(stadium->GetScore(1));
    state.PauseTiming();
    bytes = HeapInUse() - before;
    stadium.reset();
    state.ResumeTiming();
  }
  return bytes;
}

// SetMatchInfo and Skip.
void BM_ComputeLeagueMatch(benchmark::State& state) {
  state.counters["bytes"] = static_cast<double>(ComputeEach(state, LeagueMatch(), true));
}
BENCHMARK(BM_ComputeLeagueMatch)->Unit(benchmark::kMillisecond);

// The cup match: open play, a corner, a free kick, extra time and a shoot-out of ten kicks;
// compute and skip.
void BM_ComputeCupMatch(benchmark::State& state) {
  static const std::string text = test::SampleMatch("cup-shootout");
  ComputeEach(state, text, true);
}
BENCHMARK(BM_ComputeCupMatch)->Unit(benchmark::kMillisecond);

// SetMatchInfo alone.
void BM_SetMatchInfo(benchmark::State& state) { ComputeEach(state, LeagueMatch(), false); }
BENCHMARK(BM_SetMatchInfo)->Unit(benchmark::kMillisecond);

// The whole life of a computed match: compute, skip and tear down.
void BM_ComputeSkipAndDestroy(benchmark::State& state) {
  test::AuthoredStances();  // read once, before the timing
  const std::string& text = LeagueMatch();
  for (auto _ : state) {
    auto stadium = test::Compute(text);
    stadium->Skip();
    benchmark::DoNotOptimize(stadium->GetScore(1));
  }
}
BENCHMARK(BM_ComputeSkipAndDestroy)->Unit(benchmark::kMillisecond);

}  // namespace
