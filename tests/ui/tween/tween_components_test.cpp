// The tween components: the pop on enable, the yo-yo pulse, and the image wave with its seeded
// draws.
#include "tests/platform_api/TestSupport.h"
#include "platform_api/env/Random.h"
#include "platform_api/scene/Transform.h"
#include "platform_api/tween/Tweens.h"
#include "platform_api/assets/ObjectTemplate.h"
#include "platform_api/ui/CanvasGroup.h"
#include "platform_api/ui/Image.h"
#include "platform_api/ui/RectTransform.h"
#include "ui/tween/TweenFactories.h"
#include "ui/tween/UIMoveAnimation.h"
#include "ui/tween/ImageWaveSupport.h"
#include "ui/tween/TweenForPop.h"
#include "ui/tween/YoYoScale.h"

#include <gtest/gtest.h>

using namespace platform;
using testing_support::TestWorldOptions;

namespace {

class TweenComponentsTest : public ::testing::Test {
 public:
  World world{TestWorldOptions()};
};

TEST_F(TweenComponentsTest, PopGrowsFromAlmostNothingOnEveryEnable) {
  SceneObject* o = world.CreateObject("popup");
  o->AddComponent<ui::TweenForPop>();
  EXPECT_EQ(o->GetTransform().LocalScale(), (Vector3{0.01f, 0.01f, 1.0f}));
  world.Step(0.1);
  EXPECT_EQ(o->GetTransform().LocalScale(), (Vector3{1, 1, 1}));
  o->SetActive(false);
  o->SetActive(true);
  EXPECT_EQ(o->GetTransform().LocalScale(), (Vector3{0.01f, 0.01f, 1.0f}));
  world.Step(0.05);
  EXPECT_GT(o->GetTransform().LocalScale().x, 0.5f);
  world.Step(0.05);
  EXPECT_EQ(o->GetTransform().LocalScale(), (Vector3{1, 1, 1}));
}

TEST_F(TweenComponentsTest, YoYoPulsesFromTheNextUpdateAndStopsAtItsRestingScale) {
  SceneObject* o = world.CreateObject("badge");
  o->GetTransform().SetLocalScale({2, 2, 2});
  auto* yoyo = o->AddComponent<ui::YoYoScale>();
  world.Step(0.1);  // starts: records the resting scale
  // Stop in the frame of Play: no pulse yet, so nothing stops; it begins with the next update.
  yoyo->Play();
  yoyo->Stop();
  EXPECT_TRUE(yoyo->playInvoked);
  world.Step(0.0);
  EXPECT_TRUE(yoyo->isPlaying);
  world.Step(0.5);
  EXPECT_FLOAT_EQ(o->GetTransform().LocalScale().x, 2.2f);  // 110 %
  world.Step(0.5);
  EXPECT_FLOAT_EQ(o->GetTransform().LocalScale().x, 2.0f);  // and back
  world.Step(0.25);
  EXPECT_GT(o->GetTransform().LocalScale().x, 2.0f);
  EXPECT_TRUE(yoyo->tween.IsPlaying());  // endless
  yoyo->Stop();
  EXPECT_EQ(o->GetTransform().LocalScale(), (Vector3{2, 2, 2}));
  EXPECT_FALSE(yoyo->playInvoked);
  EXPECT_FALSE(yoyo->isPlaying);
  world.Step(0.5);
  EXPECT_EQ(o->GetTransform().LocalScale(), (Vector3{2, 2, 2}));
}

TEST_F(TweenComponentsTest, ImageWaveDrawsInOrderAndEndsEmptyAfterAHundredSegments) {
  SceneObject* o = world.CreateObject("wave");
  Image* image = o->AddComponent<Image>();
  auto* wave = o->AddComponent<ui::ImageWaveSupport>();
  EXPECT_EQ(image->FillAmount(), 0.5f);

  // The same seed as the World's: duration, start (first segment only), end, then per segment
  // duration and end.
  Random ref(1234);
  wave->DoAnim(0.5f, 0.1f);
  float duration = ref.Range(0.4f, 0.8f);
  float start = ref.Range(0.4f, 0.6f);
  float end = ref.Range(0.4f, 0.6f);
  EXPECT_EQ(image->FillAmount(), start);  // set at once
  int segments = 1;
  Tween current = wave->waveTween;
  EXPECT_FLOAT_EQ(current.Duration(), duration);
  EXPECT_EQ(wave->endValue, end);
  bool inRange = true;
  for (int frame = 0; frame < 10000 && current.IsActive(); ++frame) {
    world.Step(1.0 / 60.0);
    if (wave->middleValue != 0.0f) {
      inRange =
          inRange && image->FillAmount() >= 0.4f - 1e-6f && image->FillAmount() <= 0.6f + 1e-6f;
    }
    if (wave->waveTween == current) continue;
    current = wave->waveTween;
    ++segments;
    if (segments > 100) break;
    EXPECT_EQ(image->FillAmount(), end) << "segment " << segments;  // ended on its end value
    duration = ref.Range(0.4f, 0.8f);
    const float previous = end;
    end = ref.Range(0.4f, 0.6f);
    ASSERT_FLOAT_EQ(current.Duration(), duration) << "segment " << segments;
    ASSERT_EQ(wave->startValue, previous);
    ASSERT_EQ(wave->endValue, end);
  }
  EXPECT_TRUE(inRange);
  EXPECT_EQ(segments, 101);
  EXPECT_EQ(wave->middleValue, 0.0f);  // reset: the last segment runs from 0 to 0
  EXPECT_EQ(image->FillAmount(), 0.0f);
  for (int i = 0; i < 60; ++i) world.Step(1.0 / 60.0);
  EXPECT_EQ(image->FillAmount(), 0.0f);
  EXPECT_FALSE(wave->waveTween.IsActive());
  EXPECT_EQ(Tweens::Of(world).ActiveCount(), 0u);
}

TEST_F(TweenComponentsTest, ImageWaveStopsAndIgnoresZeroArguments) {
  SceneObject* o = world.CreateObject("wave");
  Image* image = o->AddComponent<Image>();
  auto* wave = o->AddComponent<ui::ImageWaveSupport>();
  wave->DoAnim(0.5f, 0.1f);
  world.Step(0.2);
  wave->DoAnim(0.5f, 0.0f);  // stops, starts none
  const float at = image->FillAmount();
  world.Step(1.0);
  EXPECT_EQ(image->FillAmount(), at);
  EXPECT_FALSE(wave->waveTween.IsActive());
  wave->DoAnim(0.5f, 0.1f);
  wave->StopAnim();
  EXPECT_EQ(wave->safeIndex, 0);
  world.Step(1.0);
  EXPECT_FALSE(wave->waveTween.IsActive());
  // Without an image nothing happens; destroying a waving component ends its tween.
  auto* bare = world.CreateObject("bare")->AddComponent<ui::ImageWaveSupport>();
  bare->DoAnim(0.5f, 0.1f);
  EXPECT_EQ(bare->middleValue, 0.0f);
  wave->DoAnim(0.5f, 0.1f);
  Tween t = wave->waveTween;
  wave->Destroy();
  world.Step(0.1);
  EXPECT_FALSE(t.IsActive());
}

// Three items from a template, staggered by 0.5 s with fades 0.5 s later; frames of 0.25 s.
TEST_F(TweenComponentsTest, MoveAnimationInDelayModeStaggersItemsAndReplaysOnEnable) {
  ui::RegisterTweenComponentFactories();
  auto tmpl = ObjectTemplate::FromJson(nlohmann::json::parse(R"({
      "name": "List",
      "components": [{"type": "UIMoveAnimation", "playMode": 2, "fade": true,
                      "itemInfos": [
                        {"rectTransform": {"$object": "A"}, "startPos": [-100, 0],
                         "graphics": [{"$object": "A"}]},
                        {"rectTransform": {"$object": "B"}, "startPos": [-100, 10],
                         "graphics": [{"$object": "B"}]},
                        {"rectTransform": {"$object": "C"}, "startPos": [-100, 20],
                         "graphics": [{"$object": "C"}]}]}],
      "children": [
        {"name": "A", "components": [{"type": "RectTransform", "anchoredPosition": [0, 0]},
                                     {"type": "CanvasGroup"}]},
        {"name": "B", "components": [{"type": "RectTransform", "anchoredPosition": [0, 10]},
                                     {"type": "CanvasGroup"}]},
        {"name": "C", "components": [{"type": "RectTransform", "anchoredPosition": [0, 20]},
                                     {"type": "CanvasGroup"}]}]})"),
                                       "List");
  ASSERT_NE(tmpl, nullptr);
  SceneObject* root = tmpl->Instantiate(world);
  auto* anim = root->GetComponent<ui::UIMoveAnimation>();
  ASSERT_NE(anim, nullptr);
  ASSERT_EQ(anim->itemInfos.size(), 3u);
  std::vector<SceneObject*> items;
  for (const char* n : {"A", "B", "C"}) items.push_back(root->FindChild(n));

  world.Step(0.25);  // frame 1: starts (hides the items), only counts
  for (SceneObject* o : items) EXPECT_FALSE(o->ActiveSelf());
  world.Step(0.25);  // frame 2: records the ends, shows the items, plays: item 0 starts
  for (SceneObject* o : items) EXPECT_TRUE(o->ActiveSelf());
  EXPECT_EQ(anim->itemInfos[2].endPos, (Vector2{0, 20}));
  // When each item leaves its start, and when its fade begins.
  std::vector<int> moved(3, -1), faded(3, -1);
  for (int frame = 2; frame <= 12; ++frame) {
    for (std::size_t i = 0; i < 3; ++i) {
      auto* rt = items[i]->GetComponent<RectTransform>();
      if (moved[i] < 0 && rt->AnchoredPosition().x > -100.0f) moved[i] = frame;
      if (faded[i] < 0 && items[i]->GetComponent<CanvasGroup>()->alpha > 0.0f) faded[i] = frame;
    }
    world.Step(0.25);
  }
  // Item i starts in frame 2 + 2i (its first step shows the start), leaves it one frame later;
  // its fade waits fadeDelay (two frames) more.
  EXPECT_EQ(moved, (std::vector<int>{3, 5, 7}));
  EXPECT_EQ(faded, (std::vector<int>{5, 7, 9}));
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(items[i]->GetComponent<RectTransform>()->AnchoredPosition(), (Vector2{0, 10.0f * i}));
    EXPECT_EQ(items[i]->GetComponent<CanvasGroup>()->alpha, 1.0f);
  }
  // Enabled again: the next frame replays from the start positions, ends kept.
  anim->SetEnabled(false);
  anim->SetEnabled(true);
  world.Step(0.25);
  EXPECT_EQ(items[1]->GetComponent<RectTransform>()->AnchoredPosition(), (Vector2{-100, 10}));
  EXPECT_EQ(items[1]->GetComponent<CanvasGroup>()->alpha, 0.0f);
  for (int i = 0; i < 12; ++i) world.Step(0.25);
  EXPECT_EQ(items[2]->GetComponent<RectTransform>()->AnchoredPosition(), (Vector2{0, 20}));
}

TEST_F(TweenComponentsTest, MoveAnimationAllAtOnceAndOneByOne) {
  for (auto mode : {ui::UIMoveAnimation::PlayMode::All, ui::UIMoveAnimation::PlayMode::OneByOne}) {
    SCOPED_TRACE(static_cast<int>(mode));
    SceneObject* list = world.CreateObject("list");
    auto* anim = list->AddComponent<ui::UIMoveAnimation>();
    anim->playMode = mode;
    std::vector<RectTransform*> rts;
    for (int i = 0; i < 3; ++i) {
      auto* rt = world.CreateObject("item", list)->AddComponent<RectTransform>();
      rt->SetAnchoredPosition({0, 10.0f * i});
      rts.push_back(rt);
      anim->itemInfos.push_back({rt, {}, {}, {}, {}, {50.0f, 10.0f * i}});
    }
    world.Step(0.25);
    world.Step(0.25);  // plays
    world.Step(0.25);
    const bool all = mode == ui::UIMoveAnimation::PlayMode::All;
    for (int i = 0; i < 3; ++i) {
      // All: every item moves; one by one: only the first, the others wait at their start.
      EXPECT_EQ(rts[i]->AnchoredPosition().x < 50.0f, all || i == 0) << i;
    }
    world.Step(0.25);  // item 0 done: item 1 starts (one by one)
    world.Step(0.25);
    EXPECT_LT(rts[1]->AnchoredPosition().x, 50.0f);
    EXPECT_EQ(rts[2]->AnchoredPosition().x < 50.0f, all);
    for (int i = 0; i < 8; ++i) world.Step(0.25);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(rts[i]->AnchoredPosition(), (Vector2{0, 10.0f * i}));
    list->Destroy();
    world.Step(0.0);
  }
}

}  // namespace
