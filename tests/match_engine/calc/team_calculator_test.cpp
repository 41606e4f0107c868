/*
 * Checks how a team is built from player entries, how slots and players stay linked through slot
 * changes and substitutions, and which players are found as neighbours, transit players or random
 * picks. Home installs a fresh home side in the shared MatchCalculator, and the picks draw from
 * that calculator's generator. Tests of random picks copy the generator first, to predict the
 * outcome and count the draws. The last tests follow a player from his commands to his position
 * and the team's front; his command list must be opened before commands are added.
 */
#include <gtest/gtest.h>

#include "tests/match_engine/calc/calc_fixtures.h"
#include "match_engine/calc/MatchCalculator.h"
#include "match_engine/calc/TeamCalculator.h"
#include "match_engine/motion/MovementPrimitives.h"
#include "match_engine/timeline/Match.h"

namespace Tobra {
namespace {

using test::DrawsBetween;
using test::Ids;
using test::kFourFourTwo;
using test::MakeTeam;
using test::Slots;

class TeamCalculatorTest : public ::testing::Test {
 protected:
  TeamCalculatorTest() {
    match.Init(CalculationMode::SingleThread);
    match.SetRandomSeed(4711);
  }

  // The reference points into mc and is stale once another side is installed as home. No ball or
  // sortable list is set up here, so tests that use commands open the lists themselves.
  TeamCalculator& Home(const std::vector<test::Entry>& entries) {
    mc.SetTeam(MakeTeam(mc, TeamEnum::Home, entries), true);
    return *mc.home;
  }

  Match match;
  MatchCalculator mc{match};
};

// The front starts at the team's own goal line, 0 for home and 110 for away, so that any advance
// can move it.
TEST_F(TeamCalculatorTest, GoalPositionsAndFrontFollowTheTeam) {
  auto home = MakeTeam(mc, TeamEnum::Home, {});
  auto away = MakeTeam(mc, TeamEnum::Away, {});
  EXPECT_EQ(home->atkGoalPosition.X(), 110);
  EXPECT_EQ(home->defGoalPosition.X(), 0);
  EXPECT_EQ(away->atkGoalPosition.X(), 0);
  EXPECT_EQ(away->defGoalPosition.X(), 110);
  EXPECT_EQ(home->atkGoalPosition.Y(), 37.5f);
  EXPECT_EQ(home->front, 0);
  EXPECT_EQ(away->front, 110);
}

TEST_F(TeamCalculatorTest, SlotLookups) {
  TeamCalculator& team = Home(Slots("h", kFourFourTwo));
  EXPECT_EQ(team.GetPlayerByPosId(0), nullptr);
  EXPECT_EQ(team.GetPlayerByPosId(-1), nullptr);
  EXPECT_EQ(team.GetPlayerByPosId(12), nullptr);
  ASSERT_NE(team.GetPlayerByPosId(2), nullptr);
  EXPECT_EQ(team.GetPlayerByPosId(2)->PlayerId(), "h2");
  EXPECT_EQ(team.GetPlayerByPosId(53)->PosId(), 53);
  // A slot number is ten times the row plus the column, with columns 0 to 4: 15 would be column 5
  // and 60 row 6. Both throw, while 0, -1 and the valid but empty 12 just yield null.
  EXPECT_THROW(team.GetPlayerByPosId(15), std::out_of_range);
  EXPECT_THROW(team.GetPlayerByPosId(60), std::out_of_range);
  EXPECT_THROW(team.GetPlayerByPosId(-2), std::out_of_range);
}

TEST_F(TeamCalculatorTest, BuildingKeepsOrdersAndRejectsRepeats) {
  // An entry holds id, slot and an injured flag, with -1 for the bench. Injury and pitch are
  // independent: c is in both lists, d is only injured, and b is only in PlayersMap, which keeps
  // everyone in building order.
  TeamCalculator& team = Home({{"a", 2}, {"b", -1}, {"c", 31, true}, {"d", -1, true}});
  EXPECT_EQ(Ids(team.Players()), (std::vector<std::string>{"a", "c"}));
  EXPECT_EQ(Ids(team.Injury()), (std::vector<std::string>{"c", "d"}));
  ASSERT_EQ(team.PlayersMap().size(), 4u);
  EXPECT_EQ(team.PlayersMap()[1]->PlayerId(), "b");
  EXPECT_FALSE(team.GetPlayerByPlayerId("c")->CanMove());
  EXPECT_TRUE(team.GetPlayerByPlayerId("a")->CanMove());
  EXPECT_EQ(team.GetPlayerByPlayerId("zz"), nullptr);
  EXPECT_THROW(team.AddPlayer(std::make_unique<PlayerCalculator>("a")), std::invalid_argument);
  auto grid = std::make_unique<GridCalculator>();
  grid->SetPos(3, 1);
  EXPECT_THROW(team.AddGrid(std::move(grid)), std::invalid_argument);
}

TEST_F(TeamCalculatorTest, SlotChanges) {
  TeamCalculator& team = Home({{"k", 2}, {"m", 31}, {"i", 33, true}, {"s", 34}});
  PlayerCalculator* m = team.GetPlayerByPlayerId("m");
  team.RedefinePlayer("m", 32);
  EXPECT_EQ(team.GetPlayerByPosId(32), m);
  EXPECT_EQ(m->PosId(), 32);
  // The slot left keeps naming its former holder until someone else takes it.
  EXPECT_EQ(team.GetPlayerByPosId(31), m);

  // The id "0" empties the slot but leaves the player's own link, so m still reports 32.
  team.RedefinePlayer("0", 32);
  EXPECT_EQ(team.GetPlayerByPosId(32), nullptr);
  EXPECT_EQ(m->PosId(), 32);

  team.RedefinePlayer("i", 40);
  EXPECT_EQ(team.GetPlayerByPosId(40), nullptr);
  EXPECT_EQ(team.GetPlayerByPlayerId("i")->PosId(), 33);

  // The flag is set directly because SendOff would also cut his grid link, and PosId could not
  // show that the refused move left him in 34.
  team.GetPlayerByPlayerId("s")->sendOff = true;
  team.RedefinePlayer("s", 41);
  EXPECT_EQ(team.GetPlayerByPosId(41), nullptr);
  EXPECT_EQ(team.GetPlayerByPlayerId("s")->PosId(), 34);

  EXPECT_THROW(team.RedefinePlayer("nobody", 30), std::runtime_error);
  EXPECT_THROW(team.RedefinePlayer("m", 15), std::out_of_range);
}

TEST_F(TeamCalculatorTest, SubstitutionAppendsTheIncomingPlayerAndForgetsTheOutgoingOne) {
  TeamCalculator& team = Home({{"k", 2}, {"a", 30}, {"b", 31, true}, {"c", 33}, {"sub", -1}});
  team.RedefinePlayer("b", 32);  // injured players stay where they are
  team.InitCommandList(4);
  // Switch takes b out of both lists, frees his slot and opens a command list with index 4 for the
  // newcomer. It assigns no slot; that needs the RedefinePlayer call that follows.
  team.Switch("sub", "b", 4);
  team.RedefinePlayer("sub", 34);
  EXPECT_EQ(Ids(team.Players()), (std::vector<std::string>{"k", "a", "c", "sub"}));
  EXPECT_TRUE(team.Injury().empty());
  PlayerCalculator* sub = team.GetPlayerByPlayerId("sub");
  ASSERT_TRUE(sub->Commands());
  EXPECT_EQ(sub->Commands()->Index(), 4);
  // The outgoing player took no part in the new slot, and his own slot no longer names him.
  EXPECT_EQ(team.GetPlayerByPosId(34), sub);
  EXPECT_EQ(team.GetPlayerByPosId(31), nullptr);
  // Slot 31 lies next to a in 30, so a link left behind there would bring b back as a neighbour.
  for (PlayerCalculator* p : team.GetANeibPlayer(*team.GetPlayerByPlayerId("a"))) {
    EXPECT_NE(p->PlayerId(), "b");
  }
}

TEST_F(TeamCalculatorTest, SubstitutionIntoTheSameSlot) {
  TeamCalculator& team = Home({{"k", 2}, {"a", 30}, {"b", 31}, {"sub", -1}});
  team.Switch("sub", "b", 1);
  team.RedefinePlayer("sub", 31);
  EXPECT_EQ(team.GetPlayerByPosId(31)->PlayerId(), "sub");
  EXPECT_EQ(Ids(team.Players()), (std::vector<std::string>{"k", "a", "sub"}));
}

TEST_F(TeamCalculatorTest, CommandListsOpenForThePlayersOnThePitchOnly) {
  TeamCalculator& team = Home({{"k", 2}, {"a", 30}, {"bench", -1}, {"hurt", -1, true}});
  team.InitCommandList(7);
  EXPECT_EQ(team.GetPlayerByPlayerId("k")->Commands()->Index(), 7);
  EXPECT_EQ(team.GetPlayerByPlayerId("a")->Commands()->Index(), 7);
  EXPECT_FALSE(team.GetPlayerByPlayerId("bench")->Commands());
  EXPECT_FALSE(team.GetPlayerByPlayerId("hurt")->Commands());
}

TEST_F(TeamCalculatorTest, Neighbours) {
  struct Case {
    std::vector<int> lineUp;
    int player;
    std::vector<int> neighbours;
  };
  const std::vector<int> withRowFour = {2, 10, 11, 12, 13, 14, 30, 32, 34, 41, 43, 51};
  // The order is checked too: first the row, then the other rows. For 31 in the 4-4-2, 30 is on
  // one side, 33 is next on the other because 32 is empty, and 11 follows because row 2 is empty.
  // For 41 slot 31 is empty, so 30 and 32 beside it appear before 11.
  const std::vector<Case> cases = {
      {kFourFourTwo, 31, {30, 33, 11}},
      {kFourFourTwo, 51, {53, 31}},
      {kFourFourTwo, 11, {10, 13, 31}},
      {kFourFourTwo, 10, {11, 30}},
      // Row 4 looks back down to row 1 and never forward.
      {withRowFour, 41, {43, 30, 32, 11}},
      {withRowFour, 12, {11, 13, 32}},
  };
  for (const Case& c : cases) {
    mc.SetTeam(MakeTeam(mc, TeamEnum::Home, Slots("p", c.lineUp)), true);
    TeamCalculator& team = *mc.home;
    std::vector<int> slots;
    for (PlayerCalculator* p : team.GetANeibPlayer(*team.GetPlayerByPosId(c.player))) {
      slots.push_back(p->PosId());
    }
    EXPECT_EQ(slots, c.neighbours) << "player in slot " << c.player;
  }
}

TEST_F(TeamCalculatorTest, TransitPlayerScansTheRectangleRowByRow) {
  TeamCalculator& team = Home(Slots("h", kFourFourTwo));
  Random before = mc.GetRandom();
  // Both corners are occupied but never count, and nothing lies between them, so the result is 0
  // and no value is drawn.
  EXPECT_EQ(team.GetATransitPlayer({3, 0}, {3, 1}), 0);
  EXPECT_EQ(team.GetATransitPlayer({1, 2}, {3, 2}), 0);  // 12, 22, 32 are empty
  EXPECT_EQ(DrawsBetween(before, mc.GetRandom()), 0);

  // Rows 1..3, columns 0..4 without the two corners: 11, 13, 14, 30, 31, 33.
  const std::vector<int> candidates = {11, 13, 14, 30, 31, 33};
  Random reference = mc.GetRandom();
  const double r = reference.NextDouble();
  // The draw scales to an index: 0.5 gives 3, which is slot 30. The copy in before still serves
  // for counting, as the two empty scans drew nothing.
  EXPECT_EQ(team.GetATransitPlayer({1, 0}, {3, 4}), candidates[static_cast<size_t>(6 * r)]);
  EXPECT_EQ(DrawsBetween(before, mc.GetRandom()), 1);

  // A player who cannot move is no candidate.
  for (int slot : {11, 13, 14, 30, 31}) team.GetPlayerByPosId(slot)->SetCantMove(true);
  EXPECT_EQ(team.GetATransitPlayer({1, 0}, {3, 4}), 33);
}

// Both paths end at 54. From 44 the rectangle to (5, 2) contains only 54, yet choosing a lone
// candidate still costs a draw; from 54 only the empty 53 lies between, so the second draw is
// saved.
TEST_F(TeamCalculatorTest, PlayerAroundFallsBackToTheFrontRowsAndFollowsTransits) {
  TeamCalculator& team = Home(Slots("h", {2, 44, 52, 54}));
  for (int seed = 1; seed <= 8; ++seed) {
    match.SetRandomSeed(seed);
    Random reference = mc.GetRandom();
    // Candidates 44 and 54 (52 is the target); from 44 the transit is 54, from 54 nobody.
    const bool pick44 = static_cast<int>(2 * reference.NextDouble()) == 0;
    Random before = mc.GetRandom();
    EXPECT_EQ(team.GetAPlayerAround({5, 2}), 54);
    EXPECT_EQ(DrawsBetween(before, mc.GetRandom()), pick44 ? 2 : 1) << "seed " << seed;
  }
}

TEST_F(TeamCalculatorTest, PlayerAroundPrefersTheBackRows) {
  TeamCalculator& team = Home(Slots("h", {2, 30, 44, 54}));
  // 30 is the only candidate in rows 1..3; toward 52 the rectangle rows 3..5, columns 0..2 holds
  // no other player.
  EXPECT_EQ(team.GetAPlayerAround({5, 2}), 30);
  TeamCalculator& lone = Home(Slots("h", {2, 52}));
  EXPECT_THROW(lone.GetAPlayerAround({5, 2}), std::runtime_error);
}

TEST_F(TeamCalculatorTest, RandomPlayerFromBackRetriesPastTheKeeperAndTheExcepted) {
  TeamCalculator& team = Home(Slots("h", {2, 10, 51}));
  for (int seed = 1; seed <= 10; ++seed) {
    match.SetRandomSeed(seed);
    Random reference = mc.GetRandom();
    int expectedDraws = 0;
    int expected = 0;
    // Mirrors the pick under test: it draws from all three players and repeats on the keeper or
    // the excepted one, so the number of draws depends on the seed.
    do {
      ++expectedDraws;
      expected = std::vector<int>{2, 10, 51}[static_cast<size_t>(reference.NextDouble() * 3)];
    } while (expected == 2 || expected == 51);
    Random before = mc.GetRandom();
    EXPECT_EQ(team.GetARandomPlayerFromBack(51), 10);
    EXPECT_EQ(DrawsBetween(before, mc.GetRandom()), expectedDraws) << "seed " << seed;
  }
}

TEST_F(TeamCalculatorTest, RandomPlayerFromBackWithNobodyToPickFailsWithoutDrawing) {
  TeamCalculator& team = Home(Slots("h", {2, 51}));
  Random before = mc.GetRandom();
  // Drawing again would never end here, so the failure must come before the first draw. The catch
  // block is needed to check the message as well as the type.
  try {
    team.GetARandomPlayerFromBack(51);
    FAIL() << "expected an error";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("Round 0"), std::string::npos) << e.what();
  }
  EXPECT_EQ(DrawsBetween(before, mc.GetRandom()), 0);
}

TEST_F(TeamCalculatorTest, PlayerStateFollowsTheCurrentCommand) {
  TeamCalculator& team = Home({{"k", 2}, {"a", 30}});
  PlayerCalculator& a = *team.GetPlayerByPlayerId("a");
  EXPECT_THROW(a.AddCommand(std::make_shared<Command>()), std::logic_error);
  EXPECT_THROW(a.CalStatus(0), std::logic_error);
  a.InitCommandList(1);

  ActionStop::Act(a, CVector3(60, 10, 0), CVector3(), CVector3(1, 0, 0), CVector3(1, 0, 0), 1);
  a.CalStatus(1);
  EXPECT_EQ(a.position.X(), 60);
  EXPECT_EQ(a.position.Y(), 10);
  EXPECT_EQ(team.front, 60);
  ActionStop::Act(a, CVector3(40, 10, 0), CVector3(), CVector3(1, 0, 0), CVector3(1, 0, 0), 2);
  a.CalStatus(2);
  EXPECT_EQ(team.front, 60);  // the front only moves forward

  auto run = std::make_shared<Command>();
  run->time = 2;
  run->Position() = CVector3(10, 10, 0);
  run->Speed() = CVector3(2, -1, 0);
  run->actionType = ActionType::JoggingBackward;
  a.AddCommand(run);
  // Position is extrapolated from the current command: 1.5 after its start that is 10 + 1.5 * 2 =
  // 13 and 10 - 1.5 = 8.5. The run starts at time 2 like the stop before it, and the one added
  // later is current.
  const CVector3 p = a.GetPosition(3.5f);
  EXPECT_EQ(p.X(), 13);
  EXPECT_EQ(p.Y(), 8.5f);
  a.SetTimeLine(4);
  EXPECT_EQ(a.GetPosition().X(), 14);
  // A command type without an evaluator leaves the three zero vectors.
  for (const CVector3& v : a.GetCurrentStatus(3)) {
    EXPECT_EQ(v.X(), 0);
    EXPECT_EQ(v.Y(), 0);
    EXPECT_EQ(v.Z(), 0);
  }
  EXPECT_EQ(a.Commands()->Count(), 3u);
  EXPECT_EQ(a.CurrentCommand(), run);
}

TEST_F(TeamCalculatorTest, AwayFrontMovesTowardXZero) {
  auto away = MakeTeam(mc, TeamEnum::Away, {{"a", 30}});
  PlayerCalculator& a = *away->GetPlayerByPlayerId("a");
  a.InitCommandList(1);
  // For away the front is the lowest x reached: 80 replaces 110, 90 is ignored and 70 replaces 80.
  // All three commands share time 0, so each CalStatus sees the one added last.
  for (float x : {80.0f, 90.0f, 70.0f}) {
    ActionStop::Act(a, CVector3(x, 10, 0), CVector3(), CVector3(1, 0, 0), CVector3(1, 0, 0), 0);
    a.CalStatus(0);
  }
  EXPECT_EQ(away->front, 70);
}

}  // namespace
}  // namespace Tobra
