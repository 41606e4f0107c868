// Whole open-play rounds through the facade with the authored stance library: the events a
// round's finish must give, with the right players, in the planned order.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/match_engine/choreo/choreo_fixtures.h"

namespace Tobra {
namespace {

using test::EventRecord;
using test::Events;
using test::OfType;

std::vector<EventType> Kinds(const std::vector<EventRecord>& events) {
  std::vector<EventType> out;
  for (const EventRecord& e : events) out.push_back(e.type);
  return out;
}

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
  EXPECT_FLOAT_EQ(events.back().time, static_cast<float>(static_cast<int>((10.0f + 15.0f) / 0.2f * 1.6f) + 10) * 0.2f);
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
