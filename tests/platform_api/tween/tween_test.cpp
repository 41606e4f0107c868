// The tween engine: eases, the timing rule against routines, delays, loops, snapping, handler
// order and re-entrancy, destroyed targets, bad settings, and the property shortcuts.
#include "tests/platform_api/TestSupport.h"
#include "platform_api/assets/ObjectTemplate.h"
#include "platform_api/tween/TweenAnimation.h"
#include "platform_api/scene/Transform.h"
#include "platform_api/tween/TweenShortcuts.h"
#include "platform_api/tween/Tweens.h"
#include "platform_api/ui/CanvasGroup.h"
#include "platform_api/ui/Image.h"
#include "platform_api/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using namespace platform;
using testing_support::ConsoleCapture;
using testing_support::Journal;
using testing_support::Probe;
using testing_support::TestWorldOptions;

namespace {

// Runs tweens in a World stepped by hand and compares the values they write, and the handlers they
// call, with results worked out on paper. Make starts a float tween that reads and writes the
// fixture's value, Record logs its handlers, and each world.Step advances time and lets the engine
// write the next value. Most step lengths are binary fractions such as 0.25, so elapsed times add
// up exactly and a tween ends in the expected frame. Each test gets a fresh fixture, but tweens
// within one test share value and log, so an earlier tween has to be over before the next one uses
// them.
class TweenTest : public ::testing::Test {
 public:
  // Declared before world and so destroyed after it: handlers that world still holds refer to a
  // live log until the end.
  Journal log;
  World world{TestWorldOptions()};
  // Initialisers run in declaration order, so this has to stay below world.
  SceneObject* obj = world.CreateObject("target");
  float value = 0.0f;

  // A float tween of `value` with `obj` as its target.
  Tween Make(float end, float duration) {
    // Both lambdas capture the fixture, so the tween works on value itself. The target ties the
    // tween to obj: once obj is destroyed, the tween is dropped.
    return Tweens::Of(world).To([this] { return value; }, [this](float v) { value = v; }, end,
                                duration, TweenTarget(obj));
  }
  // Records every handler as "<tag>:<handler>".
  void Record(Tween& t, const std::string& tag) {
    // The tag is captured by copy because the handlers run long after this call returned. Setting
    // a handler again later replaces the one stored here, which some tests use to add their own
    // action to an event.
    t.OnStart([this, tag] { log.push_back(tag + ":start"); })
        .OnUpdate([this, tag] { log.push_back(tag + ":update"); })
        .OnComplete([this, tag] { log.push_back(tag + ":complete"); })
        .OnKill([this, tag] { log.push_back(tag + ":kill"); });
  }
  // Samples after each step, so the value before the first step is not in the result: Values(4,
  // 0.25) holds the values at 0.25, 0.5, 0.75 and 1 s.
  std::vector<float> Values(int frames, double dt) {
    std::vector<float> out;
    for (int i = 0; i < frames; ++i) {
      world.Step(dt);
      out.push_back(value);
    }
    return out;
  }
};

void ExpectNear(const std::vector<float>& got, const std::vector<float>& want) {
  // A failed ASSERT leaves only this helper, not the calling test; here it keeps the loop from
  // indexing past the end of want.
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-5f) << "at " << i;
}

TEST_F(TweenTest, EasesAtQuarterSteps) {
  struct Case {
    const char* name;
    Ease ease;
    std::vector<float> values;  // after 0, 0.25, 0.5, 0.75, 1 s of a 0 -> 1 tween of 1 s
  };
  // Worked for 0.25: in-quad is 0.25 squared, 0.0625; out-quad is 1 - 0.75 squared, 0.4375;
  // in-out-quad is twice 0.0625, 0.125, as each half covers half the way.
  const Case cases[] = {
      {"Linear", Ease::Linear, {0, 0.25f, 0.5f, 0.75f, 1}},
      {"InQuad", Ease::InQuad, {0, 0.0625f, 0.25f, 0.5625f, 1}},
      {"OutQuad", Ease::OutQuad, {0, 0.4375f, 0.75f, 0.9375f, 1}},
      {"InOutQuad", Ease::InOutQuad, {0, 0.125f, 0.5f, 0.875f, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    value = 0.0f;
    Tween t = Make(1.0f, 1.0f);
    t.SetEase(c.ease);
    world.Step(0.0);  // the Tween phase of the frame that made it shows the start value
    std::vector<float> got{value};
    for (float v : Values(4, 0.25)) got.push_back(v);
    ExpectNear(got, c.values);
    EXPECT_FALSE(t.IsActive());
  }
  // Without a named ease, out-quad.
  value = 0.0f;
  // The returned handle is dropped at once and the tween still runs: the engine keeps it, not the
  // handle.
  Make(1.0f, 1.0f);
  ExpectNear(Values(2, 0.25), {0.4375f, 0.75f});
}

TEST_F(TweenTest, CurveEaseEvaluatesTheCurveAtTheLinearFraction) {
  // Up to 1.5 at half time, back to 1 at the end: the value overshoots the end.
  Tween t = Make(2.0f, 1.0f);
  t.SetEase(AnimationCurve({Keyframe(0, 0, 3, 3), Keyframe(0.5f, 1.5f), Keyframe(1, 1, -1, -1)}));
  // The first two samples fall on keys, so the tangents don't matter: 2 * 1.5 = 3 at half time, 2
  // * 1 = 2 at the end. The third shows that nothing is written after the end.
  ExpectNear(Values(3, 0.5), {3.0f, 2.0f, 2.0f});
}

// A tween and a routine wait made in the same OnUpdate: the tween shows its start value in that
// frame and ends in the frame the wait resumes, at 60 and at 30 frames per second.
TEST_F(TweenTest, EndsInTheFrameAWaitOfTheSameLengthResumes) {
  for (double dt : {1.0 / 60.0, 1.0 / 30.0}) {
    SCOPED_TRACE(dt);
    World w(TestWorldOptions());
    Probe* p = w.CreateObject("host")->AddComponent<Probe>("p", nullptr);
    float v = 0.0f;
    std::int64_t made = -1, firstStep = -1, ended = -1, resumed = -1;
    float firstValue = -1.0f;
    p->onUpdate = [&](Probe& self) {
      // OnUpdate runs every frame, but the tween and the wait are to be made once, in the same
      // frame.
      if (made >= 0) return;
      made = w.GetTime().FrameCount();
      Tweens::Of(w)
          .To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 1.0f)
          .SetEase(Ease::Linear)
          .OnUpdate([&] {
            if (firstStep < 0) {
              firstStep = w.GetTime().FrameCount();
              firstValue = v;
            }
          })
          .OnComplete([&] { ended = w.GetTime().FrameCount(); });
      // The World and the result pointer are passed as parameters, not captured: parameters are
      // copied into the coroutine's frame, whereas captures would live in this lambda object,
      // which is gone when the routine resumes.
      auto wait = [](World* pw, std::int64_t* out) -> Routine {
        co_await WaitSeconds{1.0f};
        *out = pw->GetTime().FrameCount();
      };
      self.StartRoutine(wait(&w, &resumed));
    };
    // 70 frames are enough for one second at either rate. The loop stops after the frame that ends
    // the tween, so the wait has to resume within that same Step to pass the check below.
    for (int i = 0; i < 70 && ended < 0; ++i) w.Step(dt);
    EXPECT_EQ(firstStep, made);
    EXPECT_EQ(firstValue, 0.0f);
    // The frame that made the tween counts as time 0, so one second ends 60 frames later at 60 per
    // second and 30 frames later at 30.
    EXPECT_EQ(ended, made + static_cast<int>(std::lround(1.0 / dt)));
    EXPECT_EQ(resumed, ended);
    EXPECT_EQ(v, 1.0f);
  }
}

TEST_F(TweenTest, DelayedTweenTakesItsStartValueWhenTheDelayEnds) {
  Tween t = Make(10.0f, 1.0f);
  t.SetEase(Ease::Linear).SetDelay(0.5f);
  Record(t, "t");
  world.Step(0.25);
  EXPECT_EQ(value, 0.0f);
  value = 6.0f;      // moved by someone else during the delay
  world.Step(0.25);  // the delay ends: start 6
  EXPECT_EQ(value, 6.0f);
  // Nothing was logged during the delay: OnStart belongs to the frame in which the delay ends,
  // together with the first update at the start value.
  EXPECT_EQ(log, (Journal{"t:start", "t:update"}));
  // From the new start 6 to 10 in one second is 1 per quarter second. A start of 0, read when the
  // tween was made, would give 2.5 first.
  ExpectNear(Values(3, 0.25), {7.0f, 8.0f, 9.0f});
  world.Step(0.25);
  EXPECT_EQ(value, 10.0f);
  EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, RestartLoopsRunFromTheStartEachTimeAndCompleteAfterTheLast) {
  Tween t = Make(4.0f, 1.0f);
  t.SetEase(Ease::Linear).SetLoops(3, LoopType::Restart);
  Record(t, "t");
  world.Step(0.0);
  // At exactly 1 s and 2 s the value is the start of the next loop, 0, not the end of the last
  // one: the end value 4 is written only when the third loop finishes.
  ExpectNear(Values(11, 0.25), {1, 2, 3, /*second loop*/ 0, 1, 2, 3, /*third loop*/ 0, 1, 2, 3});
  EXPECT_TRUE(t.IsActive());
  world.Step(0.25);
  EXPECT_EQ(value, 4.0f);
  EXPECT_FALSE(t.IsActive());
  // Passing from one loop to the next does not raise OnComplete.
  EXPECT_EQ(std::count(log.begin(), log.end(), "t:complete"), 1);
  EXPECT_EQ(log.back(), "t:kill");
}

TEST_F(TweenTest, YoyoLoopsRunBackAndForth) {
  // Endless: never completes.
  Tween endless = Make(4.0f, 1.0f);
  endless.SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
  world.Step(0.0);
  ExpectNear(Values(12, 0.25), {1, 2, 3, 4, 3, 2, 1, 0, 1, 2, 3, 4});
  // One huge step covers many loops at once and must still not complete an endless tween.
  world.Step(100.0);
  EXPECT_TRUE(endless.IsPlaying());
  // It would otherwise go on writing value alongside the next tween.
  endless.Kill();
  // Two loops end where they began, exactly.
  value = 1.0f;
  Tween two = Make(2.0f, 1.0f);
  two.SetEase(Ease::InQuad).SetLoops(2, LoopType::Yoyo);
  world.Step(1.5);
  // 1.5 s is halfway through the second loop, so the in-quad result is 0.25 and the value is 1 +
  // 0.25 * (2 - 1) = 1.25.
  EXPECT_NEAR(value, 1.25f, 1e-6f);  // back half: fraction 0.5 mirrored, in-quad of 0.5
  world.Step(0.5);
  // Compared without tolerance: the last write has to be the start value itself, not a result of
  // interpolation that comes close to it.
  EXPECT_EQ(value, 1.0f);
  EXPECT_FALSE(two.IsActive());
}

TEST(TweenRounding, HalvesGoToTheEvenNeighbour) {
  const std::pair<float, float> cases[] = {{0.5f, 0.0f},  {1.5f, 2.0f},   {2.5f, 2.0f},
                                           {-0.5f, 0.0f}, {-1.5f, -2.0f}, {-2.5f, -2.0f},
                                           {2.4f, 2.0f},  {2.6f, 3.0f},   {-2.6f, -3.0f}};
  // -0.5 may round to negative zero, which compares equal to 0.
  for (auto [in, want] : cases) EXPECT_EQ(RoundHalfEven(in), want) << in;
}

TEST_F(TweenTest, SnappingWritesWholeNumbersHalvesToEven) {
  Tween t = Make(10.0f, 1.0f);
  t.SetEase(Ease::Linear).SetSnapping(true);
  // The unsnapped values are 2.5, 5, 7.5 and 10. Both halves go to the even neighbour, 2.5 down to
  // 2 and 7.5 up to 8.
  ExpectNear(Values(4, 0.25), {2.0f, 5.0f, 8.0f, 10.0f});
  // Vectors snap per axis.
  SceneObject* o = world.CreateObject("o");
  TweenLocalPosition(o->GetTransform(), {1, 3, 5}, 1.0f).SetEase(Ease::Linear).SetSnapping(true);
  world.Step(0.5);
  // Halfway from 0 the axes stand at 0.5, 1.5 and 2.5, which snap to 0, 2 and 2.
  EXPECT_EQ(o->GetTransform().LocalPosition(), (Vector3{0, 2, 2}));
}

TEST_F(TweenTest, FinishRunsCompleteThenKillAndKillRunsOnlyKill) {
  struct Case {
    const char* name;
    std::function<void(Tween&)> act;  // after one 0.25 s frame of a 1 s tween to 8
    float value;
    Journal handlers;  // after the start and the first update
  };
  const Case cases[] = {
      {"runs to the end",
       [&](Tween&) { world.Step(1.0); },
       8.0f,
       {"t:update", "t:complete", "t:kill"}},
      {"kill", [](Tween& t) { t.Kill(); }, 2.0f, {"t:kill"}},
      {"kill twice, then a step",
       [&](Tween& t) {
         t.Kill();
         // The tween is already dead, so asking for completion now must neither move value to 8
         // nor run OnComplete.
         t.Kill(true);
         world.Step(1.0);
       },
       2.0f,
       {"t:kill"}},
      {"kill completing",
       [](Tween& t) { t.Kill(true); },
       8.0f,
       {"t:update", "t:complete", "t:kill"}},
      {"complete", [](Tween& t) { t.Complete(); }, 8.0f, {"t:update", "t:complete", "t:kill"}},
      {"finished, then killed",
       [&](Tween& t) {
         world.Step(1.0);
         // Reaching the end has already killed the tween, so both calls find nothing left to act
         // on and the log gains no entries.
         t.Kill();
         t.Complete();
       },
       8.0f,
       {"t:update", "t:complete", "t:kill"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    value = 0.0f;
    log.clear();
    Tween t = Make(8.0f, 1.0f);
    t.SetEase(Ease::Linear);
    Record(t, "t");
    world.Step(0.25);
    EXPECT_EQ(value, 2.0f);
    c.act(t);
    EXPECT_EQ(value, c.value);
    // Each case shares this beginning from the 0.25 s frame; its own list holds just what act
    // added.
    Journal want{"t:start", "t:update"};
    want.insert(want.end(), c.handlers.begin(), c.handlers.end());
    EXPECT_EQ(log, want);
    EXPECT_FALSE(t.IsActive());
  }
}

TEST_F(TweenTest, WithoutAutoKillACompletedTweenStaysUntilKilledAndCanRestart) {
  Tween t = Make(4.0f, 1.0f);
  t.SetEase(Ease::Linear).SetAutoKill(false);
  Record(t, "t");
  world.Step(1.0);
  EXPECT_EQ(log, (Journal{"t:start", "t:update", "t:complete"}));
  // Active and playing part ways here: a completed tween without auto-kill stands still but still
  // exists, so its handle can restart it.
  EXPECT_TRUE(t.IsActive());
  EXPECT_FALSE(t.IsPlaying());
  t.Restart();
  EXPECT_EQ(value, 0.0f);  // back to the start at once
  world.Step(0.5);
  EXPECT_EQ(value, 2.0f);
  t.Kill();
  EXPECT_EQ(log.back(), "t:kill");
  // The second run was killed halfway, so only the first one completed.
  EXPECT_EQ(std::count(log.begin(), log.end(), "t:complete"), 1);
}

TEST_F(TweenTest, PausedTimeDoesNotCount) {
  Tween t = Make(4.0f, 1.0f);
  t.SetEase(Ease::Linear);
  world.Step(0.25);
  t.Pause();
  EXPECT_FALSE(t.IsPlaying());
  // Five seconds would finish the tween several times over; since they don't count, it goes on
  // from 0.25 s after Play.
  world.Step(5.0);
  EXPECT_EQ(value, 1.0f);
  t.Play();
  ExpectNear(Values(3, 0.25), {2.0f, 3.0f, 4.0f});
  EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, HandlersMayKillTheirOwnTween) {
  // In its update: OnKill once, no completion, no further writes.
  Tween self = Make(4.0f, 1.0f);
  self.SetEase(Ease::Linear);
  Record(self, "s");
  // Replaces the update handler set by Record, so it has to log the entry itself. It captures the
  // handle by reference, and the handle outlives the steps below.
  self.OnUpdate([&] {
    log.push_back("s:update");
    // Reached in the second frame, at value 2. The engine has to cope with a tween dying inside
    // its own handler and must leave value at 2 in the later frames.
    if (value >= 2.0f) self.Kill();
  });
  ExpectNear(Values(4, 0.25), {1.0f, 2.0f, 2.0f, 2.0f});
  EXPECT_EQ(log, (Journal{"s:start", "s:update", "s:update", "s:kill"}));
  // In its completion: auto-kill then does not run OnKill a second time.
  log.clear();
  Tween other = Make(1.0f, 0.5f);
  Record(other, "o");
  other.OnComplete([&] {
    log.push_back("o:complete");
    other.Kill();
  });
  world.Step(0.5);
  // A single step as long as the tween runs all four handlers in this order.
  EXPECT_EQ(log, (Journal{"o:start", "o:update", "o:complete", "o:kill"}));
  EXPECT_EQ(Tweens::Of(world).ActiveCount(), 0u);
}

TEST_F(TweenTest, TweenMadeByAHandlerFirstStepsInTheNextFrame) {
  float second = -1.0f;
  Tween next;
  Tween first = Make(1.0f, 0.5f);
  // The handler adds a tween while the engine is stepping its tweens, so the step must tolerate a
  // list that grows under it.
  first.OnComplete([&] {
    next = Tweens::Of(world)
               .To([&] { return 10.0f; }, [&](float v) { second = v; }, 20.0f, 1.0f)
               .SetEase(Ease::Linear);
  });
  world.Step(0.5);
  EXPECT_TRUE(next.IsActive());
  EXPECT_EQ(second, -1.0f);  // not stepped in the phase that made it
  world.Step(0.5);
  // Half of one second from 10 to 20 gives 15. The frame that made the tween contributed no time
  // to it.
  EXPECT_EQ(second, 15.0f);  // its clock started when it was made
}

TEST_F(TweenTest, HandlerKillingAnotherTweenStopsItInTheSameStep) {
  float other = 0.0f;
  // Declared before the killer's handler so that the handler can refer to it; the tween itself is
  // assigned further down, before the first step.
  Tween victim;
  Tween killer = Make(1.0f, 0.25f);
  killer.OnComplete([&] { victim.Kill(); });
  victim = Tweens::Of(world).To([&] { return other; }, [&](float v) { other = v; }, 5.0f, 1.0f);
  world.Step(0.25);
  // The killer was made first and completes first. Had the victim still been stepped in this
  // frame, the default ease would have written 5 * 0.4375 = 2.1875.
  EXPECT_EQ(other, 0.0f);
  EXPECT_FALSE(victim.IsActive());
}

TEST_F(TweenTest, DestroyedTargetDropsTheTweenWithoutHandlers) {
  Tween t = Make(4.0f, 1.0f);
  t.SetEase(Ease::Linear);
  Record(t, "t");
  world.Step(0.25);
  obj->Destroy();
  world.Step(0.25);  // marked for destroy: not written any more
  EXPECT_EQ(value, 1.0f);
  EXPECT_FALSE(t.IsActive());
  // Completing through a stale handle does nothing: value does not jump to 4 and neither
  // OnComplete nor OnKill runs.
  t.Kill(true);
  world.Step(1.0);
  EXPECT_EQ(value, 1.0f);
  EXPECT_EQ(log, (Journal{"t:start", "t:update"}));
  // A shortcut on a destroyed image never writes either.
  SceneObject* o = world.CreateObject("image");
  Image* image = o->AddComponent<Image>();
  image->SetFillAmount(0.0f);
  Tween fill = TweenFill(*image, 1.0f, 1.0f);
  // Destroys the component alone, while its object stays: the shortcut is bound to the image it
  // writes.
  image->Destroy();
  world.Step(0.5);
  EXPECT_FALSE(fill.IsActive());
}

TEST_F(TweenTest, BadDurationsAndDelaysCountAsZeroWithOneWarning) {
  // A duration of exactly 0 warns as well, just like negative and non-finite ones.
  const float bad[] = {-1.0f, 0.0f, NAN, INFINITY};
  for (float d : bad) {
    SCOPED_TRACE(d);
    ConsoleCapture console;
    value = 0.0f;
    Tween t = Make(3.0f, d);
    // Even a step of no time finishes such a tween: it writes the end value and is killed.
    world.Step(0.0);
    EXPECT_EQ(value, 3.0f);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(console.lines.size(), 1u);
  }
  for (float d : {-2.0f, NAN}) {
    ConsoleCapture console;
    value = 0.0f;
    Tween t = Make(4.0f, 1.0f);
    t.SetEase(Ease::Linear).SetDelay(d);
    world.Step(0.5);
    // With the delay taken as 0, half of the one-second tween has run: 4 * 0.5 = 2.
    EXPECT_EQ(value, 2.0f);
    EXPECT_EQ(console.lines.size(), 1u);
  }
}

TEST_F(TweenTest, ShortcutsDriveTheirProperty) {
  SceneObject* parent = world.CreateObject("parent");
  // The offset makes local and world positions differ, so a shortcut that mixed them up would miss
  // its end value.
  parent->GetTransform().SetLocalPosition({100, 0, 0});
  SceneObject* o = world.CreateObject("o", parent);
  Transform& tr = o->GetTransform();
  RectTransform* rect = world.CreateObject("rect")->AddComponent<RectTransform>();
  rect->SetAnchoredPosition({10, 20});
  Image* image = o->AddComponent<Image>();
  image->SetFillAmount(0.0f);

  TweenLocalPosition(tr, {2, 4, 6}, 1.0f).SetEase(Ease::Linear);
  TweenLocalScale(tr, {3, 3, 3}, 1.0f).SetEase(Ease::Linear);
  TweenLocalRotation(tr, {0, 0, -180}, 1.0f).SetEase(Ease::Linear);
  TweenAnchoredX(*rect, 30, 1.0f).SetEase(Ease::Linear);
  TweenFill(*image, 0.5f, 1.0f).SetEase(Ease::Linear);
  CanvasGroup* group = o->AddComponent<CanvasGroup>();
  TweenAlpha(*group, 0.0f, 1.0f).SetEase(Ease::Linear);
  TweenColor(*image, Color(0, 0.5f, 1, 0), 1.0f).SetEase(Ease::Linear);
  world.Step(0.5);
  EXPECT_EQ(group->alpha, 0.5f);
  EXPECT_EQ(image->GetColor(), Color(0.5f, 0.75f, 1, 0.5f));
  EXPECT_EQ(tr.LocalPosition(), (Vector3{1, 2, 3}));
  EXPECT_EQ(tr.LocalScale(), (Vector3{2, 2, 2}));
  // Halfway to -180 is -90, which reads back as 270. The sign of the end value sets the direction
  // of the turn here; a shorter-arc tween could not tell -180 from 180.
  EXPECT_NEAR(tr.LocalEulerAngles().z, 270.0f, 1e-3f);
  EXPECT_EQ(rect->AnchoredPosition(), (Vector2{20, 20}));
  EXPECT_EQ(image->FillAmount(), 0.25f);
  world.Step(0.5);
  EXPECT_NEAR(tr.LocalEulerAngles().z, 180.0f, 1e-3f);
  EXPECT_EQ(image->FillAmount(), 0.5f);

  // World position under a moved parent; local x and y alone; the anchored position.
  TweenPosition(tr, {110, 0, 0}, 1.0f);
  TweenAnchoredPosition(*rect, {-5, -6}, 1.0f);
  world.Step(1.0);
  // World x 110 under a parent at 100 means local x 10, where the two single-axis tweens below
  // then start.
  EXPECT_NEAR(tr.Position().x, 110.0f, 1e-4f);
  EXPECT_EQ(rect->AnchoredPosition(), (Vector2{-5, -6}));
  // This and the next tween run at the same time on one transform; each must leave the other's
  // axis alone.
  TweenLocalX(tr, 7, 1.0f);
  TweenLocalY(tr, 8, 1.0f);
  world.Step(1.0);
  EXPECT_EQ(tr.LocalPosition(), (Vector3{7, 8, 0}));  // z: 0 since the world move
  EXPECT_EQ(Tweens::Of(world).ActiveCount(), 0u);
}

TEST_F(TweenTest, RotationTweenTurnsTheWorldRotationAlongTheShorterArc) {
  SceneObject* parent = world.CreateObject("parent");
  // Turning the parent makes the world rotation differ from the local one, so a tween of the local
  // rotation would fail the checks.
  parent->GetTransform().SetEulerAngles({0, 90, 0});
  SceneObject* o = world.CreateObject("o", parent);
  Transform& tr = o->GetTransform();
  tr.SetEulerAngles({0, 340, 0});
  Tween t = TweenRotation(tr, {0, 20, 0}, 1.0f);
  t.SetEase(Ease::Linear);
  world.Step(0.25);
  // From 340 to 20 the shorter arc is 40 degrees through 0, a quarter of which leads to 350.
  // Interpolating the plain numbers would give 260. The angle between the rotations is compared
  // because different Euler angles can describe the same rotation.
  EXPECT_NEAR(Angle(tr.Rotation(), Quaternion::Euler(0, 350, 0)), 0.0f, 1e-2f);
  world.Step(0.75);
  EXPECT_NEAR(Angle(tr.Rotation(), Quaternion::Euler(0, 20, 0)), 0.0f, 1e-2f);
  EXPECT_FALSE(t.IsActive());
  // The start is the rotation when the tween is made, not a stale one.
  tr.SetEulerAngles({60, 0, 0});
  TweenRotation(tr, {0, 0, 0}, 1.0f).SetEase(Ease::Linear);
  world.Step(0.5);
  EXPECT_NEAR(Angle(tr.Rotation(), Quaternion::Euler(30, 0, 0)), 0.0f, 1e-2f);
}

TEST_F(TweenTest, WorldTeardownEndsRunningTweensWithoutHandlers) {
  int kills = 0;
  {
    World w(TestWorldOptions());
    // Destroyed before w, as it is declared after it: a write made during the teardown would hit a
    // dead variable.
    float v = 0.0f;
    Tween t = Tweens::Of(w).To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 1.0f);
    // A handler holding its own tween must not keep it alive after the World.
    t.OnKill([&kills, t] { ++kills; });
    w.Step(0.5);
  }
  EXPECT_EQ(kills, 0);
}

TEST_F(TweenTest, TemplateTweenAnimationPlaysRestartsAndRaisesItsEvents) {
  // The target is given by name and has to resolve to the Wheel of the instance being made. The
  // two keys with slope 1 make the curve a straight line.
  auto tmpl = ObjectTemplate::FromJson(nlohmann::json::parse(R"({
      "name": "Turn",
      "components": [{"type": "TweenAnimation", "animationType": "LocalRotation",
                      "target": {"$object": "Wheel"}, "endValue": [0, 0, -90], "duration": 1,
                      "ease": {"keys": [[0, 0, 1, 1], [1, 1, 1, 1]]}, "autoPlay": false}],
      "children": [{"name": "Wheel"}]})"),
                                       "Turn");
  ASSERT_NE(tmpl, nullptr);
  SceneObject* root = tmpl->Instantiate(world);
  SceneObject* wheel = root->FindChild("Wheel");
  auto* anim = root->GetComponent<TweenAnimation>();
  ASSERT_NE(anim, nullptr);
  EXPECT_EQ(anim->target.Get(), wheel);
  EXPECT_TRUE(anim->easeCurve.has_value());
  anim->onStart.AddListener([&] { log.push_back("start"); });
  anim->onComplete.AddListener([&] { log.push_back("complete"); });
  world.Step(0.5);
  EXPECT_FALSE(anim->GetTween().IsActive());  // no autoPlay
  anim->CreateTween();
  world.Step(0.5);
  EXPECT_NEAR(wheel->GetTransform().LocalEulerAngles().z, 360.0f - 45.0f, 1e-3f);  // linear
  // A new end value: kill, make anew from where it stands, run to the end.
  anim->endValueV3 = {0, 0, -180};
  anim->Kill();
  // No tween is alive after Kill, so Restart makes a new one that picks up the changed end value
  // and starts at the current -45 degrees.
  anim->Restart();
  world.Step(1.0);
  EXPECT_NEAR(wheel->GetTransform().LocalEulerAngles().z, 180.0f, 1e-3f);
  // Two tweens started, but the first was killed halfway and so raised no completion.
  EXPECT_EQ(log, (Journal{"start", "start", "complete"}));

  // Bad fields warn and keep their defaults.
  ConsoleCapture console;
  auto bad = ObjectTemplate::FromJson(
      nlohmann::json::parse(R"({"components": [{"type": "TweenAnimation", "duration": "long",
                                "animationType": "Wobble", "ease": "Bouncy"}]})"),
      "Bad");
  auto* b = bad->Instantiate(world)->GetComponent<TweenAnimation>();
  EXPECT_EQ(b->duration, 1.0f);
  EXPECT_EQ(b->animationType, TweenAnimationType::LocalPosition);
  EXPECT_EQ(b->ease, Ease::OutQuad);
  // One warning for each of the three unusable fields: duration, animationType and ease.
  EXPECT_EQ(console.lines.size(), 3u);
}

}  // namespace
