// The handbook strip, the scrollbar steppers and hide buttons, and the two loop prototypes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform_api/ui/Image.h"
#include "platform_api/ui/Layout.h"
#include "platform_api/ui/Text.h"
#include "ui/binding/EventTriggerListener.h"
#include "tests/ui/widgets/lists/ListTestSupport.h"
#include "ui/widgets/lists/ScrollSteppers.h"

namespace ui {
namespace {

using platform::SceneObject;

// Checks widgets that step through a strip or list by way of a scrollbar: a handbook strip, step
// buttons, and buttons that hide at the ends, followed by two endless lists. In the strip a
// release or touch picks an entry, a short glide brings it to rest, and the position, light,
// scrollbar and report must then agree on it. The step buttons change the scrollbar's value, at
// once or by a glide, and the hide buttons react to that value. The endless lists instead
// rearrange their children around the current one.
class StepperTest : public test::ListWorld {
 protected:
  void SetUp() override {
    book = Load("handbook.json");
    ASSERT_TRUE(book);
    strip = book->GetComponent<HandbookScrollView>();
    bar = book->Find("Bar")->GetComponent<platform::Scrollbar>();
    strip->onIndexChange = [this](int i) { reports.push_back(i); };
    Frames(1);
  }
  platform::Scrollbar* BarOf(const char* name) {
    return book->Find(name)->GetComponent<platform::Scrollbar>();
  }
  float StripX() { return book->Find("Strip")->GetTransform().LocalPosition().x; }
  // Returns the index of the lit icon, or -1 if none is lit. On the way it checks that an icon and
  // its name text share one alpha and that dimming leaves the red channel at 1.
  int LitIcon() {
    int lit = -1;
    for (int i = 0; i < 12; ++i) {
      SceneObject* icon = book->Find("Strip/Icon" + std::to_string(i));
      if (icon->FindChild("light")->ActiveSelf()) {
        EXPECT_EQ(lit, -1) << "one light at most";
        lit = i;
      }
      const float a = icon->GetComponent<platform::Image>()->GetColor().a;
      EXPECT_FLOAT_EQ(a, icon->FindChild("name")->GetComponent<platform::Text>()->GetColor().a);
      EXPECT_FLOAT_EQ(icon->GetComponent<platform::Image>()->GetColor().r, 1) << "colour kept";
    }
    return lit;
  }

  SceneObject* book = nullptr;
  HandbookScrollView* strip = nullptr;
  platform::Scrollbar* bar = nullptr;
  std::vector<int> reports;
};

TEST_F(StepperTest, ReleasingTheStripRestsOnTheNearestEntry) {
  ASSERT_TRUE(book->GetComponent<EventTriggerListener>()) << "installed when it starts";
  // The entry is the scrollbar value times 11, rounded: 0.04 gives 0.44 and entry 0, 0.5 gives 5.5
  // and entry 6, 0.3 gives 3.3 and entry 3.
  const std::pair<float, int> cases[] = {{0.04f, 0}, {0.5f, 6}, {0.96f, 11}, {0.3f, 3}};
  for (auto [value, entry] : cases) {
    bar->SetValue(value);
    // A drag on the strip, through its event-trigger listener.
    ui.Swipe(testing_support::ScreenAt(0, 0), testing_support::ScreenAt(-60, 0), 2);
    EXPECT_EQ(strip->curIndex, entry) << value;
    Frames(8);  // the glide takes 0.1 s
    // Entries are 150 apart and the strip moves left, so entry 6 rests at -900.
    EXPECT_FLOAT_EQ(StripX(), -150.0f * static_cast<float>(entry));
    EXPECT_EQ(LitIcon(), entry);
    EXPECT_FLOAT_EQ(bar->Value(), static_cast<float>(entry) / 11);
    EXPECT_EQ(reports.back(), entry);
  }
  // The last case rests on entry 3, which leaves icon 0 dimmed.
  EXPECT_FLOAT_EQ(book->Find("Strip/Icon0")->GetComponent<platform::Image>()->GetColor().a, 0.4f);
}

TEST_F(StepperTest, StepsStopAtBothEndsAndOutOfRangeEntriesLightNothing) {
  strip->iconTouch(11);
  Frames(8);
  // Drops the report of the move to entry 11, so that the emptiness check covers just the step
  // past the end.
  reports.clear();
  strip->move(true);
  Frames(8);
  EXPECT_EQ(strip->curIndex, 11);
  EXPECT_TRUE(reports.empty()) << "no glide at the last entry";
  strip->move(false);
  Frames(8);
  EXPECT_EQ(reports, std::vector<int>{10});
  strip->iconTouch(0);
  Frames(8);
  reports.clear();
  strip->move(false);
  Frames(8);
  EXPECT_TRUE(reports.empty());

  // There are 12 icons, 0 to 11. Entry 15 is not limited: it is reported as 15, lights no icon,
  // and asks for a scrollbar value of 15 / 11.
  strip->iconTouch(15);
  Frames(8);
  EXPECT_EQ(LitIcon(), -1);
  EXPECT_FLOAT_EQ(bar->Value(), 1) << "the scrollbar clamps";
  EXPECT_EQ(reports.back(), 15);
}

TEST_F(StepperTest, ClubButtonsStepByOneEntry) {
  auto* club = book->Find("Club")->GetComponent<HandbookClub>();
  EXPECT_FLOAT_EQ(club->offX, 1.0f / 6);
  platform::Scrollbar* s = BarOf("Club");
  s->SetValue(0.9f);
  // A full step from 0.9 would pass 1, so the value stops there; the later step down from 0.1
  // stops at 0 in the same way.
  club->RightClick();
  EXPECT_FLOAT_EQ(s->Value(), 1);
  club->LeftClick();
  EXPECT_FLOAT_EQ(s->Value(), 1 - 1.0f / 6);
  s->SetValue(0.1f);
  club->LeftClick();
  EXPECT_FLOAT_EQ(s->Value(), 0);
  // As many entries as fit: no step, no division.
  auto* fresh = book->Find("Club")->AddComponent<HandbookClub>();
  // Set before the component's first frame, since the step is worked out from these counts when it
  // starts. Their difference is 0 and would be the divisor.
  fresh->maxCount = fresh->showCount = 4;
  Frames(1);
  EXPECT_FLOAT_EQ(fresh->offX, 0);
}

TEST_F(StepperTest, ButtonStepperGlidesToItsTarget) {
  auto* stepper = book->Find("Stepper")->GetComponent<ScrollViewBtn>();
  platform::Scrollbar* s = BarOf("Stepper");
  s->SetValue(0.8f);
  // With no glide running, the target follows the scrollbar, so the next step counts from where
  // the user left it.
  EXPECT_FLOAT_EQ(stepper->targeValue, 0.8f) << "manual scrolling moves the target";
  book->Find("Next")->GetComponent<platform::Button>()->Click();
  EXPECT_TRUE(stepper->needTween);
  // A step is 0.3, so 0.8 + 0.3 is cut to 1.
  EXPECT_FLOAT_EQ(stepper->targeValue, 1);
  Frames(30);  // 0.2 per second
  // Thirty frames are half a second: 0.8 + 0.5 * 0.2 = 0.9. The target must hold at 1 while the
  // glide itself changes the scrollbar, or the glide would end early.
  EXPECT_NEAR(s->Value(), 0.9f, 1e-4);
  book->Find("Next")->GetComponent<platform::Button>()->Click();  // ignored while gliding
  Frames(31);
  EXPECT_FLOAT_EQ(s->Value(), 1);
  EXPECT_FALSE(stepper->needTween);
  stepper->onClickRight();
  EXPECT_FALSE(stepper->needTween) << "at the end nothing moves";
  book->Find("Prev")->GetComponent<platform::Button>()->Click();
  EXPECT_FLOAT_EQ(stepper->targeValue, 0.7f);
  // A full step takes 0.3 / 0.2 = 1.5 seconds, 90 frames.
  Frames(95);
  EXPECT_FLOAT_EQ(s->Value(), 0.7f);
}

TEST_F(StepperTest, HideButtonsFollowTheirScrollbarsEnds) {
  SceneObject* toStart = book->Find("ToStart");
  SceneObject* toEnd = book->Find("ToEnd");
  platform::Scrollbar* s = BarOf("Stepper");
  struct Case {
    float value;
    bool start, end;
  };
  // The start button hides at 0.1 and below, the end button at 0.95 and above, limits included.
  // The last row also checks that the end button comes back after the row before hid it.
  const Case cases[] = {{0.5f, true, true},  {0.1f, false, true},  {0.11f, true, true},
                        {0.94f, true, true}, {0.95f, true, false}, {0.0f, false, true}};
  for (const Case& c : cases) {
    s->SetValue(c.value);
    EXPECT_EQ(toStart->ActiveSelf(), c.start) << c.value;
    EXPECT_EQ(toEnd->ActiveSelf(), c.end) << c.value;
  }
}

class LoopListTest : public test::ListWorld {};

TEST_F(LoopListTest, ViewsRotateAroundTheCurrentOne) {
  SceneObject* loops = Load("loop_lists.json");
  ASSERT_TRUE(loops);
  Frames(1);
  SceneObject* views = loops->FindChild("Views");
  auto* lv = views->GetComponent<LoopScrollView>();
  EXPECT_EQ(lv->count, 4);
  EXPECT_FLOAT_EQ(lv->width, 300);
  // Gives the whole position, not x alone, because a view that is not next to the current one is
  // parked far away in y.
  auto x = [&](int i) {
    return views->Find("Viewport/Content/V" + std::to_string(i))->GetTransform().LocalPosition();
  };
  // With view 0 current, its left neighbour wraps round to view 3.
  EXPECT_EQ(x(3), platform::Vector3(-300, 0, 0));
  EXPECT_EQ(x(0), platform::Vector3(0, 0, 0));
  EXPECT_EQ(x(1), platform::Vector3(300, 0, 0));
  EXPECT_EQ(x(2), platform::Vector3(0, 10000, 0));
  SceneObject* content = views->Find("Viewport/Content");
  // The limit is 0.15 * 300 = 45, so -50 changes the view and the later 40 does not.
  content->GetTransform().SetLocalPosition({-50, 0, 0});  // beyond 0.15 of a view
  lv->EndDrag();
  EXPECT_EQ(lv->thisView, 1);
  // The views were moved one width to the left, so the content gains 300: -50 + 300 = 250. View 1
  // stays at the same place on screen, 300 - 50 before and 0 + 250 after.
  EXPECT_FLOAT_EQ(content->GetTransform().LocalPosition().x, 250);
  EXPECT_EQ(x(1), platform::Vector3(0, 0, 0));
  content->GetTransform().SetLocalPosition({40, 0, 0});  // within: stays
  lv->EndDrag();
  EXPECT_EQ(lv->thisView, 1);
  views->Find("Bottom/B3")->GetComponent<platform::Button>()->Click();
  EXPECT_EQ(x(3), platform::Vector3(0, 0, 0));
  EXPECT_EQ(x(0), platform::Vector3(300, 0, 0));
  EXPECT_TRUE(views->Find("Bottom/B3/Image")->ActiveSelf());
  EXPECT_FALSE(views->Find("Bottom/B1/Image")->ActiveSelf());
}

TEST_F(LoopListTest, RingMovesChildrenAcrossTheEndsAndCentresANamedOne) {
  SceneObject* loops = Load("loop_lists.json");
  Frames(1);
  SceneObject* ring = loops->FindChild("Ring");
  auto* lr = ring->GetComponent<LoopScrollRing>();
  EXPECT_FLOAT_EQ(lr->width, 110);
  EXPECT_EQ(lr->count, 10);
  SceneObject* content = ring->Find("Viewport/Content");
  auto* rt = content->GetComponent<platform::RectTransform>();
  // Joins the children's names in sibling order, without their five-letter prefix, so one string
  // shows the ring's rotation.
  auto names = [&] {
    std::string s;
    for (int i = 0; i < content->ChildCount(); ++i) s += content->GetChild(i)->Name().substr(5);
    return s;
  };
  lr->BeginDrag();
  // Drag compares the content with tempPosX, and 120 is more than one child width of 110, enough
  // to carry one child across.
  content->GetTransform().SetLocalPosition({lr->tempPosX - 120, 0, 0});
  lr->Drag();
  EXPECT_EQ(names(), "1234567890");
  EXPECT_EQ(lr->leftnum, 1);
  // The content grows by two widths for one child moved: 2 * 110 = 220.
  EXPECT_FLOAT_EQ(rt->SizeDelta().x, 1100 + 220);
  EXPECT_EQ(content->GetComponent<platform::GridLayoutGroup>()->ChildAlignment(),
            platform::TextAlign::UpperRight);
  // Measured from tempPosX as it is now, read again after the first step.
  content->GetTransform().SetLocalPosition({lr->tempPosX + 120, 0, 0});
  lr->Drag();  // back: undoes the leftward step
  EXPECT_EQ(names(), "0123456789");
  EXPECT_EQ(lr->leftnum, 0);
  EXPECT_FLOAT_EQ(rt->SizeDelta().x, 1100);
  lr->EndDrag();
  EXPECT_EQ(rt->Pivot(), (platform::Vector2{0.5f, 0.5f}));

  lr->PutChildInCenter(7);
  // The centre is the fifth of the ten places: 7 goes from place 7 to place 4, counted from 0, by
  // moving three children from the front to the back.
  EXPECT_EQ(names(), "3456789012");
  lr->PutChildInCenter(3);
  // Child 3 is now at the front, so four children go from the back to the front, the shorter way
  // round.
  EXPECT_EQ(names(), "9012345678");
  lr->PutChildInCenter(42);  // not there: counts as already centred
  EXPECT_EQ(names(), "9012345678");
}

}  // namespace
}  // namespace ui
