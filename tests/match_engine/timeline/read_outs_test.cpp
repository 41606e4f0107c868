// The match's JSON read-outs through the facade: exact texts after round 0, after a seek back and
// forward over substitutions, cards and flags, and their failures.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/match_engine/events/event_test_support.h"
#include "match_engine/config/FieldConfig.h"
#include "match_engine/events/EventCatalogue.h"
#include "match_engine/facade/Stadium.h"

namespace Tobra {
namespace {

constexpr TeamEnum kHome = TeamEnum::Home;
constexpr TeamEnum kAway = TeamEnum::Away;
constexpr float kStep = 1.0f / 60;

// Round 0 of LineUps(3): per side three players on slots 2, 10 and 11 and one substitute on
// bench place 60; switch counts home [3,3], away [2,3]; tactics home [[3],[1,2]], away [[0]].
const char* const kHomeFormation =
    R"({"switchCount":[3,3],"players":[)"
    R"({"number":1,"playerId":"h1","pos":2,"card":0,"hurt":0,"status":0},)"
    R"({"number":2,"playerId":"h2","pos":10,"card":0,"hurt":0,"status":0},)"
    R"({"number":3,"playerId":"h3","pos":11,"card":0,"hurt":0,"status":0},)"
    R"({"number":12,"playerId":"h9x","pos":60,"card":0,"hurt":0,"status":0}]})";
const char* const kAwayFormation =
    R"({"switchCount":[2,3],"players":[)"
    R"({"number":1,"playerId":"a1","pos":2,"card":0,"hurt":0,"status":0},)"
    R"({"number":2,"playerId":"a2","pos":10,"card":0,"hurt":0,"status":0},)"
    R"({"number":3,"playerId":"a3","pos":11,"card":0,"hurt":0,"status":0},)"
    R"({"number":12,"playerId":"a9x","pos":60,"card":0,"hurt":0,"status":0}]})";

class ReadOutsTest : public ::testing::Test {
 protected:
  ReadOutsTest() : stadium(CalculationMode::SingleThread), match(stadium.GetMatch()) {}

  void RoundZero() { test::ApplyRoundZero(match, test::LineUps(3)); }

  Stadium stadium;
  Match& match;
};

TEST_F(ReadOutsTest, BeforeRoundZeroTheFormationIsEmpty) {
  EXPECT_EQ(stadium.Formation(1), R"({"switchCount":[],"players":[]})");
  EXPECT_EQ(stadium.Formation(2), R"({"switchCount":[],"players":[]})");
  EXPECT_EQ(stadium.GetPlayerStatus(1, {}), "[]");
}

TEST_F(ReadOutsTest, AfterRoundZero) {
  RoundZero();
  EXPECT_EQ(stadium.Formation(1), kHomeFormation);
  EXPECT_EQ(stadium.Formation(2), kAwayFormation);
  // Any team argument but 1 selects the away team.
  EXPECT_EQ(stadium.Formation(0), kAwayFormation);
  EXPECT_EQ(stadium.GetPlayerStatus(1, {"h9x", "h1"}),
            R"([{"number":12,"playerId":"h9x","pos":60,"card":0,"hurt":0,"status":0},)"
            R"({"number":1,"playerId":"h1","pos":2,"card":0,"hurt":0,"status":0}])");
  EXPECT_EQ(stadium.GetPlayerStatus(1, {}), "[]");
  EXPECT_EQ(
      stadium.Statistics(),
      R"({"home":[0.5,0,0,0,1,0,0,0,0,0,0,0,0,0,0],"away":[0.5,0,0,0,1,0,0,0,0,0,0,0,0,0,0]})");
  EXPECT_EQ(stadium.PlayerStatistics(), R"({"home":[],"away":[]})");
  EXPECT_EQ(stadium.Tactics(1), "[[3],[1,2]]");
  EXPECT_EQ(stadium.Tactics(2), "[[0]]");
  EXPECT_EQ(stadium.Duties(1), "[]");
  EXPECT_EQ(stadium.GetPenaltyScore(), R"({"home":[],"away":[]})");
  EXPECT_FALSE(stadium.GetEvents().has_value());
  EXPECT_FALSE(stadium.GetText().has_value());
}

TEST_F(ReadOutsTest, StatusOfAPlayerTheTeamHasNotReadFails) {
  RoundZero();
  EXPECT_THROW(stadium.GetPlayerStatus(1, {"h1", "nobody"}), std::out_of_range);
  EXPECT_THROW(stadium.GetPlayerStatus(2, {"h1"}), std::out_of_range);
}

TEST_F(ReadOutsTest, IdsAreEscapedAsJsonRequires) {
  auto round = test::LineUps(1);
  round->home->playersData[0].playerId = "h\"1\\";
  test::ApplyRoundZero(match, round);
  EXPECT_EQ(stadium.GetPlayerStatus(1, {"h\"1\\"}),
            R"([{"number":1,"playerId":"h\"1\\","pos":2,"card":0,"hurt":0,"status":0}])");
}

// Two rounds of play: in round 1 (0-4) h9x comes on for h2 and takes his slot, h3 is booked and
// h1 highlighted; in round 2 (4-8) a1 is sent off, a3 can no longer move and the ball gets its
// tail. h9x, on the pitch from round 1, has a command in each of his two periods.
class ReadOutsSeekTest : public ReadOutsTest {
 protected:
  void SetUp() override {
    RoundZero();
    test::LayRound(match, 1, 4,
                   {std::make_shared<BindEvent>(0),
                    std::make_shared<SwitchEvent>(std::vector<std::string>{"h9x"},
                                                  std::vector<std::string>{"h2"}, kHome, 1, 20),
                    std::make_shared<RefineEvent>(kHome, "h9x", 10),
                    std::make_shared<YellowEvent>(kHome, "h3", 2, 40),
                    std::make_shared<Highlight>(kHome, 2.5f, 50, "h1")});
    test::LayRound(match, 2, 8,
                   {std::make_shared<RedEvent>(kAway, "a1", 5, 100),
                    std::make_shared<CanNotMoveEvent>(kAway, "a3", 5.5f, 110),
                    std::make_shared<TailEvent>(6, 120, true)});
    Player& sub = match.Home()->GetPlayerByPlayerId("h9x");
    sub.AddPeriod(test::CommandPeriod(1, 4, {first}));
    sub.AddPeriod(test::CommandPeriod(2, 8, {second}));
    stadium.AddEntityFactory("hooks", std::make_shared<test::HookFactory>(journal));
    stadium.SetEntityFactory("hooks");
    stadium.Start();
  }

  void PlayTo(float until) {
    for (int guard = 0; match.time < until && guard < 10000; ++guard) stadium.Step(kStep);
  }
  void SeekTo(float timeline) {
    stadium.SetTime(timeline / FieldConfig::TIME_SCALE);
    stadium.Step(kStep);
  }
  Player& P(TeamEnum team, const std::string& id) {
    return match.GetTeam(team)->GetPlayerByPlayerId(id);
  }

  std::shared_ptr<Command> first = test::MakeCommand(1.5f, {10, 10, 0});
  std::shared_ptr<Command> second = test::MakeCommand(4.5f, {20, 20, 0});
  test::Journal journal;
};

TEST_F(ReadOutsSeekTest, ASeekBackShowsRoundZeroAndASeekForwardTheStateThen) {
  // Play stops short of the end of the computed timeline, where a seek would wait.
  PlayTo(7.5f);
  EXPECT_EQ(stadium.GetPlayerStatus(1, {"h2", "h9x", "h3"}),
            R"([{"number":2,"playerId":"h2","pos":60,"card":0,"hurt":0,"status":3},)"
            R"({"number":12,"playerId":"h9x","pos":10,"card":0,"hurt":0,"status":0},)"
            R"({"number":3,"playerId":"h3","pos":11,"card":1,"hurt":0,"status":0}])");
  EXPECT_TRUE(match.GetBall()->tail);

  SeekTo(0.5f);
  EXPECT_EQ(stadium.Formation(1), kHomeFormation);
  EXPECT_EQ(stadium.Formation(2), kAwayFormation);
  EXPECT_FALSE(P(kHome, "h1").highLighted);
  EXPECT_FALSE(P(kAway, "a3").injury);
  EXPECT_FALSE(match.GetBall()->tail);
  EXPECT_EQ(stadium.GetEvents(), "[]");

  SeekTo(4.8f);
  EXPECT_EQ(stadium.Formation(1),
            R"({"switchCount":[3,2],"players":[)"
            R"({"number":1,"playerId":"h1","pos":2,"card":0,"hurt":0,"status":0},)"
            R"({"number":2,"playerId":"h2","pos":60,"card":0,"hurt":0,"status":3},)"
            R"({"number":3,"playerId":"h3","pos":11,"card":1,"hurt":0,"status":0},)"
            R"({"number":12,"playerId":"h9x","pos":10,"card":0,"hurt":0,"status":0}]})");
  EXPECT_EQ(stadium.Formation(2), kAwayFormation);
  EXPECT_TRUE(P(kHome, "h1").highLighted);
  EXPECT_EQ(stadium.GetEvents(),
            R"([{"type":19,"team":1,"time":1,"players":["h9x","h2"],"gameTime":20},)"
            R"({"type":23,"team":1,"time":2,"players":["h3"],"args":[1000000],"gameTime":40}])");

  SeekTo(7);
  EXPECT_EQ(stadium.GetPlayerStatus(2, {"a1"}),
            R"([{"number":1,"playerId":"a1","pos":2,"card":3,"hurt":0,"status":0}])");
  EXPECT_TRUE(P(kAway, "a3").injury);
  EXPECT_TRUE(match.GetBall()->tail);
}

TEST_F(ReadOutsSeekTest, ASubstituteFollowsHisOwnPeriodsAgainAfterASeekBack) {
  PlayTo(7.5f);
  SeekTo(0.5f);
  // Playing on through the substitution: he takes the command of round 1 in round 1 and the one
  // of round 2 in round 2.
  PlayTo(2);
  EXPECT_EQ(P(kHome, "h9x").CurrentCommand(), first);
  PlayTo(5);
  EXPECT_EQ(P(kHome, "h9x").CurrentCommand(), second);
}

}  // namespace
}  // namespace Tobra
