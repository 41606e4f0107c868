// Model-action cues and silent events: what reaches the view-model hooks, mirrored after the
// change of ends, and that none of them notifies anyone or has a read-out form.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/match_engine/events/event_test_support.h"
#include "match_engine/config/FieldConfig.h"
#include "match_engine/events/ActionEvents.h"
#include "match_engine/events/SilentEvents.h"

namespace Tobra {
namespace {

using test::EventFixture;
using test::Journal;

constexpr TeamEnum kHome = TeamEnum::Home;
constexpr TeamEnum kAway = TeamEnum::Away;

// Makes a new vector on each call, so no two events in these tests share one unless a test passes
// the same pointer on purpose.
std::shared_ptr<CVector3> V(float x, float y, float z) {
  return std::make_shared<CVector3>(x, y, z);
}

class ActionEventsTest : public ::testing::Test {
 protected:
  // The factory is selected before any cue fires, since the cues end in hooks of the view models.
  ActionEventsTest() { f.SelectFactory(); }

  // What the match does with a cue of its action timeline.
  std::string Fire(Event& e) {
    // Events are fired more than once in a test, so the lines of earlier calls must go first.
    f.journal.clear();
    e.Process(f.match);
    e.DoEvent(f.match);
    EXPECT_TRUE(f.listener->heard.empty());
    EXPECT_EQ(e.ToJsonString(f.match), std::nullopt);
    EXPECT_EQ(e.ToTextString(f.match), std::nullopt);
    EXPECT_EQ(e.args, nullptr);
    // Exactly one hook call is expected. With none or several, the returned text is a count such
    // as "calls: 0", which fails the caller's comparison and shows what happened.
    return f.journal.size() == 1 ? f.journal[0] : "calls: " + std::to_string(f.journal.size());
  }

  EventFixture f;
};

// Durations are the entity constants over TIME_SCALE: 0.5 / 1.6 = 0.3125, 0.3 / 1.6 = 0.1875;
// the end time of a pass or shot is handed over as stored.
TEST_F(ActionEventsTest, HooksBeforeAndAfterTheChangeOfEnds) {
  // The journal orders the values differently from the constructor: the last argument, the ball
  // speed (5,-2,3), comes right after the ball point, then the end time 1.25, and the three
  // remaining vectors follow without their z.
  PassActionEvent pass({30, 20, 0}, PassTypeEnum::LongPass, kHome, "h7", 4, 1.25f, V(40, 10, 0),
                       V(0, 1, 0), V(2, -3, 0), V(5, -2, 3));
  ShootActionEvent shoot({100, 30, 0.5f}, kAway, "a9", 5, 0.75f, V(101, 31, 0), V(1, 0, 0),
                         V(0.5f, 0.25f, 0), V(20, 1, 2));
  SaveActionEvent save({108, 36, 1}, kAway, "a1", 6, V(-10, 0.5f, -1));
  SnapActionEvent snap({107, 37.5f, 0.2f}, kHome, "h1", 7);
  DribblingActionEvent dribble(8, kHome, "h10", V(60, 40, 0), V(3, -4, 0));
  EXPECT_EQ(dribble.time, 8);
  EXPECT_EQ(DribblingActionEvent::deltaTime, 0.3f);

  EXPECT_EQ(Fire(pass), "Pass h7 1 0.3125 [30,20,0] [5,-2,3] 1.25 [40,10] [0,1] [2,-3]");
  EXPECT_EQ(Fire(shoot), "Shoot a9 0.3125 [100,30,0.5] [20,1,2] 0.75 [101,31] [1,0] [0.5,0.25]");
  EXPECT_EQ(Fire(save), "Save a1 0.3125 [108,36,1] [-10,0.5,-1]");
  EXPECT_EQ(Fire(snap), "Snap h1 0.3125 [107,37.5,0.2]");
  EXPECT_EQ(Fire(dribble), "Dribbling h10 0.1875 [60,40,0] [3,-4,0]");

  // Points become (110 - x, 75 - y, z), velocities and facings (-x, -y, z).
  f.match.FieldChanged = true;
  // The same objects fire again, so the flag is read when a cue fires and not when it is built.
  // The ball point (30,20,0) becomes (110 - 30, 75 - 20, 0) = (80,55,0), while the speed (5,-2,3)
  // only changes sign in x and y.
  EXPECT_EQ(Fire(pass), "Pass h7 1 0.3125 [80,55,0] [-5,2,3] 1.25 [70,65] [0,-1] [-2,3]");
  EXPECT_EQ(Fire(shoot), "Shoot a9 0.3125 [10,45,0.5] [-20,-1,2] 0.75 [9,44] [-1,0] [-0.5,-0.25]");
  EXPECT_EQ(Fire(save), "Save a1 0.3125 [2,39,1] [10,-0.5,-1]");
  // A y of 37.5 is the middle of the 75 wide field and maps onto itself, so only x moves, from 107
  // to 3.
  EXPECT_EQ(Fire(snap), "Snap h1 0.3125 [3,37.5,0.2]");
  EXPECT_EQ(Fire(dribble), "Dribbling h10 0.1875 [50,35,0] [-3,4,0]");
}

TEST_F(ActionEventsTest, TheBallPointIsCopiedTheOtherVectorsAreShared) {
  CVector3 ballPoint(30, 20, 0);
  auto ballSpeed = V(5, -2, 3);
  auto endPos = V(40, 10, 0);
  PassActionEvent pass(ballPoint, PassTypeEnum::ShortPass, kHome, "h7", 4, 1, endPos, V(0, 1, 0),
                       V(0, 0, 0), ballSpeed);
  CVector3 endPoint(1, 2, 3);
  SnapActionEvent snap(endPoint, kHome, "h1", 7);
  auto dribblePoint = V(60, 40, 0);
  DribblingActionEvent dribble(8, kHome, "h10", dribblePoint, V(0, 0, 0));

  // The vectors change after the events are built and before they fire, so the journal tells a
  // copy from a shared pointer. The pass keeps x = 30 but shows the new speed 7 and end y 11; the
  // dribble shows 61. Code that reuses a shared vector therefore changes a cue that is still
  // waiting.
  ballPoint.SetX(99);
  ballSpeed->SetX(7);
  endPos->SetY(11);
  endPoint.SetZ(9);
  dribblePoint->SetX(61);
  EXPECT_EQ(Fire(pass), "Pass h7 0 0.3125 [30,20,0] [7,-2,3] 1 [40,11] [0,1] [0,0]");
  EXPECT_EQ(Fire(snap), "Snap h1 0.3125 [1,2,3]");
  EXPECT_EQ(Fire(dribble), "Dribbling h10 0.1875 [61,40,0] [0,0,0]");
}

TEST_F(ActionEventsTest, ANamedPlayerMustBeOfTheTeamAndHaveAModel) {
  EXPECT_THROW(SnapActionEvent({}, TeamEnum{0}, "h1", 1).Process(f.match), std::out_of_range);
  // The team exists, but h1 is looked up among the away players only, so a valid id with the wrong
  // team fails like an unknown one.
  EXPECT_THROW(SnapActionEvent({}, kAway, "h1", 1).Process(f.match), std::out_of_range);
  EXPECT_THROW(DribblingActionEvent(1, TeamEnum{3}, "h1", V(0, 0, 0), V(0, 0, 0)).Process(f.match),
               std::out_of_range);
  // A substitute has no model.
  EXPECT_THROW(SaveActionEvent({}, kHome, "h9x", 1, V(0, 0, 0)).Process(f.match), std::logic_error);
}

TEST_F(ActionEventsTest, CuesOnTheActionTimelineFireDuringPlayback) {
  test::LayRound(f.match, 1, 10, {},
                 {std::make_shared<SnapActionEvent>(CVector3{5, 6, 0}, kHome, "h1", 0.1f)});
  f.match.Start();
  // Drops whatever starting the match wrote, so that only the playback steps are counted.
  f.journal.clear();
  // Ten steps add up to about 0.167, beyond the cue's time of 0.1, so the later steps also show
  // that the cue does not fire again.
  for (int i = 0; i < 10; ++i) f.match.Step(1.0f / 60);
  int snaps = 0;
  // rfind with position 0 tests for a prefix, and the result adds 0 or 1. Counting matching lines
  // leaves room for other hook calls during playback.
  for (const std::string& line : f.journal) snaps += line.rfind("Snap h1", 0) == 0;
  EXPECT_EQ(snaps, 1);
  EXPECT_TRUE(f.listener->heard.empty());
}

TEST(SilentEventsTest, BindBindsOnceSinceTheLastRestartThenInitialises) {
  EventFixture f;
  BindEvent bind(2);
  EXPECT_EQ(bind.time, 2);
  EXPECT_EQ(bind.args, nullptr);
  // Without a factory nothing happens.
  bind.Process(f.match);
  EXPECT_FALSE(f.match.AnimationInit());

  f.SelectFactory();
  // The model is remembered before and after the first effective bind: that bind has to replace
  // it, and the second one has to keep the replacement.
  const auto before = f.HomePlayer("h1").model;
  bind.Process(f.match);
  EXPECT_TRUE(f.match.AnimationInit());
  EXPECT_NE(f.HomePlayer("h1").model, before);
  const auto bound = f.HomePlayer("h1").model;
  f.journal.clear();
  bind.Process(f.match);
  EXPECT_EQ(f.HomePlayer("h1").model, bound);
  // 22 player models and the ball are initialised again, nothing is created.
  EXPECT_EQ(f.journal.size(), 23u);
  EXPECT_EQ(f.journal.front(), "Init h1");

  bind.DoEvent(f.match);
  bind.Text(f.match);
  EXPECT_TRUE(f.listener->heard.empty());
  EXPECT_EQ(bind.ToJsonString(f.match), std::nullopt);
}

TEST(SilentEventsTest, CanNotMoveMarksThePlayerInjuredAndTellsNobody) {
  EventFixture f;
  CanNotMoveEvent e(TeamEnum::Away, "a6", 3, 70);
  // The payload is complete once the event is built, before it fires. It carries no args list,
  // unlike the payloads that name a commentary text.
  EXPECT_EQ(e.args->ToString(), R"({"type":0,"team":2,"time":3,"players":["a6"],"gameTime":70})");
  f.Fire(e);
  EXPECT_TRUE(f.AwayPlayer("a6").injury);
  EXPECT_TRUE(f.listener->heard.empty());
  EXPECT_EQ(e.ToJsonString(f.match), std::nullopt);
  EXPECT_EQ(e.ToTextString(f.match), std::nullopt);
  EXPECT_THROW(CanNotMoveEvent(TeamEnum::Away, "h6", 3, 70).Process(f.match), std::out_of_range);
}

}  // namespace
}  // namespace Tobra
