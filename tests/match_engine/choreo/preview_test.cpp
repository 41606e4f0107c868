// The preview operations of the facade: the built-in sample line-up and a stance sequence played
// as one period through the stance renderer.
#include <gtest/gtest.h>

#include "match_engine/intake/JsonValue.h"
#include "tests/match_engine/choreo/choreo_fixtures.h"

namespace Tobra {
namespace {

std::vector<std::string> OnField(const Team& team) {
  std::vector<std::string> ids;
  for (const Player* p : team.Players()) ids.push_back(p->GetPlayerData().playerID);
  return ids;
}

std::vector<std::shared_ptr<Stance>> PreviewStances() {
  const auto sc = test::AuthoredStances();
  std::vector<std::shared_ptr<Stance>> out;
  for (auto [node, id] : std::vector<std::pair<int, int>>{
           {2, 3}, {12, 20}, {22, 9}, {3, 4}, {13, 22}, {23, 10}, {14, 24}, {25, 12}, {18, 121}}) {
    out.push_back(sc->GetStance(node, id));
  }
  return out;
}

TEST(PreviewTest, TheBuiltInSampleLinesUpBothTeamsAndPlaysAStanceSequence) {
  Stadium stadium(CalculationMode::SingleThread);
  stadium.SetStanceData(test::AuthoredStances());
  stadium.SetAnimationModel();
  const Match& match = stadium.GetMatch();
  ASSERT_EQ(match.home->Players().size(), 11u);
  EXPECT_EQ(OnField(*match.home), OnField(*match.away));
  EXPECT_EQ(match.home->Players()[0]->GetPlayerData().playerID, "88927");
  EXPECT_FALSE(match.AnimationInit());

  stadium.PlayStances(PreviewStances());
  ASSERT_EQ(match.Periods().size(), 1u);
  const auto events = test::Events(match);
  // The seventh stance loses the ball, the ninth ends in a goal by the side that won it.
  const auto steals = test::OfType(events, EventType::Steal);
  ASSERT_EQ(steals.size(), 1u);
  EXPECT_EQ(steals[0].team, TeamEnum::Away);
  const auto goals = test::OfType(events, EventType::Goal);
  ASSERT_EQ(goals.size(), 1u);
  EXPECT_EQ(goals[0].team, TeamEnum::Away);
  EXPECT_GT(goals[0].time, steals[0].time);
  // Every on-field player and the ball move in that period.
  for (const Team* team : {match.home.get(), match.away.get()}) {
    for (const Player* p : team->Players()) {
      ASSERT_EQ(p->Periods().size(), 1u) << p->GetPlayerData().playerID;
      EXPECT_GT(p->Periods()[0]->Count(), 1u) << p->GetPlayerData().playerID;
    }
  }
  EXPECT_GT(match.GetBall()->Periods()[0]->Count(), 8u);
}

TEST(PreviewTest, AMalformedLineUpIsRejectedAndTheTeamStays) {
  Stadium stadium(CalculationMode::SingleThread);
  stadium.SetStanceData(test::AuthoredStances());
  stadium.SetAnimationModel();
  const auto before = OnField(*stadium.GetMatch().home);
  EXPECT_THROW(stadium.SetHome("[{\"n\":1}]"), DescriptionError);
  EXPECT_THROW(stadium.SetAway("{"), DescriptionError);
  EXPECT_EQ(OnField(*stadium.GetMatch().home), before);
  // A valid line-up replaces the players on the field.
  test::Json lineUp = test::Json::array();
  for (int i = 0; i < 11; ++i)
    lineUp.push_back(test::PlayerJson(i + 1, "P" + std::to_string(i), test::Slots()[i]));
  stadium.SetHome(lineUp.dump());
  EXPECT_EQ(stadium.GetMatch().home->Players()[3]->GetPlayerData().playerID, "P3");
  stadium.PlayStances(PreviewStances());
  EXPECT_EQ(stadium.GetMatch().Periods().size(), 1u);
}

}  // namespace
}  // namespace Tobra
