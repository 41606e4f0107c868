// Frame time: fixed steps accumulated from frame time, time scale, frame counter, the phase
// hooks, and the frame driver in simulated and real time.
#include "tests/platform_api/TestSupport.h"
#include "platform_api/loop/FrameDriver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace platform;
using testing_support::Journal;
using testing_support::Probe;
using testing_support::TestWorldOptions;

namespace {

TEST(FixedStep, StepCountPerFrameFollowsTheAccumulator) {
  WorldOptions opts = TestWorldOptions();
  // Slightly longer than 1/60 s, so a frame of 1/30 s holds 1.9996 steps. The first frame
  // therefore runs one step, and the remainder carried over lets the following ones run two.
  opts.dFixedStep = 0.01667;
  World world(opts);
  auto* p = world.CreateObject("o")->AddComponent<Probe>("p", nullptr);
  p->bRecordFixed = false;
  world.Step(0.0);  // starts the component without a fixed step
  ASSERT_TRUE(p->HasStarted());
  const double frame = 1.0 / 30.0;
  long long total = 0;
  for (int n = 1; n <= 300; ++n) {
    const int before = p->iFixedSteps;
    world.Step(frame);
    // Steps completed after n frames: floor(n * frame / step).
    const long long expectedTotal = static_cast<long long>(std::floor(n * frame / 0.01667));
    // Compares the steps of this frame alone, so an error is reported at the frame where it
    // happens and not just in the final sum.
    EXPECT_EQ(p->iFixedSteps - before, expectedTotal - total) << "frame " << n;
    total = expectedTotal;
  }
  // 10 s / 0.01667 s = 599.88, rounded down. The same count results from 1 + 299 x 2.
  EXPECT_EQ(p->iFixedSteps, 599);
  // Fixed time advances in whole steps, so it stands at about 9.985 s; the rest of the 10 s waits
  // in the accumulator.
  EXPECT_NEAR(world.GetTime().FixedTime(), 599 * 0.01667, 1e-9);
}

TEST(FixedStep, DefaultStepGivesExactlyTwoPerThirtiethSecond) {
  World world(TestWorldOptions());
  EXPECT_DOUBLE_EQ(world.GetTime().FixedStep(), 1.0 / 60.0);
  auto* p = world.CreateObject("o")->AddComponent<Probe>("p", nullptr);
  world.Step(0.0);
  for (int n = 0; n < 90; ++n) {
    const int before = p->iFixedSteps;
    world.Step(1.0 / 30.0);
    // The frame is exactly two steps long, so a rounding error in the accumulator would show as a
    // frame with one step or three. The assertion ends the test at the first such frame.
    ASSERT_EQ(p->iFixedSteps - before, 2) << "frame " << n;
  }
}

TEST(FixedStep, TimeScaleScalesGameTimeAndSteps) {
  World world(TestWorldOptions());
  auto* p = world.CreateObject("o")->AddComponent<Probe>("p", nullptr);
  world.Step(0.0);
  FrameTime& t = world.GetTime();
  // A scale of zero pauses the game: no fixed steps and a zero delta, while the unscaled time
  // still advances by the full 0.5 s.
  t.SetTimeScale(0.0f);
  world.Step(0.5);
  EXPECT_EQ(p->iFixedSteps, 0);
  EXPECT_EQ(t.DeltaTime(), 0.0f);
  EXPECT_FLOAT_EQ(t.UnscaledDeltaTime(), 0.5f);
  t.SetTimeScale(2.0f);
  world.Step(0.25);
  // 0.25 s at double speed is 0.5 s of game time, which holds 30 steps of 1/60 s. Unscaled time
  // adds the plain 0.25 s to the earlier 0.5 s.
  EXPECT_EQ(p->iFixedSteps, 30);
  EXPECT_DOUBLE_EQ(t.GameTime(), 0.5);
  EXPECT_DOUBLE_EQ(t.UnscaledTime(), 0.75);
  // The opening Step(0.0) is counted as well, which makes three frames.
  EXPECT_EQ(t.FrameCount(), 3);
  world.Step(std::numeric_limits<double>::infinity());  // counts as an empty frame
  world.Step(std::numeric_limits<double>::quiet_NaN());
  // Infinite, NaN and negative times add nothing to the clocks and run no fixed step, yet the
  // frame counter still rises from 3 to 6.
  world.Step(-1.0);
  EXPECT_EQ(p->iFixedSteps, 30);
  EXPECT_DOUBLE_EQ(t.UnscaledTime(), 0.75);
  EXPECT_EQ(t.FrameCount(), 6);
  t.SetTimeScale(-1.0f);
  // A negative scale is clamped to zero and not ignored: the previous scale of 2 is gone.
  EXPECT_EQ(t.TimeScale(), 0.0f);
  t.SetFixedStep(0.0);  // refused
  EXPECT_DOUBLE_EQ(t.FixedStep(), 1.0 / 60.0);
}

class DeltaProbe : public Component {
 public:
  std::vector<float> fixedSeen, updateSeen;

 protected:
  void OnFixedUpdate(float) override { fixedSeen.push_back(GetWorld().GetTime().DeltaTime()); }
  // Adds two entries per update, first the DeltaTime read from the world, then the argument. The
  // checks at the end of the vector depend on this order.
  void OnUpdate(float dt) override {
    updateSeen.push_back(GetWorld().GetTime().DeltaTime());
    updateSeen.push_back(dt);
  }
};

TEST(FixedStep, DeltaTimeReadsTheStepDuringFixedSteps) {
  World world(TestWorldOptions());
  auto* p = world.CreateObject("o")->AddComponent<DeltaProbe>();
  world.Step(0.0);
  world.Step(0.05);
  // 0.05 s holds three steps of 1/60 s. During them DeltaTime reads the step length, and it must
  // be back at the frame's 0.05 by the time OnUpdate runs.
  ASSERT_EQ(p->fixedSeen.size(), 3u);
  EXPECT_FLOAT_EQ(p->fixedSeen[0], 1.0f / 60.0f);
  EXPECT_EQ(p->updateSeen.back(), 0.05f);
  EXPECT_EQ(p->updateSeen[p->updateSeen.size() - 2], 0.05f);
}

TEST(FrameHooks, RunBetweenTheComponentPhasesInOrder) {
  Journal order;
  World world(TestWorldOptions());
  auto* p = world.CreateObject("o")->AddComponent<Probe>("p", &order);
  p->bRecordFixed = false;
  // Registered in a different order from the one they run in, so the result below can come from
  // the phases alone.
  world.AddFrameHook(FramePhase::PostDraw, [&] { order.push_back("postdraw"); });
  world.AddFrameHook(FramePhase::Layout, [&] { order.push_back("layout"); });
  world.AddFrameHook(FramePhase::Tween, [&] { order.push_back("tween"); });
  const auto draw = world.AddFrameHook(FramePhase::Draw, [&] { order.push_back("draw"); });
  // The Update phase accepts no hook, and the returned id of 0 says so.
  EXPECT_EQ(world.AddFrameHook(FramePhase::Update, [] {}), 0u);
  // Clears what creating the component has recorded, so the comparison covers one frame exactly.
  order.clear();
  world.Step(0.1);
  EXPECT_EQ(order,
            (Journal{"p:start", "p:update", "tween", "p:late", "layout", "draw", "postdraw"}));
  world.RemoveFrameHook(draw);
  order.clear();
  world.Step(0.1);
  // The second frame has no "p:start", as a component starts once, and no "draw", as that hook was
  // removed by its id.
  EXPECT_EQ(order, (Journal{"p:update", "tween", "p:late", "layout", "postdraw"}));
}

TEST(FrameDriverTest, SimulatedTimeUsesTheTargetFrameRate) {
  World world(TestWorldOptions());
  world.GetTime().SetTargetFrameRate(30);
  // The sleep callback fails the test if it is called at all, so this run also proves that
  // simulated time does not wait.
  FrameDriver driver(world, [](std::int64_t) { FAIL() << "simulated time never sleeps"; });
  EXPECT_EQ(driver.Run(30, TimeMode::Simulated), 30);
  EXPECT_EQ(world.GetTime().FrameCount(), 30);
  EXPECT_NEAR(world.GetTime().GameTime(), 1.0, 1e-9);
  world.GetTime().SetTargetFrameRate(0);  // no rate: 1/60 s frames
  driver.Run(60, TimeMode::Simulated);
  // 60 frames of 1/60 s add one more second to the first.
  EXPECT_NEAR(world.GetTime().GameTime(), 2.0, 1e-9);
}

TEST(FrameDriverTest, RealTimeMeasuresFramesAndSleepsToHoldTheRate) {
  auto clock = std::make_shared<ManualClock>();
  WorldOptions opts = TestWorldOptions();
  // The world and the driver callbacks have to share one clock, so it is set in the options before
  // the world is built.
  opts.clock = clock;
  World world(opts);
  world.GetTime().SetTargetFrameRate(20);
  std::vector<std::int64_t> sleeps;
  FrameDriver driver(world, [&](std::int64_t ticks) {
    sleeps.push_back(ticks);
    // Sleeping must move the manual clock forward; otherwise no time would pass and the measured
    // frames would come out too short.
    clock->AdvanceTicks(ticks);
  });
  // Each frame costs 10 ms of work: the driver sleeps the other 40 ms of the 50 ms frame.
  world.AddFrameHook(FramePhase::Draw, [&] { clock->AdvanceSeconds(0.010); });
  EXPECT_EQ(driver.Run(5, TimeMode::Real), 5);
  ASSERT_EQ(sleeps.size(), 5u);
  // 400000 ticks are 40 ms, as the clock counts 10000 ticks to the millisecond.
  for (std::int64_t s : sleeps) EXPECT_EQ(s, 400000);
  // Five frames of 10 ms work plus 40 ms sleep make 0.25 s.
  EXPECT_NEAR(world.GetTime().UnscaledTime(), 0.25, 1e-9);
  EXPECT_NEAR(world.GetTime().RealtimeSinceStartup(), 0.25, 1e-9);
}

TEST(FrameDriverTest, StopsWhenTheWorldQuits) {
  World world(TestWorldOptions());
  auto* p = world.CreateObject("o")->AddComponent<Probe>("p", nullptr);
  p->onUpdate = [](Probe& self) {
    if (self.GetWorld().GetTime().FrameCount() == 3) self.GetWorld().Quit();
  };
  FrameDriver driver(world);
  // Quit is called inside the third frame. That frame is still completed and counted, and the
  // other 97 are not run.
  EXPECT_EQ(driver.Run(100, TimeMode::Simulated), 3);
}

}  // namespace
