// Start-up through the network subsystem's real bridges (with the recording Java backend): the
// notch test, the bridge component, the HTTP manager, and every quit ending in "KillApplication".
#include <gtest/gtest.h>

#include "tests/app/startup/StartupFixture.h"
#include "app/windows/AppView.h"
#include "network/NetworkInstall.h"
#include "network/net/NetworkManager.h"
#include "network/platform/AndroidUtil.h"
#include "network/platform/SDKManager.h"
#include "platform_api/android/JavaBridge.h"
#include "platform_api/assets/Scenes.h"
#include "platform_api/ui/Selectable.h"

namespace net {
namespace {

using app::HotupdateState;

// Kills() compares whole strings with the text the recording backend keeps, so a call with another
// class, another method or any argument is not counted.
constexpr const char* kKill = "static com.orvanta.util.Util.KillApplication()";

// Sets up a world whose Java calls are recorded. The singletons are reset before and after each
// test, because static state would otherwise carry over into the next one.
class PlatformStartupTest : public app::test::StartupWorld {
 protected:
  void SetUp() override {
    AndroidUtil::ResetInstance();
    SDKManager::ResetStatics();
    WriteNormalPop();
    device->bNotch = true;
    Build(false);
    auto backend = std::make_unique<platform::RecordingJavaBackend>();
    // The raw pointer is taken before the move below hands ownership to the bridge; rec must not
    // be used once the bridge has let go of the backend.
    rec = backend.get();
    // The reply has to be scripted before AddMain(), since the first test reads IsIphoneX without
    // running a frame first.
    rec->Reply("checkIsNotch", platform::JavaValue::Bool(true));
    platform::JavaBridge::Of(*world).SetBackend(std::move(backend));
    InstallNetworkServices();
    AddMain();
  }
  void TearDown() override {
    AndroidUtil::ResetInstance();
    SDKManager::ResetStatics();
  }
  // Scans the entire record since SetUp, so the result is a running total: the quit test expects
  // 1, 2, 3 and 4, not 1 each time.
  int Kills() const {
    int n = 0;
    for (const std::string& c : rec->Described()) n += c == kKill ? 1 : 0;
    return n;
  }
  void BackKey() {
    world->GetInput().PressKey(platform::kBackKey);
    world->GetInput().ReleaseKey(platform::kBackKey);
    Frame();
  }

  platform::RecordingJavaBackend* rec = nullptr;
};

TEST_F(PlatformStartupTest, StartUpGoesThroughTheBridges) {
  EXPECT_TRUE(app::AppConst::IsIphoneX) << "the notch answer of the Android layer";
  // Index 1 is the second recorded call; at() throws if start-up made fewer than two.
  EXPECT_EQ(rec->Described().at(1), "static com.orvanta.util.Util.checkIsNotch()");
  Frames(80);  // the network wait, the bridge, the 2 s pause, start-up
  EXPECT_NE(SDKManager::Instance(), nullptr);
  EXPECT_EQ(&SDKManager::Instance()->GetObject(), root);
  NetworkManager* http = app::AppFacade::Instance().NetworkMgr();
  ASSERT_NE(http, nullptr);
  EXPECT_NE(http->Handler(), nullptr);
  EXPECT_EQ(Kills(), 0);
}

TEST_F(PlatformStartupTest, EveryQuitEndsInKillApplication) {
  Frames(80);
  ASSERT_NE(root->GetComponent<app::AppView>(), nullptr);
  // The active scene's name decides what the back key does: in "Init" it raises Exit_Game on the
  // update screen, in "Menu" it opens the ExitPop object.
  platform::Scenes::Of(*world).SetActiveSceneName("Init");
  BackKey();
  ASSERT_EQ(screen->Count(HotupdateState::Exit_Game), 1);
  screen->Last(HotupdateState::Exit_Game)->kCallback();
  EXPECT_EQ(Kills(), 1) << "the update screen's exit";

  platform::Scenes::Of(*world).SetActiveSceneName("Menu");
  BackKey();
  platform::SceneObject* pop = attach->FindChild("ExitPop");
  ASSERT_NE(pop, nullptr);
  BackKey();
  EXPECT_EQ(attach->ChildCount(), 1) << "a second press opens nothing";
  pop->Find("normalpop/bottom/firmBtn")->GetComponent<platform::Button>()->Click();
  EXPECT_EQ(Kills(), 2) << "the exit popup's confirm";

  // The last two quits are called directly on the platform bridge, with no screen or popup
  // between.
  app::PlatformServices::PlatformBridge().InitFailedExit();
  EXPECT_EQ(Kills(), 3) << "a failed initialisation";
  app::PlatformServices::PlatformBridge().QuitGame();
  EXPECT_EQ(Kills(), 4) << "the update-error dialog";
}

}  // namespace
}  // namespace net
