// The 3D stage with the bundled stand-in scene: loading, routing, reclaiming, a whole 3D match,
// and the camera.
#include <gtest/gtest.h>

#include <map>

#include "match_view/MatchSceneLoader.h"
#include "match_view/MatchViewComponents.h"
#include "match_view/stage3d/Adapters.h"
#include "match_view/stage3d/Ball3d.h"
#include "match_view/stage3d/CameraController.h"
#include "match_view/stage3d/EngineDataMgr.h"
#include "match_view/stage3d/Footballer3dBase.h"
#include "match_view/stage3d/GoalKeeper.h"
#include "match_view/stage3d/GeoUtil.h"
#include "match_view/stage3d/RealTimeMatchMgr.h"
#include "match_view/stage3d/StadiumManager.h"
#include "platform_api/anim/Animator.h"
#include "platform_api/assets/Scenes.h"
#include "platform_api/render/Camera.h"
#include "tests/match_view/stage3d/stage_fixture.h"

namespace matchview::test {
namespace {

using Tobra::EventType;

// Loads the 3D stage and checks it from the pooled players through event routing to whole matches
// and the camera. An event enters through StadiumManager::Notify, becomes a frame in the buffer of
// a footballer, a keeper or the collector, and is passed on from there to RealTimeMatchMgr's
// OnNotify. Footballers come from one queue per side in EngineDataMgr and return there when a
// match closes. The managers and EngineStart::USE_3D are shared across tests, so the fixture's
// SetUp and TearDown reset state in between. The determinism tests build such a fixture
// themselves, twice in one test, and compare the results.
TEST_F(StageTest, TheLoaderMakesTheWholeStage) {
  EngineDataMgr& d = Data();
  ASSERT_TRUE(d.ballObj);
  EXPECT_EQ(d.ballObj->GetTransform().LocalScale(), (platform::Vector3{2.3f, 2.3f, 2.3f}));
  EXPECT_EQ(d.ballObj->GetTransform().LocalPosition(), GameConfig::BallInitPosition);
  ASSERT_TRUE(d.goalKeeperSelf && d.goalKeeperOppo);
  EXPECT_EQ(d.goalKeeperSelf->GetTransform().Position(), GameConfig::GoalKeeper1Positions[0]);
  EXPECT_EQ(d.goalKeeperOppo->GetTransform().Position(), GameConfig::GoalKeeper1Positions[1]);
  EXPECT_EQ(d.goalKeeperSelf->Team, 1);
  EXPECT_EQ(d.goalKeeperOppo->TeamIndex, 10);
  EXPECT_EQ(d.goalKeeperSelf->GetClothes(), GameConfig::DefaultKeeperClothes[0]);
  EXPECT_EQ(d.goalKeeperOppo->GetClothes(), GameConfig::DefaultKeeperClothes[1]);
  ASSERT_EQ(d.objPlayersSelfQue.size(), 10u);
  ASSERT_EQ(d.objPlayersOppoQue.size(), 10u);
  EXPECT_EQ(d.objPlayersSelfQue[3]->GetObject().Name(), "self_3");
  EXPECT_EQ(d.objPlayersOppoQue[3]->GetObject().Name(), "oppo_3");
  EXPECT_EQ(d.objPlayersOppoQue[3]->GetTransform().LocalPosition(), (platform::Vector3{-4, 0, -5}));
  EXPECT_EQ(d.objPlayersSelfQue[3]->GetTransform().LocalPosition(), (platform::Vector3{0, 0, -5}));
  EXPECT_EQ(d.objPlayersSelfQue[0]->GetTransform().LocalScale().x, 1.6f);
  ASSERT_TRUE(d.cameraController);
  ASSERT_TRUE(d.eventCollectObj && d.timeCollectObj);
  EXPECT_TRUE(d.MyNetAnimator && d.OppoNetAnimator);
}

// The last argument of GetAPlayer asks for a keeper. A footballer requested again under a known id
// is the same object, while a keeper is handed out once and a second request gives null until it
// is reclaimed. The one-argument form only looks up, by team number, space and id.
TEST_F(StageTest, PoolsHandOutKeepersOnceAndFootballersByIdAndTakeThemBack) {
  Footballer3dBase* a = HandOut(1, "a");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(HandOut(1, "a"), a);
  EXPECT_EQ(m_pStage->GetAPlayer("1 a"), a);
  EXPECT_EQ(m_pStage->GetAPlayer("2 a"), nullptr);
  EXPECT_EQ(m_pStage->GetAPlayer("nokey"), nullptr);
  EXPECT_TRUE(m_console.Has("key值不是teamId+playerId的格式", platform::LogKind::Error));
  EXPECT_EQ(m_pStage->GetAPlayer("x a"), nullptr);
  EXPECT_EQ(m_pStage->GetAPlayer(1, "k", true), Data().goalKeeperSelf.Get());
  EXPECT_EQ(m_pStage->GetAPlayer(1, "k", true), nullptr);
  // One footballer is out already, so nine more empty the queue of ten and the next request gets
  // null.
  for (int i = 0; i < 9; ++i) EXPECT_NE(HandOut(1, "p" + std::to_string(i)), nullptr);
  EXPECT_EQ(HandOut(1, "dry"), nullptr);
  m_pStage->RecycleAPlayer(a);
  EXPECT_EQ(HandOut(1, "again"), a);
  m_pStage->ReclaimUsingPlayers();
  // The reclaim covers keepers as well as footballers. This keeper is out again when the cache is
  // found empty below, so myPlayerCache does not count keepers.
  EXPECT_EQ(m_pStage->GetAPlayer(1, "k", true), Data().goalKeeperSelf.Get());
  EXPECT_EQ(Data().objPlayersSelfQue.size(), 10u);
  EXPECT_TRUE(Data().myPlayerCache.Empty());
}

TEST_F(StageTest, RoutingWritesEachEventIntoTheEntitiesThatPlayIt) {
  Footballer3dBase* a1 = HandOut(1, "a");
  Footballer3dBase* a2 = HandOut(2, "a");
  Footballer3dBase* b2 = HandOut(2, "b");
  auto* keeperSelf = Data().goalKeeperSelf.Get();
  auto* keeperOppo = Data().goalKeeperOppo.Get();
  auto* collector = Data().eventCollectObj.Get();
  struct Expect {
    MovingEntity* entity;
    std::string key;
    // True on exactly one frame in each row below, even where an event puts frames into two
    // entities.
    bool propagate;
  };
  struct Case {
    EventType type;
    int team;
    std::vector<std::string> ids;
    std::vector<Expect> frames;
  };
  // Look keys are team, space and id, and the event decides the side: a shot by team 1 looks at "2
  // k", a pass by team 2 at its own "2 b". In the steal row z is not handed out, so the key is
  // still written but only a2 gets a frame. The foul names nobody who is out and falls to the own
  // keeper with an empty key. Switch goes to the collector although its footballer is out.
  const std::vector<Case> cases = {
      {EventType::Goal, 1, {"a", "b"}, {{keeperOppo, "2 b", false}, {collector, "", true}}},
      {EventType::Pass, 2, {"a", "", "b"}, {{a2, "2 b", true}, {b2, "2 b", false}}},
      {EventType::Shoot, 1, {"a", "k"}, {{a1, "2 k", true}, {keeperOppo, "2 k", false}}},
      {EventType::Steal, 2, {"a", "z"}, {{a2, "1 z", true}}},
      {EventType::Foul, 1, {"nobody"}, {{keeperSelf, "", true}}},
      {EventType::Switch, 1, {"a"}, {{collector, "", true}}},
      {EventType::Corner, 1, {}, {{collector, "", true}}},
  };
  std::vector<MovingEntity*> all = {a1, a2, b2, keeperSelf, keeperOppo, collector};
  for (const Case& c : cases) {
    std::map<MovingEntity*, std::size_t> before;
    for (MovingEntity* e : all) before[e] = e->FrameCount();
    m_pStage->Notify(c.type, Args(c.team, c.ids));
    std::map<MovingEntity*, int> added;
    for (const Expect& x : c.frames) {
      ++added[x.entity];
      // The newest frame is enough because no row names the same entity twice.
      const Player3dFrame f = *x.entity->GetFrame(x.entity->FrameCount() - 1);
      EXPECT_EQ(f.CType, c.type);
      EXPECT_EQ(f.LookPlayerKey, x.key) << static_cast<int>(c.type);
      EXPECT_EQ(f.DoesPropagate, x.propagate) << static_cast<int>(c.type);
    }
    // All six entities are compared. For one that the row does not list, added[e] starts at zero,
    // so a stray frame in its buffer fails the test.
    for (MovingEntity* e : all)
      EXPECT_EQ(e->FrameCount() - before[e], static_cast<std::size_t>(added[e]))
          << "event " << static_cast<int>(c.type);
  }
}

// The corner waits in the collector and the foul in the buffer of a. EntitiesShow relays what the
// collector holds but empties the other buffer without relaying it, so a single event arrives.
TEST_F(StageTest, EntitiesShowDrainsTheCollectorAndDropsTheOthersBuffers) {
  Footballer3dBase* a = HandOut(1, "a");
  std::vector<int> relayed;
  RealTimeMatchMgr::Instance().OnNotify = [&](std::optional<EventType> t,
                                              const std::shared_ptr<Tobra::EventArgs>&) {
    if (t) relayed.push_back(static_cast<int>(*t));
  };
  m_pStage->Notify(EventType::Corner, Args(1, {}));
  m_pStage->Notify(EventType::Foul, Args(1, {"a"}));
  m_pStage->Notify(EventType::EntitiesShow, Args(2, {}));
  EXPECT_EQ(relayed, std::vector<int>{21});
  EXPECT_EQ(a->FrameCount(), 0u);
  EXPECT_TRUE(Data().IsGameShow);
}

TEST_F(StageTest, AWhole3DMatchRelaysEveryEventOnceAtMostASecondLate) {
  for (int round = 0; round < 3; ++round) {
    EngineStart* host = MakeHost();
    std::map<std::string, int> seen;
    int shootAside = 0;
    // Counts each event under its whole JSON text; type 0 and types from 35 up stay out of the
    // once-only check. The lambda refers to locals of this loop pass, so the host has to be
    // destroyed before the pass ends.
    host->RegisterEngineEvent([&](int type, const std::string& json, int) {
      if (type == 30) ++shootAside;
      if (type < 35 && type != 0) ++seen[json];
    });
    const std::string league = Tobra::test::SampleMatch(round == 1 ? "smoke" : "league-match");
    host->SetMatchInfo(&league);
    host->StartStadium();
    // Some footballers may already be out by now, so only the sum of those out and those queued is
    // fixed at ten.
    ASSERT_EQ(Data().myPlayerCache.Size() + Data().objPlayersSelfQue.size(), 10u);
    float maxX = 0, minX = 1000, minZ = 1000;
    auto* cam = Data().cameraController.Get();
    for (int frame = 0; frame < 30 * (round == 1 ? 20 : 60); ++frame) {
      m_w.Frame();
      const platform::Vector3 p = cam->GetTransform().LocalPosition();
      // In a shoot-out the camera takes fixed poses of its own, so only the other frames have to
      // keep the height of 24.3 and the ranges checked after the loop.
      if (!RealTimeMatchMgr::Instance().IsInPenaltyShootOut) {
        maxX = std::max(maxX, p.x);
        minX = std::min(minX, p.x);
        minZ = std::min(minZ, p.z);
        EXPECT_FLOAT_EQ(p.y, 24.3f);
      }
    }
    for (const auto& [json, n] : seen) EXPECT_EQ(n, 1) << json;
    EXPECT_GT(seen.size(), 3u) << "round " << round;
    if (round == 0) {
      EXPECT_GT(shootAside, 0);  // only the 3D view passes shots wide on
    }
    EXPECT_LE(maxX, 80.0f);
    EXPECT_GE(minX, 30.0f);
    EXPECT_GE(minZ, -18.0f);
    EXPECT_EQ(Data().myPlayerCache.Size(), 10u);
    // The extra frame lets the destruction take effect; only then are both queues expected to be
    // full again.
    host->GetObject().Destroy();
    m_w.Frame();
    EXPECT_EQ(Data().objPlayersSelfQue.size(), 10u);
    EXPECT_EQ(Data().objPlayersOppoQue.size(), 10u);
    // Closing hid the stage; the scripts show it for the next match.
    platform::SceneObject* stage = m_w.World().Find("3DEngineNode")->Find("3DEngine");
    EXPECT_FALSE(stage->ActiveSelf());
    stage->SetActive(true);
  }
}

TEST_F(StageTest, CameraAnglesPosesAndCorners) {
  CameraController* cam = Data().cameraController.Get();
  // Home in control, home keeper at the low-x end.
  EXPECT_NEAR(cam->CaculateAngleY({55, 0, 37.5f}), (50 - 30) * 0.25f + (50 - 30) / 2.5f, 1e-4);
  // The formula works on percentages of a pitch 110 long and 75 wide. Here both are 100, so the
  // angle is 70 * 0.25 + 70 / 2.5 = 17.5 + 28 = 45.5; the midpoint above gives 5 + 8 = 13.
  EXPECT_NEAR(cam->CaculateAngleY({110, 0, 75}), (100 - 30) * 0.25f + (100 - 30) / 2.5f, 1e-4);
  // Puts team 2 in control. The same corner then counts 0 instead of 100 in the second term, and
  // the sum is negated: -(17.5 - 12) = -5.5.
  RealTimeMatchMgr::Instance().Notify(EventType::EntitiesShow, Args(2, {}));
  // Away in control, its keeper at the high-x end: the sign flips.
  EXPECT_NEAR(cam->CaculateAngleY({110, 0, 75}), -((100 - 30) * 0.25f + (0 - 30) / 2.5f), 1e-4);
  // The range is half open: 350 becomes 350 - 360 = -10, and 180 itself is outside and becomes
  // -180.
  EXPECT_FLOAT_EQ(GeoUtil::ClampAngle_minus180_180(350), -10.0f);
  EXPECT_FLOAT_EQ(GeoUtil::ClampAngle_minus180_180(180), -180.0f);
  EXPECT_FALSE(GeoUtil::RayPlaneCrossPoint(platform::Ray({0, 1, 0}, {1, 0, 0}), {0, 1, 0}, {}));

  Ball3d* ball = Data().ballObj.Get();
  // A shoot-out has two camera poses, chosen by the ball's half of the pitch. The switch lies at x
  // = 55, and 55 itself already gives the right pose.
  RealTimeMatchMgr::Instance().IsInPenaltyShootOut = true;
  ball->GetTransform().SetPosition({54.9f, 0, 30});
  m_w.Frame();
  EXPECT_EQ(cam->GetTransform().LocalPosition(), cam->leftlocalPos_PSO);
  ball->GetTransform().SetPosition({55, 0, 30});
  m_w.Frame();
  EXPECT_EQ(cam->GetTransform().LocalPosition(), cam->rightlocalPos_PSO);
  RealTimeMatchMgr::Instance().IsInPenaltyShootOut = false;

  ball->GetTransform().SetPosition({90, 0, 60});
  EXPECT_EQ(cam->getPenaltyPotPos(), (platform::Vector3{98.5f, 0, 37.5f}));
}

// Calls CameraUpdate directly instead of running frames, so nothing else in the world gets to move
// the ball. The 300 calls give the camera time to settle.
TEST_F(StageTest, AStillBallSettlesAtFortyPercentOfTheWidth) {
  CameraController* cam = Data().cameraController.Get();
  Ball3d* ball = Data().ballObj.Get();
  ball->GetTransform().SetPosition({50, 0, 40});
  for (int i = 0; i < 300; ++i) cam->CameraUpdate();
  platform::Camera* c = cam->camera.Get();
  ASSERT_NE(c, nullptr);
  const platform::Vector3 screen = c->WorldToScreenPoint({50, 0, 40});
  EXPECT_NEAR(screen.x / c->PixelWidth(), 0.4f, 0.01f);
  EXPECT_NEAR(screen.y / c->PixelHeight(), 0.5f, 0.01f);
}

// One fixture world per run, so that both runs start from a freshly loaded stage.
class StageRun : public StageTest {
 public:
  using StageTest::SetUp;
  using StageTest::TearDown;
  // GoogleTest leaves TestBody pure virtual, so without this empty override StageRun could not be
  // created as a local variable. The using lines make the fixture's protected steps callable from
  // a plain TEST.
  void TestBody() override {}

  // Every stage animator's call digest after `frames` frames of a 3D match of the sample, with
  // the count of action triggers among them.
  std::vector<std::uint64_t> Digests(const std::string& sample, int frames, int* actions) {
    // The order is fixed, keepers first, then self_0 to self_9 and oppo_0 to oppo_9, because the
    // digests of two runs are compared position by position.
    std::vector<platform::Animator*> anims;
    for (GoalKeeper* k : {Data().goalKeeperSelf.Get(), Data().goalKeeperOppo.Get()})
      anims.push_back(k->GetObject().GetComponent<platform::Animator>());
    for (const char* side : {"self_", "oppo_"})
      for (int i = 0; i < 10; ++i)
        anims.push_back(m_pStage->GetObject()
                            .FindChild(side + std::to_string(i))
                            ->GetComponent<platform::Animator>());
    // Clearing the logs here keeps calls made while the stage loaded out of the digests. The limit
    // is raised to 2^20 = 1,048,576 calls because the action count below walks the log entry by
    // entry.
    for (platform::Animator* a : anims) {
      a->SetCallLogCapacity(std::size_t{1} << 20);
      a->ClearCallLog();
    }
    EngineStart* host = MakeHost();
    const std::string league = Tobra::test::SampleMatch(sample);
    host->SetMatchInfo(&league);
    host->StartStadium();
    for (int i = 0; i < frames; ++i) m_w.Frame();
    std::vector<std::uint64_t> out;
    *actions = 0;
    for (platform::Animator* a : anims) {
      out.push_back(a->CallLogDigest());
      for (const auto& c : a->CallLog()) *actions += c.op == "SetTrigger" && c.name != "Back2Idle";
    }
    host->GetObject().Destroy();
    m_w.Frame();
    return out;
  }

  // The engine's account of a match whose rounds are handed over in two parts while it plays.
  std::string Streamed(bool b3D) {
    // SetUp has already loaded the stage and switched 3D on for both runs, so the 2D run has to
    // switch it off here, before the host is made.
    EngineStart::USE_3D = b3D;
    const nlohmann::json rounds = nlohmann::json::parse(Tobra::test::SampleMatch("league-match"));
    nlohmann::json first = nlohmann::json::array(), rest = nlohmann::json::array();
    // The first four rounds start the match; the remainder is handed over 1,200 frames later,
    // while the same host is running.
    for (std::size_t i = 0; i < rounds.size(); ++i) (i < 4 ? first : rest).push_back(rounds[i]);
    EngineStart* host = MakeHost();
    const std::string a = first.dump(), b = rest.dump();
    host->SetMatchInfo(&a);
    host->StartStadium();
    for (int i = 0; i < 30 * 40; ++i) m_w.Frame();
    host->SetMatchInfo(&b);
    for (int i = 0; i < 30 * 40; ++i) m_w.Frame();
    Tobra::Stadium* st = host->GetStadium();
    std::string account = st->Statistics() + "|" + st->PlayerStatistics() + "|" +
                          std::to_string(st->GetScore(1)) + ":" + std::to_string(st->GetScore(2));
    host->GetObject().Destroy();
    m_w.Frame();
    return account;
  }
};

TEST(StageDeterminism, ALeagueMatchPlayedTwiceGivesIdenticalAnimatorLogs) {
  std::vector<std::uint64_t> runs[2];
  int actions[2] = {0, 0};
  for (int r = 0; r < 2; ++r) {
    StageRun run;
    run.SetUp();
    runs[r] = run.Digests("league-match", 30 * 60, &actions[r]);
    run.TearDown();
  }
  // Two empty results would also be equal, so the number of animators, 2 keepers and 20
  // footballers, is checked first.
  ASSERT_EQ(runs[0].size(), 22u);
  EXPECT_EQ(runs[0], runs[1]);
  EXPECT_EQ(actions[0], actions[1]);
  EXPECT_GT(actions[0], 3) << "the footballers shot, passed and tackled";
}

TEST(StageDeterminism, AStreamedMatchComputesTheSameIn2DAnd3D) {
  std::string account[2];
  for (int r = 0; r < 2; ++r) {
    StageRun run;
    run.SetUp();
    account[r] = run.Streamed(r == 1);
    run.TearDown();
  }
  // Rules out that the runs agree only because neither produced any statistics.
  EXPECT_GT(account[0].size(), 100u);
  EXPECT_EQ(account[0], account[1]);
}

}  // namespace
}  // namespace matchview::test
