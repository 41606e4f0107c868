// Work completing over frames: done at the start of the next frame, before OnUpdate, and
// awaited routines resume in that frame; World services live and die with their World.
#include <gtest/gtest.h>

#include "platform_api/routine/AsyncOperation.h"
#include "platform_api/routine/AsyncTasks.h"
#include "platform_api/scene/World.h"
#include "tests/platform_api/TestSupport.h"

namespace {

using namespace platform;
using testing_support::Journal;
using testing_support::Probe;

// Records the frame in which its awaited operation let it go on; -1 means it has not resumed.
struct Waiter : Component {
  std::shared_ptr<AsyncOperation> op;
  std::int64_t resumedFrame = -1;
  Routine Wait() {
    // Reads the member when the body starts, which is inside StartRoutine, so op must be assigned
    // before that call.
    co_await WaitUntilDone(op);
    resumedFrame = GetWorld().GetTime().FrameCount();
  }
};

TEST(AsyncTasks, CompleteAtTheStartOfTheNextFrame) {
  Journal journal;
  World world(testing_support::TestWorldOptions());
  SceneObject* o = world.CreateObject("o");
  Probe* probe = o->AddComponent<Probe>("p", &journal);
  auto op = std::make_shared<AsyncOperation>();
  world.Step(1.0 / 30);  // frame 1
  // Returning true tells AsyncTasks that the task is finished, which is why Pending() is 0 at the
  // end. The captured locals must outlive the step that runs it.
  AsyncTasks::Of(world).Add([&] {
    journal.push_back("task");
    op->Complete();
    return true;
  });
  Waiter* w = o->AddComponent<Waiter>();
  w->op = op;
  w->StartRoutine(w->Wait());
  probe->onUpdate = [&](Probe&) { journal.push_back(op->IsDone() ? "sees done" : "sees pending"); };
  // Drops what frame 1 wrote, so that the comparison covers frame 2 alone.
  journal.clear();
  world.Step(1.0 / 30);  // frame 2
  // The task comes even before the fixed steps, of which this frame has two. The probe notes its
  // update first and then runs the callback, which already sees the operation done.
  EXPECT_EQ(journal, (Journal{"task", "p:fixed", "p:fixed", "p:update", "sees done", "p:late"}));
  EXPECT_EQ(w->resumedFrame, 2);
  EXPECT_EQ(AsyncTasks::Of(world).Pending(), 0u);
}

TEST(AsyncTasks, UnfinishedTasksAreSteppedEveryFrameAndNewOnesWait) {
  World world(testing_support::TestWorldOptions());
  std::vector<std::int64_t> steps;
  int remaining = 3;
  AsyncTasks::Of(world).Add([&] {
    steps.push_back(world.GetTime().FrameCount());
    if (steps.size() == 1) {
      // Added while the tasks are being stepped in frame 1, so it first runs in frame 2 and notes
      // 102, not 101.
      AsyncTasks::Of(world).Add([&] {
        steps.push_back(100 + world.GetTime().FrameCount());
        return true;
      });
    }
    // Counts 3 to 2, 1 and 0 over frames 1 to 3; the true in frame 3 removes the task, so frame 4
    // adds nothing.
    return --remaining == 0;
  });
  for (int i = 0; i < 4; ++i) world.Step(1.0 / 30);
  EXPECT_EQ(steps, (std::vector<std::int64_t>{1, 2, 102, 3}));
}

// The service is constructed with its World. The count is shared by both worlds, so it shows how
// many instances exist in total.
struct Counted {
  explicit Counted(World&) { ++alive; }
  ~Counted() { --alive; }
  static inline int alive = 0;
};

TEST(WorldServices, OneInstancePerWorldDroppedWithIt) {
  {
    World a(testing_support::TestWorldOptions());
    World b(testing_support::TestWorldOptions());
    EXPECT_EQ(&a.Service<Counted>(), &a.Service<Counted>());
    EXPECT_NE(&a.Service<Counted>(), &b.Service<Counted>());
    // Four Service calls made two instances, one for each world.
    EXPECT_EQ(Counted::alive, 2);
  }
  EXPECT_EQ(Counted::alive, 0);
}

}  // namespace
