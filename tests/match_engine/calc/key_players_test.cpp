// The key-player generator: the final phase taken into the round's key fields, transit passers
// between the remaining pairs, passers around the last one, and the draws it takes.
#include <gtest/gtest.h>

#include "tests/match_engine/calc/calc_fixtures.h"
#include "match_engine/calc/MatchCalculator.h"
#include "match_engine/stance/StanceCollection.h"
#include "match_engine/timeline/Match.h"

namespace Tobra {
namespace {

using test::DrawsBetween;
using test::MakeTeam;
using test::Slots;
using Pair = std::array<int, 2>;

// Feeds key pairs to GenKeyPlayers and compares the round's key fields, the remaining stack and
// the draws taken with a prediction. Round pushes the pairs in server order, so the last pair is
// on top; after the call the stack runs the other way, with the first to play on top. Predictions
// that depend on chance copy the seeded generator and replay it, so they rely on the number and
// order of the draws inside GenKeyPlayers.
class KeyPlayersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    match.Init(CalculationMode::SingleThread);
    match.SetRandomSeed(77);
  }

  void Teams(const std::vector<int>& homeSlots) {
    mc.SetTeam(MakeTeam(mc, TeamEnum::Home, Slots("h", homeSlots)), true);
    mc.SetTeam(MakeTeam(mc, TeamEnum::Away, Slots("a", test::kFourFourTwo)), false);
  }

  // A round of the home side with the pairs in server order.
  RoundData Round(const std::vector<Pair>& pairs, float preformTime, FinishedType finish) {
    RoundData rd;
    rd.atk = TeamEnum::Home;
    rd.def = TeamEnum::Away;
    rd.preformTime = preformTime;
    rd.finishedType = finish;
    for (const Pair& p : pairs) rd.keyPlayers.push(p);
    return rd;
  }

  // Takes the stack by value, since listing it means popping it; the round's own stack stays
  // intact.
  static std::vector<Pair> TopFirst(std::stack<Pair> stack) {
    std::vector<Pair> out;
    for (; !stack.empty(); stack.pop()) out.push_back(stack.top());
    return out;
  }

  Match match;
  MatchCalculator mc{match};
};

TEST_F(KeyPlayersTest, ShortBuildUpTakesTheFinalPhaseOnly) {
  Teams(test::kFourFourTwo);
  RoundData rd = Round({{30, 0}, {10, 0}, {52, 13}}, 10, FinishedType::Goal);
  // A copy, so drawing from it foretells the values without moving the match generator.
  Random reference = mc.GetRandom();
  const double r1 = reference.NextDouble();
  const double r2 = reference.NextDouble();
  const double r3 = reference.NextDouble();
  const Random before = mc.GetRandom();
  mc.GenKeyPlayers(rd);
  EXPECT_EQ(DrawsBetween(before, mc.GetRandom()), 3);
  // The top pair {52, 13} supplies the first key player, the next one, {10, 0}, the second, and
  // {30, 0} stays on the stack.
  EXPECT_EQ(rd.firstKeyPlayer, 52);
  EXPECT_EQ(rd.firstKeyDefender, 13);
  EXPECT_EQ(rd.secondKeyPlayer, 10);
  EXPECT_EQ(rd.secondKeyDefender, 0);
  // Passer 10 (row 1, column 0), receiver 52 (row 5, column 2).
  const std::vector<int> pass = {30, 40, 50, 60};
  // The first draw picks one of four regions by truncation: 0.6 would give index 2, region 50. The
  // other two draws settle no value checked here but still count towards the 3.
  EXPECT_EQ(rd.passRegion, pass[static_cast<size_t>(4 * r1)]);
  EXPECT_EQ(rd.recvRegion, 62);
  EXPECT_EQ(rd.shootRegion, 62);
  (void)r2;
  (void)r3;
  EXPECT_EQ(TopFirst(rd.keyPlayers), (std::vector<Pair>{{30, 0}}));
}

// A stolen round gives up no final phase: the key fields stay at -1 and 0 and nothing is drawn.
// The pairs are only turned over, so {30, 0}, pushed first, ends on top.
TEST_F(KeyPlayersTest, AStealKeepsEveryPairInReverse) {
  Teams(test::kFourFourTwo);
  RoundData rd = Round({{30, 0}, {10, 0}, {52, 13}}, 10, FinishedType::Stealed);
  const Random before = mc.GetRandom();
  mc.GenKeyPlayers(rd);
  EXPECT_EQ(DrawsBetween(before, mc.GetRandom()), 0);
  EXPECT_EQ(TopFirst(rd.keyPlayers), (std::vector<Pair>{{30, 0}, {10, 0}, {52, 13}}));
  EXPECT_EQ(rd.firstKeyPlayer, -1);
  EXPECT_EQ(rd.secondKeyPlayer, -1);
  EXPECT_EQ(rd.passRegion, 0);
  EXPECT_EQ(rd.shootRegion, 0);
}

TEST_F(KeyPlayersTest, ALongBuildUpAddsPassersAroundTheLastOne) {
  Teams(test::kFourFourTwo);
  RoundData rd = Round({{31, 0}, {51, 0}}, 21, FinishedType::Goal);
  // The same team and generator in a second match, to replay the passers' picks.
  Match twin;
  twin.Init(CalculationMode::SingleThread);
  MatchCalculator twinMc(twin);
  twinMc.SetTeam(MakeTeam(twinMc, TeamEnum::Home, Slots("h", test::kFourFourTwo)), true);
  // Must be copied before GenKeyPlayers runs. The loop then skips the three draws of the final
  // phase, which come ahead of the passers' draws.
  twin.random = match.random;
  for (int i = 0; i < 3; ++i) twin.random.NextDouble();
  std::vector<Pair> expected;
  int around = 31;
  for (int i = 0; i < 4; ++i) {
    // Each search starts from the passer found before, beginning at 31, and each find goes in
    // front, so the passer found last is played first.
    around = twinMc.home->GetAPlayerAround(GridNumbering::Int2PosId(around));
    expected.insert(expected.begin(), Pair{around, -1});
  }

  mc.GenKeyPlayers(rd);
  EXPECT_EQ(rd.firstKeyPlayer, 51);
  EXPECT_EQ(rd.secondKeyPlayer, 31);
  EXPECT_EQ(TopFirst(rd.keyPlayers), expected);
  EXPECT_EQ(DrawsBetween(twin.random, mc.GetRandom()), 0);
}

TEST_F(KeyPlayersTest, TransitPassersBetweenPairsWhileTheBudgetLasts) {
  // From 10 toward 32 the transit candidates are 21 and 31; from 21 toward 32 it is 31, from 31
  // toward 32 nobody.
  Teams({2, 10, 21, 31, 32, 14, 24, 34, 53});
  int seen21 = 0;
  int seen31 = 0;
  for (int seed = 1; seed <= 12; ++seed) {
    for (const float preformTime : {10.5f, 14.0f}) {  // budgets 1 and 2
      match.SetRandomSeed(seed);
      Random reference = mc.GetRandom();
      // Two candidates, chosen by truncation: a draw of 0.3 gives 0 and picks 21, a draw of 0.7
      // gives 1 and picks 31.
      const bool first21 = static_cast<int>(2 * reference.NextDouble()) == 0;
      if (!first21 && preformTime > 11) continue;  // passers around 10 would follow
      RoundData rd = Round({{10, 0}, {32, 0}}, preformTime, FinishedType::Stealed);
      const Random before = mc.GetRandom();
      mc.GenKeyPlayers(rd);
      std::vector<Pair> expected;
      int draws = 0;
      if (!first21) {
        expected = {{10, 0}, {31, -1}, {32, 0}};
        // One draw is enough, because from 31 toward 32 there is no candidate and the search ends
        // without drawing.
        draws = 1;
      } else if (preformTime < 11) {
        // Budget 1: the search still looks one step further (31, a draw) before it stops.
        expected = {{10, 0}, {21, -1}, {32, 0}};
        draws = 2;
      } else {
        // Budget 2: the passer found last is played first.
        expected = {{10, 0}, {21, -1}, {31, -1}, {32, 0}};
        draws = 2;
      }
      (first21 ? seen21 : seen31)++;
      EXPECT_EQ(TopFirst(rd.keyPlayers), expected) << "seed " << seed << " " << preformTime;
      EXPECT_EQ(DrawsBetween(before, mc.GetRandom()), draws) << "seed " << seed;
    }
  }
  // Guards the test itself: unless both first picks occur among the seeds, one of the expectations
  // would go unchecked.
  EXPECT_GT(seen21, 0);
  EXPECT_GT(seen31, 0);
}

// A single pair leaves nobody for second key player, so one is picked from the team, with -1 as
// defender where a given pair would carry its own value. A round without pairs throws.
TEST_F(KeyPlayersTest, ALoneFinalPairTakesARandomPasserFromTheBack) {
  Teams({2, 10, 51});
  RoundData rd = Round({{51, 0}}, 0, FinishedType::Saved);
  mc.GenKeyPlayers(rd);
  EXPECT_EQ(rd.firstKeyPlayer, 51);
  EXPECT_EQ(rd.secondKeyPlayer, 10);
  EXPECT_EQ(rd.secondKeyDefender, -1);
  EXPECT_TRUE(rd.keyPlayers.empty());
  RoundData none = Round({}, 0, FinishedType::Goal);
  EXPECT_THROW(mc.GenKeyPlayers(none), DescriptionError);
}

}  // namespace
}  // namespace Tobra
