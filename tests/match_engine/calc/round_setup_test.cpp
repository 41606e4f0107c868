// Placement of a penalty kick, the hand-over of a round's lists to the playback side and the
// region tables of the final phase.
#include <gtest/gtest.h>

#include "tests/match_engine/calc/calc_fixtures.h"
#include "match_engine/calc/LastStateConfig.h"
#include "match_engine/calc/MatchCalculator.h"
#include "match_engine/config/FieldConfig.h"
#include "match_engine/motion/Ground.h"
#include "match_engine/timeline/Match.h"

namespace Tobra {
namespace {

using test::DrawsBetween;
using test::kFourFourTwo;
using test::MakeTeam;
using test::Slots;

// A slot's last digit is its column, and the first list stays in the passer's column: passer 10
// gives 30, 40, 50, 60, passer 24 gives 34 to 64. The vectors are compared element by element, so
// the order of the regions counts as well: receiver 13 has to give 43 before 42.
TEST(LastStateConfigTest, RegionsBySlotBands) {
  struct Case {
    int passer, recver;
    std::vector<int> pass, recv, shoot;
  };
  const std::vector<Case> cases = {
      {10, 52, {30, 40, 50, 60}, {62}, {62}},
      {24, 10, {34, 44, 54, 64}, {50, 60}, {51, 61}},
      {51, 13, {51, 61}, {43, 42}, {53, 52}},
      {32, 34, {42, 52}, {54}, {53, 63}},
      {2, 54, {42, 52}, {64, 63}, {63, 62}},
      {44, 41, {44, 54, 64}, {51}, {51, 52}},
      // A column outside 0..4 adds nothing.
      {-1, 15, {}, {}, {}},
  };
  LastStateConfig config;
  for (const Case& c : cases) {
    const auto lists = config.GetConfig(c.passer, c.recver);
    EXPECT_EQ(lists[0], c.pass) << c.passer << " to " << c.recver;
    EXPECT_EQ(lists[1], c.recv) << c.passer << " to " << c.recver;
    EXPECT_EQ(lists[2], c.shoot) << c.passer << " to " << c.recver;
  }
}

// No round 0 is rendered here, so the fixture creates the ball itself and each test sets its own
// teams. The seed is fixed to make the draws repeatable.
class RoundSetupTest : public ::testing::Test {
 protected:
  RoundSetupTest() {
    match.Init(CalculationMode::SingleThread);
    match.SetRandomSeed(99);
    mc.ball = std::make_unique<BallCalculator>();
  }

  // The teams are built against this calculator, and the flag of SetTeam chooses the side: true
  // for home, false for away.
  void Teams(const std::vector<test::Entry>& home, const std::vector<test::Entry>& away) {
    mc.SetTeam(MakeTeam(mc, TeamEnum::Home, home), true);
    mc.SetTeam(MakeTeam(mc, TeamEnum::Away, away), false);
  }

  Match match;
  // Needs the match at construction, so it has to stay below it in the declaration order.
  MatchCalculator mc{match};
};

TEST_F(RoundSetupTest, PenaltyPlacementDrawsInListOrder) {
  Teams(Slots("h", kFourFourTwo), Slots("a", kFourFourTwo));
  // Opens the round's lists first, as the placement adds commands to the ball and to each player.
  mc.InitSortableList(1);
  mc.SetCalStep(100);
  // Predicts the 20 draws on a copy: r[0] to r[7] go to the attackers listed before the shooter,
  // r[8] to the shooter, r[9] to slot 53 and r[10] to r[19] to the defenders. The goalkeepers take
  // none. A changed player order or an extra draw shifts every position after it.
  Random reference = mc.GetRandom();
  std::vector<double> r;
  for (int i = 0; i < 20; ++i) r.push_back(reference.NextDouble());
  const Random before = mc.GetRandom();

  mc.InitPenaltyPosition({1, 51, 1});

  // One draw per outfield attacker (the shooter's is his angle) and per outfield defender.
  EXPECT_EQ(DrawsBetween(before, mc.GetRandom()), 20);
  EXPECT_EQ(mc.atkTeam, mc.home.get());
  EXPECT_EQ(mc.defTeam, mc.away.get());
  const CVector3 mark(11.86f, 37.5f, 0);
  EXPECT_EQ(mc.ballPosition.X(), mark.X());
  ASSERT_TRUE(mc.ball->CurrentCommand());
  EXPECT_EQ(mc.ball->CurrentCommand()->time, 20);
  EXPECT_EQ(mc.ball->CurrentCommand()->Position().X(), mark.X());
  EXPECT_EQ(mc.ball->CurrentCommand()->Speed().VectorMag(), 0);

  TeamCalculator& home = *mc.home;
  PlayerCalculator* shooter = home.GetPlayerByPosId(51);
  // The draw becomes an angle between -45 and 45 degrees: 0.5 gives 0, straight behind the ball.
  // The shooter stands 3.95 from the mark along it and faces back to the ball, hence -d.
  EXPECT_EQ(home.currentBaller, shooter);
  // The shooter's draw is the ninth: after the eight outfield players listed before him.
  const CVector3 d = CVector3(1, 0, 0).RotateByDegree(static_cast<float>(r[8] * 90 - 45));
  EXPECT_NEAR(shooter->position.Distance(mark), 3.95f, 1e-5);
  EXPECT_FLOAT_EQ(shooter->position.X(), (mark + d * 3.95f).X());
  EXPECT_FLOAT_EQ(shooter->position.Y(), (mark + d * 3.95f).Y());
  EXPECT_FLOAT_EQ(shooter->face.X(), -d.X());
  // At the widest angle 3.95 * cos(45) is about 2.793, so he is always more than 2.79 behind the
  // ball in x.
  EXPECT_GT(shooter->position.X(), mark.X() + 2.79f);

  PlayerCalculator* keeper = home.GetPlayerByPosId(2);
  EXPECT_EQ(keeper->position.X(), 1);
  EXPECT_EQ(keeper->position.Y(), 22.5f);
  EXPECT_EQ(keeper->face.Y(), 1);

  // The other attackers line up from y 38.5 upward around the centre line.
  const std::vector<int> others = {10, 11, 13, 14, 30, 31, 33, 34};
  for (size_t i = 0; i < others.size(); ++i) {
    PlayerCalculator* p = home.GetPlayerByPosId(others[i]);
    // Adding a draw to 54.5 keeps x within half a unit of the centre line at 55, while y goes up
    // by exactly 1 per player so that no two share a place.
    EXPECT_EQ(p->position.X(), static_cast<float>(54.5 + r[i])) << others[i];
    EXPECT_EQ(p->position.Y(), 38.5f + static_cast<float>(i)) << others[i];
    EXPECT_EQ(p->face.X(), -1);
  }
  // The shooter is listed before slot 53 but takes no place in the row. Eight others stand ahead,
  // so y is 38.5 + 8 = 46.5, although the draw is the tenth, r[9].
  EXPECT_EQ(home.GetPlayerByPosId(53)->position.Y(), 46.5f);
  EXPECT_EQ(home.GetPlayerByPosId(53)->position.X(), static_cast<float>(54.5 + r[9]));

  TeamCalculator& away = *mc.away;
  EXPECT_EQ(away.GetPlayerByPosId(2)->position.X(), 0);
  EXPECT_EQ(away.GetPlayerByPosId(2)->position.Y(), 37.5f);
  EXPECT_EQ(away.GetPlayerByPosId(2)->face.X(), 1);
  const std::vector<int> defenders = {10, 11, 13, 14, 30, 31, 33, 34, 51, 53};
  // All ten outfield defenders join the row, slot 51 included, as that side has no shooter. They
  // go down from 36.5 to 27.5, and their draws begin at r[10], after all of the attackers' draws.
  for (size_t i = 0; i < defenders.size(); ++i) {
    PlayerCalculator* p = away.GetPlayerByPosId(defenders[i]);
    EXPECT_EQ(p->position.X(), static_cast<float>(54.5 + r[10 + i])) << defenders[i];
    EXPECT_EQ(p->position.Y(), 36.5f - static_cast<float>(i)) << defenders[i];
  }
  for (const auto* team : {&home, &away}) {
    for (PlayerCalculator* p : team->Players()) {
      EXPECT_EQ(p->step, 100);
      EXPECT_EQ(p->TimeLine(), 20);
      // Each player ends up with exactly one command, at time 100 * 0.2 = 20, the same as the
      // ball's.
      EXPECT_EQ(p->Commands()->Count(), 1u);
    }
  }
}

// The row's direction depends on the side and not on who attacks: home goes up from 38.5 and away
// down from 36.5 in both tests. The first value names the attacking side, 1 for home and 2 for
// away, and 3 throws.
TEST_F(RoundSetupTest, AwayPenaltyLinesUpDownward) {
  Teams(Slots("h", {2, 10, 11}), Slots("a", {2, 10, 11}));
  mc.InitSortableList(1);
  mc.InitPenaltyPosition({2, 11, 0});
  EXPECT_EQ(mc.atkTeam, mc.away.get());
  EXPECT_EQ(mc.away->currentBaller, mc.away->GetPlayerByPosId(11));
  EXPECT_EQ(mc.away->GetPlayerByPosId(10)->position.Y(), 36.5f);
  EXPECT_EQ(mc.home->GetPlayerByPosId(10)->position.Y(), 38.5f);
  EXPECT_EQ(mc.home->GetPlayerByPosId(11)->position.Y(), 39.5f);
  EXPECT_THROW(mc.InitPenaltyPosition({3, 11, 0}), std::runtime_error);
}

// Transfer: every player on the pitch and every injured player hands the round's list over once;
// an injured substitute, who never opened one, hands nothing.
TEST_F(RoundSetupTest, TransferHandsEachListOverOnce) {
  TeamData homeData;
  for (const auto& [id, hurt] : std::vector<std::pair<std::string, Hurt>>{
           {"k", Hurt::Void}, {"a", Hurt::Void}, {"hurt", Hurt::Injury}}) {
    SPlayerData p;
    p.playerId = id;
    p.hurt = hurt;
    homeData.playersData.push_back(p);
  }
  // Injured like "hurt", but without a slot on the pitch (-1 in the calculator's team), so no list
  // was opened for him and there is nothing to hand over.
  SPlayerData injuredSub;
  injuredSub.playerId = "sub";
  injuredSub.hurt = Hurt::Injury;
  injuredSub.pos = {6, 0};
  homeData.subPlayersData.push_back(injuredSub);
  TeamData awayData;
  awayData.playersData.push_back(SPlayerData{0, "x", {0, 2}, Card::Void, Hurt::Void, 0});
  match.home->Init(&homeData);
  match.away->Init(&awayData);
  match.SetBall(std::make_unique<Ball>(&match, std::make_unique<Ground>()));
  Teams({{"k", 2}, {"a", 30}, {"hurt", 31, true}, {"sub", -1, true}}, {{"x", 2}});

  // Each pass follows the order of a real round: open the lists under the round's index, move the
  // clock, hand over. The end time comes from the clock at Transfer, so step 10 gives 2.0 and step
  // 20 gives 4.0.
  for (int round = 1; round <= 2; ++round) {
    mc.InitSortableList(round);
    mc.SetCalStep(10 * round);
    mc.Transfer();
  }

  // Reduces a player's periods to index and end time, so a list handed over twice or left out
  // shows up as a wrong length.
  auto periods = [&](const std::string& id) {
    std::vector<std::pair<int, float>> out;
    for (const auto& p : match.home->GetPlayerByPlayerId(id).Periods()) {
      out.emplace_back(p->Index(), p->EndTime());
    }
    return out;
  };
  const std::vector<std::pair<int, float>> both = {{1, 2.0f}, {2, 4.0f}};
  EXPECT_EQ(periods("k"), both);
  EXPECT_EQ(periods("a"), both);
  EXPECT_EQ(periods("hurt"), both);
  EXPECT_TRUE(periods("sub").empty());
  ASSERT_EQ(match.GetBall()->Periods().size(), 2u);
  EXPECT_EQ(match.GetBall()->Periods()[1]->Index(), 2);
  EXPECT_EQ(match.GetBall()->Periods()[1]->EndTime(), 4.0f);
  ASSERT_EQ(match.Periods().size(), 2u);
  EXPECT_EQ(match.Periods()[0]->EndTime(), 2.0f);
  ASSERT_EQ(match.actionList.Periods().size(), 2u);
  EXPECT_EQ(match.actionList.Periods()[1]->Index(), 2);
  // The furthest time playback can reach is the end of the last period handed over.
  EXPECT_EQ(match.MaxValidTime(), 4.0f);
  EXPECT_EQ(match.away->GetPlayerByPlayerId("x").Periods().size(), 2u);
}

// Setting the step also sets the time, 40 * 0.2 = 8.0, but setting the time leaves the step at 40.
// After TimeLine(3.5f) the two no longer match. calStep and CalStep differ in more than case: at
// step 37 the second gives 1, and at step 40 it gives 0.
TEST_F(RoundSetupTest, StepAccessors) {
  mc.SetCalStep(37);
  EXPECT_EQ(mc.calStep(), 37);
  EXPECT_EQ(mc.CalStep(), 1);
  EXPECT_EQ(mc.TimeLine(), 37 * 0.2f);
  mc.calStep(40);
  EXPECT_EQ(mc.CalStep(), 0);
  EXPECT_EQ(mc.TimeLine(), 8.0f);
  mc.TimeLine(3.5f);
  EXPECT_EQ(mc.calStep(), 40);
  EXPECT_EQ(mc.TimeLine(), 3.5f);
  EXPECT_TRUE(match.playerEvaluator);
}

}  // namespace
}  // namespace Tobra
