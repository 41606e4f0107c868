// Team-calculator picks, lanes, pass targets, players leaving the pitch and the kick-off line-up.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/match_engine/calc/calc_fixtures.h"
#include "tests/match_engine/calc/lifecycle_support.h"
#include "match_engine/calc/MatchCalculator.h"
#include "match_engine/calc/TeamCalculator.h"
#include "match_engine/config/EntityConfig.h"
#include "match_engine/motion/MovementPrimitives.h"
#include "match_engine/timeline/Match.h"

namespace Tobra {
namespace {

using test::DrawsBetween;
using test::Ids;
using test::MakeTeam;
using test::Slots;
using Strings = std::vector<std::string>;

// Every test works on a whole MatchCalculator, with both sides rebuilt through SetTeams. Tests
// that check random picks copy the generator: one copy predicts the values, an untouched one lets
// DrawsBetween count how many draws the call took.
class TeamCalculatorAuxTest : public ::testing::Test {
 protected:
  TeamCalculatorAuxTest() {
    match.Init(CalculationMode::SingleThread);
    match.SetRandomSeed(99);
    match.timeRate = 0.05f;
    // Two empty sides make mc.home and mc.away usable for tests that need no players, such as the
    // area check.
    SetTeams({}, {});
  }

  // Builds both sides anew and adds a fresh ball, so table tests can call it once per case. Player
  // and team references taken before the call must be fetched again. The random generator is not
  // reseeded here, so its state runs on from case to case.
  void SetTeams(const std::vector<test::Entry>& home, const std::vector<test::Entry>& away) {
    mc.SetTeam(MakeTeam(mc, TeamEnum::Home, home), true);
    mc.SetTeam(MakeTeam(mc, TeamEnum::Away, away), false);
    mc.ball = std::make_unique<BallCalculator>();
    mc.InitSortableList(1);
  }

  // The player stands still at (x, y) from time 0 on.
  static void Place(PlayerCalculator& p, float x, float y, float speedX = 0) {
    // The command alone does not move the player; CalStatus evaluates it and writes the result
    // into his fields. His command list must be open by then, or CalStatus throws. A non-zero
    // speedX matters to the lead tests, which look at speed as well as position.
    ActionStop::Act(p, CVector3(x, y, 0), CVector3(speedX, 0, 0), CVector3(1, 0, 0),
                    CVector3(1, 0, 0), 0);
    p.CalStatus(0);
  }

  // Dereferences the lookup unchecked, so the slot must be filled.
  PlayerCalculator& At(TeamCalculator& team, int slot) { return *team.GetPlayerByPosId(slot); }

  // Declared before mc, which is built on it: members are constructed in this order and destroyed
  // in reverse.
  Match match;
  MatchCalculator mc{match};
};

TEST_F(TeamCalculatorAuxTest, KeyDefendersAndSupportersComeFromTheirSlots) {
  // Slot 53 is left empty on purpose, so the last supporter stays null and Ids prints it as "-".
  SetTeams(Slots("h", {2, 10, 11, 13, 14, 30, 34, 51}), {});
  TeamCalculator& team = *mc.home;
  team.InitKeyDefender();
  team.InitKeySurpporter();
  EXPECT_EQ(
      Ids({team.leftDefender, team.rightDefender, team.leftCenterDefender, team.rightCenterDefender,
           team.leftSupporter, team.rightSupporter, team.lstSupporter, team.rstSupporter}),
      (Strings{"h10", "h14", "h11", "h13", "h30", "h34", "h51", "-"}));
  EXPECT_EQ(team.GetPlayerByRole(Role::MR)->PlayerId(), "h34");
  EXPECT_EQ(team.GetPlayerByRole(Role::ST), nullptr);
  EXPECT_EQ(team.GetPlayerByRole(Role::VOID), nullptr);
}

TEST_F(TeamCalculatorAuxTest, PlayersOfSlotsSkipTheEmptyTheExceptedAndTheImmobile) {
  SetTeams({{"k", 2}, {"a", 10}, {"b", 11}, {"c", 12, true}, {"d", 13}}, {});
  TeamCalculator& team = *mc.home;
  // The result follows the order of this list, not the line-up: 13 gives d, 14 is empty, c in 12
  // is injured, 11 is the excepted b, then come a and k. With nullptr nobody is excepted and b
  // returns. GetAPlayersCopy filters nothing and keeps the building order.
  const std::vector<int> slots = {13, 14, 12, 11, 10, 2};
  EXPECT_EQ(Ids(team.GetPlayers(&At(team, 11), slots)), (Strings{"d", "a", "k"}));
  EXPECT_EQ(Ids(team.GetPlayers(nullptr, slots)), (Strings{"d", "b", "a", "k"}));
  EXPECT_EQ(Ids(team.GetAPlayersCopy()), (Strings{"k", "a", "b", "c", "d"}));
}

// The side asked is the one that may intercept: away holds the opponent, and its CanPassDirectly
// judges a pass between two free points. An opponent matters only between the two ends; at 10
// along the pass he closes it when he is less than 10 / 3 beside it. A pass without length counts
// as closed wherever he stands.
TEST_F(TeamCalculatorAuxTest, PassLanes) {
  struct Case {
    CVector3 from, to, opponent;
    bool open;
  };
  const std::vector<Case> cases = {
      {{50, 30, 0}, {80, 30, 0}, {60, 31, 0}, false},  // on the lane: lateral 1 < 10 / 3
      {{50, 30, 0}, {80, 30, 0}, {60, 34, 0}, true},   // lateral 4 > 10 / 3
      {{50, 30, 0}, {80, 30, 0}, {81, 30, 0}, true},   // beyond the receiver
      {{50, 30, 0}, {80, 30, 0}, {45, 30, 0}, true},   // behind the passer
      {{50, 30, 0}, {50, 30, 0}, {10, 70, 0}, false},  // no length
  };
  SetTeams({}, {{"o", 31}});
  PlayerCalculator& o = At(*mc.away, 31);
  for (const Case& c : cases) {
    // Writing the field directly is enough, because the lane check reads the current position and
    // needs no command.
    o.position = c.opponent;
    EXPECT_EQ(mc.away->CanPassDirectly(c.from, c.to), c.open)
        << "opponent at " << c.opponent.ToString() << " toward " << c.to.ToString();
  }
}

// Both limits are inclusive. Home needs x of at least 78.5 and y from 7.5 to 67.5; away has the
// mirrored depth, 110 - 78.5 = 31.5. The points come in pairs 0.1 apart on either side of a limit,
// and the centre of the pitch belongs to neither area.
TEST_F(TeamCalculatorAuxTest, ShootPrepareAreaIsThePenaltyAreaWidened) {
  struct Case {
    float x, y;
    bool home, away;
  };
  const std::vector<Case> cases = {
      {78.5f, 37.5f, true, false}, {78.4f, 37.5f, false, false}, {110, 7.5f, true, false},
      {100, 7.4f, false, false},   {100, 67.5f, true, false},    {100, 67.6f, false, false},
      {31.5f, 37.5f, false, true}, {31.6f, 37.5f, false, false}, {0, 67.5f, false, true},
      {10, 7.4f, false, false},    {55, 37.5f, false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(mc.home->IsInShootPrepareArea(c.x, c.y), c.home) << c.x << ", " << c.y;
    EXPECT_EQ(mc.away->IsInShootPrepareArea(c.x, c.y), c.away) << c.x << ", " << c.y;
  }
}

TEST_F(TeamCalculatorAuxTest, FieldOffAndSendOffClearBothLinks) {
  SetTeams({{"k", 2}, {"a", 30}, {"b", 31}, {"c", 33}}, {});
  TeamCalculator& team = *mc.home;
  // Both references are taken before the players leave, since the slot lookup returns null
  // afterwards while the player objects live on.
  PlayerCalculator& a = At(team, 30);
  PlayerCalculator& b = At(team, 31);
  team.FieldOff("a");
  team.SendOff("b");
  EXPECT_EQ(Ids(team.Players()), (Strings{"k", "c"}));
  EXPECT_EQ(Ids(team.Injury()), (Strings{"a"}));
  for (int slot : {30, 31}) EXPECT_EQ(team.GetPlayerByPosId(slot), nullptr) << slot;
  EXPECT_EQ(a.Grid(), nullptr);
  EXPECT_EQ(b.Grid(), nullptr);
  EXPECT_FALSE(a.CanMove());
  EXPECT_TRUE(b.sendOff);
  // Neither can be put back into a slot.
  team.RedefinePlayer("a", 30);
  // Redefining a player who is off the pitch is ignored without an error, whereas an unknown id
  // given to FieldOff throws.
  team.RedefinePlayer("b", 31);
  EXPECT_EQ(team.GetPlayerByPosId(30), nullptr);
  EXPECT_EQ(team.GetPlayerByPosId(31), nullptr);
  EXPECT_THROW(team.FieldOff("nobody"), std::runtime_error);
}

// Carrier in slot 10 (row + column 1); rows 1 to 3 hold four candidates, so rows 4 and 5 are not
// looked at, and 30 and 34 never count from row 3 on. Threshold 3 takes 31, threshold 4 takes 32,
// and with two on the shortlist 14 and 33 stay out. The lanes to 14, 33 and 42 would all be more
// open than those to 31 and 32.
TEST_F(TeamCalculatorAuxTest, SupporterWithTheMostOpenLaneOfTheShortlist) {
  struct Case {
    std::string what;
    std::vector<test::Entry> opponents;
    CVector3 opponent;
    std::string chosen;
    float angle;
  };
  const CVector3 baller(20, 10, 0);
  // Unit vectors from the carrier at (20, 10): 31 stands at (50, 20), hence (30, 10), and the
  // blocker at (35, 15), hence (15, 5). Those two are parallel, so the lane to 31 has angle 0 and
  // 32 wins with acos of the dot product, about 0.42. An angle of 5 is the result when no opponent
  // counts; it exceeds pi, so it beats every real angle. On equal angles 31, the first on the
  // shortlist, stays.
  const CVector3 to31 = CVector3(30, 10, 0) * (1 / CVector3(30, 10, 0).VectorMag());
  const CVector3 to32 = CVector3(30, 27.5f, 0) * (1 / CVector3(30, 27.5f, 0).VectorMag());
  const CVector3 toBlocker = CVector3(15, 5, 0) * (1 / CVector3(15, 5, 0).VectorMag());
  const CVector3 back(-1, 0, 0);
  const std::vector<Case> cases = {
      {"nobody in the way", {{"o", 31}}, {90, 70, 0}, "h31", 5},
      {"the keeper never counts", {{"o", 2}}, {35, 15, 0}, "h31", 5},
      {"an opponent on the lane to 31",
       {{"o", 31}},
       {35, 15, 0},
       "h32",
       std::acos(toBlocker * to32)},
      {"an opponent at the carrier", {{"o", 31}}, {21, 10.5f, 0}, "h31", 0.05f},
      {"far behind the carrier", {{"o", 31}}, {10, 10, 0}, "h31", 5},
      {"close behind the carrier", {{"o", 31}}, {17, 10, 0}, "h31", std::acos(back * to31)},
  };
  for (const Case& c : cases) {
    SetTeams(Slots("h", {2, 10, 14, 30, 31, 32, 33, 34, 42}), c.opponents);
    TeamCalculator& team = *mc.home;
    const std::vector<std::pair<int, CVector3>> spots = {
        {10, baller},      {14, {40, 70, 0}},    {30, {50, 5, 0}},
        {31, {50, 20, 0}}, {32, {50, 37.5f, 0}}, {33, {50, 55, 0}},
        {34, {50, 72, 0}}, {42, {60, 70, 0}},    {2, {5, 37.5f, 0}}};
    for (const auto& [slot, at] : spots) Place(At(team, slot), at.X(), at.Y());
    Place(*mc.away->Players()[0], c.opponent.X(), c.opponent.Y());
    // GetASurpporter measures from currentBaller, so it has to be set before the call; without a
    // carrier it throws, as checked at the end.
    team.currentBaller = &At(team, 10);
    EXPECT_NEAR(team.GetASurpporter(), c.angle, 1e-4) << c.what;
    ASSERT_NE(team.objectBaller, nullptr) << c.what;
    EXPECT_EQ(team.objectBaller->PlayerId(), c.chosen) << c.what;
  }

  // With only the keeper and the carrier there is no candidate: the angle is 0 and objectBaller
  // stays null.
  SetTeams(Slots("h", {2, 10}), {});
  mc.home->currentBaller = &At(*mc.home, 10);
  EXPECT_EQ(mc.home->GetASurpporter(), 0);
  EXPECT_EQ(mc.home->objectBaller, nullptr);
  mc.home->currentBaller = nullptr;
  EXPECT_THROW(mc.home->GetASurpporter(), std::logic_error);
}

// The target starts 2 ahead of a standing receiver, toward the goal his side attacks: 80 becomes
// 82 for home, 30 becomes 28 for away. The opponent at (81.5, 38) blocks the lane to 82 but is
// beyond a target at 81, so one step back opens it. The one at (70, 40.5) is 3 beside the lane and
// 20 along it, which closes it for the nearer targets too, so the pass is lofted.
TEST_F(TeamCalculatorAuxTest, RecverPointLeadsTheReceiverAndStaysOnThePitch) {
  struct Case {
    std::string what;
    bool home;
    int slot;
    float x, speedX;
    std::vector<CVector3> opponents;
    float expectedX;
    bool lofted;
  };
  const std::vector<Case> cases = {
      {"clamped at 107", true, 32, 105, 1, {}, 107, false},
      {"clamped at 3", false, 32, 6, -2, {}, 3, false},
      {"open lane", true, 32, 80, 0, {{10, 70, 0}}, 82, false},
      {"one step back clears the lane", true, 32, 80, 0, {{81.5f, 38, 0}}, 81, false},
      {"blocked all the way: back to the lead, lofted",
       true,
       32,
       80,
       0,
       {{70, 40.5f, 0}},
       82,
       true},
      {"an opponent first to the lead",
       true,
       32,
       80,
       0,
       {{70, 40.5f, 0}, {83, 37.5f, 0}},
       81,
       true},
      {"away, blocked all the way", false, 32, 30, 0, {{40, 34.5f, 0}}, 28, true},
  };
  for (const Case& c : cases) {
    std::vector<test::Entry> opponents;
    for (size_t i = 0; i < c.opponents.size(); ++i)
      opponents.push_back({"o" + std::to_string(i), 30 + static_cast<int>(i)});
    // The receiving side changes with the case, and the opponents always go to the other one, so
    // the same loop checks both attacking directions.
    SetTeams(c.home ? Slots("h", {10, c.slot}) : opponents,
             c.home ? opponents : Slots("h", {10, c.slot}));
    TeamCalculator& own = c.home ? *mc.home : *mc.away;
    TeamCalculator& other = c.home ? *mc.away : *mc.home;
    for (size_t i = 0; i < c.opponents.size(); ++i) {
      Place(*other.Players()[i], c.opponents[i].X(), c.opponents[i].Y());
    }
    PlayerCalculator& baller = At(own, 10);
    Place(baller, c.home ? 50 : 60, 37.5f);
    PlayerCalculator& recver = At(own, c.slot);
    Place(recver, c.x, 37.5f, c.speedX);
    // Only a lofted pass takes a draw, which sets its height to 0.1 + 1.5 * r. This copy is
    // advanced to learn r; the second copy stays at the starting state for counting.
    Random reference = mc.GetRandom();
    const double r = reference.NextDouble();
    Random before = mc.GetRandom();
    const CVector3 target = own.GetARecverPoint(baller, recver);
    EXPECT_FLOAT_EQ(target.X(), c.expectedX) << c.what;
    EXPECT_FLOAT_EQ(target.Y(), 37.5f) << c.what;
    EXPECT_FLOAT_EQ(target.Z(), c.lofted ? static_cast<float>(0.1 + 1.5 * r) : 0) << c.what;
    EXPECT_EQ(DrawsBetween(before, mc.GetRandom()), c.lofted ? 1 : 0) << c.what;
  }
}

// In slot 21 the lead is 2 + 2 * r, so the target lies between 42 and 44 for a receiver at 40,
// whereas slot 32 above gets a fixed 2.
TEST_F(TeamCalculatorAuxTest, RecverPointLeadIsLongerForCentralBackPlayers) {
  SetTeams(Slots("h", {10, 21}), {});
  Place(At(*mc.home, 10), 20, 37.5f);
  Place(At(*mc.home, 21), 40, 37.5f);
  Random reference = mc.GetRandom();
  const double r = reference.NextDouble();
  const CVector3 target = mc.home->GetARecverPoint(At(*mc.home, 10), At(*mc.home, 21));
  EXPECT_FLOAT_EQ(target.X(), static_cast<float>(40 + (2 + 2 * r)));
}

// Each line-up pits slots against each other: 51 goes before 53, 53 before 54 and 43, 50 before
// 54, and 42 before 40 and 44. The keeper kicks only when he is alone, and an empty side yields
// null.
TEST_F(TeamCalculatorAuxTest, MiddleKickerChoiceOrder) {
  struct Case {
    std::vector<int> lineUp;
    int kicker;
  };
  const std::vector<Case> cases = {
      {{2, 30, 51, 53}, 51},
      {{2, 30, 53, 54, 43}, 53},
      {{2, 30, 50, 54}, 50},
      {{2, 30, 40, 44, 42}, 42},
      {{2}, 2},
  };
  for (const Case& c : cases) {
    SetTeams(Slots("h", c.lineUp), {});
    EXPECT_EQ(mc.home->GetAMiddleKicker()->PosId(), c.kicker) << c.lineUp.size();
  }
  SetTeams({}, {});
  EXPECT_EQ(mc.home->GetAMiddleKicker(), nullptr);
}

TEST_F(TeamCalculatorAuxTest, MiddleKickoffLineUp) {
  SetTeams(Slots("h", {2, 12, 31, 53}), Slots("a", {2, 12, 31, 53}));
  mc.SetCalStep(10);
  Random reference = mc.GetRandom();
  Random before = mc.GetRandom();
  // The flag marks the side that kicks off. Its striker takes the ball and is not placed with the
  // others, while the away striker is an ordinary player here, which explains the unequal draw
  // counts.
  mc.home->InitMiddleKickoffPosition(true);
  mc.away->InitMiddleKickoffPosition(false);
  // The receiver pick, then one draw per player placed: three home, four away.
  EXPECT_EQ(DrawsBetween(before, mc.GetRandom()), 1 + 3 + 4);

  const CVector3 centre(55, 37.5f, 0);
  EXPECT_EQ(mc.ball->CurrentCommand()->Position().ToString(), centre.ToString());
  EXPECT_FLOAT_EQ(mc.ball->CurrentCommand()->time, 2);
  EXPECT_EQ(mc.ballPosition.ToString(), centre.ToString());
  PlayerCalculator& kicker = At(*mc.home, 53);
  EXPECT_EQ(mc.home->currentBaller, &kicker);
  EXPECT_EQ(kicker.position.ToString(), centre.ToString());
  EXPECT_NEAR(kicker.face.X(), -1, 1e-6);  // facing the own goal
  EXPECT_EQ(kicker.step, 10);
  const Strings outfield = {"h12", "h31"};
  // The receiver pick is the first draw, so the first value of the copy predicts it. A value of
  // 0.7 gives index 1 and h31.
  const size_t pick = static_cast<size_t>(2 * reference.NextDouble());
  EXPECT_EQ(mc.home->objectBaller->PlayerId(), outfield[pick]);

  struct Spot {
    int slot;
    float x, yLow;  // y lies in [yLow, yLow + 2] for home
  };
  // x = 28 + (row - 1) * 4 + |2 - column| * 3; y = 7.5 + 15 * column - 1 (+4 in column 1).
  const std::vector<Spot> spots = {{2, 5, 36.5f}, {12, 28, 36.5f}, {31, 39, 25.5f}};
  for (const Spot& s : spots) {
    for (bool home : {true, false}) {
      const PlayerCalculator& p = At(home ? *mc.home : *mc.away, s.slot);
      // Away is turned around the centre, so its y interval flips as well: slot 31 has [25.5,
      // 27.5] at home and [75 - 25.5 - 2, 49.5] = [47.5, 49.5] away. The keeper's x of 5 does not
      // come from the row formula.
      const float x = home ? s.x : 110 - s.x;
      const float yLow = home ? s.yLow : 75 - s.yLow - 2;
      EXPECT_FLOAT_EQ(p.position.X(), x) << p.PlayerId();
      EXPECT_GE(p.position.Y(), yLow) << p.PlayerId();
      EXPECT_LE(p.position.Y(), yLow + 2) << p.PlayerId();
      EXPECT_FLOAT_EQ(p.speed.VectorMag(), 0) << p.PlayerId();
      // Facing the ball.
      const CVector3 toBall = (centre - p.position) * (1 / (centre - p.position).VectorMag());
      // The dot product of two unit vectors is 1 only when they point the same way.
      EXPECT_NEAR(p.face * toBall, 1, 1e-5) << p.PlayerId();
    }
  }
  // The away striker is placed like the others: x = 28 + 16 + 3, mirrored.
  EXPECT_FLOAT_EQ(At(*mc.away, 53).position.X(), 110 - 47);
}

TEST_F(TeamCalculatorAuxTest, MiddleKickoffPassesToABackOrMidfieldPlayer) {
  SetTeams(Slots("h", {2, 12, 31, 53}), {});
  mc.SetCalStep(10);
  // Set by hand, because the line-up that would name the kicker is not run in this test.
  mc.home->currentBaller = &At(*mc.home, 53);
  Random reference = mc.GetRandom();
  const Strings receivers = {"h12", "h31"};
  const std::string expected = receivers[static_cast<size_t>(2 * reference.NextDouble())];
  Random before = mc.GetRandom();
  mc.home->MiddlKickoff();
  // The pick, the pass text, the unused kick.
  EXPECT_EQ(DrawsBetween(before, mc.GetRandom()), 4);
  EXPECT_FLOAT_EQ(mc.TimeLine(), 3);
  EXPECT_EQ(mc.home->currentBaller->PlayerId(), expected);
  ASSERT_EQ(mc.events->Count(), 1u);
  EXPECT_EQ(test::Name(*(*mc.events)[0]), "Pass");
  EXPECT_FLOAT_EQ((*mc.events)[0]->time, 3);

  // Nobody in those slots: the keeper receives.
  SetTeams(Slots("h", {2, 53}), {});
  mc.home->currentBaller = &At(*mc.home, 53);
  mc.home->MiddlKickoff();
  EXPECT_EQ(mc.home->currentBaller->PosId(), 2);
}

TEST_F(TeamCalculatorAuxTest, KickerStandsAtTheBallAndSkipsTheLineUp) {
  SetTeams(Slots("h", {2, 30, 33, 43}), {});
  // All face along y, the axis on which the kicker's spot is expected CONTROL_DIST away from the
  // centre.
  for (PlayerCalculator* p : mc.home->Players()) p->face = CVector3(0, 1, 0);
  mc.home->InitMiddleKickoffKickerPosition(4);
  PlayerCalculator& kicker = At(*mc.home, 43);
  EXPECT_EQ(mc.home->currentBaller, &kicker);
  EXPECT_TRUE(kicker.Kickoff());
  const auto& spot = kicker.CurrentCommand()->Position();
  EXPECT_FLOAT_EQ(spot.X(), 55);
  EXPECT_FLOAT_EQ(spot.Y(), 37.5f + EntityConfig::CONTROL_DIST);

  Random before = mc.GetRandom();
  // Has to follow the kicker's own placement: the Kickoff flag set there makes this call pass over
  // him, and the call then clears it. His command count staying at 1 shows that he was not moved.
  mc.home->InitMiddleKickoffPosition(4, true);
  // Slots 2, 30 and 33: the keeper's point takes three draws, the others two.
  EXPECT_EQ(DrawsBetween(before, mc.GetRandom()), 3 + 2 + 2);
  EXPECT_FALSE(kicker.Kickoff());
  EXPECT_EQ(kicker.Commands()->Count(), 1u);
  const auto& midfielder = *At(*mc.home, 30).CurrentCommand();
  EXPECT_FLOAT_EQ(midfielder.time, 4);
  EXPECT_NEAR(midfielder.Position().X(), 46, 1);  // the slot's point in the own half
  EXPECT_FLOAT_EQ(midfielder.Speed().VectorMag(), 0);

  // The goal kick line-up: outfield points 3 m further forward, keeper on his point.
  before = mc.GetRandom();
  // With the flag cleared, slot 43 is placed too: three draws for the keeper and four for each of
  // the three outfield players.
  mc.home->InitGateBallKickoffPosition(5, true);
  EXPECT_EQ(DrawsBetween(before, mc.GetRandom()), 3 + 4 * 3);
  // The tolerance of 2.9 still tells this line-up from the previous one, whose point at 46 lies 3
  // away.
  EXPECT_NEAR(At(*mc.home, 30).CurrentCommand()->Position().X(), 49, 2.9);
  const float keeperX = At(*mc.home, 2).CurrentCommand()->Position().X();
  EXPECT_GE(keeperX, 8);
  EXPECT_LE(keeperX, 12);

  // The only player is injured, so no kicker can be found and the call throws.
  SetTeams({{"k", 2, true}}, {});
  EXPECT_THROW(mc.home->InitMiddleKickoffKickerPosition(0), std::runtime_error);
}

}  // namespace
}  // namespace Tobra
