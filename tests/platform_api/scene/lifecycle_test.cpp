// Order of the component hooks through the frame phases, with components added, disabled,
// deactivated and destroyed at awkward moments.
#include "tests/platform_api/TestSupport.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace platform;
using testing_support::ConsoleCapture;
using testing_support::Journal;
using testing_support::Probe;
using testing_support::TestWorldOptions;

namespace {

constexpr double kFrame = 1.0 / 60.0;  // one fixed step per frame at the default step

// Each test gets its own fixture, so the journal starts empty and the world starts without objects
// left by another test.
class LifecycleTest : public ::testing::Test {
 protected:
  Journal log;  // declared first: the world's teardown still writes to it
  World world{TestWorldOptions()};

  // Hands over the entries written since the last call and leaves the journal empty, so each
  // expectation covers just the steps before it. The explicit clear is needed because a moved-from
  // container is valid but its content is not specified. Several tests call it only to drop the
  // entries of their setup.
  Journal Take() {
    Journal out = std::move(log);
    log.clear();
    return out;
  }
};

TEST_F(LifecycleTest, OneComponentFromCreationToDestroy) {
  SceneObject* obj = world.CreateObject("a");
  // The probe keeps the address of the journal and writes one entry per hook, made of its name, a
  // colon and the hook.
  auto* p = obj->AddComponent<Probe>("a", &log);
  EXPECT_EQ(Take(), (Journal{"a:create", "a:enable"}));  // both inside AddComponent
  EXPECT_FALSE(p->HasStarted());

  world.Step(kFrame);  // not started before the fixed phase: no fixed step in the first frame
  EXPECT_EQ(Take(), (Journal{"a:start", "a:update", "a:late"}));
  world.Step(kFrame);
  EXPECT_EQ(Take(), (Journal{"a:fixed", "a:update", "a:late"}));

  // The pointer p must not be used once the frame has ended. The handle can still be asked whether
  // the component exists.
  Ref<Probe> handle(p);
  p->Destroy();
  EXPECT_TRUE(handle.IsAlive());  // deferred
  EXPECT_TRUE(Take().empty());
  world.Step(kFrame);  // marked: no more per-frame hooks, then torn down at the end of the frame
  EXPECT_EQ(Take(), (Journal{"a:disable", "a:destroy"}));
  EXPECT_FALSE(handle.IsAlive());
  EXPECT_EQ(obj->GetComponent<Probe>(), nullptr);
}

// Components are added in the order b on y, c on x, d on y, although x was created before y. The
// expected order b, c, d shows that creation order of the components counts; grouping by object
// would put b and d next to each other.
TEST_F(LifecycleTest, SeveralComponentsRunPhaseByPhaseInCreationOrder) {
  SceneObject* x = world.CreateObject("x");
  SceneObject* y = world.CreateObject("y");
  y->AddComponent<Probe>("b", &log);
  x->AddComponent<Probe>("c", &log);
  y->AddComponent<Probe>("d", &log);
  Take();
  world.Step(kFrame);
  // Each phase finishes for all components before the next one begins, so d:start comes before
  // b:update.
  EXPECT_EQ(Take(), (Journal{"b:start", "c:start", "d:start", "b:update", "c:update", "d:update",
                             "b:late", "c:late", "d:late"}));
  world.Step(kFrame);
  EXPECT_EQ(Take(), (Journal{"b:fixed", "c:fixed", "d:fixed", "b:update", "c:update", "d:update",
                             "b:late", "c:late", "d:late"}));
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateFirstRunsNextFrame) {
  SceneObject* obj = world.CreateObject("a");
  auto* a = obj->AddComponent<Probe>("a", &log);
  obj->AddComponent<Probe>("b", &log);
  // The hook clears itself after one run, otherwise the second frame would add another "n".
  a->onUpdate = [&](Probe& self) {
    self.GetObject().AddComponent<Probe>("n", &log);
    self.onUpdate = nullptr;
  };
  Take();
  world.Step(kFrame);
  // Create and enable run inside AddComponent, so they appear between a:update and b:update. The
  // new component then sits out the rest of this frame, the late phase included.
  EXPECT_EQ(Take(), (Journal{"a:start", "b:start", "a:update", "n:create", "n:enable", "b:update",
                             "a:late", "b:late"}));
  world.Step(kFrame);
  // The fixed phase comes before the start phase, so "n" starts and updates in this frame but gets
  // its first fixed step in the one after.
  EXPECT_EQ(Take(), (Journal{"a:fixed", "b:fixed", "n:start", "a:update", "b:update", "n:update",
                             "a:late", "b:late", "n:late"}));
}

TEST_F(LifecycleTest, ComponentAddedDuringStartWaitsForTheNextStartPhase) {
  SceneObject* obj = world.CreateObject("a");
  auto* a = obj->AddComponent<Probe>("a", &log);
  // This hook need not clear itself, because start runs once per component and so only one "n" is
  // added.
  a->onStart = [&](Probe& self) { self.GetObject().AddComponent<Probe>("n", &log); };
  Take();
  world.Step(kFrame);
  // The start phase does not pick up components added while it runs. Without a start, "n" gets no
  // update or late call in this frame either.
  EXPECT_EQ(Take(), (Journal{"a:start", "n:create", "n:enable", "a:update", "a:late"}));
  world.Step(kFrame);
  EXPECT_EQ(Take(), (Journal{"a:fixed", "n:start", "a:update", "n:update", "a:late", "n:late"}));
}

// Destroy only marks the component. The raw pointers stay usable for the rest of the frame, which
// both update hooks check from inside the frame.
TEST_F(LifecycleTest, DestroyedDuringAnotherUpdateStillExistsUntilTheEndOfTheFrame) {
  SceneObject* obj = world.CreateObject("a");
  auto* a = obj->AddComponent<Probe>("a", &log);
  auto* b = obj->AddComponent<Probe>("b", &log);
  auto* c = obj->AddComponent<Probe>("c", &log);
  // This first frame gets the start hooks out of the way, so the frame under test shows only the
  // regular phases.
  world.Step(kFrame);
  Take();
  Ref<Probe> hb(b);
  a->onUpdate = [&](Probe& self) {
    b->Destroy();
    // Still there for the rest of the frame.
    EXPECT_TRUE(hb.IsAlive());
    // A marked component is still attached and still counted, so the number stays at 3 until the
    // frame ends.
    EXPECT_EQ(self.GetObject().GetComponents<Probe>().size(), 3u);
    self.onUpdate = nullptr;
  };
  // Runs after the hook of "a" in the same update phase, so it sees "b" when it is already marked
  // but not yet torn down.
  c->onUpdate = [&](Probe&) { EXPECT_TRUE(hb.IsAlive()); };
  world.Step(kFrame);
  // The mark falls in the middle of the update phase: "b" has had its fixed step, then misses
  // update and late. Its teardown follows the last late call.
  EXPECT_EQ(Take(), (Journal{"a:fixed", "b:fixed", "c:fixed", "a:update", "c:update", "a:late",
                             "c:late", "b:disable", "b:destroy"}));
  EXPECT_FALSE(hb.IsAlive());
  EXPECT_EQ(obj->GetComponents<Probe>().size(), 2u);
}

TEST_F(LifecycleTest, DestroyingAnEarlierComponentSkipsItsLaterPhases) {
  SceneObject* obj = world.CreateObject("a");
  obj->AddComponent<Probe>("a", &log);
  auto* b = obj->AddComponent<Probe>("b", &log);
  world.Step(kFrame);
  Take();
  // GetComponent returns the first Probe on the object, which is "a". Its update has already run
  // by now, so the only hook it loses in this frame is late.
  b->onUpdate = [&](Probe& self) { self.GetObject().GetComponent<Probe>()->Destroy(); };
  world.Step(kFrame);
  EXPECT_EQ(Take(), (Journal{"a:fixed", "b:fixed", "a:update", "b:update", "b:late", "a:disable",
                             "a:destroy"}));
}

// Destroying the parent marks the whole subtree at once, as the check on the child shows before
// any step has run. Teardown then goes from the parent down to the child.
TEST_F(LifecycleTest, DestroyingAnObjectTakesItsChildrenAndComponents) {
  SceneObject* parent = world.CreateObject("p");
  SceneObject* child = world.CreateObject("c", parent);
  parent->AddComponent<Probe>("p", &log);
  child->AddComponent<Probe>("c", &log);
  world.Step(kFrame);
  Take();
  Ref<SceneObject> hp(parent), hc(child);
  parent->Destroy();
  EXPECT_TRUE(child->IsDestroying());
  world.Step(kFrame);
  EXPECT_EQ(Take(), (Journal{"p:disable", "p:destroy", "c:disable", "c:destroy"}));
  EXPECT_FALSE(hp.IsAlive());
  EXPECT_FALSE(hc.IsAlive());
  EXPECT_EQ(world.RootCount(), 0);
  EXPECT_EQ(world.ComponentCount(), 0u);
}

// Covers two ways in which the subtree can change between the mark and the teardown: a child that
// leaves it and an object that joins it.
TEST_F(LifecycleTest, ObjectsMovedOutOfOrAddedToADyingSubtreeStillGo) {
  SceneObject* parent = world.CreateObject("p");
  SceneObject* child = world.CreateObject("c", parent);
  child->AddComponent<Probe>("c", &log);
  world.Step(kFrame);
  Take();
  parent->Destroy();
  // Changing the parent does not lift the mark. The child becomes a root object for the rest of
  // the frame, yet the world ends with no roots.
  child->SetParent(nullptr);  // escapes the subtree, but was marked with it
  // An object created below a marked parent is marked from the beginning.
  SceneObject* late = world.CreateObject("late", parent);
  late->AddComponent<Probe>("late", &log);
  EXPECT_TRUE(late->IsDestroying());
  world.Step(kFrame);
  // "late" was never enabled, so it gets no disable before its destroy. "c" was enabled in the
  // earlier frame and gets both.
  EXPECT_EQ(Take(), (Journal{"late:create", "late:destroy", "c:disable", "c:destroy"}));
  EXPECT_EQ(world.RootCount(), 0);
  EXPECT_EQ(world.ComponentCount(), 0u);
}

TEST_F(LifecycleTest, DisableAndDeactivateSwitchEnableState) {
  SceneObject* parent = world.CreateObject("p");
  SceneObject* child = world.CreateObject("c", parent);
  auto* p = child->AddComponent<Probe>("c", &log);
  Take();

  // Switched off before the first frame, so start is held back but not lost: it runs in the first
  // frame after the component is enabled again.
  p->SetEnabled(false);
  world.Step(kFrame);  // a disabled component does not start
  EXPECT_EQ(Take(), (Journal{"c:disable"}));
  p->SetEnabled(true);
  EXPECT_EQ(Take(), (Journal{"c:enable"}));
  world.Step(kFrame);
  EXPECT_EQ(Take(), (Journal{"c:start", "c:update", "c:late"}));

  // The enable state combines the component's own flag with the active state of the object and its
  // ancestors. Here only an ancestor changes: the child keeps its own active flag, but its
  // component is disabled at once.
  parent->SetActive(false);
  EXPECT_FALSE(child->ActiveInHierarchy());
  EXPECT_TRUE(child->ActiveSelf());
  EXPECT_EQ(Take(), (Journal{"c:disable"}));
  world.Step(kFrame);
  EXPECT_TRUE(Take().empty());
  // The object is inactive, so the combined state is off before and after both calls and no hook
  // runs.
  p->SetEnabled(false);  // no change of state while the object is inactive
  p->SetEnabled(true);
  EXPECT_TRUE(Take().empty());
  // The component's own flag is on again by now, so activating the parent turns the combined state
  // on and gives exactly one enable.
  parent->SetActive(true);
  EXPECT_EQ(Take(), (Journal{"c:enable"}));
}

// Create runs inside AddComponent even on an inactive object. Enable waits for activation, and
// start for the first frame after that.
TEST_F(LifecycleTest, ComponentOnInactiveObjectIsCreatedButStartsOnlyWhenActive) {
  SceneObject* obj = world.CreateObject("a");
  obj->SetActive(false);
  obj->AddComponent<Probe>("a", &log);
  EXPECT_EQ(Take(), (Journal{"a:create"}));
  world.Step(kFrame);
  EXPECT_TRUE(Take().empty());
  obj->SetActive(true);
  world.Step(kFrame);
  EXPECT_EQ(Take(), (Journal{"a:enable", "a:start", "a:update", "a:late"}));
}

TEST_F(LifecycleTest, ReparentingUnderAnInactiveObjectDisables) {
  SceneObject* off = world.CreateObject("off");
  off->SetActive(false);
  SceneObject* obj = world.CreateObject("a");
  obj->AddComponent<Probe>("a", &log);
  Take();
  // The hooks run inside SetParent, with no step needed, because the new ancestor changes the
  // combined enable state.
  obj->SetParent(off);
  EXPECT_EQ(Take(), (Journal{"a:disable"}));
  obj->SetParent(nullptr);
  EXPECT_EQ(Take(), (Journal{"a:enable"}));
}

TEST_F(LifecycleTest, ThrowingHookIsLoggedAndTheFrameGoesOn) {
  ConsoleCapture console;
  SceneObject* obj = world.CreateObject("a");
  auto* a = obj->AddComponent<Probe>("a", &log);
  obj->AddComponent<Probe>("b", &log);
  // The hook is left in place, so it throws in both frames and the console must hold one line for
  // each.
  a->onUpdate = [](Probe&) { throw std::runtime_error("boom"); };
  world.Step(kFrame);
  world.Step(kFrame);
  // The loop goes on to "b" after "a" has thrown, and "a" itself is not switched off: it still
  // gets its late call in both frames.
  EXPECT_EQ(std::count(log.begin(), log.end(), "b:update"), 2);
  EXPECT_EQ(std::count(log.begin(), log.end(), "a:late"), 2);
  // A fatal check, since the lines after it index into the captured output.
  ASSERT_EQ(console.lines.size(), 2u);
  EXPECT_EQ(console.lines[0].kind, LogKind::Exception);
  EXPECT_NE(console.lines[0].text.find("Probe.OnUpdate"), std::string::npos);
  EXPECT_NE(console.lines[0].text.find("boom"), std::string::npos);
}

// Two components must miss the signals for different reasons: "b" is disabled itself, while "off"
// sits on an inactive object.
TEST_F(LifecycleTest, ApplicationSignalsReachActiveEnabledComponents) {
  SceneObject* obj = world.CreateObject("a");
  SceneObject* off = world.CreateObject("off");
  obj->AddComponent<Probe>("a", &log);
  auto* b = obj->AddComponent<Probe>("b", &log);
  off->AddComponent<Probe>("off", &log);
  off->SetActive(false);
  b->SetEnabled(false);
  Take();
  // No step follows these calls, so the signals must be delivered inside them and in call order.
  world.SetApplicationFocus(false);
  world.SetApplicationPause(true);
  world.SignalLowMemory();
  world.SetApplicationFocus(true);
  EXPECT_EQ(Take(), (Journal{"a:unfocus", "a:pause", "a:lowmemory", "a:focus"}));
}

TEST_F(LifecycleTest, TearingDownTheWorldDestroysEverything) {
  // The count is compared before and after, so objects that exist outside the inner world do not
  // matter.
  const std::size_t before = Object::LiveCount();
  {
    // A second world in its own scope, so that its destructor runs inside the test. The journal
    // belongs to the fixture and outlives it.
    World w(TestWorldOptions());
    SceneObject* o = w.CreateObject("a");
    o->AddComponent<Probe>("a", &log);
    w.CreateObject("b", o)->AddComponent<Probe>("b", &log);
    w.Step(kFrame);
    // Drops the setup and frame entries, leaving only what the destructor writes.
    Take();
  }
  EXPECT_EQ(Take(), (Journal{"a:disable", "a:destroy", "b:disable", "b:destroy"}));
  EXPECT_EQ(Object::LiveCount(), before);
}

TEST_F(LifecycleTest, QuitIsObservable) {
  int calls = 0;
  world.SetQuitHandler([&] { ++calls; });
  EXPECT_FALSE(world.QuitRequested());
  world.Quit();
  // A repeated request keeps the flag set but does not call the handler again.
  world.Quit();
  EXPECT_TRUE(world.QuitRequested());
  EXPECT_EQ(calls, 1);
}

}  // namespace
