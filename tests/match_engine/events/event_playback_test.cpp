// Real events on the match timeline: what playback notifies, and what a seek replays into the
// event and commentary arrays without notifying.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "tests/match_engine/events/event_test_support.h"
#include "match_engine/config/FieldConfig.h"
#include "match_engine/events/EventCatalogue.h"
#include "match_engine/timeline/Random.h"

namespace Tobra {
namespace {

constexpr TeamEnum kHome = TeamEnum::Home;
constexpr float kStep = 1.0f / 60;

// Lays one round with index 1 and end 4 over the fixture's round 0. The events sit at 0, 0, 0.5,
// 1, 1 and 1.5, and the expectations in the tests depend on those times.
class EventPlaybackTest : public ::testing::Test {
 protected:
  EventPlaybackTest() {
    Random random(0);
    // r1 = 0.9204639: the goal's text id is 350000 + trunc(r1 * 6) = 350005.
    test::LayRound(
        f.match, 1, 4,
        {std::make_shared<BindEvent>(0), std::make_shared<StartEvent>(StartType::Match, 0, 0),
         std::make_shared<SkillEvent>(0.5f, 10, kHome, "S7", "h2"),
         std::make_shared<GoalEvent>(random, "h9", "a1", "h2", kHome, 1, 20),
         std::make_shared<UpdateScoreEvent>(1, 20, kHome),
         std::make_shared<TailEvent>(1.5f, 30, true)});
    f.SelectFactory();
    f.match.Start();
  }

  void PlayTo(float until) {
    // The guard gives up after 10000 steps, so a clock that stops moving fails an expectation
    // instead of hanging the run.
    for (int guard = 0; f.match.time < until && guard < 10000; ++guard) f.match.Step(kStep);
  }

  test::EventFixture f;
};

TEST_F(EventPlaybackTest, PlaybackNotifiesEachEventInTimelineOrder) {
  PlayTo(2);
  // The start (1) and the goal (28) are each followed by a text notice (0); the skill (20), the
  // score (35) and the tail (48) are heard once. The bind event is heard under no type, although
  // the listener is attached to all of them.
  EXPECT_EQ(f.Heard(), (std::vector<int>{1, 0, 20, 28, 0, 35, 48}));
  EXPECT_EQ(f.match.homeScore, 1);
  EXPECT_TRUE(f.match.GetBall()->tail);
  EXPECT_NE(std::find(f.journal.begin(), f.journal.end(), "Skill h2 S7"), f.journal.end());
}

TEST_F(EventPlaybackTest, ASeekReplaysTheReadOutFormsAndRestartsTheState) {
  PlayTo(2);
  f.listener->heard.clear();
  // The target 1.2 lies between the goal at 1 and the tail at 1.5, so the replay covers everything
  // but the tail.
  f.match.SetTime(1.2f / FieldConfig::TIME_SCALE);
  f.match.Step(kStep);

  // The skill has an entry here but not in GetText; the bind and score events have one in neither.
  EXPECT_EQ(
      f.match.GetEvents(),
      R"([{"type":1,"team":0,"time":0,"args":[600000],"gameTime":0},)"
      R"({"type":20,"team":1,"time":0.5,"players":["h2"],"args":["S7"],"gameTime":10},)"
      R"({"type":28,"team":1,"time":1,"players":["h9","a1","h2"],"args":[350005],"gameTime":20}])");
  EXPECT_EQ(
      f.match.GetText(),
      R"([{"type":1,"team":0,"time":0,"args":[600000],"gameTime":0},)"
      R"({"type":28,"team":1,"time":1,"players":["h9","a1","h2"],"args":[350005],"gameTime":20}])");
  // The goal counts once after the restart; the read-out notices are all that is heard.
  EXPECT_EQ(f.match.homeScore, 1);
  EXPECT_EQ(f.Heard(), (std::vector<int>{36, 36, 41, 41, 37, 38, 40, 40, 35, 35}));
  // The replayed bind event bound the models again after the seek dropped them.
  EXPECT_NE(f.HomePlayer("h1").model, nullptr);

  f.listener->heard.clear();
  PlayTo(2);
  // Playing on from 1.2 meets only the tail and does not announce the replayed events again.
  EXPECT_EQ(f.Heard(), (std::vector<int>{48}));
}

TEST(EndEventPlaybackTest, ANormalRoundsEndReachesTheCommentaryListenerTwice) {
  test::EventFixture f;
  auto commentary = std::make_shared<test::RecordingListener>();
  f.match.AddListener(EventType::Text, commentary);
  auto end = std::make_shared<EndEvent>(RoundFinishedType::Normal, 0.5f, 40);
  test::LayRound(f.match, 1, 2, {end});
  f.SelectFactory();
  f.match.Start();
  for (int i = 0; i < 60; ++i) f.match.Step(kStep);
  // The count is asserted first because the loop below would pass on an empty list.
  ASSERT_EQ(commentary->heard.size(), 2u);
  for (const auto& h : commentary->heard) {
    EXPECT_EQ(h.type, EventType::Text);
    EXPECT_EQ(h.args, end->args);
  }
  EXPECT_EQ(f.Heard(), (std::vector<int>{0, 0}));
}

}  // namespace
}  // namespace Tobra
