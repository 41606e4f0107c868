// The curve carousel: intervals and rest values, the first fill and centre reports, drags with
// their clamp, snaps and their tie rule, borders, glides with their renumbering, jumps that leave
// the numbering of a glide, and wraps both ways.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "platform_api/scene/SceneObject.h"
#include "platform_api/ui/Selectable.h"
#include "tests/ui/widgets/carousels/CarouselTestSupport.h"
#include "ui/widgets/carousels/CurveInfiScroll.h"

namespace ui {
namespace {

using platform::SceneObject;
using testing_support::ScreenAt;

class CurveCarouselTest : public test::CarouselWorld {
 protected:
  void SetUp() override {
    root = Load("curve_carousel.json");
    ASSERT_TRUE(root);
    scroll = root->GetComponent<CurveInfiScroll>();
    ASSERT_TRUE(scroll);
  }
  // Makes the slots and records their reports as "kind:real,slot".
  void MakeSlots(int v) {
    scroll->CreatItems(v);
    for (int i = 0; i < v; ++i) {
      CurveInfiItem* s = scroll->SlotAt(i);
      ASSERT_TRUE(s);
      s->OnUpdateItem = Recorder("update");
      s->OnGoCenter = Recorder("go");
      s->OnLeaveCenter = Recorder("leave");
      s->OnClick = Recorder("click");
    }
  }
  CurveInfiItem::VoidDelegate Recorder(std::string kind) {
    return [this, kind](int real, int slot, SceneObject* o) {
      EXPECT_EQ(o, &scroll->SlotAt(slot)->GetObject());
      journal.push_back(kind + ":" + std::to_string(real) + "," + std::to_string(slot));
    };
  }
  std::vector<std::string> Take() { return std::exchange(journal, {}); }
  std::vector<int> RealIndexes() {
    std::vector<int> r;
    for (int i = 0; i < scroll->VisibleItemCount; ++i) r.push_back(scroll->SlotAt(i)->RealIndex);
    return r;
  }
  // Fixed steps until the glide ends (before the snap that follows it runs).
  void GlideEnd() {
    for (int i = 0; i < 2000 && scroll->needMoving; ++i) Frame();
    ASSERT_FALSE(scroll->needMoving);
  }
  void Settle() {
    for (int i = 0; i < 2000 && (scroll->needMoving || scroll->needTween); ++i) Frame();
    ASSERT_FALSE(scroll->needMoving || scroll->needTween);
  }

  SceneObject* root = nullptr;
  CurveInfiScroll* scroll = nullptr;
  std::vector<std::string> journal;
};

TEST_F(CurveCarouselTest, IntervalRestValuesBordersAndTheMiddleSlot) {
  struct Case {
    int v;
    float interval;
    std::vector<float> keys;
    int centre;  // slot at 0.5
  };
  const Case cases[] = {
      {5, 0.2f, {0.1f, 0.3f, 0.5f, 0.7f, 0.9f}, 2},
      {6, 0.17f, {-0.01f, 0.16f, 0.33f, 0.5f, 0.67f, 0.84f}, 3},
      {8, 0.12f, {0.02f, 0.14f, 0.26f, 0.38f, 0.5f, 0.62f, 0.74f, 0.86f}, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.v);
    SetUp();
    scroll->SetNoUseNum(2);
    scroll->SetInit(c.v, 20);
    EXPECT_NEAR(scroll->interval, c.interval, 1e-6);
    ASSERT_EQ(scroll->keyFramValue.size(), c.keys.size());
    for (size_t i = 0; i < c.keys.size(); ++i)
      EXPECT_NEAR(scroll->keyFramValue[i], c.keys[i], 1e-6);
    EXPECT_NEAR(scroll->minBorder, c.keys[0] - 0.005f, 1e-6);
    EXPECT_NEAR(scroll->maxBorder, c.keys[0] + c.interval * 17 + 0.005f, 1e-5);
    EXPECT_EQ(scroll->centerIndex, c.centre);
    EXPECT_EQ(scroll->SlotAt(c.centre)->RealIndex, c.v - c.centre);
    EXPECT_TRUE(scroll->SlotAt(c.centre)->IsCenter());
    EXPECT_EQ(scroll->targetRealIndexValue.size(), 21u);
    EXPECT_NEAR(scroll->realCurValue, c.keys[0], 1e-6);
    // Slot positions follow the position curve; the centre sits in the middle at full scale.
    const platform::Transform& t = scroll->SlotAt(c.centre)->GetObject().GetTransform();
    EXPECT_NEAR(t.LocalPosition().x, 0, 1e-3);
    EXPECT_NEAR(t.LocalScale().x, 1, 1e-5);
    EXPECT_EQ(t.LocalPosition().z, 1);
    for (int i = 0; i < c.v; ++i)
      EXPECT_EQ(scroll->SlotAt(i)->GetObject().Name(), "CurveItem" + std::to_string(i));
    scroll->GetObject().Destroy();
    Frame();
  }
}

TEST_F(CurveCarouselTest, FirstInitFillsAndReportsEverySlotOnceLaterOnesOnlyChanges) {
  MakeSlots(5);
  EXPECT_TRUE(Take().empty()) << "making slots reports nothing";
  scroll->SetInit(5, 20);
  EXPECT_EQ(Take(), (std::vector<std::string>{"update:5,0", "update:4,1", "update:3,2",
                                              "update:2,3", "update:1,4", "leave:5,0", "leave:4,1",
                                              "go:3,2", "leave:2,3", "leave:1,4"}));
  SceneObject* slots = root->Find("Slots");
  EXPECT_EQ(slots->GetChild(slots->ChildCount() - 1), &scroll->SlotAt(2)->GetObject())
      << "the centre is drawn last";

  scroll->SetInit(5, 20);
  EXPECT_EQ(Take(), (std::vector<std::string>{"update:5,0", "update:4,1", "update:3,2",
                                              "update:2,3", "update:1,4"}));

  // After a move the next initialisation reports the two slots whose state changes.
  scroll->MovingTo(4);
  Settle();
  EXPECT_EQ(Take(), (std::vector<std::string>{"update:6,4", "go:4,1", "leave:3,2"}));
  scroll->SetInit(5, 20);
  const std::vector<std::string> reinit = Take();
  EXPECT_EQ(std::vector<std::string>(reinit.begin() + 5, reinit.end()),
            (std::vector<std::string>{"leave:4,1", "go:3,2"}));
}

TEST_F(CurveCarouselTest, DragsMoveByAtMostFourFifthsOfAnIntervalAndSnapOnRelease) {
  MakeSlots(5);
  scroll->SetInit(5, 20);
  Take();
  // 20 px at 0.001 per pixel (the screen is the reference width).
  Begin(0, ScreenAt(0, 0));
  Move(0, ScreenAt(20, 0));
  EXPECT_TRUE(scroll->isDrag);
  const float afterSmall = scroll->realCurValue;
  EXPECT_GT(afterSmall, 0.1f);
  Move(0, ScreenAt(20, 0) + platform::Vector2{0, 300});  // no movement along the axis
  EXPECT_EQ(scroll->realCurValue, afterSmall);
  Move(0, ScreenAt(1020, 300));  // 1000 px: 1.0, held to 0.16
  EXPECT_NEAR(scroll->realCurValue - afterSmall, 0.16f, 1e-6);
  EXPECT_EQ(Take(), (std::vector<std::string>{"update:6,4", "go:4,1", "leave:3,2"}))
      << "one slot forward renumbers the lowest index to lowest + V";
  End(0);
  EXPECT_FALSE(scroll->isDrag);
  EXPECT_TRUE(scroll->needTween);
  Settle();
  EXPECT_NEAR(scroll->curValue, 0.3f, 1e-6);
  EXPECT_NEAR(scroll->realCurValue, 0.3f, 1e-6);
  EXPECT_TRUE(Take().empty());

  // A drag cannot start while a snap runs.
  scroll->SetCurValue(0.35f);
  scroll->CheckNeedTween();
  Begin(0, ScreenAt(0, 0));
  Move(0, ScreenAt(50, 0));
  EXPECT_FALSE(scroll->isDrag);
  End(0);
  Settle();
  EXPECT_NEAR(scroll->curValue, 0.3f, 1e-6);
}

TEST_F(CurveCarouselTest, SnapTargetsWithTiesGoingUp) {
  struct Case {
    int v;
    float from;  // a position reached from the rest with one parameter change
    float to;
    bool straight;
    float realEnd;
  };
  const Case cases[] = {
      {4, 0.125f, 0.25f, true, 0.25f},  // exactly between two rest values: the upper one
      {4, 0.1f, 0.0f, true, 0.0f},
      {4, 0.875f, 0.75f, true, 0.75f},  // a tie above the last rest value: straight down
      {4, 0.9f, 0.0f, false, 1.0f},     // forward through the wrap onto the first
      {8, 0.95f, 0.02f, false, 1.02f},
      {5, 0.39f, 0.3f, true, 0.3f},
      {5, 0.41f, 0.5f, true, 0.5f},
      {4, 0.01f, 0.0f, true, 0.0f},  // a short way down onto 0 does not wrap round
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.v << " from " << c.from);
    scroll->SetInit(c.v, 30);
    scroll->SetCurValue(c.from);
    ASSERT_FLOAT_EQ(scroll->curValue, c.from);
    scroll->CheckNeedTween();
    EXPECT_TRUE(scroll->needTween);
    EXPECT_NEAR(scroll->targetValue, c.to, 1e-6);
    EXPECT_EQ(scroll->tweenPlus, c.straight);
    Settle();
    EXPECT_NEAR(scroll->curValue, c.to, 1e-6);
    EXPECT_NEAR(scroll->realCurValue, c.realEnd, 1e-5);
  }
  // Below the first rest value (after a lap): straight up.
  scroll->SetInit(5, 30);
  scroll->SetCurValue(1.1f);
  scroll->SetCurValue(0.02f);
  scroll->CheckNeedTween();
  EXPECT_FLOAT_EQ(scroll->targetValue, scroll->keyFramValue[0]);
  EXPECT_TRUE(scroll->tweenPlus);
  // At a rest value: no snap.
  scroll->SetInit(5, 30);
  scroll->CheckNeedTween();
  EXPECT_FALSE(scroll->needTween);
}

TEST_F(CurveCarouselTest, BordersStopEveryMotion) {
  MakeSlots(5);
  scroll->SetNoUseNum(2);
  scroll->SetInit(5, 5);  // reachable: [0.095, 0.505]
  Take();
  scroll->MovingTo(6);  // the target 0.7 lies past the border
  EXPECT_TRUE(scroll->needMoving);
  Settle();
  EXPECT_FALSE(scroll->needTween) << "a border stops the glide without a snap";
  EXPECT_LE(scroll->realCurValue, 0.505f);
  EXPECT_GT(scroll->realCurValue, 0.505f - 1.0f / 60);
  const float stopped = scroll->realCurValue;

  // Drags past the border change nothing.
  Begin(0, ScreenAt(0, 0));
  Move(0, ScreenAt(100, 0));
  Move(0, ScreenAt(200, 0));
  EXPECT_EQ(scroll->realCurValue, stopped);
  End(0);
  Settle();
  // Backward past the first border as well.
  scroll->SetInit(5, 5);
  scroll->SetCurValue(0.05f);
  EXPECT_FLOAT_EQ(scroll->curValue, 0.1f);
  scroll->SetCurValue(0.096f);
  EXPECT_FLOAT_EQ(scroll->curValue, 0.096f);
}

TEST_F(CurveCarouselTest, GlidesRenumberAsTheyPassAndIgnoreOutOfRangeTargets) {
  MakeSlots(5);
  scroll->SetInit(5, 20);
  Take();
  for (int r : {1, 0, -3, 22, 3}) {  // below 2, past MaxItemCount + 1, the centre itself
    scroll->MovingTo(r);
    scroll->SetTo(r);
    EXPECT_FALSE(scroll->needMoving) << r;
  }
  EXPECT_EQ(scroll->realCurValue, scroll->keyFramValue[0]);
  scroll->MovingTo(6);
  Settle();
  EXPECT_EQ(Take(),
            (std::vector<std::string>{"update:6,4", "go:4,1", "leave:3,2", "update:7,3", "go:5,0",
                                      "leave:4,1", "update:8,2", "leave:5,0", "go:6,4"}));
  // At 0.7 the slots sit at 0.7, 0.9, 0.1, 0.3, 0.5: indexes fall as the parameter rises.
  EXPECT_EQ(RealIndexes(), (std::vector<int>{5, 4, 8, 7, 6}));
  EXPECT_NEAR(scroll->realCurValue, 0.7f, 1e-5);
  EXPECT_EQ(scroll->SlotAt(scroll->centerIndex)->RealIndex, 6);
}

TEST_F(CurveCarouselTest, AJumpLeavesTheNumberingOfAGlideToTheSamePlace) {
  struct Step {
    int first;   // glide there first (0: from a fresh start)
    int target;  // then glide, or jump
  };
  const Step steps[] = {{0, 5}, {0, 7}, {0, 12}, {0, 25}, {9, 5}, {15, 6}, {6, 20}, {20, 7}};
  int compared = 0;
  for (int v = 3; v <= 8; ++v) {
    for (const Step& s : steps) {
      SCOPED_TRACE(testing::Message() << "V " << v << " first " << s.first << " to " << s.target);
      auto prepare = [&] {
        scroll->SetInit(v, 30);
        if (s.first != 0) {
          scroll->MovingTo(s.first);
          Settle();
        }
      };
      prepare();
      scroll->MovingTo(s.target);
      if (!scroll->needMoving) continue;  // the centre already: both are ignored
      Settle();
      const std::vector<int> glided = RealIndexes();
      const int glidedCentre = scroll->centerIndex;
      const float glidedAt = scroll->realCurValue;

      prepare();
      scroll->SetTo(s.target);
      EXPECT_TRUE(scroll->needReSetCenter);
      scroll->CheckNeedTween();  // the glide ends with a snap
      Settle();
      EXPECT_NEAR(scroll->realCurValue, glidedAt, 1e-4);
      EXPECT_EQ(RealIndexes(), glided);
      EXPECT_EQ(scroll->centerIndex, glidedCentre);
      ++compared;
    }
  }
  EXPECT_GT(compared, 40);
}

TEST_F(CurveCarouselTest, ARoundTripForwardAndBackThroughTheWrapsEqualsTheDirectGlide) {
  for (int v : {2, 3, 5, 6}) {
    SCOPED_TRACE(v);
    scroll->SetInit(v, 40);
    scroll->MovingTo(4);
    Settle();
    const std::vector<int> direct = RealIndexes();
    scroll->SetInit(v, 40);
    scroll->MovingTo(17);  // several laps forward
    Settle();
    scroll->MovingTo(4);  // and back
    Settle();
    EXPECT_EQ(RealIndexes(), direct);
    // The slots show consecutive data indexes.
    std::vector<int> sorted = direct;
    std::sort(sorted.begin(), sorted.end());
    for (size_t i = 1; i < sorted.size(); ++i) EXPECT_EQ(sorted[i], sorted[i - 1] + 1);
  }
}

TEST_F(CurveCarouselTest, AfterAJumpEveryCentrePassReportsTheCentreAgain) {
  MakeSlots(5);
  scroll->SetInit(5, 20);
  Take();
  scroll->SetTo(5);
  EXPECT_EQ(Take(), (std::vector<std::string>{"update:6,4", "update:7,3", "go:5,0", "leave:3,2"}));
  EXPECT_EQ(RealIndexes(), (std::vector<int>{5, 4, 3, 7, 6}));
  // A re-initialisation keeps the centre slot and still reports it.
  scroll->SetInit(5, 20);
  const std::vector<std::string> reinit = Take();
  EXPECT_EQ(std::vector<std::string>(reinit.begin() + 5, reinit.end()),
            (std::vector<std::string>{"leave:5,0", "go:3,2"}));
  scroll->SetInit(5, 20);
  const std::vector<std::string> again = Take();
  EXPECT_EQ(std::vector<std::string>(again.begin() + 5, again.end()),
            (std::vector<std::string>{"go:3,2"}));
  scroll->SlotAt(0)->GetObject().GetComponent<platform::Button>()->Click();
  EXPECT_EQ(Take(), std::vector<std::string>{"click:5,0"});
}

TEST_F(CurveCarouselTest, ReBackGlidesToItsLimitAfterADragPastIt) {
  MakeSlots(5);
  scroll->SetInit(5, 20);
  scroll->SetReBack(3);
  scroll->MovingTo(5);
  Settle();
  Begin(0, ScreenAt(0, 0));
  Move(0, ScreenAt(30, 0));
  End(0);
  EXPECT_TRUE(scroll->needMoving) << "the centre shows 5, above the limit";
  Settle();
  EXPECT_EQ(scroll->SlotAt(scroll->centerIndex)->RealIndex, 3);
  scroll->CloseReBack();
  scroll->MovingTo(5);
  Settle();
  Begin(0, ScreenAt(0, 0));
  Move(0, ScreenAt(30, 0));
  End(0);
  EXPECT_FALSE(scroll->needMoving);
  EXPECT_TRUE(scroll->needTween);
}

}  // namespace
}  // namespace ui
