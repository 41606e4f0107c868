// The club grounds loader over real packed archives (and over the built-in scenes when archives
// are off): the version picked by the clock, the switches around 5:58 and 17:58, the old version
// unloaded by a later check, freshly loaded grounds hidden, no check while the scripts show the
// grounds, and the reset on destruction.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/app/assets/AssetFixture.h"
#include "match_view/grounds/FingerTouchGestures.h"
#include "match_view/grounds/GroundComponents.h"
#include "match_view/grounds/GroundLoader.h"
#include "platform_api/render/Camera.h"
#include "platform_api/assets/Scenes.h"
#include "platform_api/scene/SceneObject.h"

namespace matchview::test {
namespace {

const char* kDayScene = R"({"scene": "Ground", "objects": [
  {"name": "GroundParent", "children": [{"name": "ground", "children": [{"name": "Main Camera"}]}]}
]})";
const char* kNightScene = R"({"scene": "Ground_Night", "objects": [
  {"name": "GroundNightParent", "children": [{"name": "groundNight"}]}
]})";

enum class Source { Archives, BuiltIn };

class GroundLoaderTest : public app::test::AssetWorld,
                         public ::testing::WithParamInterface<Source> {
 protected:
  GroundLoaderTest() {
    GroundLoader::GroundState = 0;
    GroundLoader::NeedUpdate = true;
  }
  ~GroundLoaderTest() override {
    GroundLoader::GroundState = 0;
    GroundLoader::NeedUpdate = true;
  }

  void Content() {
    if (GetParam() == Source::Archives) {
      Pack({{"Scenes/.archive", "each"},
            {"Scenes/Ground.json", kDayScene},
            {"Scenes/Ground_Night.json", kNightScene}});
    } else {
      m_pAB->SetUseAssetsBundle(false);
      m_w.Tmp().Write("data/Scenes/Ground.json", kDayScene);
      m_w.Tmp().Write("data/Scenes/Ground_Night.json", kNightScene);
    }
  }
  void SetClock(int iHour, int iMinute) {
    m_w.Clock().SetLocalTime(platform::LocalTime{2024, 3, 5, iHour, iMinute, 0, 0});
  }
  GroundLoader* StartLoader() {
    m_w.World().GetScreen().SetResolution(1080, 2160, true);
    GroundLoader* l = m_w.World().CreateObject("Menu")->AddComponent<GroundLoader>();
    Settle();
    return l;
  }
  // Frames until no load is running (archive reads finish on a worker).
  void Settle() {
    Frames(2);
    ASSERT_TRUE(Until([] { return GroundLoader::NeedUpdate; }));
    Frames(2);  // a scene unload lands at the start of the next frame
  }
  // Game time for the next check (the timer runs while NeedUpdate is set).
  void NextCheck() {
    for (int i = 0; i < 21; ++i) m_w.World().Step(1.0);
    Settle();
  }

  std::string Loaded() {
    platform::Scenes& s = platform::Scenes::Of(m_w.World());
    std::string out;
    if (s.GetSceneByName("Ground").isLoaded) out += "day";
    if (s.GetSceneByName("Ground_Night").isLoaded) out += out.empty() ? "night" : "+night";
    return out.empty() ? "none" : out;
  }
  // Both grounds hidden wherever they exist.
  void ExpectHidden() {
    struct Ground {
      const char *scene, *parent, *child;
    };
    for (const Ground& g : {Ground{"Ground", "GroundParent", "ground"},
                            Ground{"Ground_Night", "GroundNightParent", "groundNight"}}) {
      for (platform::SceneObject* root : platform::Scenes::Of(m_w.World()).SceneRoots(g.scene)) {
        ASSERT_EQ(root->Name(), g.parent);
        ASSERT_NE(root->FindChild(g.child), nullptr);
        EXPECT_FALSE(root->FindChild(g.child)->ActiveSelf()) << g.child;
      }
    }
  }
};

TEST(GroundClockRules, EveryRuleAtItsEdges) {
  struct Case {
    int h, m;
    bool night, willNight, willDay;
  };
  const std::vector<Case> cases = {
      {0, 0, true, true, false},    {5, 57, true, true, false},  {5, 58, true, true, true},
      {5, 59, true, true, true},    {6, 0, false, false, true},  {12, 30, false, false, true},
      {17, 57, false, false, true}, {17, 58, false, true, true}, {17, 59, false, true, true},
      {18, 0, true, true, false},   {23, 59, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.h) + ":" + std::to_string(c.m));
    EXPECT_EQ(GroundLoader::IsNightHours(c.h), c.night);
    EXPECT_EQ(GroundLoader::IsWillNight(c.h, c.m), c.willNight);
    EXPECT_EQ(GroundLoader::IsWillDay(c.h, c.m), c.willDay);
  }
}

// A start time, then clock moves each followed by the next check.
struct Step {
  int h, m;
  const char* loaded;  // scenes present after the check
  int state;
};
struct Scenario {
  const char* name;
  int startH, startM;
  const char* loadedAtStart;
  int stateAtStart;
  std::vector<Step> steps;
};

TEST_P(GroundLoaderTest, ClockMovesSwitchAndClearTheVersions) {
  const std::vector<Scenario> scenarios = {
      // The first check looks at the hour only: 17:59 is a day hour.
      {"first start at 17:59", 17, 59, "day", 1, {{18, 0, "day+night", 2}, {18, 1, "night", 2}}},
      // 5:58-5:59 counts as turning to day; the night scene goes once day hours have come.
      {"first start at 05:59", 5, 59, "night", 2, {{5, 59, "day+night", 1}, {6, 0, "day", 1}}},
      // Night loaded at 17:58; at 17:59 the day load is started again but its scene is still
      // there, so nothing changes; at 18:00 the day scene is unloaded.
      {"night at 17:59 then 18:00",
       17,
       57,
       "day",
       1,
       {{17, 57, "day", 1},
        {17, 58, "day+night", 2},
        {17, 59, "day+night", 2},
        {18, 0, "night", 2}}},
  };
  Content();
  for (const Scenario& sc : scenarios) {
    SCOPED_TRACE(sc.name);
    SetClock(sc.startH, sc.startM);
    GroundLoader* loader = StartLoader();
    EXPECT_EQ(Loaded(), sc.loadedAtStart);
    EXPECT_EQ(GroundLoader::GroundState, sc.stateAtStart);
    ExpectHidden();
    for (const Step& st : sc.steps) {
      SCOPED_TRACE(std::to_string(st.h) + ":" + std::to_string(st.m));
      SetClock(st.h, st.m);
      NextCheck();
      EXPECT_EQ(Loaded(), st.loaded);
      EXPECT_EQ(GroundLoader::GroundState, st.state);
      ExpectHidden();
    }
    // No archive stays loaded after a load.
    for (const std::string& n : LoadedArchiveNames())
      EXPECT_EQ(n.find("ground"), std::string::npos) << n;
    EXPECT_EQ(loader->abLight, nullptr);
    EXPECT_EQ(loader->abNight, nullptr);
    // Destruction resets the shared state; the loaded scenes stay, and are cleared for the
    // next scenario.
    loader->GetObject().Destroy();
    Frames(1);
    EXPECT_EQ(GroundLoader::GroundState, 0);
    EXPECT_TRUE(GroundLoader::NeedUpdate);
    for (const char* s : {"Ground", "Ground_Night"})
      if (platform::Scenes::Of(m_w.World()).GetSceneByName(s).isLoaded)
        platform::Scenes::Of(m_w.World()).UnloadSceneAsync(s);
    Frames(2);
    ASSERT_EQ(Loaded(), "none");
  }
}

TEST_P(GroundLoaderTest, NoCheckWhileTheScriptsShowTheGrounds) {
  Content();
  SetClock(12, 0);
  GroundLoader* loader = StartLoader();
  ASSERT_EQ(Loaded(), "day");
  // The scripts show the day grounds: they clear NeedUpdate and the timer stops.
  GroundLoader::NeedUpdate = false;
  m_w.World().Find("GroundParent")->FindChild("ground")->SetActive(true);
  const float delay = loader->delay;
  SetClock(20, 0);
  for (int i = 0; i < 300; ++i) m_w.World().Step(1.0);
  EXPECT_EQ(Loaded(), "day");
  EXPECT_EQ(GroundLoader::GroundState, 1);
  EXPECT_EQ(loader->delay, delay);
  // Closing the grounds hides them and lets the next check switch.
  CloseGround(m_w.World());
  EXPECT_TRUE(GroundLoader::NeedUpdate);
  EXPECT_FALSE(m_w.World().Find("GroundParent")->FindChild("ground")->ActiveSelf());
  NextCheck();
  EXPECT_EQ(Loaded(), "day+night");
  EXPECT_EQ(GroundLoader::GroundState, 2);
  NextCheck();
  EXPECT_EQ(Loaded(), "night");
}

TEST_P(GroundLoaderTest, AMissingSceneKeepsTheChecksGoing) {
  SetClock(12, 0);
  if (GetParam() == Source::BuiltIn) m_pAB->SetUseAssetsBundle(false);
  StartLoader();
  EXPECT_TRUE(HasLine("Scene 'Ground' couldn't be loaded"));
  EXPECT_EQ(Loaded(), "none");
  EXPECT_TRUE(GroundLoader::NeedUpdate);
  // Nothing is there, so the next check decides afresh and finds the scene once it exists.
  EXPECT_EQ(GroundLoader::GroundState, 0);
  m_w.Tmp().Write("data/Scenes/Ground.json", kDayScene);
  NextCheck();
  EXPECT_EQ(Loaded(), "day");
  EXPECT_EQ(GroundLoader::GroundState, 1);
}

INSTANTIATE_TEST_SUITE_P(Sources, GroundLoaderTest,
                         ::testing::Values(Source::Archives, Source::BuiltIn),
                         [](const ::testing::TestParamInfo<Source>& i) {
                           return i.param == Source::Archives ? "Archives" : "BuiltIn";
                         });

// The bundled stand-in scenes, packed by the real packer: loaded hidden, and once shown their
// camera reports a tapped building by name.
TEST_F(GroundLoaderTest, TheBundledGroundsLoadHiddenAndTheirBuildingsAnswerTaps) {
  RegisterGroundComponents();
  NameGroundLayers(m_w.World());
  const std::string dir = std::string(CLIENT_SOURCE_DIR) + "/content/Scenes/";
  Pack({{"Scenes/.archive", app::test::TempFolder::Read(dir + ".archive")},
        {"Scenes/Ground.json", app::test::TempFolder::Read(dir + "Ground.json")},
        {"Scenes/Ground_Night.json", app::test::TempFolder::Read(dir + "Ground_Night.json")}});
  struct Version {
    int hour;
    const char *parent, *child;
  };
  std::vector<std::string> taps;
  SetClock(12, 0);
  StartLoader();
  for (const Version& v :
       {Version{12, "GroundParent", "ground"}, Version{20, "GroundNightParent", "groundNight"}}) {
    SCOPED_TRACE(v.parent);
    if (v.hour != 12) {
      SetClock(v.hour, 0);
      NextCheck();
    }
    platform::SceneObject* parent = m_w.World().Find(v.parent);
    ASSERT_NE(parent, nullptr);
    platform::SceneObject* ground = parent->FindChild(v.child);
    ASSERT_NE(ground, nullptr);
    EXPECT_FALSE(ground->ActiveSelf());
    // The scripts show these grounds.
    GroundLoader::NeedUpdate = false;
    ground->SetActive(true);
    platform::SceneObject* cam = ground->FindChild("Main Camera");
    ASSERT_NE(cam, nullptr);
    auto* gestures = cam->GetComponent<FingerTouchGestures>();
    ASSERT_NE(gestures, nullptr);
    EXPECT_EQ(gestures->bord[0], -30.0f);
    EXPECT_EQ(gestures->bord[3], 20.0f);
    gestures->OnTapCb = [&](const std::string& n) { taps.push_back(n); };
    Frames(1);
    // Points on the tops of two buildings and on the lawn.
    for (platform::Vector3 p :
         {platform::Vector3{0, 6, -1}, platform::Vector3{9, 8, 5}, platform::Vector3{0, 0, -12}}) {
      const platform::Vector3 s = cam->GetComponent<platform::Camera>()->WorldToScreenPoint(p);
      m_w.World().GetInput().BeginTouch(0, {s.x, s.y});
      Frames(1);
      m_w.World().GetInput().EndTouch(0);
      Frames(2);
    }
    EXPECT_EQ(taps, (std::vector<std::string>{"Clubhouse", "Stadium"}));
    taps.clear();
    CloseGround(m_w.World());
  }
  EXPECT_EQ(GroundLoader::GroundState, 2);
}

TEST(CloseGround, HidesWhatExistsAndSkipsWhatDoesNot) {
  app::test::AppWorld w;
  GroundLoader::NeedUpdate = false;
  platform::SceneObject* parent = w.World().CreateObject("GroundParent");
  platform::SceneObject* ground = w.World().CreateObject("ground", parent);
  platform::SceneObject* other = w.World().CreateObject("groundNight");  // not under its parent
  CloseGround(w.World());
  EXPECT_FALSE(ground->ActiveSelf());
  EXPECT_TRUE(other->ActiveSelf());
  EXPECT_TRUE(GroundLoader::NeedUpdate);
}

}  // namespace
}  // namespace matchview::test
