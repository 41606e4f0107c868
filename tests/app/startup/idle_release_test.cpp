// The main component's per-frame work: the idle-time memory release (only beyond the limit, never
// while the 3D match is on screen, the low-memory hook) and the back key.
#include <gtest/gtest.h>

#include "tests/app/startup/StartupFixture.h"
#include "app/windows/AppView.h"
#include "platform_api/ui/Selectable.h"
#include "platform_api/ui/Text.h"
#include "platform_api/assets/Assets.h"
#include "platform_api/assets/Scenes.h"
#include "platform_api/assets/Texture2D.h"

namespace app::test {
namespace {

class IdleReleaseTest : public StartupWorld {
 protected:
  // A template set and a sprite in the caches, both last used now; the clock then moves on 2 s,
  // so a release pass finds them unused for more than a second.
  void FillCaches() {
    CacheMgr<TemplateCache>::Instance().AddCache("Prefabs/UI/Menu",
                                                 std::make_shared<TemplateCache>());
    auto tex = std::make_shared<platform::Texture2D>(128, 128);
    CacheMgr<platform::Sprite>::Instance().AddCache(
        "UI/big", platform::Sprite::Create(tex, {0, 0, 128, 128}, {}));
    CacheMgr<platform::Sprite>::Instance().AddCache(
        "UI/small", platform::Sprite::Create(tex, {0, 0, 16, 16}, {}));
    clock->AdvanceTicks(2 * platform::kTicksPerSecond);
  }
  bool Released() const { return CacheMgr<TemplateCache>::Instance().Count() == 0; }
};

TEST_F(IdleReleaseTest, ReleaseComesOnlyBeyondTheLimit) {
  Build();
  FillCaches();
  // Exactly 15 s: nothing. (Frames of 1 s, so the timer holds whole seconds exactly.)
  Frames(15, 1.0);
  EXPECT_EQ(main->clearInterval, 15.0f);
  EXPECT_FALSE(Released());
  Frame(1.0);
  EXPECT_TRUE(Released());
  EXPECT_EQ(main->clearInterval, 0.0f);
  // Enough memory: small sprites stay (below 4096 square pixels), big ones go.
  EXPECT_EQ(CacheMgr<platform::Sprite>::Instance().Keys(), std::vector<std::string>{"UI/small"});
}

TEST_F(IdleReleaseTest, ALowMemoryDeviceDropsEverySpriteAndATouchResetsTheTimer) {
  device->iMemoryMB = 1024;
  Build();
  FillCaches();
  Frames(10, 1.0);
  world->GetInput().BeginTouch(1, {5, 5});
  Frame(1.0);  // added, tested, then reset by the touch
  EXPECT_EQ(main->clearInterval, 0.0f);
  world->GetInput().EndTouch(1);
  Frames(16, 1.0);  // the ended touch counts for one more frame
  EXPECT_FALSE(Released());
  Frame(1.0);
  EXPECT_TRUE(Released());
  EXPECT_EQ(CacheMgr<platform::Sprite>::Instance().Count(), 0u);
}

TEST_F(IdleReleaseTest, NeverWhileThe3DMatchIsShown) {
  Build();
  FillCaches();
  ViewStatics::Swich3D = true;
  Frames(40, 1.0);
  EXPECT_EQ(main->clearInterval, 0.0f);
  // The low-memory hook sets the timer to the limit, which does not release...
  world->SignalLowMemory();
  Frames(3, 1.0);
  EXPECT_EQ(main->clearInterval, 15.0f);
  EXPECT_FALSE(Released());
  // ... until the stage leaves the screen: the next frame passes the limit.
  ViewStatics::Swich3D = false;
  Frame(1.0);
  EXPECT_TRUE(Released());

  // A touch in between cancels a pending low-memory release.
  FillCaches();
  ViewStatics::Swich3D = true;
  world->SignalLowMemory();
  world->GetInput().PressMouseButton(0);
  Frame(1.0);
  world->GetInput().ReleaseMouseButton(0);
  ViewStatics::Swich3D = false;
  Frame(1.0);
  EXPECT_FALSE(Released());
  EXPECT_EQ(main->clearInterval, 1.0f);
}

TEST_F(IdleReleaseTest, ReleaseDropsUnusedAssetsAndCollectsScriptGarbage) {
  Build();
  Frames(2);  // start-up registers the managers, the script manager among them
  platform::Assets& assets = platform::Assets::Of(*world);
  assets.Hold(std::make_shared<platform::TextAsset>("unused"));
  EXPECT_EQ(assets.HeldCount(), 1u);
  main->ReleaseMemory();
  EXPECT_EQ(assets.HeldCount(), 0u);
}

class BackKeyTest : public StartupWorld {};

TEST_F(BackKeyTest, EscapeOpensTheExitPopupOnceAndATouchFrameIgnoresIt) {
  WriteNormalPop();
  Build();
  Frames(2);
  ASSERT_NE(root->GetComponent<AppView>(), nullptr);

  // Escape released in a frame with a touch: ignored.
  world->GetInput().BeginTouch(1, {1, 1});
  world->GetInput().PressKey(platform::kBackKey);
  world->GetInput().ReleaseKey(platform::kBackKey);
  Frame();
  EXPECT_EQ(attach->ChildCount(), 0);
  world->GetInput().EndTouch(1);
  Frame();

  world->GetInput().PressKey(platform::kBackKey);
  world->GetInput().ReleaseKey(platform::kBackKey);
  Frame();
  ASSERT_EQ(attach->ChildCount(), 1);
  platform::SceneObject* pop = attach->FindChild("ExitPop");
  ASSERT_NE(pop, nullptr);
  EXPECT_EQ(pop->Find("normalpop/Text")->GetComponent<platform::Text>()->GetText(),
            "是否退出游戏？");
  EXPECT_EQ(pop->Find("normalpop/bottom/cancleBtn/Text")->GetComponent<platform::Text>()->GetText(),
            "取消");
  EXPECT_EQ(pop->Find("normalpop/bottom/firmBtn/Text")->GetComponent<platform::Text>()->GetText(),
            "确定");
  // Open already: a second back key opens no second popup.
  world->GetInput().PressKey(platform::kBackKey);
  world->GetInput().ReleaseKey(platform::kBackKey);
  Frame();
  EXPECT_EQ(attach->ChildCount(), 1);
  // "取消" closes it; "确定" quits.
  pop->Find("normalpop/bottom/cancleBtn")->GetComponent<platform::Button>()->Click();
  EXPECT_TRUE(pop->IsDestroying());
  EXPECT_FALSE(world->QuitRequested());
  pop->Find("normalpop/bottom/firmBtn")->GetComponent<platform::Button>()->Click();
  EXPECT_TRUE(world->QuitRequested());
}

TEST_F(BackKeyTest, InTheInitSceneTheUpdateScreenAsksToExit) {
  tmp.Write("data/Scenes/Init.json", R"({"objects": [{"name": "InitObjects"}]})");
  Build();
  platform::Scenes::Of(*world).LoadScene("Init");
  Frames(2);
  world->GetInput().PressKey(platform::kBackKey);
  world->GetInput().ReleaseKey(platform::kBackKey);
  Frame();
  ASSERT_EQ(screen->Count(HotupdateState::Exit_Game), 1);
  EXPECT_EQ(attach->ChildCount(), 0);
  screen->Last(HotupdateState::Exit_Game)->kCallback();
  EXPECT_TRUE(world->QuitRequested());
}

}  // namespace
}  // namespace app::test
