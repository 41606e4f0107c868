// The wheel, the reel, the banner chooser, the banner reveal, the two-row toggles and the snapping
// slider, made from the JSON templates of tests/fixtures/ui/ and driven through their UIHelper
// doors from a real VM, frames stepped at 1/60 s.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform_api/env/Random.h"
#include "platform_api/ui/Selectable.h"
#include "platform_api/ui/Slider.h"
#include "platform_api/ui/Toggle.h"
#include "ui/widgets/carousels/BreakpointBar.h"
#include "tests/ui/ToolkitVm.h"
#include "tests/ui/widgets/carousels/CarouselTestSupport.h"
#include "ui/widgets/carousels/MatchGroupScript.h"
#include "ui/widgets/carousels/OneArmBandit.h"
#include "ui/widgets/carousels/RecruitBannerAnim.h"
#include "ui/widgets/carousels/RecruitControl.h"
#include "ui/widgets/carousels/Turntable.h"

namespace ui {
namespace {

using platform::SceneObject;

// Runs widgets from short Lua chunks on a real VM, then checks from C++ the transforms, active
// flags and public fields that result. The reel and chooser fixtures load a template, publish its
// root as a Lua global and let a test alternate Run with Frames, because spins and glides advance
// as frames are stepped. Callbacks are observed in two ways: functions made by Hit are counted by
// name and read with Hits, while Rec appends its arguments to the Lua table calls, which Calls
// reads and empties. Several timing checks look at the last frame before an event and at the
// event's own frame, so a shift of one frame shows.
class WheelsTest : public test::CarouselWorld, public test::ToolkitVm {
 protected:
  using ToolkitVm::Run;
  WheelsTest() {
    // Rec walks its arguments with select('#', ...), so a nil is recorded too: Rec(5, nil) gives
    // "5,nil". Numbers with a fraction are rounded to two decimals, which hides float noise (0.1f
    // becomes 0.10), while whole numbers stay as 0 or 5.
    Run("calls = {} function Rec(...) local t = {} for i = 1, select('#', ...) do "
        "local v = select(i, ...) t[i] = type(v) == 'number' and v % 1 ~= 0 and "
        "string.format('%.2f', v) or tostring(v) end calls[#calls + 1] = table.concat(t, ',') "
        "end");
  }
  // The recorded calls, space-separated, and a fresh record.
  std::string Calls() { return Run("local s = table.concat(calls, ' ') calls = {} return s"); }
};

// --- reel ---

class ReelTest : public WheelsTest {
 protected:
  // Init is called by hand so that initedStartPos is filled before y0 is read. The position checks
  // of the reel tests are offsets from that rest position.
  ReelTest() {
    root = Global("reel", Load("reel.json"));
    reel = root->GetComponent<OneArmBandit>();
    reel->Init();
    y0 = reel->initedStartPos.y;
  }
  float Y() const { return root->GetTransform().LocalPosition().y; }

  SceneObject* root = nullptr;
  OneArmBandit* reel = nullptr;
  float y0 = 0;
};

// SetPos acts at once: no frame is stepped, yet the reel stands 4 x 100 = 400 above its rest and
// already holds index 4.
TEST_F(ReelTest, PitchIsTheFirstGraphicsHeightPlusSpacing) {
  EXPECT_FLOAT_EQ(reel->height, 100);
  Run("UIHelper.OneArmBanditSetPos(reel, 4)");
  EXPECT_FLOAT_EQ(Y(), y0 + 400);
  EXPECT_EQ(reel->currentIndex, 4);
}

TEST_F(ReelTest, StraightSpinEasesToTheItemAndFinishesOnce) {
  Run("UIHelper.OABRegisterUpdateCallback(reel, Rec) UIHelper.OneArmBanditPlay(reel, 5, "
      "Hit('done'))");
  // The spin lasts 0.5 s, which is 30 frames. After 29 the reel must still be short of item 5 and
  // the callback silent; the 30th brings the arrival and the callback together.
  Frames(29);
  EXPECT_EQ(Hits("done"), 0);
  EXPECT_LT(Y(), y0 + 500);
  Frames(1);
  EXPECT_EQ(Hits("done"), 1);
  EXPECT_FLOAT_EQ(Y(), y0 + 500);
  EXPECT_TRUE(reel->isCompleted);
  EXPECT_EQ(reel->currentIndex, 5);
  // The starting item and the final one are both reported, so a spin over five pitches gives six
  // reports. The second argument arrives as nil.
  EXPECT_EQ(Calls(), "0,nil 1,nil 2,nil 3,nil 4,nil 5,nil");
  Frames(60);
  EXPECT_EQ(Hits("done"), 1);
}

TEST_F(ReelTest, SpinLengthsFollowTheMode) {
  world.GetRandom().InitState(42);
  // A second generator with the same seed predicts the lap count the reel will draw. This rests on
  // the third case making the first draw from the world's generator, so a new draw in an earlier
  // case, or a new random case placed before it, would break the prediction.
  const int drawn = platform::Random(42).Range(4, 8);
  struct Case {
    int times, minTimes, maxTimes, index;
    int frames;  // at 1/60 s
  };
  // With different lap limits the third mode draws its laps; with equal limits it uses times - 2.
  // A draw of 4 would give 60 x (3 + 4) = 420 frames, the fixed 3 s being one to the top and two
  // for the four closing stretches. With times 0 the count is -2, no lap runs, and those 3 s (180
  // frames) remain.
  const Case cases[] = {
      {1, 4, 8, 5, 30},                // 0.5 s straight
      {2, 4, 8, 3, 78},                // 1 s to the top, 0.3 s from the rest
      {3, 4, 8, 5, 60 * (3 + drawn)},  // top, drawn laps of 1 s, 4 x 0.5 s
      {3, 5, 5, 5, 240},               // one lap (times - 2)
      {0, 5, 5, 5, 180},               // a negative lap count runs no lap
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "times " << c.times << " laps " << c.minTimes << ".." << c.maxTimes);
    // The position and the hit counts are reset because all the cases share one reel and one VM;
    // without it a callback counted in one case would spoil the zero expected in the next.
    Run("UIHelper.OneArmBanditSetPos(reel, 0) hits = {} UIHelper.OneArmBanditSetTimes(reel, " +
        std::to_string(c.times) + ")");
    reel->minTimes = c.minTimes;
    reel->maxTimes = c.maxTimes;
    Run("UIHelper.OneArmBanditPlay(reel, " + std::to_string(c.index) + ", Hit('done'))");
    // Stopping one frame early and then stepping a single frame pins the length exactly: a spin
    // that is too short fails the first check, one that is too long the second.
    Frames(c.frames - 1);
    EXPECT_EQ(Hits("done"), 0);
    Frames(1);
    EXPECT_EQ(Hits("done"), 1);
    EXPECT_FLOAT_EQ(Y(), y0 + 100.0f * static_cast<float>(c.index));
    EXPECT_EQ(reel->currentIndex, c.index);
  }
}

TEST_F(ReelTest, WindowReportsRunForwardAndBackward) {
  Run("UIHelper.OABRegisterUpdateCallback(reel, Rec) UIHelper.OneArmBanditSetTimes(reel, 2)");
  Run("UIHelper.OneArmBanditPlay(reel, 3, Hit('done'))");
  // 78 frames are 60 for the full run to the top and 18 for the three items after the jump back to
  // the rest. The reports therefore count 0 to 9 and start again at 0.
  Frames(78);
  EXPECT_EQ(Hits("done"), 1);
  EXPECT_EQ(Calls(),
            "0,nil 1,nil 2,nil 3,nil 4,nil 5,nil 6,nil 7,nil 8,nil 9,nil 0,nil 1,nil 2,nil 3,nil");

  // Backward from item 3 to 7: down to the rest, up to the top, down to item 7.
  Run("UIHelper.OneArmBanditPlayBack(reel, 7, Hit('back'))");
  // Both stretches cover three pitches at ten pitches a second, so they take 0.3 s each, 36 frames
  // together. A backward report is the position minus ten: item 3 gives -7, the rest gives -10,
  // the top gives 0 and item 7 gives -3.
  Frames(36);
  EXPECT_EQ(Hits("back"), 1);
  EXPECT_FLOAT_EQ(Y(), y0 + 700);
  EXPECT_EQ(reel->currentIndex, 7);
  EXPECT_EQ(Calls(), "-7,nil -8,nil -9,nil -10,nil 0,nil -1,nil -2,nil -3,nil");
}

TEST_F(ReelTest, StopCallsOnlyItsOwnFunction) {
  // The spin is set to two seconds so that ten frames leave it well short of its end when Stop
  // comes.
  Run("UIHelper.OneArmBanditSetDuration(reel, 2) UIHelper.OneArmBanditPlay(reel, 5, Hit('done'))");
  Frames(10);
  const float y = Y();
  EXPECT_GT(y, y0);
  Run("UIHelper.OneArmBanditStop(reel, Hit('stopped'))");
  EXPECT_EQ(Hits("stopped"), 1);
  // These frames outlast what remained of the spin, so a tween that survived Stop would move the
  // reel or fire 'done'. The index stays 0 because the reel never arrived.
  Frames(120);
  EXPECT_EQ(Hits("done"), 0);
  EXPECT_EQ(Y(), y);
  EXPECT_FALSE(reel->isCompleted);
  EXPECT_EQ(reel->currentIndex, 0);
}

// --- wheel ---

TEST_F(WheelsTest, WheelShowsItsLightsWhileTurningAndReportsBothEnds) {
  SceneObject* root = Global("wheel", Load("wheel.json"));
  SceneObject* disc = root->Find("Disc");
  SceneObject* touch = root->Find("Touch");
  SceneObject* light = root->Find("Light");
  Frames(1);
  // The second registration replaces the first instead of adding to it, which the zero count of
  // 'old' at the end of the test confirms.
  Run("UIHelper.SetTurntableStart(wheel, Hit('old')) UIHelper.SetTurntableStart(wheel, "
      "Hit('start')) UIHelper.SetTurntableEnd(wheel, Hit('end'))");
  Run("UIHelper.StartTurntable(wheel, 90)");
  Frames(1);
  EXPECT_EQ(Hits("start"), 1);
  EXPECT_TRUE(touch->ActiveSelf());
  EXPECT_TRUE(light->ActiveSelf());
  Frames(29);
  // The disc turns towards negative z and the angle reads back within 0 to 360: halfway to 90 is
  // -45, read as 315, and the end is -90, read as 270.
  EXPECT_NEAR(disc->GetTransform().LocalEulerAngles().z, 315, 1e-3);
  Frames(30);
  EXPECT_EQ(Hits("end"), 1);
  EXPECT_FALSE(touch->ActiveSelf());
  EXPECT_FALSE(light->ActiveSelf());
  EXPECT_NEAR(disc->GetTransform().LocalEulerAngles().z, 270, 1e-3);

  // A wheel without its lights still turns and reports; a non-finite angle starts nothing.
  auto* wheel = root->GetComponent<Turntable>();
  wheel->touch = nullptr;
  wheel->light = nullptr;
  Run("UIHelper.StartTurntable(wheel, 180)");
  Frames(60);
  EXPECT_EQ(Hits("start"), 2);
  EXPECT_EQ(Hits("end"), 2);
  // The argument is an end angle, not a further turn. The disc stood at 270, and another 180 from
  // there would have ended at 90.
  EXPECT_NEAR(disc->GetTransform().LocalEulerAngles().z, 180, 1e-3);
  Run("UIHelper.StartTurntable(wheel, 0/0) UIHelper.StartTurntable(wheel, math.huge)");
  Frames(60);
  EXPECT_EQ(Hits("start"), 2);
  EXPECT_EQ(Hits("old"), 0);
}

// --- banner chooser ---

class ChooserTest : public WheelsTest {
 protected:
  ChooserTest() {
    root = Global("chooser", Load("recruit.json"));
    chooser = root->GetComponent<RecruitControl>();
    banners = root->Find("Banners")->GetComponent<eScrollRect>();
    tags = root->Find("Tags")->GetComponent<platform::ScrollRect>();
    Frames(1);
  }
  // The highlighted page of the dots and of the tags (-1 when not exactly one).
  static int Lit(const std::vector<platform::Ref<SceneObject>>& group) {
    // -1 serves both as "none found yet" and as the failure result, so a group with no lit object
    // and one with two give the same answer.
    int lit = -1;
    for (int i = 0; i < static_cast<int>(group.size()); ++i) {
      if (!group[i].Get()->ActiveSelf()) continue;
      if (lit != -1) return -1;
      lit = i;
    }
    return lit;
  }
  // Raises the drag events directly, without a touch. The position has to be set between them,
  // because the end handler picks the page from the position it finds.
  void EndDragAt(float v) {
    banners->BeginDragEvent.Invoke();
    banners->SetHorizontalNormalizedPosition(v);
    banners->EndDragEvent.Invoke();
  }

  SceneObject* root = nullptr;
  RecruitControl* chooser = nullptr;
  eScrollRect* banners = nullptr;
  platform::ScrollRect* tags = nullptr;
};

TEST_F(ChooserTest, CountBuildsPagesTagsAndDots) {
  Run("UIHelper.SetRecruitCount(chooser, 0)");
  EXPECT_TRUE(chooser->indexBarValue.empty());
  Run("UIHelper.SetRecruitCount(chooser, 5)");
  // Page i of n sits at i / (n - 1), so five pages are 0.25 apart. The expected drag threshold of
  // 0.05 is a fifth of that gap.
  const std::vector<float> values{0, 0.25f, 0.5f, 0.75f, 1};
  EXPECT_EQ(chooser->indexBarValue, values);
  EXPECT_FLOAT_EQ(chooser->targdiff, 0.05f);
  SceneObject* tagContent = root->Find("Tags/Content");
  SceneObject* bannerContent = root->Find("Banners/Content");
  ASSERT_EQ(tagContent->ChildCount(), 5);
  ASSERT_EQ(bannerContent->ChildCount(), 5);
  ASSERT_EQ(root->Find("Points")->ChildCount(), 5);
  for (int i = 0; i < 5; ++i) {
    SceneObject* tag = tagContent->GetChild(i);
    SceneObject* page = bannerContent->GetChild(i);
    // Object names count from one while the tag's index counts from zero, so tagItem4 chooses page
    // 3.
    EXPECT_EQ(tag->Name(), "tagItem" + std::to_string(i + 1));
    EXPECT_EQ(page->Name(), "recrItem" + std::to_string(i + 1));
    EXPECT_TRUE(tag->ActiveSelf() && page->ActiveSelf());
    EXPECT_EQ(page->GetTransform().LocalScale().x, 1);
    EXPECT_EQ(tag->GetComponent<tagButton>()->index, i);
  }
  EXPECT_EQ(Lit(chooser->lightGroup), 0);
  EXPECT_EQ(Lit(chooser->tagLightGrp), 0);

  // A click on a tag chooses its page; out-of-range choices are ignored.
  tagContent->GetChild(3)->GetComponent<platform::Button>()->Click();
  EXPECT_EQ(chooser->choosenIndex, 3);
  EXPECT_TRUE(chooser->needTween);
  // The pages are 0 to 4, so 5 is the first index past the end and -1 the first before the start;
  // both leave page 3 lit.
  chooser->choose(5);
  chooser->choose(-1);
  EXPECT_EQ(Lit(chooser->lightGroup), 3);
  EXPECT_EQ(Lit(chooser->tagLightGrp), 3);

  SceneObject* single = Global("single", Load("recruit.json"));
  // One page has no gap to a neighbour, and the threshold expected for it is 1. The oversized
  // count that follows is refused with a console message, and the single page built before it
  // stays.
  Run("UIHelper.SetRecruitCount(single, 1) UIHelper.SetRecruitCount(single, 10001)");
  auto* one = single->GetComponent<RecruitControl>();
  EXPECT_EQ(one->indexBarValue, std::vector<float>{0});
  EXPECT_FLOAT_EQ(one->targdiff, 1);
  EXPECT_TRUE(console.Contains("SetRecruitCount: page count 10001"));
  EXPECT_EQ(single->Find("Points")->ChildCount(), 1);
}

TEST_F(ChooserTest, DragEndTurnsAtMostOnePage) {
  // No count has been set, so there are no page positions to compare with, and the drag must leave
  // page 0 chosen.
  EndDragAt(0.7f);  // never initialised
  EXPECT_EQ(chooser->choosenIndex, 0);
  Run("UIHelper.SetRecruitCount(chooser, 5)");
  struct Case {
    int page;
    float v;
    int expected;
  };
  // Page 1 sits at 0.25, so the view has to pass 0.30 to go on and fall below 0.20 to go back:
  // 0.31 turns and 0.29 does not. At 0.95 the nearest page is 4, yet the turn stops at 2. Past the
  // end, at 1.2, page 3 is kept.
  const Case cases[] = {{1, 0.31f, 2}, {1, 0.29f, 1}, {1, 0.19f, 0}, {1, 0.21f, 1},
                        {1, 0.95f, 2}, {4, 0.1f, 3},  {0, 0.0f, 0},  {3, 1.2f, 3}};
  for (const Case& c : cases) {
    chooser->choose(c.page);
    EndDragAt(c.v);
    EXPECT_EQ(chooser->choosenIndex, c.expected) << c.page << " at " << c.v;
    // The glide is also expected when the page is kept, since the view was left off its position
    // and has to return.
    EXPECT_TRUE(chooser->needTween);
  }
}

TEST_F(ChooserTest, ViewGlidesOntoTheChosenPageWithTheTagStrip) {
  Run("UIHelper.SetRecruitCount(chooser, 5)");
  chooser->choose(1);
  EndDragAt(0.31f);
  ASSERT_EQ(chooser->choosenIndex, 2);
  // The view moves one unit a second, so six frames carry it 0.1, from 0.31 to 0.41. The 0.19 to
  // go at the start takes 11.4 frames, hence still gliding after 11 and settled at the 12th.
  Frames(6);
  EXPECT_NEAR(banners->HorizontalNormalizedPosition(), 0.41f, 1e-3);
  EXPECT_NEAR(tags->HorizontalNormalizedPosition(), 0.41f, 1e-3);
  Frames(5);
  EXPECT_TRUE(chooser->needTween);
  Frames(1);
  EXPECT_FALSE(chooser->needTween);
  EXPECT_NEAR(banners->HorizontalNormalizedPosition(), 0.5f, 1e-4);
  EXPECT_NEAR(tags->HorizontalNormalizedPosition(), 0.5f, 1e-4);

  // Down to a lower page; a drag's start stops the glide.
  root->Find("Tags/Content/tagItem1")->GetComponent<platform::Button>()->Click();
  Frames(6);
  EXPECT_NEAR(banners->HorizontalNormalizedPosition(), 0.4f, 1e-3);
  banners->BeginDragEvent.Invoke();
  Frames(6);
  EXPECT_NEAR(banners->HorizontalNormalizedPosition(), 0.4f, 1e-3);
}

// --- banner reveal ---

TEST_F(WheelsTest, BannerRevealShowsOneChildEveryStepThenDisablesItself) {
  SceneObject* banner = Load("banner_reveal.json");
  auto* anim = banner->GetComponent<RecruitBannerAnim>();
  auto shown = [&] {
    int n = 0;
    for (int i = 0; i < banner->ChildCount(); ++i) n += banner->GetChild(i)->ActiveSelf() ? 1 : 0;
    return n;
  };
  // Notes the count before the first frame and after each one, so the string has one digit more
  // than the frames stepped.
  auto run = [&](int frames) {
    std::string s = std::to_string(shown());
    for (int f = 0; f < frames; ++f) {
      Frames(1);
      s += std::to_string(shown());
    }
    return s;
  };
  // One child per 0.04 s: at 0.05, 0.1 and 0.15 s on 1/60 s frames.
  EXPECT_EQ(run(11), "000111222333");
  EXPECT_TRUE(anim->IsEnabled());
  // The twelfth frame completes a fourth step, finds no child left to show, and the component
  // switches itself off.
  Frames(1);
  EXPECT_FALSE(anim->IsEnabled());

  anim->SetEnabled(true);
  // The first digit is read before any frame, so the children are already hidden again once the
  // component is enabled, and the wait starts afresh.
  EXPECT_EQ(run(4), "00011");
  anim->SetEnabled(false);
  // Disabling in the middle keeps the child already shown and holds back the others.
  EXPECT_EQ(run(10), "11111111111");
}

// --- two-row toggles ---

TEST_F(WheelsTest, TopChoiceRestoresTheBottomChoiceMadeUnderIt) {
  // The second pass switches the component off and on before the choices, which must then give the
  // same results as on a fresh panel.
  for (bool reenabled : {false, true}) {
    SCOPED_TRACE(reenabled ? "enabled twice" : "enabled once");
    SceneObject* root = Load("match_group.json");
    SceneObject* panel = root->Find("Panel");
    Frames(1);
    if (reenabled) {
      panel->GetComponent<MatchGroupScript>()->SetEnabled(false);
      panel->GetComponent<MatchGroupScript>()->SetEnabled(true);
    }
    auto toggle = [&](const char* name) {
      return panel->FindChild(name)->GetComponent<platform::Toggle>();
    };
    auto choose = [&](const char* name) { toggle(name)->SetIsOn(true); };
    auto bottom = [&] {
      return std::string(toggle("X")->IsOn() ? "X" : "") + (toggle("Y")->IsOn() ? "Y" : "");
    };
    // One bottom choice is remembered, together with the top it was made under. X returns under A
    // until Y is chosen under B; from then on A comes back empty and B restores Y.
    choose("A");
    choose("X");
    choose("B");
    EXPECT_EQ(bottom(), "");
    choose("A");
    EXPECT_EQ(bottom(), "X");
    choose("B");
    choose("Y");
    choose("A");
    EXPECT_EQ(bottom(), "");
    choose("B");
    EXPECT_EQ(bottom(), "Y");
  }
}

// --- snapping slider ---

TEST_F(WheelsTest, SliderReportsEachNewTenth) {
  for (bool ignore : {false, true}) {
    SCOPED_TRACE(ignore ? "ignore" : "no ignore");
    SceneObject* root = Global("bar", Load("breakpoint_bar.json"));
    auto* bar = root->GetComponent<BreakpointBar>();
    bar->ignore = ignore;
    auto* touch = root->Find("Touchbar")->GetComponent<platform::Scrollbar>();
    auto* display = root->GetComponent<platform::Scrollbar>();
    Run("UIHelper.RegisterbpBarEvent(bar, Rec) UIHelper.SetBreakpointBarValue(bar, 0.5)");
    EXPECT_EQ(Calls(), "0.50");
    EXPECT_FLOAT_EQ(bar->lastValue, 0.5f);

    // 0.04 rounds to the tenth 0. Without ignore that is reported and the touch bar keeps its raw
    // 0.04; with ignore the result is lifted to 0.1 and the touch bar is moved there too.
    touch->SetValue(0.04f);
    EXPECT_EQ(Calls(), ignore ? "0.10" : "0");
    EXPECT_FLOAT_EQ(touch->Value(), ignore ? 0.1f : 0.04f);
    EXPECT_FLOAT_EQ(display->Value(), ignore ? 0.1f : 0.0f);
    // 0.02 lands on the same tenth as the value before it, so nothing is reported.
    touch->SetValue(0.02f);
    EXPECT_EQ(Calls(), "");

    touch->SetValue(0.25f);  // halves go to the even tenth
    touch->SetValue(0.75f);
    EXPECT_EQ(Calls(), "0.20 0.80");
    // breakJump reports the current tenth again although it has not changed.
    bar->breakJump();
    EXPECT_EQ(Calls(), "0.80");

    // NaN and infinity from the script must change neither bar nor callback record: the touch bar
    // keeps its raw 0.75 and lastValue its rounded 0.8.
    Run("UIHelper.SetBreakpointBarValue(bar, 0/0) UIHelper.SetBreakpointBarValue(bar, -math.huge)");
    EXPECT_FLOAT_EQ(touch->Value(), 0.75f);
    EXPECT_FLOAT_EQ(bar->lastValue, 0.8f);
    EXPECT_EQ(Calls(), "");
  }
}

// --- doors ---

TEST_F(WheelsTest, DoorsIgnoreMissingObjectsAndComponents) {
  // A live object without any of the widgets is a different case from nil: the door finds the
  // object and then lacks the component.
  Global("plain", Load("banner_reveal.json")->Find("A"));
  for (const char* target : {"nil", "plain"}) {
    for (const std::string call :
         {"SetTurntableStart(%, Hit('x'))", "SetTurntableEnd(%, Hit('x'))", "StartTurntable(%, 9)",
          "OneArmBanditPlay(%, 1, Hit('x'))", "OneArmBanditPlayBack(%, 1, Hit('x'))",
          "OneArmBanditSetTimes(%, 2)", "OneArmBanditSetDuration(%, 2)", "OneArmBanditSetPos(%, 2)",
          "OABRegisterUpdateCallback(%, Hit('x'))", "OneArmBanditStop(%, Hit('x'))",
          "SetRecruitCount(%, 3)", "RegisterbpBarEvent(%, Hit('x'))",
          "SetBreakpointBarValue(%, 0.3)"}) {
      // The target replaces the % mark. The trailing return is reached only if the door raised no
      // Lua error, so "ok" proves a quiet call.
      std::string chunk = "UIHelper." + call;
      chunk.replace(chunk.find('%'), 1, target);
      EXPECT_EQ(Run(chunk + " return 'ok'"), "ok") << chunk;
    }
  }
  // A second of frames gives a callback that was merely delayed the time to show up.
  Frames(60);
  EXPECT_EQ(Hits("x"), 0);
}

}  // namespace
}  // namespace ui
