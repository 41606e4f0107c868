// Loading the 3D match scene beside the running one, and the view's orientation triggers.
#include <gtest/gtest.h>

#include "match_view/EnginNodeAnimControl.h"
#include "match_view/EngineStart.h"
#include "match_view/MatchSceneLoader.h"
#include "platform_api/anim/Animator.h"
#include "platform_api/assets/Scenes.h"
#include "tests/match_view/match_view_fixture.h"

namespace matchview::test {
namespace {

// Sets up a loader in a test world and runs frames so that it can bring in the match scene, either
// from a scene file on disk or from a packed archive. The loader reads the static 3D switch when
// it starts, so the tests set the switch before the first frame. Hiding the stage is a later step
// that an early unload cancels. The last test stands apart and checks two animator triggers.
const char* kMatchScene = R"({"scene": "Match", "objects": [
  {"name": "3DEngineNode", "children": [{"name": "3DEngine", "children": [{"name": "Camera"}]}]}
]})";

class SceneLoaderTest : public MatchViewWorld {
 protected:
  // The switch is static and outlives a test, so it goes back to false here; otherwise the test
  // without 3D could inherit true from an earlier one.
  void TearDown() override { EngineStart::USE_3D = false; }
  MatchSceneLoader* Loader() {
    return m_w.World().CreateObject("Loader")->AddComponent<MatchSceneLoader>();
  }
  // Answers null both when the scene has no roots and when the node is missing, hence the non-null
  // checks before the stage is used.
  platform::SceneObject* Stage() {
    auto roots = platform::Scenes::Of(m_w.World()).SceneRoots("Match");
    return roots.empty() ? nullptr : roots.front()->Find("3DEngine");
  }
};

TEST_F(SceneLoaderTest, ABuiltInSceneIsAddedBesideTheRunningOneWithItsStageHidden) {
  m_w.Tmp().Write("data/Scenes/Match.json", kMatchScene);
  platform::SceneObject* kept = m_w.World().CreateObject("Menu");
  EngineStart::USE_3D = true;
  MatchSceneLoader* loader = Loader();
  EXPECT_EQ(MatchSceneLoader::Instance.Get(), loader);
  Frames(4);
  ASSERT_TRUE(platform::Scenes::Of(m_w.World()).GetSceneByName("Match").isLoaded);
  ASSERT_NE(Stage(), nullptr);
  EXPECT_FALSE(Stage()->ActiveSelf());
  EXPECT_TRUE(platform::Ref<platform::SceneObject>(kept));
  // Unloading takes out the scene's own objects but leaves the menu, which belongs to the world
  // that was running before.
  loader->UnLoad3DMatchScene();
  Frames(2);
  EXPECT_FALSE(platform::Scenes::Of(m_w.World()).GetSceneByName("Match").IsValid());
  EXPECT_EQ(m_w.World().Find("3DEngineNode"), nullptr);
  EXPECT_NE(m_w.World().Find("Menu"), nullptr);
}

TEST_F(SceneLoaderTest, TheSceneArchiveIsReleasedAfterTheLoad) {
  Pack({{"Scene/.archive", "each"}, {"Scene/Match.json", kMatchScene}});
  EngineStart::USE_3D = true;
  Loader();
  // No built-in scene: only the archive holds it.
  for (int i = 0; i < 20 && !platform::Scenes::Of(m_w.World()).GetSceneByName("Match").isLoaded;
       ++i)
    Frames(1);
  ASSERT_TRUE(platform::Scenes::Of(m_w.World()).GetSceneByName("Match").isLoaded);
  // One more frame gives the loader time to drop the archive once the scene counts as loaded.
  Frames(1);
  for (const std::string& n : LoadedArchiveNames())
    EXPECT_EQ(n.find("scene"), std::string::npos) << n;
  ASSERT_NE(Stage(), nullptr);
  EXPECT_FALSE(Stage()->ActiveSelf());
}

TEST_F(SceneLoaderTest, Without3DNothingLoadsEvenWhenTheFlagIsSetLater) {
  m_w.Tmp().Write("data/Scenes/Match.json", kMatchScene);
  Loader();
  Frames(1);
  EngineStart::USE_3D = true;
  Frames(4);
  EXPECT_FALSE(platform::Scenes::Of(m_w.World()).GetSceneByName("Match").IsValid());
}

TEST_F(SceneLoaderTest, StoppedMidWayTheStartedLoadCompletesButTheStageStaysShown) {
  m_w.Tmp().Write("data/Scenes/Match.json", kMatchScene);
  EngineStart::USE_3D = true;
  MatchSceneLoader* loader = Loader();
  Frames(1);  // start: the archive step and the scene load begin
  // The scene load is already under way and still completes; what stops is the loader's follow-up,
  // so the stage keeps the active state it was loaded with.
  loader->UnLoad3DMatchScene();
  Frames(4);
  ASSERT_TRUE(platform::Scenes::Of(m_w.World()).GetSceneByName("Match").isLoaded);
  ASSERT_NE(Stage(), nullptr);
  EXPECT_TRUE(Stage()->ActiveSelf());
}

TEST_F(SceneLoaderTest, NoSceneLogsThePlatformsErrorAndEnds) {
  EngineStart::USE_3D = true;
  Loader();
  Frames(4);
  EXPECT_TRUE(HasLine("Scene 'Match' couldn't be loaded"));
}

TEST_F(SceneLoaderTest, OrientationFiresTheTwoTriggers) {
  platform::SceneObject* view = m_w.World().CreateObject("View");
  auto* control = view->AddComponent<EnginNodeAnimControl>();
  auto* anim = view->AddComponent<platform::Animator>();
  // Blowing up fires H2V and shrinking fires V2H; the order of the log shows which call sent which
  // trigger.
  control->OnBlowUp();
  control->OnShrink();
  ASSERT_EQ(anim->CallLog().size(), 2u);
  EXPECT_EQ(anim->CallLog()[0], (platform::Animator::Call{"SetTrigger", "H2V", ""}));
  EXPECT_EQ(anim->CallLog()[1], (platform::Animator::Call{"SetTrigger", "V2H", ""}));
  EXPECT_TRUE(anim->IsTriggerSet("H2V"));
}

}  // namespace
}  // namespace matchview::test
