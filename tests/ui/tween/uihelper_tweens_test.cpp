// UIHelper's tween family: the scrollbar glide's dead band and minimum, the notice marquee and its
// rest place measured after the fitting, the floating box, moves sharing the notice slot with the
// marquee, fills, and pop-out / pop-in; script functions and the table from a real VM, a World
// stepped at 1/60 s.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/platform_api/TestSupport.h"
#include "platform_api/scene/Transform.h"
#include "platform_api/ui/CanvasGroup.h"
#include "platform_api/ui/Image.h"
#include "platform_api/ui/Layout.h"
#include "platform_api/ui/RectTransform.h"
#include "platform_api/ui/Slider.h"
#include "platform_api/ui/Text.h"
#include "tests/ui/ToolkitVm.h"
#include "ui/tween/AnimCurveTarget.h"
#include "ui/tween/TweenHelper.h"
#include "ui/tween/UIHelperTweens.h"

namespace ui {
namespace {

namespace H = UIHelper;
using platform::RectTransform;
using platform::SceneObject;
using platform::ScriptFunction;
using platform::Vector2;
using platform::Vector3;
using testing_support::TestWorldOptions;

// All times in these tests turn into whole steps of this length, so the margins around a tween's
// end are counted in frames: 0.05 s is three of them.
constexpr double kStep = 1.0 / 60.0;

// ToolkitVm supplies the script side: Counter(name) makes a callback and Hits(name) tells how
// often it ran. The tests call UIHelper directly, step the world by hand and then read the tween
// slots of the helper. Run exists in both bases, as gtest's Test has a member of that name too, so
// the using declaration is needed to make the plain call unambiguous.
class UIHelperTweensTest : public ::testing::Test, protected test::ToolkitVm {
 protected:
  using test::ToolkitVm::Run;

  // Rounds to the nearest frame, since a quotient that lands just below a whole number would lose
  // a frame if it were cut off. 0.45 s gives 27 steps, and 0.48 s (28.8) gives 29.
  void Seconds(double s) {
    for (int i = 0, n = static_cast<int>(std::lround(s / kStep)); i < n; ++i) world.Step(kStep);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Step(kStep);
  }
  RectTransform* RectObj(const char* name, SceneObject* parent, Vector2 size) {
    auto* rt = world.CreateObject(name, parent)->AddComponent<RectTransform>();
    rt->SetSizeDelta(size);
    return rt;
  }
  // The UI root 1080 wide and the notice bar: a fitted 600-wide bar with "Text" and a 60-wide
  // "logoImg" (the fitter sizes the bar only when asked or in the layout phase).
  RectTransform* NoticeBar(bool withLogo = true) {
    // Nobody keeps this pointer, but the notice functions measure against the 1080 width, as the
    // rest place 140 - 1080 shows.
    RectObj("UIRoot", nullptr, {1080, 2160});
    // The width starts at 10, so a later reading of 600 can only come from the fitter.
    RectTransform* bar = RectObj("GameRollNotice", nullptr, {10, 40});
    auto* size = bar->GetObject().AddComponent<platform::LayoutElement>();
    size->preferredWidth = 600;
    bar->GetObject().AddComponent<platform::ContentSizeFitter>()->horizontalFit =
        platform::FitMode::PreferredSize;
    RectObj("Text", &bar->GetObject(), {500, 40})->GetObject().AddComponent<platform::Text>();
    if (withLogo) RectObj("logoImg", &bar->GetObject(), {60, 40});
    return bar;
  }

  // Must stay declared before helper, because members are initialised in declaration order and
  // helper is looked up from this world.
  platform::World world{TestWorldOptions()};
  // The same instance that the UIHelper functions store their tweens in, so a test can check a
  // slot such as barTween right after a call.
  TweenHelper& helper = TweenHelper::Instance(world);
};

TEST_F(UIHelperTweensTest, ScrollbarGlideHasADeadBandAndAMinimumDuration) {
  auto* bar = world.CreateObject("Bar")->AddComponent<platform::Scrollbar>();
  struct Case {
    float target, speed;
    float duration;  // 0: no glide
  };
  // Each case starts at 0.5, and the duration is the distance times speed, so a larger speed means
  // a longer glide: 0.5 * 2 = 1 s and 0.5 * 0.5 = 0.25 s. For 0.52 the product is only 0.02 s,
  // which is raised to the minimum 0.1 s. 0.50005 is 0.00005 away and starts nothing.
  const Case cases[] = {{0.50005f, 1, 0}, {0.52f, 1, 0.1f}, {1.0f, 2, 1.0f}, {0.0f, 0.5f, 0.25f}};
  for (const Case& c : cases) {
    bar->SetValue(0.5f);
    // Empties the slot, so that IsActive below speaks only about this case's call.
    helper.barTween = platform::Tween();
    H::SetScrollbarValueMoving(&bar->GetObject(), c.target, c.speed);
    if (c.duration == 0) {
      EXPECT_FALSE(helper.barTween.IsActive()) << c.target;
      continue;
    }
    ASSERT_TRUE(helper.barTween.IsActive()) << c.target;
    EXPECT_NEAR(helper.barTween.Duration(), c.duration, 1e-5f) << c.target;
    Seconds(c.duration + 0.05);
    EXPECT_FLOAT_EQ(bar->Value(), c.target);
  }
  // Within the dead band a running glide goes on.
  bar->SetValue(0.0f);
  // Distance 1 at speed 1 gives a glide of one second, long enough to be still running after the
  // three frames below.
  H::SetScrollbarValueMoving(&bar->GetObject(), 1.0f, 1.0f);
  Frames(3);
  const float v = bar->Value();
  // The target is the value the bar has right now, so the distance is 0. The call must neither
  // stop the glide nor replace it, and the bar still reaches 1.
  H::SetScrollbarValueMoving(&bar->GetObject(), v, 1.0f);
  Seconds(1.0);
  EXPECT_FLOAT_EQ(bar->Value(), 1.0f);
  // Passes if it simply returns; there is no bar whose value could be checked.
  H::SetScrollbarValueMoving(nullptr, 1, 1);
}

TEST_F(UIHelperTweensTest, MarqueeRunsTheMeasuredDistanceAfterTheFitting) {
  RectTransform* bar = NoticeBar();
  EXPECT_EQ(H::GetRollNotice(), &bar->GetObject());
  // With true the callback comes twice per run, once early and once at the end, which is what the
  // hit counts below follow.
  H::RollNoticeRunning(&bar->GetObject(), true, Counter("roll"));
  EXPECT_EQ(bar->SizeDelta().x, 600);  // fitted at once
  // The size is already right here, but the distance is measured only at the end of the second
  // frame, so the slot stays empty until then.
  EXPECT_FALSE(helper.rollNoticeTween.IsActive());
  Frames(1);
  EXPECT_FALSE(helper.rollNoticeTween.IsActive());
  Frames(1);  // second frame end: measured, started
  ASSERT_TRUE(helper.rollNoticeTween.IsActive());
  EXPECT_NEAR(helper.rollNoticeTween.Duration(), 9.2f, 1e-4f);  // 1840 / 200
  // With the pivot at the left middle, x is the place of the bar's left edge.
  EXPECT_EQ(bar->AnchoredPosition(), (Vector2{50, 0}));
  EXPECT_EQ(bar->Pivot(), (Vector2{0, 0.5f}));
  Seconds(1.05);
  EXPECT_EQ(Hits("roll"), 1);  // the early call of a killable marquee
  // Brings the run to 63 + 483 = 546 frames of the 552 that 9.2 s take. Six frames before the end
  // the bar is far to the left and the second call has not come yet.
  Seconds(8.05);
  EXPECT_LT(bar->AnchoredPosition().x, -1700);
  EXPECT_GE(bar->AnchoredPosition().x, -1840);
  EXPECT_EQ(Hits("roll"), 1);
  Seconds(0.2);
  EXPECT_EQ(Hits("roll"), 2);  // and at the end, back at the start
  EXPECT_EQ(bar->AnchoredPosition(), (Vector2{50, 0}));
}

TEST_F(UIHelperTweensTest, MarqueeNeedsTheLogoAndRestPlaceIgnoresIt) {
  // Without the logo the marquee never starts, and its callback is not called as a substitute; the
  // roll count is still 0 at the end of the test.
  RectTransform* bar = NoticeBar(false);
  H::RollNoticeRunning(&bar->GetObject(), false, Counter("roll"));
  Frames(3);
  EXPECT_FALSE(helper.rollNoticeTween.IsActive());
  EXPECT_EQ(bar->SizeDelta().x, 600);  // fitted by the layout phase meanwhile

  // A y other than 0 tells the two placing functions apart: PutMidAndWaitSecond keeps the 12,
  // while SetRollNoticeRunningStartPos below puts y back to 0.
  bar->SetAnchoredPosition({0, 12});
  H::PutMidAndWaitSecond(&bar->GetObject(), 0.5f, Counter("rest"));
  EXPECT_EQ(bar->AnchoredPosition(), (Vector2{-940, 12}));  // 140 - 1080, y kept
  EXPECT_EQ(bar->Pivot(), (Vector2{0, 0.5f}));
  // 27 frames are short of the 30 that 0.5 s take; the six after them pass the mark.
  Seconds(0.45);
  EXPECT_EQ(Hits("rest"), 0);
  Seconds(0.1);
  EXPECT_EQ(Hits("rest"), 1);

  H::SetRollNoticeRunningStartPos(&bar->GetObject());
  EXPECT_EQ(bar->AnchoredPosition(), (Vector2{50, 0}));
  // With no bar the callbacks are dropped rather than called at once, so both counts stay as they
  // were.
  H::RollNoticeRunning(nullptr, true, Counter("roll"));
  H::PutMidAndWaitSecond(nullptr, 0.1f, Counter("rest"));
  Seconds(0.5);
  EXPECT_EQ(Hits("rest"), 1);
  EXPECT_EQ(Hits("roll"), 0);
}

TEST_F(UIHelperTweensTest, MovesShareTheNoticeSlotWithTheMarquee) {
  RectTransform* bar = NoticeBar();
  RectTransform* spot = RectObj("Spot", nullptr, {10, 10});
  spot->SetAnchoredPosition({-200, 300});
  H::RollNoticeRunning(&bar->GetObject(), false, Counter("roll"));
  // The marquee needs these two frames before it occupies the slot; without them the move would
  // have nothing to replace.
  Frames(2);
  Seconds(0.5);
  ASSERT_TRUE(helper.rollNoticeTween.IsActive());
  // The move kills the marquee at once: its end call never comes.
  H::MoveToTarget(&bar->GetObject(), &spot->GetObject(), Counter("move"));
  EXPECT_NEAR(helper.rollNoticeTween.Duration(), 0.4f, 1e-6f);
  Seconds(0.45);
  EXPECT_EQ(Hits("move"), 1);
  EXPECT_EQ(bar->GetTransform().LocalPosition(), (Vector3{-200, 300, 0}));
  // Longer than the whole 9.2 s marquee, so an end call that had survived the move would show up
  // here.
  Seconds(10);
  EXPECT_EQ(Hits("roll"), 0);

  // ClearNoticeTween stops a move where it is, without its call.
  H::DoMovingByAddValue(&bar->GetObject(), 100, -100, 1.0f, Counter("add"));
  // Half of a move that adds 100 to x = -200, hence the bounds -200 and -100 below. They leave the
  // easing open.
  Seconds(0.5);
  H::ClearNoticeTween();
  const Vector3 stopped = bar->GetTransform().LocalPosition();
  EXPECT_GT(stopped.x, -200);
  EXPECT_LT(stopped.x, -100);
  Seconds(1);
  EXPECT_EQ(bar->GetTransform().LocalPosition(), stopped);
  EXPECT_EQ(Hits("add"), 0);

  H::MoveToTargetWithTime(&bar->GetObject(), &spot->GetObject(), 0.2f, Counter("timed"));
  EXPECT_NEAR(helper.rollNoticeTween.Duration(), 0.2f, 1e-6f);
  Seconds(0.25);
  EXPECT_EQ(Hits("timed"), 1);
  // The curved move needs an AnimCurveTarget; a missing target object does nothing either.
  H::MoveToTheTargetByCurve(&bar->GetObject(), &spot->GetObject(), 0.2f, Counter("curve"));
  // The earlier timed move has run out, so an active slot here could only come from the curved
  // call.
  EXPECT_FALSE(helper.rollNoticeTween.IsActive());
  bar->GetObject().AddComponent<AnimCurveTarget>();
  // The component is present by now, so only the null target is left to stop this call. The curved
  // move after it then shows that the component was what the first attempt lacked.
  H::MoveToTarget(&bar->GetObject(), nullptr, Counter("none"));
  H::MoveToTheTargetByCurve(&bar->GetObject(), &spot->GetObject(), 0.2f, Counter("curve"));
  Seconds(0.25);
  EXPECT_EQ(Hits("curve"), 1);
  EXPECT_EQ(Hits("none"), 0);
}

TEST_F(UIHelperTweensTest, FloatingBoxRisesFromWhereItIsAndFades) {
  RectTransform* box = RectObj("Box", nullptr, {50, 50});
  box->SetAnchoredPosition({7, 20});
  auto* group = box->GetObject().AddComponent<platform::CanvasGroup>();
  H::MovingBoxY(&box->GetObject(), 80, 1.0f);
  Seconds(0.5);
  EXPECT_GT(box->AnchoredPosition().y, 20);
  EXPECT_LT(box->AnchoredPosition().y, 100);
  EXPECT_GT(group->alpha, 0);
  EXPECT_LT(group->alpha, 1);
  // Rounds to 29 frames, which makes 59 of 60. The top, 20 + 80 = 100, has to be checked just
  // before the end, because on finishing the box returns to its starting place with alpha 0.
  Seconds(0.48);
  EXPECT_NEAR(box->AnchoredPosition().y, 100, 2);
  Seconds(0.1);
  EXPECT_EQ(box->AnchoredPosition(), (Vector2{7, 20}));
  EXPECT_EQ(group->alpha, 0);
}

TEST_F(UIHelperTweensTest, FillsStartEmptyAndTwoRunSideBySide) {
  auto* image = world.CreateObject("Fill")->AddComponent<platform::Image>();
  // A fill other than 0 makes the reset visible: the call empties the image at once, before the
  // delay has passed.
  image->SetFillAmount(0.8f);
  H::DoFillAmount360(&image->GetObject(), 1.0f, 0.5f, 0.5f);
  EXPECT_EQ(image->Type(), platform::ImageType::Filled);
  EXPECT_EQ(image->GetFillMethod(), platform::FillMethod::Radial360);
  EXPECT_EQ(image->FillAmount(), 0);
  // The arguments after the target are duration and delay. 24 frames lie within the 30 of the
  // delay, and the 42 that follow pass the end at frame 60.
  Seconds(0.4);
  EXPECT_EQ(image->FillAmount(), 0);  // still in the delay
  Seconds(0.7);
  EXPECT_FLOAT_EQ(image->FillAmount(), 1);

  H::DoFillAmountBar(&image->GetObject(), 0.5f, 2.0f, 0);
  Seconds(0.1);
  H::DoFillAmountBar(&image->GetObject(), 1.0f, 0.5f, 0);  // does not stop the first
  EXPECT_EQ(image->GetFillMethod(), platform::FillMethod::Horizontal);
  // The second fill ended at 1 after its 0.5 s, while the first is 0.7 s into its 2 s and keeps
  // writing its own smaller value.
  Seconds(0.6);
  EXPECT_LT(image->FillAmount(), 0.5f);  // the longer one still drives it
  Seconds(1.5);
  EXPECT_FLOAT_EQ(image->FillAmount(), 0.5f);  // the later-ending one has the last word
}

TEST_F(UIHelperTweensTest, PopOutOfAPlaceAndBackIntoIt) {
  SceneObject* target = world.CreateObject("Card");
  SceneObject* posObj = world.CreateObject("Slot");
  target->GetTransform().SetPosition({100, 0, 0});
  posObj->GetTransform().SetPosition({0, 50, 0});
  // The card jumps to the slot's place at scale 0, then grows while it travels back to where it
  // stood before the call.
  H::ShowWithePosAndAnim(target, posObj, 0.5f);
  EXPECT_EQ(target->GetTransform().Position(), (Vector3{0, 50, 0}));
  EXPECT_EQ(target->GetTransform().LocalScale(), (Vector3{0, 0, 0}));
  Seconds(0.25);
  const Vector3 mid = target->GetTransform().LocalScale();
  EXPECT_GT(mid.x, 0);
  EXPECT_EQ(mid.z, 0);
  // The z scale stays 0; points still map back into the object without NaN.
  const Vector3 local = target->GetTransform().InverseTransformPoint({3, 4, 5});
  EXPECT_TRUE(std::isfinite(local.x) && std::isfinite(local.y) && std::isfinite(local.z));
  Seconds(0.3);
  EXPECT_EQ(target->GetTransform().Position(), (Vector3{100, 0, 0}));
  EXPECT_EQ(target->GetTransform().LocalScale(), (Vector3{1, 1, 0}));

  // The way back ends at the slot's place with scale 0, and the callback comes only then: not
  // after 27 frames, but by frame 33 of a 30-frame move.
  H::HideWithePosAndAnim(target, posObj, 0.5f, Counter("hidden"));
  Seconds(0.45);
  EXPECT_EQ(Hits("hidden"), 0);
  Seconds(0.1);
  EXPECT_EQ(Hits("hidden"), 1);
  EXPECT_EQ(target->GetTransform().Position(), (Vector3{0, 50, 0}));
  EXPECT_EQ(target->GetTransform().LocalScale(), (Vector3{0, 0, 0}));
  // Either object missing cancels the whole call, callback included, so the count stays at 1.
  H::HideWithePosAndAnim(target, nullptr, 0.1f, Counter("hidden"));
  H::ShowWithePosAndAnim(nullptr, posObj, 0.1f);
  Seconds(0.2);
  EXPECT_EQ(Hits("hidden"), 1);
}

TEST_F(UIHelperTweensTest, ProgressNumbersScaleAndTheScriptTable) {
  // Scripts find these functions by string, so the odd spellings are part of the interface. A
  // renamed entry would give "nil" instead of "function" below.
  const char* names[] = {
      "SetProgressValueMoving",
      "SetProgressValueWithoutMoving",
      "SetScalling",
      "SetScrollbarValueMoving",
      "SetTextValueRolling",
      "SetTextValueRollingWitheUnit",
      "MovingBoxY",
      "DoMovingByAddValue",
      "MoveToTarget",
      "MoveToTargetWithTime",
      "MoveToTheTargetByCurve",
      "GetRollNotice",
      "SetRollNoticeRunningStartPos",
      "RollNoticeRunning",
      "PutMidAndWaitSecond",
      "ClearNoticeTween",
      "DoFillAmount360",
      "DoFillAmountBar",
      "YoYoScalePlay",
      "YoYoScalseStop",
      "ShowAtkWave",
      "CloseAtkWave",
      "ShowWithePosAndAnim",
      "HideWithePosAndAnim",
  };
  for (const char* n : names)
    EXPECT_EQ(Run(std::string("return type(UIHelper.") + n + ")"), "function") << n;

  auto* image = world.CreateObject("Exp")->AddComponent<platform::Image>();
  Global("exp", &image->GetObject());
  Run("UIHelper.SetProgressValueMoving(exp, 0.8, 1)");
  Seconds(0.5);
  ASSERT_TRUE(helper.expValueTween.IsActive());
  // Stopped even when the object is missing, then set at once where there is one.
  Run("UIHelper.SetProgressValueWithoutMoving(nil, 0.3)");
  EXPECT_FALSE(helper.expValueTween.IsActive());
  // With the tween stopped nothing writes the fill any more, so the value can be compared exactly
  // a second later.
  const float held = image->FillAmount();
  Seconds(1);
  EXPECT_EQ(image->FillAmount(), held);
  Run("UIHelper.SetProgressValueWithoutMoving(exp, 0.3)");
  EXPECT_FLOAT_EQ(image->FillAmount(), 0.3f);

  // 64-bit numbers from the scripts, exact up to 2^53.
  auto* text = world.CreateObject("Coins")->AddComponent<platform::Text>();
  Global("coins", &text->GetObject());
  // 2^53 does not fit a 32-bit integer, and the text must show every digit without an exponent or
  // a fraction.
  EXPECT_EQ(Run("UIHelper.SetTextValueRolling(coins, 0, 2^53, 0.5) return 1"), "1");
  Seconds(0.6);
  EXPECT_EQ(text->GetText(), "9007199254740992");
  // With the unit 'W' the number is shown in ten thousands: 1500000 / 10000 = 150.
  Run("UIHelper.SetTextValueRollingWitheUnit(coins, 0, 1500000, 0.2, 'W')");
  Seconds(0.3);
  EXPECT_EQ(text->GetText(), "150W");

  SceneObject* badge = world.CreateObject("Badge");
  Global("badge", badge);
  // Scales from 0.5 to 2 in 0.2 s. Only x and y take part; z keeps its 1.
  Run("UIHelper.SetScalling(badge, 0.5, 2, 0.2)");
  Seconds(0.3);
  EXPECT_EQ(badge->GetTransform().LocalScale(), (Vector3{2, 2, 1}));

  // Missing objects and components: nothing, no error.
  EXPECT_EQ(Run("UIHelper.MovingBoxY(nil, 1, 1) UIHelper.YoYoScalePlay(badge) "
                "UIHelper.ShowAtkWave(badge, 0.5, 0.1) UIHelper.CloseAtkWave(nil) "
                "UIHelper.ClearNoticeTween() return UIHelper.GetRollNotice() == nil"),
            "true");
  // Covers every script run in this test, not just the last chunk.
  EXPECT_TRUE(errors.empty());
}

}  // namespace
}  // namespace ui
