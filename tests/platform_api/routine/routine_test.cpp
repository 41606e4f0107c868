// Routines: when each step runs relative to the frame phases, nesting, stopping, and what ends
// a routine together with its host.
#include "tests/platform_api/TestSupport.h"
#include "platform_api/routine/AsyncOperation.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace platform;
using testing_support::ConsoleCapture;
using testing_support::Journal;
using testing_support::Probe;
using testing_support::TestWorldOptions;

namespace {

// Each step notes "<tag>@<frame>" so a test sees in which frame it ran.
class RoutineTest : public ::testing::Test {
 public:
  Journal log;
  Journal order;  // for probes; declared before the world, whose teardown still writes to it
  // Must stay above obj and host, whose initializers use it. Members are destroyed in reverse
  // order, so the world also goes before the journals.
  World world{TestWorldOptions()};
  SceneObject* obj = world.CreateObject("host");
  // Has no journal, so the host's own callbacks add nothing to the lists that the tests compare.
  Probe* host = obj->AddComponent<Probe>("h", nullptr);

  // The frame count is 0 until the first Step, so "@0" marks work done before any frame.
  void Note(const std::string& tag) {
    log.push_back(tag + "@" + std::to_string(world.GetTime().FrameCount()));
  }
  void Frames(int n, double dt = 0.1) {
    for (int i = 0; i < n; ++i) world.Step(dt);
  }
};

// Leaves one entry more than steps: with 2 it writes t0, t1 and tend, each a frame apart. The tag
// is taken by value because the coroutine keeps running after the caller's string is gone.
Routine Ticker(RoutineTest* t, std::string tag, int steps) {
  for (int i = 0; i < steps; ++i) {
    t->log.push_back(tag + std::to_string(i) + "@" +
                     std::to_string(t->world.GetTime().FrameCount()));
    co_await NextFrame{};
  }
  t->log.push_back(tag + "end@" + std::to_string(t->world.GetTime().FrameCount()));
}

TEST_F(RoutineTest, FirstStepRunsInsideTheStartCall) {
  const RoutineId id = host->StartRoutine(Ticker(this, "t", 2));
  EXPECT_EQ(log, (Journal{"t0@0"}));
  EXPECT_TRUE(world.Routines().IsRunning(id));
  Frames(1);
  EXPECT_EQ(log, (Journal{"t0@0", "t1@1"}));
  Frames(1);
  EXPECT_EQ(log, (Journal{"t0@0", "t1@1", "tend@2"}));
  EXPECT_FALSE(world.Routines().IsRunning(id));
  EXPECT_EQ(world.Routines().Count(), 0u);
}

TEST_F(RoutineTest, RoutineWithoutPausesEndsInsideTheStartCall) {
  auto quick = [](RoutineTest* t) -> Routine {
    t->Note("ran");
    co_return;
  };
  // The body has already finished when the id comes back, so the id names a routine that is no
  // longer running.
  const RoutineId id = host->StartRoutine(quick(this));
  EXPECT_EQ(log, (Journal{"ran@0"}));
  EXPECT_FALSE(world.Routines().IsRunning(id));
}

TEST_F(RoutineTest, TwoSecondWaitWithHalfSecondFramesResumesInTheFourthFrame) {
  auto wait = [](RoutineTest* t) -> Routine {
    co_await WaitSeconds{2.0f};
    t->Note("resumed");
  };
  host->StartRoutine(wait(this));
  // Waiting starts at time 0 in frame 0; the frames reach 0.5, 1.0, 1.5 and 2.0, so frame 4
  // resumes it. The two further frames show that it resumes once. These values are exact in
  // binary, so rounding cannot shift the frame.
  for (int frame = 1; frame <= 6; ++frame) world.Step(0.5);
  EXPECT_EQ(log, (Journal{"resumed@4"}));
}

TEST_F(RoutineTest, SecondsAreGameTime) {
  auto wait = [](RoutineTest* t) -> Routine {
    co_await WaitSeconds{1.0f};
    t->Note("resumed");
  };
  world.GetTime().SetTimeScale(0.5f);
  host->StartRoutine(wait(this));
  Frames(10, 0.25);  // game time grows by 0.125 per frame: 1 s is reached in frame 8
  EXPECT_EQ(log, (Journal{"resumed@8"}));
}

TEST_F(RoutineTest, ZeroSecondWaitStillWaitsForTheNextFrame) {
  auto wait = [](RoutineTest* t) -> Routine {
    // The time is already up here, yet the await still suspends: the log stays empty after
    // StartRoutine returns.
    co_await WaitSeconds{0.0f};
    t->Note("resumed");
  };
  host->StartRoutine(wait(this));
  EXPECT_TRUE(log.empty());
  Frames(1);
  EXPECT_EQ(log, (Journal{"resumed@1"}));
}

TEST_F(RoutineTest, NestedRoutineRunsInlineAndAddsNoFrame) {
  auto inner = [](RoutineTest* t) -> Routine {
    t->Note("inner-begin");
    co_await NextFrame{};
    t->Note("inner-end");
  };
  auto instant = [](RoutineTest* t) -> Routine {
    t->Note("instant");
    co_return;
  };
  // The captures live in the lambda object, not in the coroutine, which reads them through it
  // after each pause. The object therefore has to stay alive until the routine ends; a temporary
  // lambda would leave it dangling.
  auto outer = [inner, instant](RoutineTest* t) -> Routine {
    t->Note("outer-begin");
    co_await instant(t);  // no pause at all
    t->Note("after-instant");
    co_await inner(t);  // its one pause is the only one
    t->Note("after-inner");
    co_await NextFrame{};
    t->Note("outer-end");
  };
  host->StartRoutine(outer(this));
  EXPECT_EQ(log, (Journal{"outer-begin@0", "instant@0", "after-instant@0", "inner-begin@0"}));
  Frames(1);
  EXPECT_EQ(log, (Journal{"outer-begin@0", "instant@0", "after-instant@0", "inner-begin@0",
                          "inner-end@1", "after-inner@1"}));
  Frames(1);
  EXPECT_EQ(log.back(), "outer-end@2");
}

TEST_F(RoutineTest, NestedPausesPassThroughIncludingSeconds) {
  auto inner = [](RoutineTest* t) -> Routine {
    co_await WaitSeconds{0.3f};
    t->Note("inner");
  };
  auto outer = [inner](RoutineTest* t) -> Routine {
    // The first wait ends in frame 3 and the second starts in that same frame, so it ends in frame
    // 6. Returning to the outer routine costs no frame, so "outer" is also noted in 6.
    co_await inner(t);
    co_await inner(t);
    t->Note("outer");
  };
  host->StartRoutine(outer(this));
  Frames(8, 0.1);
  EXPECT_EQ(log, (Journal{"inner@3", "inner@6", "outer@6"}));
}

TEST_F(RoutineTest, EndOfFrameRunsAfterLateUpdateOfTheSameFrame) {
  auto* p = obj->AddComponent<Probe>("p", &order);
  // Leaves fixed steps out of the journal, so the expected order does not depend on how many fall
  // into a frame.
  p->bRecordFixed = false;
  // Gets the probe's start out of the way; the clear below then leaves only the frame under test.
  world.Step(0.1);
  order.clear();
  p->onUpdate = [&](Probe& self) {
    self.onUpdate = nullptr;
    auto r = [](Journal* o) -> Routine {
      o->push_back("before-wait");
      co_await EndOfFrame{};
      o->push_back("end-of-frame");
      co_await EndOfFrame{};  // from inside the phase: the next frame's
      o->push_back("next-end-of-frame");
    };
    // Called from within the update, so the first stretch runs at once and lands between
    // "p:update" and "p:late".
    self.StartRoutine(r(&order));
  };
  world.Step(0.1);
  EXPECT_EQ(order, (Journal{"p:update", "before-wait", "p:late", "end-of-frame"}));
  order.clear();
  world.Step(0.1);
  EXPECT_EQ(order, (Journal{"p:update", "p:late", "next-end-of-frame"}));
}

TEST_F(RoutineTest, EndOfFrameBeforeAnyFrameResumesInTheFirst) {
  auto r = [](RoutineTest* t) -> Routine {
    co_await EndOfFrame{};
    t->Note("eof");
  };
  // Started at frame 0, outside a step, so the wait is for the end of frame 1, not of a frame
  // after it.
  host->StartRoutine(r(this));
  Frames(2);
  EXPECT_EQ(log, (Journal{"eof@1"}));
}

TEST_F(RoutineTest, WaitsForAnOperationToComplete) {
  auto op = std::make_shared<AsyncOperation>();
  auto r = [](RoutineTest* t, std::shared_ptr<AsyncOperation> o) -> Routine {
    co_await WaitUntilDone{o};
    t->Note("done");
    co_await WaitUntilDone{o};  // already done: still resumes only in the next frame
    t->Note("again");
  };
  host->StartRoutine(r(this, op));
  // Three frames pass with the operation pending and nothing resumes. It is completed between
  // frames 3 and 4, so "done" is noted in frame 4.
  Frames(3);
  EXPECT_TRUE(log.empty());
  op->SetProgress(0.5f);
  EXPECT_FLOAT_EQ(op->Progress(), 0.5f);
  op->Complete();
  EXPECT_FLOAT_EQ(op->Progress(), 1.0f);
  Frames(1);
  EXPECT_EQ(log, (Journal{"done@4"}));
  Frames(1);
  EXPECT_EQ(log, (Journal{"done@4", "again@5"}));
}

TEST_F(RoutineTest, StopByNameStopsOnlyThatName) {
  host->StartRoutine(Ticker(this, "a", 5), "AsynBuild");
  host->StartRoutine(Ticker(this, "b", 5), "setResolution");
  host->StartRoutine(Ticker(this, "c", 5), "AsynBuild");
  // Drops the three first steps, which ran inside the start calls, so only what happens after the
  // stop is compared.
  log.clear();
  // Stops both routines started under this name, the first and the third; "b" in between keeps its
  // pace.
  host->StopRoutine("AsynBuild");
  Frames(2);
  EXPECT_EQ(log, (Journal{"b1@1", "b2@2"}));
  host->StopAllRoutines();
  Frames(2);
  EXPECT_EQ(log.size(), 2u);
  EXPECT_EQ(world.Routines().Count(), 0u);
}

TEST_F(RoutineTest, StopByIdOnlyForTheOwnHost) {
  // Sits on the same object as host, which shows that a routine belongs to a component and not to
  // the object.
  auto* other = obj->AddComponent<Probe>("o", nullptr);
  const RoutineId id = host->StartRoutine(Ticker(this, "a", 5));
  other->StopRoutine(id);  // not its routine
  EXPECT_TRUE(world.Routines().IsRunning(id));
  host->StopRoutine(id);
  EXPECT_FALSE(world.Routines().IsRunning(id));
}

TEST_F(RoutineTest, RoutineOfADestroyedComponentNeverResumes) {
  host->StartRoutine(Ticker(this, "a", 10));
  Frames(1);
  host->Destroy();  // stops at once, before the end of this frame
  Frames(3);
  EXPECT_EQ(log, (Journal{"a0@0", "a1@1"}));
  EXPECT_EQ(world.Routines().Count(), 0u);
}

TEST_F(RoutineTest, RoutineDestroyingItsOwnHostEndsAtItsNextPause) {
  auto r = [](RoutineTest* t) -> Routine {
    // The routine is executing while its host is destroyed, so it cannot be cut off here. It runs
    // on to the next pause and is dropped there, which is why "still-running" is noted but "never"
    // is not.
    t->host->GetObject().Destroy();
    t->Note("still-running");
    co_await NextFrame{};
    t->Note("never");
  };
  host->StartRoutine(r(this));
  Frames(3);
  EXPECT_EQ(log, (Journal{"still-running@0"}));
}

TEST_F(RoutineTest, HostDeactivatedOrDisabledStopsItsRoutines) {
  host->StartRoutine(Ticker(this, "a", 10));
  obj->SetActive(false);
  // Activating the object again does not bring back the stopped routine: "a1" is missing although
  // two frames follow. The same holds for disabling and enabling the component below.
  obj->SetActive(true);
  Frames(2);
  host->StartRoutine(Ticker(this, "b", 10));
  host->SetEnabled(false);
  host->SetEnabled(true);
  SceneObject* parent = world.CreateObject("parent");
  obj->SetParent(parent);
  // Its first step still runs, in frame 2, because the host is active and enabled again at this
  // point.
  host->StartRoutine(Ticker(this, "c", 10));
  parent->SetActive(false);  // an ancestor going inactive counts too
  Frames(2);
  EXPECT_EQ(log, (Journal{"a0@0", "b0@2", "c0@2"}));
}

TEST_F(RoutineTest, CannotStartOnAnInactiveHost) {
  ConsoleCapture console;
  host->SetEnabled(false);
  // An id of 0 means the start was refused. The first step has not run either, and the console
  // message carries the routine's name.
  EXPECT_EQ(host->StartRoutine(Ticker(this, "a", 3), "Fade"), 0u);
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(console.Contains("Fade"));
}

TEST_F(RoutineTest, RoutineOnAForeignHostSurvivesTheRequester) {
  SceneObject* requester = world.CreateObject("requester");
  auto* req = requester->AddComponent<Probe>("r", nullptr);
  req->onUpdate = [&](Probe& self) {
    // Runs in the update of frame 1, before the phase that resumes routines. The new routine is
    // still not resumed in that phase: "t0" falls in frame 1 and "t1" in frame 2.
    host->StartRoutine(Ticker(this, "t", 3));  // started by another component on `host`
    // Also keeps the callback from starting a second ticker in frame 2.
    self.GetObject().Destroy();
  };
  Frames(4);
  EXPECT_EQ(log, (Journal{"t0@1", "t1@2", "t2@3", "tend@4"}));
}

TEST_F(RoutineTest, StoppingItselfTakesEffectAtTheNextPause) {
  auto r = [](RoutineTest* t) -> Routine {
    // Works like destroying the own host: the stop is noted, the code up to the next pause still
    // runs, and the rest never does.
    t->host->StopRoutine("self");
    t->Note("after-stop");
    co_await NextFrame{};
    t->Note("never");
  };
  host->StartRoutine(r(this), "self");
  Frames(2);
  EXPECT_EQ(log, (Journal{"after-stop@0"}));
}

TEST_F(RoutineTest, ExceptionEndsTheRoutineAndIsLogged) {
  ConsoleCapture console;
  auto inner = [](RoutineTest*) -> Routine {
    co_await NextFrame{};
    throw std::runtime_error("inner failed");
  };
  auto outer = [inner](RoutineTest* t) -> Routine {
    // The exception thrown in frame 1 comes out of this await and skips the note, so it ends both
    // the inner and the outer routine.
    co_await inner(t);
    t->Note("never");
  };
  const RoutineId id = host->StartRoutine(outer(this), "Loader");
  // The second frame shows that the failure is logged once and that the ended routine is not
  // resumed.
  Frames(2);
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(world.Routines().IsRunning(id));
  // A single entry covers both levels; it carries the exception's text and the name given to the
  // outer routine.
  ASSERT_EQ(console.lines.size(), 1u);
  EXPECT_EQ(console.lines[0].kind, LogKind::Exception);
  EXPECT_NE(console.lines[0].text.find("inner failed"), std::string::npos);
  EXPECT_NE(console.lines[0].text.find("Loader"), std::string::npos);
}

TEST_F(RoutineTest, RoutinesResumeInStartOrderAfterUpdate) {
  auto* p = obj->AddComponent<Probe>("p", &order);
  p->bRecordFixed = false;
  auto r = [](Journal* o, std::string tag) -> Routine {
    for (;;) {
      // The pause is what lets this endless loop give control back; without it StartRoutine would
      // not return. The loop only ends when the routine is torn down from outside.
      co_await NextFrame{};
      o->push_back(tag);
    }
  };
  order.clear();
  host->StartRoutine(r(&order, "r1"));
  // Started on another component between the two of host, so the expected r1, r2, r3 proves that
  // the order is by start and not grouped by host.
  p->StartRoutine(r(&order, "r2"));
  host->StartRoutine(r(&order, "r3"));
  world.Step(0.1);
  EXPECT_EQ(order, (Journal{"p:start", "p:update", "r1", "r2", "r3", "p:late"}));
}

TEST_F(RoutineTest, OnCreateMayStartARoutine) {
  struct Starter : Component {
    Journal* out = nullptr;
    // The journal has to arrive through the constructor, because OnCreate already uses it before
    // AddComponent returns.
    explicit Starter(Journal* o) : out(o) {}
    static Routine Steps(Journal* o) {
      o->push_back("first");
      co_await NextFrame{};
      o->push_back("second");
    }
    void OnCreate() override {
      // An id of 0 is the refusal; for a successful start, "first" is already in the journal when
      // the id is compared.
      if (StartRoutine(Steps(out)) == 0) out->push_back("refused");
    }
  };
  world.CreateObject("s")->AddComponent<Starter>(&log);
  EXPECT_EQ(log, (Journal{"first"}));
  Frames(1);
  EXPECT_EQ(log, (Journal{"first", "second"}));

  ConsoleCapture console;  // on an inactive object it cannot
  SceneObject* off = world.CreateObject("off");
  off->SetActive(false);
  log.clear();
  // OnCreate runs even though the object is inactive; only the routine start inside it is refused,
  // with one console line.
  off->AddComponent<Starter>(&log);
  EXPECT_EQ(log, (Journal{"refused"}));
  EXPECT_EQ(console.lines.size(), 1u);
}

TEST_F(RoutineTest, AnUnstartedRoutineDoesNothing) {
  { Routine r = Ticker(this, "x", 3); }
  Frames(2);
  EXPECT_TRUE(log.empty());
  // An empty Routine has nothing to run and gets the same 0 as a refused start.
  EXPECT_EQ(host->StartRoutine(Routine()), 0u);
}

}  // namespace
