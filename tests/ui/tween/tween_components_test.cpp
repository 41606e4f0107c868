// The tween components: the pop on enable, the yo-yo pulse, and the image wave with its seeded
// draws.
#include "platform_api/TestSupport.h"
#include "platform_api/env/Random.h"
#include "platform_api/scene/Transform.h"
#include "platform_api/tween/Tweens.h"
#include "platform_api/ui/Image.h"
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

}  // namespace
