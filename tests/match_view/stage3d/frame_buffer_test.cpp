// The stage frame buffer: filling, consuming, moving, relaying and draining.
#include <gtest/gtest.h>

#include "match_engine/facade/EngineMatchMgr.h"
#include "match_view/stage3d/MovingEntity.h"
#include "match_view/stage3d/RealTimeMatchMgr.h"
#include "platform_api/scene/World.h"

namespace matchview::test {
namespace {

using Tobra::EventType;

// Covers the buffer that sits between the match data and the moving stage entities. Appending
// fills it up to 60 frames, updates consume one frame at a time once it has been full, and an
// event frame is normally relayed through the shared match manager when it leaves the buffer. The
// fixture collects the relayed event numbers in a list, so the tests can check both order and
// number. The manager and the engine facade are singletons that outlive a test, so the constructor
// resets the manager and the destructor removes the hooks that point into the test.
class FrameBufferTest : public ::testing::Test {
 protected:
  FrameBufferTest() {
    RealTimeMatchMgr::Instance().ResetState();
    RealTimeMatchMgr::Instance().OnNotify = [this](std::optional<EventType> t,
                                                   const std::shared_ptr<Tobra::EventArgs>&) {
      if (t) relayed.push_back(static_cast<int>(*t));
    };
  }
  ~FrameBufferTest() override {
    RealTimeMatchMgr::Instance().OnNotify = nullptr;
    Tobra::EngineMatchMgr::Instance().RegisterTimeUpdate(nullptr);
  }
  template <class T = MovingEntity>
  T* Entity(MoveEntityType type = MoveEntityType::Footballer) {
    T* e = world.CreateObject("e")->AddComponent<T>();
    e->EntityType = type;
    return e;
  }
  static void Fill(MovingEntity& e, int n, platform::Vector3 pos = {10, 0, 10}) {
    for (int i = 0; i < n; ++i) e.SetFrame(pos, std::nullopt, nullptr);
  }

  platform::World world;
  std::vector<int> relayed;
};

TEST_F(FrameBufferTest, ConsumptionStartsAtExactlySixtyFrames) {
  MovingEntity* e = Entity();
  // 59 frames are one short, so the update leaves the buffer alone. The 60th lets consumption
  // start, and the same update already takes one frame, hence 59 again.
  Fill(*e, 59);
  e->EntityUpdate();
  EXPECT_FALSE(e->FrameRunning);
  EXPECT_EQ(e->FrameCount(), 59u);
  Fill(*e, 1);
  e->EntityUpdate();
  EXPECT_TRUE(e->FrameRunning);
  EXPECT_EQ(e->FrameCount(), 59u);
  EXPECT_EQ(e->CountOfFrames(), 10);
}

TEST_F(FrameBufferTest, CloseFramesMoveHalfWayFarOnesSnap) {
  struct Case {
    float distance;
    float expectX;
  } cases[] = {{5, 2.5f}, {7, 7}};
  // Starting from 0, a frame 5 m away moves the entity half of the way, to 2.5, while one 7 m away
  // is taken over at once; the limit lies between the two.
  for (const Case& c : cases) {
    MovingEntity* e = Entity();
    e->GetTransform().SetLocalPosition({0, 0, 0});
    Fill(*e, 60, {c.distance, 0, 0});
    e->EntityUpdate();
    EXPECT_FLOAT_EQ(e->GetTransform().LocalPosition().x, c.expectX) << c.distance;
  }
}

TEST_F(FrameBufferTest, TheMarkerFollowsAndTheBallMarkerScales) {
  MovingEntity* ball = Entity(MoveEntityType::Ball);
  platform::SceneObject* marker = world.CreateObject("marker");
  platform::SceneObject* shadow = world.CreateObject("shadow");
  ball->Transform2D = marker;
  ball->TransformShadow = shadow;
  ball->Movingfactor = {10, 10, 1};
  ball->OffsiteFactor = {-550, -375, 1};
  for (int i = 0; i < 60; ++i)
    ball->SetFrame({30, 0.5f, 55}, false, false, std::nullopt, "", nullptr, 1.5f, true);
  ball->EntityUpdate();
  // Pitch (30, 20): x 30*10 - 550, y 375 - 20*10; z is the height.
  EXPECT_EQ(marker->GetTransform().LocalPosition(), (platform::Vector3{-250, 175, 0.5f}));
  EXPECT_EQ(shadow->GetTransform().LocalPosition(), marker->GetTransform().LocalPosition());
  // The marker's width and height are 0.4 below the frame's scale, 1.1 for 1.5, while z keeps the
  // full value.
  EXPECT_EQ(marker->GetTransform().LocalScale(),
            (platform::Vector3{1.5f - 0.4f, 1.5f - 0.4f, 1.5f}));
  ball->SetFrame({31, 0.5f, 55}, false, false, std::nullopt, "", nullptr, -1.0f, true);
  ball->EntityUpdate();
  EXPECT_FLOAT_EQ(marker->GetTransform().LocalScale().z, 1.5f);
}

TEST_F(FrameBufferTest, AnEventFrameRepeatsTheNewestPositionOrKeepsItsOwnWhenEmpty) {
  MovingEntity* e = Entity();
  // There is no earlier frame to copy from, so the event keeps the no-position value instead of a
  // made-up point.
  e->SetEventFrame(EventType::Goal, "", nullptr, true);
  EXPECT_EQ(e->GetFrame(0)->V3Pos, Player3dFrame::kNoPosition);
  e->SetFrame({20, 0, 30}, true, true, std::nullopt, "", nullptr, -1, true);
  e->SetEventFrame(EventType::Pass, "1 x", nullptr, true);
  // Index 0 is the goal, 1 the position frame and 2 the pass, which copies the position and both
  // flags from index 1.
  const Player3dFrame f = *e->GetFrame(2);
  EXPECT_EQ(f.V3Pos, (platform::Vector3{20, 0, 30}));
  EXPECT_TRUE(f.HighLight);
  EXPECT_TRUE(f.Mark);
  // Nothing has been consumed yet, so the player in control is set when a frame is appended, not
  // when it is shown.
  EXPECT_EQ(RealTimeMatchMgr::Instance().CurrentControlBallPlayer.Get(), e);
  EXPECT_FALSE(e->GetFrame(3));
}

TEST_F(FrameBufferTest, AnEventPushedOutIsRelayedOnceAndAnEventFrameDoesNotMove) {
  MovingEntity* e = Entity();
  e->SetEventFrame(EventType::Goal, "", nullptr, true);
  Fill(*e, 59);
  EXPECT_TRUE(relayed.empty());
  Fill(*e, 1);  // the 61st append drops the oldest
  EXPECT_EQ(relayed, std::vector<int>{28});
  // 70 updates run through the 60 frames and past the end; the event was relayed when it was
  // pushed out and must not come again.
  for (int i = 0; i < 70; ++i) e->EntityUpdate();
  EXPECT_EQ(relayed, std::vector<int>{28});

  MovingEntity* f = Entity();
  f->GetTransform().SetLocalPosition({3, 0, 3});
  // Here the event is the front frame of a buffer that just reaches 60. Consuming it relays the
  // foul, number 22, but leaves the entity at (3, 0, 3) instead of moving it toward the frames
  // behind.
  f->SetEventFrame(EventType::Foul, "", nullptr, true);
  Fill(*f, 59, {50, 0, 50});
  f->EntityUpdate();
  EXPECT_EQ(f->GetTransform().LocalPosition(), (platform::Vector3{3, 0, 3}));
  EXPECT_EQ(relayed, (std::vector<int>{28, 22}));
}

TEST_F(FrameBufferTest, TheClockArrives59AppendsLate) {
  std::vector<float> clock;
  Tobra::EngineMatchMgr::Instance().RegisterTimeUpdate([&](float t) { clock.push_back(t); });
  MovingEntity* c = Entity(MoveEntityType::TimeCollecter);
  for (int i = 0; i < 70; ++i) {
    c->SetTimeFrame(static_cast<float>(i));
    c->EntityUpdate();
  }
  // The first clock comes at i = 59, and i = 59 to 69 makes 11 updates that hand one on.
  ASSERT_EQ(clock.size(), 11u);
  EXPECT_EQ(clock.front(), 0.0f);  // received at append 59 (the 60th)
  EXPECT_EQ(clock.back(), 10.0f);  // append 69 shows the clock of append 10
}

TEST_F(FrameBufferTest, RunOutOfFramesRelaysEveryEventAtOnceAndEnds) {
  auto* c = Entity<EventCollection3d>(MoveEntityType::EventCollecter);
  int ended = 0;
  c->OnFrameEnd = [&] { ++ended; };
  for (EventType t : {EventType::Foul, EventType::Goal, EventType::Corner})
    c->SetEventFrame(t, "", nullptr, true);
  // Three frames are far below 60, so plain updates would not start consuming them; draining
  // relays them in append order without waiting for the buffer to fill.
  c->RunOutOfFrames();
  EXPECT_EQ(relayed, (std::vector<int>{22, 28, 21}));
  EXPECT_EQ(c->FrameCount(), 0u);
  EXPECT_EQ(ended, 1);
  EXPECT_FALSE(c->DelayOk());
}

TEST_F(FrameBufferTest, AMatchEndReachesTheCollectorsListenersOnce) {
  auto* c = Entity<EventCollection3d>(MoveEntityType::EventCollecter);
  world.Step(1.0 / 30);  // start hook
  c->SetEventFrame(EventType::MatchEnd, "", nullptr, true);
  // The match end is relayed as soon as it is appended, without waiting for its turn; the drain
  // that follows must not relay it a second time.
  EXPECT_EQ(relayed, std::vector<int>{2});
  c->RunOutOfFrames();
  EXPECT_EQ(relayed, std::vector<int>{2});
}

TEST_F(FrameBufferTest, ClearingEmptiesAndEnds) {
  MovingEntity* e = Entity();
  int ended = 0;
  e->OnFrameEnd = [&] { ++ended; };
  Fill(*e, 60);
  e->EntityUpdate();
  e->ClearCache();
  EXPECT_EQ(e->FrameCount(), 0u);
  EXPECT_FALSE(e->FrameRunning);
  EXPECT_EQ(ended, 1);
  e->GetTransform().SetPosition({1, 2, 3});
  // Two frames are too few to start consumption, yet Reset puts the entity on the buffered
  // position at once.
  Fill(*e, 2, {9, 0, 9});
  e->Reset();
  EXPECT_EQ(e->GetTransform().Position(), (platform::Vector3{9, 0, 9}));
}

}  // namespace
}  // namespace matchview::test
