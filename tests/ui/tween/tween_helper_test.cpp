// TweenHelper: the instance, its slots (kill before build), the number rolls, the progress
// fill, the marquee with its early call, the moves and the wait routines; script functions from
// a real VM.
#include "tests/platform_api/TestSupport.h"
#include "tests/platform_api/script/ScriptTestSupport.h"
#include "platform_api/scene/Transform.h"
#include "platform_api/tween/Tweens.h"
#include "platform_api/ui/CanvasGroup.h"
#include "platform_api/ui/Image.h"
#include "platform_api/ui/Layout.h"
#include "platform_api/ui/RectTransform.h"
#include "platform_api/ui/Slider.h"
#include "platform_api/ui/Text.h"
#include "ui/tween/TweenHelper.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

using namespace platform;
using testing_support::ConsoleCapture;
using testing_support::Journal;
using testing_support::TestWorldOptions;
using ui::TweenHelper;

namespace {

class TweenHelperTest : public script_test::VmTest {
 public:
  World world{TestWorldOptions()};
  TweenHelper& helper = TweenHelper::Instance(world);
  Text* text = world.CreateObject("label")->AddComponent<Text>();
  RectTransform* rect = world.CreateObject("notice")->AddComponent<RectTransform>();

  void SetUp() override {
    VmTest::SetUp();
    vm->DoString(
        "hits = {} function Hit(name) return function() hits[name] = (hits[name] or 0) + 1 end "
        "end");
  }
  // A script function counting its calls under `name`.
  ScriptFunction Counter(const std::string& name) {
    lua_State* L = vm->State();
    lua_getglobal(L, "Hit");
    lua_pushstring(L, name.c_str());
    lua_call(L, 1, 1);
    ScriptFunction fn(L, -1);
    lua_pop(L, 1);
    return fn;
  }
  int Hits(const std::string& name) {
    return std::atoi(Run("return hits['" + name + "'] or 0").c_str());
  }
  // Steps frames and collects the label's texts after each (repeats dropped).
  std::vector<std::string> Texts(int frames, double dt) {
    std::vector<std::string> out;
    for (int i = 0; i < frames; ++i) {
      world.Step(dt);
      if (out.empty() || out.back() != text->GetText()) out.push_back(text->GetText());
    }
    return out;
  }
};

TEST_F(TweenHelperTest, InstanceIsFoundOrMadeOnItsOwnObjectKeptAcrossSceneLoads) {
  EXPECT_EQ(&TweenHelper::Instance(world), &helper);
  EXPECT_EQ(helper.GetObject().Name(), "TweenHelper");
  world.UnloadScene();
  world.Step(0.1);
  EXPECT_TRUE(Ref<TweenHelper>(&helper).IsAlive());
  EXPECT_EQ(&TweenHelper::Instance(world), &helper);
  EXPECT_EQ(helper.noticeProtectTime, 1.0f);
  // In another World, one placed in the scene is found.
  World other(TestWorldOptions());
  TweenHelper* placed = other.CreateObject("ui")->AddComponent<TweenHelper>();
  EXPECT_EQ(&TweenHelper::Instance(other), placed);
}

TEST_F(TweenHelperTest, NumberRollTruncatesAndEndsOnTheExactTarget) {
  // Halfway (out-quad: 0.75) the value is 7.5 or -7.5: truncated toward zero.
  for (auto [after, half] : {std::pair{10, "7"}, std::pair{-10, "-7"}}) {
    helper.SetTextValueRolling(text, 0, after, 1.0f);
    world.Step(0.5);
    EXPECT_EQ(text->GetText(), half);
  }
  helper.SetTextValueRolling(text, 0, 100, 1.0f);
  const std::vector<std::string> texts = Texts(12, 0.1);
  EXPECT_EQ(texts.back(), "100");
  for (std::size_t i = 0; i + 1 < texts.size(); ++i) {
    EXPECT_LT(std::stoll(texts[i]), std::stoll(texts[i + 1]));
  }

  // Above 2^24 the steps are those of single precision; the end text is exact.
  const std::int64_t base = 1 << 24;
  helper.SetTextValueRolling(text, base, base + 7, 1.0f);
  const std::vector<std::string> big = Texts(12, 0.1);
  for (std::size_t i = 0; i + 1 < big.size(); ++i) EXPECT_EQ(std::stoll(big[i]) % 2, 0) << big[i];
  EXPECT_EQ(big.back(), std::to_string(base + 7));
}

TEST_F(TweenHelperTest, ANewRollKillsTheOldOneWhichWritesItsTarget) {
  helper.SetTextValueRolling(text, 0, 500, 1.0f);
  world.Step(0.25);
  Tween first = helper.numRollingTween;
  helper.SetTextValueRolling(text, 1000, 2000, 1.0f);
  EXPECT_EQ(text->GetText(), "500");  // the old kill handler ran at once
  EXPECT_FALSE(first.IsActive());
  world.Step(0.0);
  EXPECT_EQ(text->GetText(), "1000");  // the new roll starts from its own start
  // Stepping only ever shows numbers of the new roll.
  for (const auto& t : Texts(12, 0.1)) EXPECT_GE(std::stoll(t), 1000);
}

TEST_F(TweenHelperTest, RollWithUnitSwitchesAt999999) {
  struct Case {
    std::int64_t after;
    std::string end;
  };
  for (const Case& c : {Case{1234567, "123U"}, Case{999998, "999998"}}) {
    SCOPED_TRACE(c.after);
    helper.SetTextValueRollingWitheUnit(text, 0, c.after, 1.0f, "U");
    const std::vector<std::string> texts = Texts(60, 1.0 / 30.0);
    bool sawUnit = false;
    for (const auto& t : texts) {
      if (t.back() == 'U') {
        sawUnit = true;
        EXPECT_GE(std::stoll(t.substr(0, t.size() - 1)), 99) << t;
      } else {
        EXPECT_FALSE(sawUnit) << "plain " << t << " after a unit text";
        EXPECT_LT(std::stoll(t), 999999) << t;
      }
    }
    EXPECT_EQ(texts.back(), c.end);
  }
}

TEST_F(TweenHelperTest, KilledRollsWriteTheirKillText) {
  // The plain roll writes its exact target; the unit roll its last value in units.
  helper.SetTextValueRolling(text, 0, 3000000, 1.0f);
  world.Step(0.5);
  helper.SetTextValueRolling(text, 0, 10, 1.0f);
  EXPECT_EQ(text->GetText(), "3000000");

  helper.SetTextValueRollingWitheUnit(text, 0, 3000000, 1.0f, "U");
  world.Step(0.5);  // out-quad at 0.5: 2250000
  EXPECT_EQ(text->GetText(), "225U");
  helper.SetTextValueRollingWitheUnit(text, 0, 10, 1.0f, "U");
  EXPECT_EQ(text->GetText(), "225U");
}

TEST_F(TweenHelperTest, ProgressFillRestartsFromZeroForALowerTarget) {
  Image* image = world.CreateObject("bar")->AddComponent<Image>();
  struct Case {
    float fill;
    float target;
    float first;  // the first step shows the start
  };
  for (const Case& c : {Case{0.8f, 0.3f, 0.0f}, Case{0.2f, 0.6f, 0.2f}}) {
    image->SetFillAmount(c.fill);
    helper.SetProgressValueMoving(image, c.target, 1.0f);
    world.Step(0.0);
    EXPECT_EQ(image->FillAmount(), c.first);
    world.Step(1.0);
    EXPECT_EQ(image->FillAmount(), c.target);
  }
  // Stopping leaves the fill where it stands.
  image->SetFillAmount(0.0f);
  helper.SetProgressValueMoving(image, 1.0f, 1.0f);
  world.Step(0.5);
  const float at = image->FillAmount();
  helper.StopProgressTween();
  world.Step(1.0);
  EXPECT_EQ(image->FillAmount(), at);
  EXPECT_FALSE(helper.expValueTween.IsActive());
}

TEST_F(TweenHelperTest, KillableMarqueeReplacedAfterHalfASecond) {
  helper.RollNoticeRunning(rect, -500.0f, 2.0f, true, Counter("first"));
  EXPECT_EQ(rect->Pivot(), (Vector2{0.0f, 0.5f}));
  EXPECT_EQ(rect->AnchoredPosition(), (Vector2{50.0f, 0.0f}));
  for (int i = 0; i < 15; ++i) world.Step(1.0 / 30.0);  // 0.5 s
  helper.RollNoticeRunning(rect, -300.0f, 2.0f, false, Counter("second"));
  for (int i = 0; i < 14; ++i) world.Step(1.0 / 30.0);
  EXPECT_EQ(Hits("first"), 0);
  world.Step(1.0 / 30.0);  // 1 s after the first start: its early call
  EXPECT_EQ(Hits("first"), 1);
  for (int i = 0; i < 60; ++i) world.Step(1.0 / 30.0);  // past the end of the second
  EXPECT_EQ(Hits("first"), 1);                          // the killed marquee makes no end call
  EXPECT_EQ(Hits("second"), 1);
  EXPECT_EQ(rect->AnchoredPosition(), (Vector2{50.0f, 0.0f}));  // back at its start
}

TEST_F(TweenHelperTest, MovesToATargetShareTheMarqueeSlot) {
  helper.RollNoticeRunning(rect, -500.0f, 2.0f, false, Counter("marquee"));
  world.Step(0.5);
  helper.MoveToTheTarget(rect, {10.0f, 20.0f}, 1.0f, Counter("move"));
  world.Step(0.5);
  const Vector3 half = rect->GetTransform().LocalPosition();
  world.Step(0.5);
  EXPECT_EQ(rect->GetTransform().LocalPosition(), (Vector3{10, 20, 0}));
  EXPECT_EQ(Hits("move"), 1);
  world.Step(3.0);
  EXPECT_EQ(Hits("marquee"), 0);
  EXPECT_NE(half, (Vector3{10, 20, 0}));

  // By curve: a later kill of the slot stops x alone; y runs on to its end.
  rect->GetTransform().SetLocalPosition({0, 0, 0});
  const AnimationCurve linear = AnimationCurve::Linear(0, 0, 1, 1);
  helper.MoveToTheTargetByCurve(rect, {100.0f, 40.0f}, 1.0f, Counter("curve"), &linear);
  world.Step(0.5);
  EXPECT_FLOAT_EQ(rect->GetTransform().LocalPosition().x, 50.0f);  // the curve's ease
  EXPECT_FLOAT_EQ(rect->GetTransform().LocalPosition().y, 30.0f);  // out-quad
  helper.ClearNoticeTween();
  world.Step(0.5);
  EXPECT_FLOAT_EQ(rect->GetTransform().LocalPosition().x, 50.0f);
  EXPECT_FLOAT_EQ(rect->GetTransform().LocalPosition().y, 40.0f);
  EXPECT_EQ(Hits("curve"), 0);
}

TEST_F(TweenHelperTest, DeadScriptFunctionsAreNotCalledAndTheTweenStillRuns) {
  ScriptFunction fn = Counter("dead");
  vm->Close();
  helper.MoveToTheTarget(rect, {5.0f, 5.0f}, 0.5f, fn);
  helper.PutMidAndWaitSecond(rect, 0.25f, 7.0f, ScriptFunction());
  world.Step(1.0);
  EXPECT_EQ(rect->GetTransform().LocalPosition().y, 5.0f);
}

TEST_F(TweenHelperTest, WaitsRunAfterTheirSecondsOrTwoFrameEnds) {
  Journal log;
  auto note = [&](const std::string& what) {
    return [&log, what, this] {
      log.push_back(what + "@" + std::to_string(world.GetTime().FrameCount()));
    };
  };
  // Started between frames 0 and 1: two end-of-frame phases are those of frames 1 and 2.
  helper.WaitFrameToDo(note("frame"));
  TweenHelper::WaitFarmDoFunc(note("farm"));
  helper.WaitSecnodToDo(0.5f, note("seconds"));
  for (int i = 0; i < 6; ++i) world.Step(0.1);
  EXPECT_EQ(log, (Journal{"frame@2", "farm@2", "seconds@5"}));
  // They belong to the helper: destroying the asker changes nothing.
  log.clear();
  SceneObject* asker = world.CreateObject("asker");
  helper.WaitFrameToDo([&, asker] {
    log.push_back("ran");
    (void)asker;
  });
  asker->Destroy();
  world.Step(0.1);
  world.Step(0.1);
  EXPECT_EQ(log, (Journal{"ran"}));
}

TEST_F(TweenHelperTest, ScallingSetsFlatScale) {
  SceneObject* o = world.CreateObject("o");
  helper.SetScalling(o, 0.5f, 1.5f, 1.0f);
  world.Step(0.0);
  EXPECT_EQ(o->GetTransform().LocalScale(), (Vector3{0.5f, 0.5f, 1.0f}));
  world.Step(1.0);
  EXPECT_EQ(o->GetTransform().LocalScale(), (Vector3{1.5f, 1.5f, 1.0f}));
  helper.SetScalling(nullptr, 0, 1, 1);  // nothing
}

TEST_F(TweenHelperTest, FloatingBoxSnapsBackBeforeTheNextRecordsItsStart) {
  RectTransform* box = world.CreateObject("box")->AddComponent<RectTransform>();
  CanvasGroup* group = box->GetObject().AddComponent<CanvasGroup>();
  box->SetAnchoredPosition({5, 0});
  helper.MovingBoxY(box, 100.0f, 1.0f);
  world.Step(0.5);
  EXPECT_EQ(box->AnchoredPosition(), (Vector2{5, 75}));  // out-quad
  EXPECT_FLOAT_EQ(group->alpha, 0.25f);
  Tween firstFade = helper.alphaTween;
  // The second request kills the first, whose kill handler puts the box back (invisible)
  // before the second reads its start.
  helper.MovingBoxY(box, 200.0f, 1.0f);
  EXPECT_FALSE(firstFade.IsActive());
  world.Step(0.0);
  EXPECT_EQ(box->AnchoredPosition(), (Vector2{5, 0}));
  EXPECT_EQ(group->alpha, 1.0f);
  world.Step(0.5);
  EXPECT_EQ(box->AnchoredPosition(), (Vector2{5, 150}));
  world.Step(0.5);  // the end: back at the start, invisible
  EXPECT_EQ(box->AnchoredPosition(), (Vector2{5, 0}));
  EXPECT_EQ(group->alpha, 0.0f);
  // Without a canvas group only the rise runs.
  RectTransform* bare = world.CreateObject("bare")->AddComponent<RectTransform>();
  helper.MovingBoxY(bare, 10.0f, 1.0f);
  EXPECT_FALSE(helper.alphaTween.IsActive());
  world.Step(1.0);
  EXPECT_EQ(bare->AnchoredPosition(), (Vector2{0, 0}));
}

TEST_F(TweenHelperTest, ScrollbarJumpsToTheOldTargetBeforeTheNewMove) {
  Scrollbar* bar = world.CreateObject("bar")->AddComponent<Scrollbar>();
  bar->SetValue(0.0f);
  helper.MovingScrollBar(bar, 0.8f, 1.0f);
  world.Step(0.5);
  EXPECT_FLOAT_EQ(bar->Value(), 0.6f);
  helper.MovingScrollBar(bar, 0.2f, 1.0f);
  EXPECT_FLOAT_EQ(bar->Value(), 0.8f);  // the old kill handler
  world.Step(0.0);
  EXPECT_FLOAT_EQ(bar->Value(), 0.8f);  // the new move starts there
  world.Step(0.5);
  EXPECT_FLOAT_EQ(bar->Value(), 0.35f);
  world.Step(0.5);
  EXPECT_EQ(bar->Value(), 0.2f);
  helper.MovingScrollBar(nullptr, 1.0f, 1.0f);  // nothing, the slot untouched
  EXPECT_FALSE(helper.barTween.IsActive());
}

TEST_F(TweenHelperTest, LayoutRefreshTogglesTheGroupThenActsAfterThreeFrameEnds) {
  SceneObject* panel = world.CreateObject("panel");
  panel->AddComponent<RectTransform>();
  auto* group = panel->AddComponent<VerticalLayoutGroup>();
  Journal log;
  TweenHelper::framUpdatLayoutGroupAndDoFunc(
      panel, [&] { log.push_back("act@" + std::to_string(world.GetTime().FrameCount())); });
  EXPECT_FALSE(group->IsEnabled());
  world.Step(0.1);
  EXPECT_TRUE(group->IsEnabled());  // back on at the end of frame 1
  world.Step(0.1);
  EXPECT_TRUE(log.empty());
  world.Step(0.1);
  EXPECT_EQ(log, (Journal{"act@3"}));
  // Without a layout group: nothing, ever.
  SceneObject* plain = world.CreateObject("plain");
  TweenHelper::framUpdatLayoutGroupAndDoFunc(plain, [&] { log.push_back("never"); });
  TweenHelper::framUpdatLayoutGroup(plain);
  for (int i = 0; i < 5; ++i) world.Step(0.1);
  EXPECT_EQ(log, (Journal{"act@3"}));
}

TEST_F(TweenHelperTest, DelayedLayoutRebuildRunsAtTheSecondFrameEnd) {
  SceneObject* panel = world.CreateObject("panel");
  panel->AddComponent<RectTransform>()->SetSizeDelta({100, 300});
  auto* group = panel->AddComponent<VerticalLayoutGroup>();
  RectTransform* child = world.CreateObject("child", panel)->AddComponent<RectTransform>();
  child->SetSizeDelta({100, 50});
  world.Step(0.1);
  const Vector2 settled = child->AnchoredPosition();
  // After the frame's own layout and drawing, the child is pushed away every frame; only a
  // rebuild in the end-of-frame phase puts it back.
  world.AddFrameHook(FramePhase::PostDraw, [child] { child->SetAnchoredPosition({77, 77}); });
  helper.WaitFrameUpdatLayout(group);
  world.Step(0.1);
  EXPECT_EQ(child->AnchoredPosition(), (Vector2{77, 77}));
  world.Step(0.1);
  EXPECT_EQ(child->AnchoredPosition(), settled);
  world.Step(0.1);
  EXPECT_EQ(child->AnchoredPosition(), (Vector2{77, 77}));  // once only
  EXPECT_EQ(helper.WaitFrameUpdatLayout(nullptr), 0u);
}

}  // namespace
