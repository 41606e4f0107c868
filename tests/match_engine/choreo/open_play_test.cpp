// Whole open-play rounds through the facade with the authored stance library: the events a
// round's finish must give, with the right players, in the planned order.
#include <gtest/gtest.h>

#include <algorithm>

#include "match_engine/calc/MatchCalculator.h"
#include "match_engine/choreo/AnimationRender.h"
#include "match_engine/stance/StanceCollection.h"
#include "tests/match_engine/choreo/choreo_fixtures.h"

namespace Tobra {
namespace {

using test::EventRecord;
using test::Events;
using test::OfType;

std::size_t CountOf(const std::vector<EventRecord>& events, EventType type) {
  return OfType(events, type).size();
}

// The one-pair round of the minimal description: home attacks with [53, 0] and the finish "fw".
std::unique_ptr<Stadium> OnePairRound(int fw) {
  return test::Compute(
      test::Text({test::RoundZero(), test::OpenPlay(1, 1, fw, {{53, 0}}, false, 1)}));
}

TEST(OnePairRoundTest, AGoalRoundStartsTheMatchScoresOnceAndEndsAtThePinnedStep) {
  auto stadium = OnePairRound(2);
  const auto events = Events(stadium->GetMatch());
  ASSERT_FALSE(events.empty());
  // The round's first event that the scripts hear is the match start.
  const auto start = std::find_if(events.begin(), events.end(), [](const EventRecord& e) {
    return e.type == EventType::MatchStart;
  });
  ASSERT_NE(start, events.end());
  for (auto it = events.begin(); it != start; ++it) {
    EXPECT_TRUE(it->type == EventType::EntitiesShow || it->type == EventType::Ready ||
                it->type == EventType::Text)
        << static_cast<int>(it->type);
  }
  const std::string shooter = test::IdAt("H", 53);
  const auto shots = OfType(events, EventType::Shoot);
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_EQ(shots[0].players, (std::vector<std::string>{shooter}));
  const auto goals = OfType(events, EventType::Goal);
  ASSERT_EQ(goals.size(), 1u);
  EXPECT_EQ(goals[0].team, TeamEnum::Home);
  EXPECT_EQ(goals[0].players, (std::vector<std::string>{shooter, "A1", ""}));
  ASSERT_EQ(goals[0].args.size(), 1u);
  const int text = std::get<int>(goals[0].args[0]);
  EXPECT_GE(text, 350000);
  EXPECT_LT(text, 350006);
  EXPECT_EQ(CountOf(events, EventType::Save), 0u);
  EXPECT_EQ(CountOf(events, EventType::ShootAside), 0u);
  // The goal comes after the shot, the match end last, at the pinned step of round 1 (display
  // second 15 plus 10 display seconds at the end, plus 10 steps).
  EXPECT_GT(goals[0].time, shots[0].time);
  EXPECT_EQ(events.back().type, EventType::MatchEnd);
  EXPECT_FLOAT_EQ(events.back().time,
                  static_cast<float>(static_cast<int>((10.0f + 15.0f) / 0.2f * 1.6f) + 10) * 0.2f);
  stadium->Skip();
  EXPECT_EQ(stadium->GetScore(1), 1);
  EXPECT_EQ(stadium->GetScore(2), 0);
}

TEST(OnePairRoundTest, ASavedOrWideFinishShootsWithoutAGoal) {
  struct Case {
    int fw;
    EventType finish;
  };
  for (const Case c : {Case{3, EventType::Save}, Case{4, EventType::ShootAside}}) {
    SCOPED_TRACE(c.fw);
    auto stadium = OnePairRound(c.fw);
    const auto events = Events(stadium->GetMatch());
    EXPECT_EQ(CountOf(events, EventType::Shoot), 1u);
    EXPECT_EQ(CountOf(events, EventType::Goal), 0u);
    EXPECT_EQ(CountOf(events, EventType::UpdateScore), 0u);
    const auto finish = OfType(events, c.finish);
    ASSERT_EQ(finish.size(), 1u);
    // Both name the shooter's team; the save names the keeper, the wide shot shooter and keeper.
    EXPECT_EQ(finish[0].team, TeamEnum::Home);
    if (c.finish == EventType::Save) {
      EXPECT_EQ(finish[0].players, (std::vector<std::string>{"A1"}));
    } else {
      EXPECT_EQ(finish[0].players, (std::vector<std::string>{test::IdAt("H", 53), "A1"}));
    }
    stadium->Skip();
    EXPECT_EQ(stadium->GetScore(1), 0);
  }
}

}  // namespace
}  // namespace Tobra

namespace Tobra {
namespace {

// A compact record of the play events: "Pass H5>H6", "Break H6/A9", "Shoot H10", "Goal H10 A1 H11".
std::vector<std::string> Play(const std::vector<test::EventRecord>& events) {
  std::vector<std::string> out;
  for (const test::EventRecord& e : events) {
    const auto& p = e.players;
    switch (e.type) {
      case EventType::Pass:
        out.push_back("Pass " + p[0] + ">" + p[2]);
        break;
      case EventType::Break:
        out.push_back("Break " + p[0] + "/" + p[1]);
        break;
      case EventType::Steal:
        out.push_back("Steal " + p[0] + "/" + p[1]);
        break;
      case EventType::Shoot:
        out.push_back("Shoot " + p[0]);
        break;
      case EventType::Goal:
        out.push_back("Goal " + p[0] + " " + p[1] + " " + p[2]);
        break;
      default:
        break;
    }
  }
  return out;
}

TEST(AssistedGoalTest, FourPairsPlayTheBuildUpThenTheKeyPhasesInServerOrder) {
  // Pairs in server order [14, 0], [30, 34], [53, 0], [51, 13]; the goal assisted by 53.
  auto stadium = test::Compute(
      test::Text({test::RoundZero(),
                  test::OpenPlay(1, 1, 2, {{14, 0}, {30, 34}, {53, 0}, {51, 13}}, true, 1)}));
  const auto play = Play(Events(stadium->GetMatch()));
  // Round 1 starts from the centre, so every step is played: playerCount + 1 build-up passes
  // end at the first key attacker, playerCount = int(3r) - n + 5 with r the round's first draw.
  Random random(11156462);
  const int playerCount = static_cast<int>(3 * random.NextDouble()) - 4 + 5;
  ASSERT_EQ(play.size(), static_cast<std::size_t>(playerCount + 1 + 7));
  const auto id = [](int slot) { return test::IdAt("H", slot); };
  const auto def = [](int slot) { return test::IdAt("A", slot); };
  EXPECT_EQ(play[static_cast<std::size_t>(playerCount)].substr(0, 5), "Pass ");
  EXPECT_EQ(
      play[static_cast<std::size_t>(playerCount)].substr(play[playerCount].size() - id(14).size()),
      id(14));
  const std::vector<std::string> keyPhases(play.begin() + playerCount + 1, play.end());
  EXPECT_EQ(keyPhases, (std::vector<std::string>{
                           "Pass " + id(14) + ">" + id(30),
                           "Break " + id(30) + "/" + def(34),
                           "Pass " + id(30) + ">" + id(53),
                           "Pass " + id(53) + ">" + id(51),
                           "Break " + id(51) + "/" + def(13),
                           "Shoot " + id(51),
                           "Goal " + id(51) + " " + def(2) + " " + id(53),
                       }));
  // Each build-up pass goes to the passer of the next.
  for (int i = 1; i <= playerCount; ++i) {
    const std::string& prev = play[static_cast<std::size_t>(i - 1)];
    const std::string receiver = prev.substr(prev.find('>') + 1);
    EXPECT_EQ(play[static_cast<std::size_t>(i)].substr(5, receiver.size() + 1), receiver + ">");
  }
  stadium->Skip();
  EXPECT_EQ(stadium->GetScore(1), 1);
}

TEST(OpenPlayTest, TheFirstNotificationIsTheMatchStart) {
  auto stadium = OnePairRound(2);
  stadium->Skip();
  ASSERT_TRUE(stadium->GetEvents().has_value());
  EXPECT_EQ(stadium->GetEvents()->rfind("[{\"type\":1,", 0), 0u) << *stadium->GetEvents();
}

TEST(OpenPlayTest, AStealEndsTheRoundWithTheDefenderOnTheBall) {
  // Away attacks; its 53 loses the ball to home's 13 in the second round.
  auto stadium =
      test::Compute(test::Text({test::RoundZero(), test::OpenPlay(1, 1, 3, {{53, 0}}),
                                test::OpenPlay(2, 2, 0, {{30, 0}, {53, 13}}, false, 1)}));
  const auto play = Play(Events(stadium->GetMatch()));
  ASSERT_FALSE(play.empty());
  EXPECT_EQ(play.back(), "Steal " + test::IdAt("H", 13) + "/" + test::IdAt("A", 53));
}

TEST(OpenPlayTest, RoundsTheChoreographyCannotPlanAreRejectedNamingTheRound) {
  struct Case {
    const char* name;
    test::Json round;
    const char* cause;
  };
  test::Json noPairs = test::OpenPlay(1, 1, 2, {}, false, 1);
  const std::vector<Case> cases = {
      {"no key pair", noPairs, "at least one key pair"},
      {"assist with one pair", test::OpenPlay(1, 1, 2, {{53, 0}}, true, 1), "second key pair"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Stadium stadium(CalculationMode::SingleThread);
    stadium.SetStanceData(test::AuthoredStances());
    try {
      stadium.SetMatchInfo(test::Text({test::RoundZero(), c.round}));
      ADD_FAILURE() << "accepted";
    } catch (const std::exception& e) {
      const std::string what = e.what();
      EXPECT_EQ(what.rfind("Round 1 ", 0), 0u) << what;
      EXPECT_NE(what.find(c.cause), std::string::npos) << what;
    }
    EXPECT_TRUE(stadium.GetMatch().Periods().empty());
  }
}

}  // namespace
}  // namespace Tobra

namespace Tobra {
namespace {

TEST(OpenPlayTest, APlanStepWhoseGoalIsNeverPlayedStopsAtTheStepCap) {
  auto stadium = OnePairRound(2);
  auto* mc = dynamic_cast<MatchCalculator*>(stadium->GetMatch().calculator);
  ASSERT_NE(mc, nullptr);
  // A defending goal is never finished by the carrier's actions: every step rewinds to the
  // carrier's step and the loop would never end.
  TransitionMessage tm;
  tm.currentGoal = std::make_shared<BallerGoal>();
  tm.currentGoal->goalType = BallerGoalType::Defend;
  const auto stance = test::AuthoredStances()->GetStance(18, 121);
  AnimationRender::MapDestToPlayers(*mc, *stance);
  try {
    AnimationRender::Transition(*mc, *stance, tm);
    ADD_FAILURE() << "the loop ended";
  } catch (const DescriptionError& e) {
    EXPECT_NE(std::string(e.what()).find("Round 1 "), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("did not end within 20000 steps"), std::string::npos);
  }
}

}  // namespace
}  // namespace Tobra
