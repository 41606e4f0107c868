// Whole matches in the multi-thread mode against the single-thread mode: the same description
// gives the same timeline, the same playback (every notification and every view-model call, all
// on the host's thread) and the same read-outs, also when it is handed over in pieces while
// playback steps; seeks, worker errors and Destroy.
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/match_engine/choreo/match_dump.h"
#include "match_engine/intake/JsonValue.h"
#include "match_engine/intake/TaskManager.h"
#include "tests/match_engine/intake/multi_thread_support.h"

namespace Tobra::test {
namespace {

using namespace std::chrono_literals;

constexpr float kStep = 0.1f;

// The single-thread reference: the whole description computed at once, played to the end.
struct Reference {
  explicit Reference(const std::string& description) {
    side.stadium.SetMatchInfo(description);
    side.stadium.Start();
    side.PlayToTheEnd(kStep);
    dump = Dump(side.stadium.GetMatch());
    side.stadium.Skip();
    readOuts = ReadOuts(side.stadium);
  }
  Side side{CalculationMode::SingleThread};
  std::string dump;
  std::string readOuts;
};

struct Pieces {
  std::string name;
  // The description is handed over cut after these many rounds (round 0 counted), the whole
  // list so far each time, with playback stepping in between; then whole.
  std::vector<std::size_t> cuts;
};

void PrintTo(const Pieces& p, std::ostream* os) { *os << p.name; }

class ModesAgree : public ::testing::TestWithParam<Pieces> {};

TEST_P(ModesAgree, TheSameMatchPlayedTheSameWay) {
  const std::vector<Json> rounds = VariedRounds(10);
  const Reference single(Description(rounds));

  Side threaded(CalculationMode::MultiThread);
  threaded.stadium.Start();
  for (std::size_t cut : GetParam().cuts) {
    threaded.stadium.SetMatchInfo(Prefix(rounds, cut));
    threaded.Play(40, kStep);
  }
  threaded.stadium.SetMatchInfo(Description(rounds));
  threaded.PlayToTheEnd(kStep);
  EXPECT_EQ(Dump(threaded.stadium.GetMatch()), single.dump);
  threaded.stadium.Skip();
  EXPECT_EQ(ReadOuts(threaded.stadium), single.readOuts);

  // Playback heard and did the same, all of it on this thread.
  ASSERT_GT(single.side.journal.size(), 1000u);
  EXPECT_EQ(threaded.journal.size(), single.side.journal.size());
  EXPECT_TRUE(threaded.journal == single.side.journal);
  EXPECT_EQ(threaded.check.foreign, 0);
  EXPECT_EQ(single.side.check.foreign, 0);
}

INSTANTIATE_TEST_SUITE_P(Pieces, ModesAgree,
                         ::testing::Values(Pieces{"Whole", {}}, Pieces{"ThreePieces", {3, 7}},
                                           Pieces{"RoundByRound", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}}),
                         [](const auto& info) { return info.param.name; });

// The bundled sample matches with the engine's own choreography, the multi-thread side handed
// the description in three pieces while it plays.
class SampleMatches : public ::testing::TestWithParam<std::string> {};

TEST_P(SampleMatches, ComputeAndPlayAsInTheSingleThreadMode) {
  const std::string text = SourceFile("content/matches/" + GetParam());
  const int rounds = static_cast<int>(nlohmann::json::parse(text).size());
  ASSERT_GE(rounds, 2);

  Side single(CalculationMode::SingleThread, Choreo::Engine);
  single.stadium.SetMatchInfo(text);
  ASSERT_TRUE(single.stadium.MatchCalculationCompleted());
  single.stadium.Start();
  single.PlayToTheEnd(kStep);
  const std::string dump = DumpMatch(single.stadium.GetMatch());
  single.stadium.Skip();

  Side threaded(CalculationMode::MultiThread, Choreo::Engine);
  threaded.stadium.Start();
  for (int cut : {1 + (rounds - 1) / 3, 1 + 2 * (rounds - 1) / 3}) {
    if (cut >= rounds) continue;
    threaded.stadium.SetMatchInfo(TextBefore(text, cut));
    threaded.Play(40, kStep);
  }
  threaded.stadium.SetMatchInfo(text);
  threaded.PlayToTheEnd(kStep);
  EXPECT_TRUE(DumpMatch(threaded.stadium.GetMatch()) == dump);
  threaded.stadium.Skip();
  EXPECT_EQ(ReadOuts(threaded.stadium), ReadOuts(single.stadium));
  EXPECT_EQ(threaded.journal.size(), single.journal.size());
  EXPECT_TRUE(threaded.journal == single.journal);
  EXPECT_EQ(threaded.check.foreign, 0);
}

INSTANTIATE_TEST_SUITE_P(Bundled, SampleMatches,
                         ::testing::Values("league-match.json", "cup-shootout.json", "smoke.json"),
                         [](const auto& info) {
                           std::string n = info.param.substr(0, info.param.find('.'));
                           for (char& c : n) {
                             if (c == '-') c = '_';
                           }
                           return n;
                         });

TEST(MultiThreadMatch, SeeksRequestedByTheDescriptionAsInTheSingleThreadMode) {
  // Round 0 asks for a seek to 20 s; later round 0 is sent again asking for 5 s.
  const std::string description = Description(VariedRounds(6, 20));
  const std::string again = Description({RoundZero(5)});
  std::vector<std::string> seen[2];
  int side = 0;
  for (CalculationMode mode : {CalculationMode::SingleThread, CalculationMode::MultiThread}) {
    Side s(mode);
    std::vector<std::string>& out = seen[side++];
    s.stadium.SetMatchInfo(description);
    s.Settle();
    // Computed to the last round, the seek not yet applied.
    out.push_back(std::to_string(s.stadium.MatchCalculationCompleted()) +
                  std::to_string(s.stadium.DataCalculationCompleted()));
    s.stadium.Start();
    s.Tick(kStep);
    out.push_back(std::to_string(s.stadium.DataCalculationCompleted()));
    out.push_back(ReadOuts(s.stadium));
    s.Play(300, kStep);
    s.stadium.SetMatchInfo(again);
    s.Settle();
    s.Play(100, kStep);
    out.push_back(ReadOuts(s.stadium));
    out.insert(out.end(), s.journal.begin(), s.journal.end());
  }
  ASSERT_EQ(seen[0].size(), seen[1].size());
  EXPECT_EQ(seen[0][0], "10");
  EXPECT_EQ(seen[0][1], "1");
  EXPECT_EQ(seen[0][2].find("events none"), std::string::npos) << seen[0][2];
  EXPECT_TRUE(seen[0] == seen[1]);
  for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(seen[1][i], seen[0][i]);
}

TEST(MultiThreadMatch, ThePreviewAsInTheSingleThreadMode) {
  std::vector<std::shared_ptr<Stance>> stances;
  for (auto [node, id] : std::vector<std::pair<int, int>>{{2, 3}, {12, 20}, {22, 9}, {3, 4}}) {
    stances.push_back(AuthoredStances()->GetStance(node, id));
  }
  std::string seen[2];
  int side = 0;
  for (CalculationMode mode : {CalculationMode::SingleThread, CalculationMode::MultiThread}) {
    Side s(mode, Choreo::Engine);
    // The built-in sample's round 0 is computed before its line-ups replace the teams.
    s.stadium.SetAnimationModel();
    s.stadium.PlayStances(stances);
    s.stadium.Start();
    s.Play(100, kStep);
    seen[side] = DumpMatch(s.stadium.GetMatch());
    for (const std::string& line : s.journal) seen[side] += line + "\n";
    ++side;
  }
  EXPECT_NE(seen[0].find("88927"), std::string::npos);
  EXPECT_TRUE(seen[0] == seen[1]);
}

TEST(MultiThreadMatch, WorkerErrorsAreRaisedFromTheNextStepOrHandOver) {
  std::vector<Json> rounds = VariedRounds(4);
  rounds[3]["t"] = 7;  // round 3 names no side
  const std::string unplayable = Description(rounds);
  std::string expected[2];
  {
    Side single(CalculationMode::SingleThread);
    try {
      single.stadium.SetMatchInfo("[{\"ri\":0,\"ct\":-1}]");
    } catch (const DescriptionError& e) {
      expected[0] = e.what();
    }
    try {
      single.stadium.SetMatchInfo(unplayable);
    } catch (const DescriptionError& e) {
      expected[1] = e.what();
    }
  }
  ASSERT_NE(expected[0], "");
  ASSERT_NE(expected[1].find("Round 3 cannot be choreographed"), std::string::npos);

  Side threaded(CalculationMode::MultiThread);
  threaded.stadium.Start();
  threaded.stadium.SetMatchInfo("[{\"ri\":0,\"ct\":-1}]");
  threaded.Settle();
  try {
    threaded.Tick(kStep);
    ADD_FAILURE() << "the description that failed to read was not raised";
  } catch (const DescriptionError& e) {
    EXPECT_EQ(e.what(), expected[0]);
  }
  threaded.stadium.SetMatchInfo(unplayable);
  threaded.Settle();
  try {
    threaded.Tick(kStep);
    ADD_FAILURE() << "the round that failed was not raised";
  } catch (const DescriptionError& e) {
    EXPECT_EQ(e.what(), expected[1]);
  }
  // The intake stays failed, as in the single-thread mode; the rounds computed before play on.
  EXPECT_THROW(threaded.stadium.SetMatchInfo(unplayable), DescriptionError);
  const float before = threaded.PlaybackTime();
  threaded.Play(50, kStep);
  EXPECT_GT(threaded.PlaybackTime(), before);
  EXPECT_EQ(threaded.stadium.GetMatch().Periods().size(), 2u);
}

TEST(MultiThreadMatch, DestroyStopsBothThreadsWhileRoundsAreComputed) {
  const std::string long_match = Description(VariedRounds(40));
  Side threaded(CalculationMode::MultiThread);
  threaded.stadium.SetMatchInfo(long_match);
  threaded.stadium.Start();
  threaded.Play(5, kStep);
  threaded.stadium.Destroy();
  TaskManager& tasks = threaded.Intake()->Tasks();
  EXPECT_FALSE(tasks.Interpreter().Running());
  EXPECT_FALSE(tasks.Render().Running());
  const std::size_t periods = threaded.stadium.GetMatch().Periods().size();
  std::this_thread::sleep_for(20ms);
  EXPECT_EQ(threaded.stadium.GetMatch().Periods().size(), periods);
  EXPECT_THROW(threaded.stadium.SetMatchInfo(long_match), std::logic_error);
}

TEST(MultiThreadMatch, AStadiumGoesAwayCleanlyAtAnyPoint) {
  // Before any description, right after one, and without Destroy while rounds are computed.
  { Stadium(CalculationMode::MultiThread).Destroy(); }
  {
    Side threaded(CalculationMode::MultiThread);
    threaded.stadium.SetMatchInfo(Description(VariedRounds(20)));
  }
  {
    Side threaded(CalculationMode::MultiThread);
    threaded.stadium.SetMatchInfo(Description(VariedRounds(20)));
    threaded.stadium.Start();
    threaded.Play(20, kStep);
    threaded.stadium.Destroy();
    threaded.stadium.Destroy();
  }
}

}  // namespace
}  // namespace Tobra::test
