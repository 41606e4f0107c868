// The stage keeper and its saves on the stand-in stage: clip timing from the controller, the save
// plan (side and front catches, blends, late reaction and wrong guess from the seeded stage
// generator, the parry clamp, the fast start), the three save triggers, a caught ball in the
// palm and back on the stage, the shoot-out clamp, and a keeper without controller.
#include <gtest/gtest.h>

#include <cmath>

#include "match_engine/timeline/Random.h"
#include "match_view/stage3d/Ball3d.h"
#include "match_view/stage3d/GKSave.h"
#include "match_view/stage3d/GoalKeeper.h"
#include "platform_api/anim/Animator.h"
#include "platform_api/assets/Texture2D.h"
#include "platform_api/render/Renderers.h"
#include "tests/match_view/stage3d/stage_fixture.h"

namespace matchview::test {
namespace {

using platform::Vector3;
using Tobra::EventType;

// Checks how the keeper turns an approaching ball into a timed save. Planning takes the steps left
// until the ball arrives, the aim point and the outcome, and answers how many steps to wait so
// that the catch moment of the clip meets the ball. Several tests call the planner directly; the
// trigger tests go through the frame buffers, and the palm test plays the clips and follows the
// ball's parent. Random reactions come from a shared generator, which is reset before and after a
// test so that a second generator with the same seed can predict them.
constexpr float kStep = 1.0f / 60.0f;
// One metre out from x = 0 and level with the goal's centre at z = 37.5. A ball at larger z is on
// this keeper's left, one at smaller z on its right.
constexpr Vector3 kKeeperAt{1.0f, 0.0f, 37.5f};

class GoalKeeperTest : public StageTest {
 protected:
  void SetUp() override {
    StageTest::SetUp();
    m_w.Frame();  // the shown stage's components start
    // Reset before the first draw, so that a test's prediction can start from seed 0 whatever ran
    // earlier.
    KeeperRandom::Reset();
    m_pKeeper = Data().goalKeeperSelf.Get();
    ASSERT_TRUE(m_pKeeper && m_pKeeper->_gkSave);
    m_pSave = m_pKeeper->_gkSave.Get();
    m_pKeeper->GetTransform().SetLocalPosition(kKeeperAt);
  }
  void TearDown() override {
    KeeperRandom::Reset();
    StageTest::TearDown();
  }
  static void Move(MovingEntity* e, Vector3 p) {
    e->SetFrame(p, false, false, std::nullopt, "", nullptr, -1.0f, true);
  }
  GoalKeeper* m_pKeeper = nullptr;
  GKSave* m_pSave = nullptr;
};

TEST_F(GoalKeeperTest, ClipLengthsBecomeStepsAtTheStandardSpeed) {
  EXPECT_FLOAT_EQ(m_pSave->getStandardAniSpeed(), 1.7f);
  EXPECT_FLOAT_EQ(m_pKeeper->Animator->GetSpeed(), 1.7f);
  // round(length / 1.7 x 60) of the stand-in clips 1.5, 1.7, 1.3, 1.2 and 1.4 s.
  EXPECT_EQ(m_pSave->frames_sc_low, 53);
  // 1.5 / 1.7 x 60 = 52.9 gives the 53 above, and 1.3 / 1.7 x 60 = 45.9 gives the 46 below. The
  // plans multiply these step counts with the normalized catch times.
  EXPECT_EQ(m_pSave->frames_sc_mid, 60);
  EXPECT_EQ(m_pSave->frames_fc_low, 46);
  EXPECT_EQ(m_pSave->frames_fc_mid, 42);
  EXPECT_EQ(m_pSave->frames_fc_high, 49);
  ASSERT_TRUE(m_pSave->transLeftPalm && m_pSave->transRightPalm);
  EXPECT_EQ(m_pSave->transLeftPalm->Name(), "LeftPalm");
}

TEST_F(GoalKeeperTest, SavePlansChooseTheCatchBlendAndLead) {
  struct Case {
    const char* what;
    Vector3 ball;
    int frames;
    bool success, catchBall;
    const char* trigger;
    // The height sets the blend. For side catches 0.3 m is fully low and 2.8 m fully middle, so
    // 1.55 m takes half of each and a catch time of (0.22 + 0.138) / 2 = 0.179. A front catch at
    // 3.1 m lies half way between middle and high: (0.259 + 0.348) / 2 = 0.3035.
    float height, catchTime, landTime;
    // Steps to wait before the clip starts: the steps left minus the catch time in steps, cut to a
    // whole number. For the low side catch 0.22 x 53 = 11.66 gives 11, so 30 - 11 = 19.
    int answer;
    // Stays at the standard 1.7 while there is time. With 5 steps left and 11 needed the wait is 0
    // and the clip runs at 2 x 11 / 5 = 4.4.
    float speed;
  };
  // Side catches blend the low (0.22 / 0.42, 53 steps) and middle (0.138 / 0.441, 60 steps)
  // clips by height; front catches the low (0.245, 46), middle (0.259, 42) and high (0.348, 49).
  const Case cases[] = {
      {"side low, left",
       {0.7f, 0.3f, 38.5f},
       30,
       true,
       true,
       "LTrySideCatch",
       0.3f,
       0.22f,
       0.42f,
       30 - 11,
       1.7f},
      {"side middle, right",
       {0.7f, 2.8f, 36.0f},
       30,
       true,
       true,
       "RTrySideCatch",
       2.8f,
       0.138f,
       0.441f,
       30 - 8,
       1.7f},
      {"side halfway",
       {0.7f, 1.55f, 38.5f},
       30,
       true,
       true,
       "LTrySideCatch",
       1.55f,
       0.179f,
       0.4305f,
       30 - 10,
       1.7f},
      {"side, height clamped",
       {0.7f, 5.0f, 38.5f},
       30,
       true,
       true,
       "LTrySideCatch",
       2.8f,
       0.138f,
       0.441f,
       30 - 8,
       1.7f},
      {"front low",
       {0.7f, 0.3f, 37.6f},
       30,
       true,
       true,
       "TryStandFrontCatch",
       0.3f,
       0.245f,
       0,
       30 - 11,
       1.7f},
      {"front middle to high",
       {0.7f, 3.1f, 37.4f},
       30,
       true,
       true,
       "TryStandFrontCatch",
       3.1f,
       0.3035f,
       0,
       30 - 13,
       1.7f},
      {"front low, too late: at once and faster",
       {0.7f, 0.3f, 37.6f},
       5,
       true,
       true,
       "TryStandFrontCatch",
       0.3f,
       0.245f,
       0,
       0,
       2.0f * 11 / 5},
      {"parry: hand inside the mouth, at most 3.4 m",
       {0.7f, 5.0f, 45.0f},
       30,
       true,
       false,
       "LTrySideCatch",
       2.8f,
       0.138f,
       0.441f,
       30 - 8,
       1.7f},
  };
  for (const Case& c : cases) {
    // Cleared because the field keeps its value between plans; the 0 expected for front catches
    // could otherwise be hidden by the landing time of a side catch before it.
    m_pSave->_normalizedPeriod_start_land = 0;
    const int answer = m_pSave->When2Play(c.frames, c.ball, c.success, c.catchBall, false);
    EXPECT_EQ(answer, c.answer) << c.what;
    EXPECT_EQ(m_pSave->_strNextTrigger, c.trigger) << c.what;
    EXPECT_FLOAT_EQ(m_pKeeper->Animator->GetFloat("SCBallHeight"), c.height) << c.what;
    EXPECT_NEAR(m_pSave->_normalizedPeriod_start_catch, c.catchTime, 1e-6f) << c.what;
    EXPECT_NEAR(m_pSave->_normalizedPeriod_start_land, c.landTime, 1e-6f) << c.what;
    EXPECT_FLOAT_EQ(m_pSave->_nextStateSpeed, c.speed) << c.what;
    EXPECT_EQ(m_pSave->_bCatchBallOrNot, c.catchBall) << c.what;
    EXPECT_FLOAT_EQ(m_pSave->_xPos_goalline, 0.25f);
  }
  // The parry's aim: inside the goal mouth, between 0.3 m and 3.4 m high, x in the save band.
  EXPECT_EQ(m_pSave->_ballPos, (Vector3{0.7f, 3.4f, 37.5f + 3.66f}));
}

TEST_F(GoalKeeperTest, FailedSavesReactLateOrGuessWrongFromTheSeededStageGenerator) {
  // No facade: the stage generator starts from seed 0, the engine's algorithm.
  Tobra::Random mirror(0);
  // Draws once from the mirror. The mirror must make the same draws in the same order as the
  // keeper, since one draw more or less would put the later predictions off.
  auto lateSteps = [&] {
    // The time runs from 0.2 up to 0.4. It is divided by 1.6 and turned into steps of a 60th: 0.3
    // gives 11.25, so 11 steps.
    const double t = 0.2 + 0.2 * mirror.NextDouble();
    return static_cast<int>(std::nearbyint(t / 1.6f * 60));
  };
  // A goal: always the late reaction (8 to 15 steps), never a coin.
  for (int i = 0; i < 5; ++i) {
    const int late = lateSteps();
    EXPECT_GE(late, 8);
    EXPECT_LE(late, 15);
    // At a height of 1.0 m the blended lead is 10 steps. The late steps are added to the waiting
    // time, so the dive starts that many steps after the moment that would have met the ball.
    EXPECT_EQ(m_pSave->When2Play(30, {0.7f, 1.0f, 38.5f}, false, false, false), 30 - 10 + late);
  }
  // A scored penalty 1 m to the left: half of the time the keeper dives right, then in time.
  int wrong = 0;
  for (int i = 0; i < 200; ++i) {
    // The coin is drawn before any reaction time. A draw below 0.5 counts as zero and sends the
    // keeper the wrong way.
    const bool coinZero = static_cast<int>(std::floor(2.0 * mirror.NextDouble())) == 0;
    // A wrong guess draws no reaction time, so the mirror has to skip that draw as well or it
    // falls out of step.
    const int late = coinZero ? 0 : lateSteps();
    const int answer = m_pSave->When2Play(30, {0.7f, 0.3f, 38.5f}, false, false, true);
    // The ball is 1 m to the keeper's left; the wrong dive aims at the mirrored point z = 36.5,
    // still inside the goal mouth.
    ASSERT_EQ(m_pSave->_strNextTrigger, coinZero ? "RTrySideCatch" : "LTrySideCatch") << i;
    ASSERT_EQ(answer, 30 - 11 + late) << i;
    wrong += coinZero;
  }
  // About 100 of 200 are expected. The fixed seed gives the same count in every run, so these wide
  // bounds cannot fail by chance.
  EXPECT_GT(wrong, 70);
  EXPECT_LT(wrong, 130);
  // A mirror point outside the goal mouth: no coin, only the late reaction.
  const int late = lateSteps();
  // Mirrored about the keeper, z = 42 becomes 33, beyond the edge of the mouth at 37.5 - 3.66 =
  // 33.84. The wrong dive is ruled out, and the next draw is a reaction time at once.
  EXPECT_EQ(m_pSave->When2Play(30, {0.7f, 0.3f, 42.0f}, false, false, true), 30 - 11 + late);
  EXPECT_EQ(m_pSave->_strNextTrigger, "LTrySideCatch");
  // A reclaim starts the generator again.
  m_pStage->ReclaimUsingPlayers();
  // A new mirror from seed 0 has to predict the next plan, although more than 200 draws went
  // before.
  Tobra::Random again(0);
  const int first = static_cast<int>(std::nearbyint((0.2 + 0.2 * again.NextDouble()) / 1.6f * 60));
  EXPECT_EQ(m_pSave->When2Play(30, {0.7f, 1.0f, 38.5f}, false, false, false), 30 - 10 + first);
}

// Feeds the ball a shot toward the home goal and the keeper the given event frames; then steps
// both as the stage does (ball first) and answers the keeper state after each step.
class SaveTriggerTest : public GoalKeeperTest {
 protected:
  // Half a metre per frame along x, 1 m high and 1 m to the keeper's left. x = 0.7 is passed
  // between frames 58 and 59, shortly after a save event at frame 55.
  static Vector3 BallAt(int i) { return {30.0f - 0.5f * static_cast<float>(i), 1.0f, 38.5f}; }
  std::vector<GKStates> Run(const std::vector<std::pair<int, EventType>>& events, int steps) {
    RealTimeMatchMgr::Instance().Notify(EventType::EntitiesShow, Args(2, {}));
    Ball3d* ball = Data().ballObj.Get();
    ball->ClearCache();
    m_pKeeper->ClearCache();
    std::vector<GKStates> states;
    for (int i = 0; i < GameConfig::NFrameCount + steps; ++i) {
      Move(ball, BallAt(i));
      bool event = false;
      for (const auto& [at, type] : events) {
        if (at != i) continue;
        // The event replaces the keeper's position frame at this index, so both buffers keep the
        // same length and index i means the same moment in each.
        m_pKeeper->SetEventFrame(type, "1 k", nullptr, false);
        event = true;
      }
      if (!event) Move(m_pKeeper, kKeeperAt);
      // No update before the 60th append. The first one, at i = 59, shows frame 0, so states[s] is
      // the state after frame s was shown.
      if (i < GameConfig::NFrameCount - 1) continue;
      // The ball moves first, so the keeper's update finds it at the position of the same step.
      ball->EntityUpdate();
      m_pKeeper->EntityUpdate();
      states.push_back(m_pKeeper->_gkState);
    }
    return states;
  }
};

TEST_F(SaveTriggerTest, AShotWithItsOutcomeInTheBufferPlansWhenItIsShown) {
  // Shot at 20, save at 55: the save's announcement (frame 6) lies before the shot and plans
  // nothing; the shot, shown at step 20, finds the save and plans.
  const auto states = Run({{20, EventType::Shoot}, {55, EventType::Save}}, 40);
  for (int s = 0; s < 20; ++s) EXPECT_EQ(states[s], GKStates::WatchingBall) << s;
  // Whether the keeper still waits or already dives depends on the steps left after the lead, so
  // either state counts as planned.
  EXPECT_TRUE(states[20] == GKStates::Wait2Save || states[20] == GKStates::Saving);
  EXPECT_EQ(m_pSave->_strNextTrigger, "LTrySideCatch");
}

TEST_F(SaveTriggerTest, AnAnnouncedOutcomeWithoutShotBeforeItPlans) {
  // A save at 55 without a shot: its announcement (frame 6) is shown at step 6.
  const auto states = Run({{55, EventType::Save}}, 20);
  // The announcement lies 49 frames before the save, 55 - 49 = 6, so the state must change between
  // steps 5 and 6.
  EXPECT_EQ(states[5], GKStates::WatchingBall);
  EXPECT_TRUE(states[6] == GKStates::Wait2Save || states[6] == GKStates::Saving);
}

TEST_F(SaveTriggerTest, AShotWideOfTheGoalPlansNoSave) {
  const auto states = Run({{20, EventType::Shoot}, {40, EventType::ShootAside}}, 40);
  // The wide outcome is already in the buffer when the shot is shown at step 20, and it keeps the
  // keeper watching; the empty trigger below shows that no plan was made.
  for (GKStates s : states) EXPECT_EQ(s, GKStates::WatchingBall);
  EXPECT_TRUE(m_pSave->_strNextTrigger.empty());
}

TEST_F(GoalKeeperTest, ACaughtBallSitsInThePalmOfTheTableUntilTheEntitiesShowAgain) {
  struct Case {
    Vector3 ball;
    bool catchBall;
    const char* state;
    // The body part matched to the ball. The palm that later holds it is listed on its own,
    // because a front catch matches the right hand but holds the ball in the left palm.
    platform::BodyPart hand;
    bool leftPalm;
  };
  const Case cases[] = {
      {{0.7f, 1.0f, 38.5f}, true, "Base Layer.LSideCatch", platform::BodyPart::RightHand, false},
      {{0.7f, 1.0f, 36.5f}, true, "Base Layer.RSideCatch", platform::BodyPart::LeftHand, true},
      {{0.7f, 1.0f, 37.5f},
       true,
       "Base Layer.StandFrontCatch",
       platform::BodyPart::RightHand,
       true},
      {{0.7f, 1.0f, 38.5f}, false, "Base Layer.LSideCatch", platform::BodyPart::RightHand, false},
  };
  Ball3d* ball = Data().ballObj.Get();
  platform::Animator* anim = m_pKeeper->Animator.Get();
  for (const Case& c : cases) {
    // After the round before, the ball may still be a child of a palm and the keeper still be
    // saving, so both go back first.
    m_pKeeper->Reset();
    ball->Reset();
    anim->ClearCallLog();
    anim->Advance(kStep);
    // One step is less than the lead, so the plan answers 0 and the save can be entered straight
    // away.
    ASSERT_EQ(m_pSave->When2Play(1, c.ball, true, c.catchBall, false), 0);
    m_pKeeper->enterSavingState();
    // During the save the buffered frames must no longer place the keeper, or they would pull it
    // away from the dive.
    EXPECT_FALSE(m_pKeeper->MoveAsFrame);
    for (int i = 0; i < 60; ++i) {
      // The animator goes first so that SubUpdate works with the clip time of this step. Sixty
      // steps are enough to get past the catch.
      anim->Advance(kStep);
      m_pSave->SubUpdate();
    }
    EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName(c.state)) << c.state;
    ASSERT_FALSE(anim->TargetMatches().empty());
    // The first match brings the hand to the aim point; the last one brings the root to x = 0.25,
    // the goal line value of the plan.
    const platform::TargetMatch& first = anim->TargetMatches().front();
    EXPECT_EQ(first.part, c.hand);
    EXPECT_EQ(first.position, m_pSave->_ballPos);
    EXPECT_EQ(anim->TargetMatches().back().part, platform::BodyPart::Root);
    EXPECT_FLOAT_EQ(anim->TargetMatches().back().position.x, 0.25f);
    platform::SceneObject* palm =
        c.leftPalm ? m_pSave->transLeftPalm.Get() : m_pSave->transRightPalm.Get();
    if (!c.catchBall) {
      EXPECT_EQ(ball->GetObject().Parent(), &m_pStage->GetObject()) << "a parry never holds";
      EXPECT_EQ(ball->State(), BallStates::Free);
      continue;
    }
    EXPECT_EQ(ball->GetObject().Parent(), palm) << c.state;
    // The position is relative to the palm, and the left and right palm have offsets of their own.
    EXPECT_EQ(ball->GetTransform().LocalPosition(),
              c.leftPalm ? m_pSave->offsetPosLeftPalm : m_pSave->offsetPosRightPalm);
    EXPECT_EQ(ball->State(), BallStates::Captured);
  }
  // The ball goes back to the stage when the entities are shown again.
  m_pStage->Notify(EventType::EntitiesShow, Args(1, {}));
  RealTimeMatchMgr::Instance().Notify(EventType::EntitiesShow, Args(1, {}));
  EXPECT_EQ(ball->GetObject().Parent(), &m_pStage->GetObject());
  EXPECT_EQ(ball->State(), BallStates::Free);
  EXPECT_EQ(m_pKeeper->_gkState, GKStates::Free);
  EXPECT_TRUE(m_pKeeper->MoveAsFrame);
}

TEST_F(GoalKeeperTest, InAShootOutTheKeeperStaysOnTheGoalsCentreLine) {
  for (bool shootOut : {false, true}) {
    RealTimeMatchMgr::Instance().IsInPenaltyShootOut = shootOut;
    // x is brought from 0.1 to 0.5 in both rounds, but z is limited in the shoot-out alone: 39.0
    // becomes 37.7, 0.2 m from the centre at 37.5.
    m_pKeeper->GetTransform().SetLocalPosition({0.1f, 0, 39.0f});
    m_pKeeper->clampGKPos();
    EXPECT_EQ(m_pKeeper->GetTransform().LocalPosition(),
              (Vector3{0.5f, 0, shootOut ? 37.7f : 39.0f}));
  }
  // The shoot-out flag is still set from the loop's last round. At the other goal x = 110 becomes
  // 109.5, and z = 30 becomes 37.5 - 0.2 = 37.3.
  m_pKeeper->GetTransform().SetLocalPosition({110, 0, 30});
  m_pKeeper->clampGKPos();
  EXPECT_EQ(m_pKeeper->GetTransform().LocalPosition(), (Vector3{109.5f, 0, 37.3f}));
}

TEST_F(GoalKeeperTest, TheKitAndTheGlovesGoOnTheirMaterials) {
  ASSERT_TRUE(m_pKeeper->MeshRender);
  const auto& mats = m_pKeeper->MeshRender->Materials();
  ASSERT_EQ(mats.size(), 6u);
  auto red = [&](std::size_t slot) -> int {
    auto t = std::dynamic_pointer_cast<platform::Texture2D>(mats[slot]->MainTexture());
    return t ? static_cast<int>(t->GetPixel(0, 0) >> 24) : -1;
  };
  const std::string dir = "3dEnginePrefabs/player/texture/";
  m_pKeeper->SetCloth({dir + "uniform_up/un_up_001_11", "", "", ""});
  EXPECT_EQ(red(1), 200);
  EXPECT_EQ(red(GoalKeeper::kGloveMaterial), -1) << "no gloves";
  // The named glove falls back to the folder's Default texture, while GetClothes below still
  // answers the name that was asked for.
  m_pKeeper->SetCloth({"", "", "", dir + "clothes/glove01_0"});
  EXPECT_EQ(red(GoalKeeper::kGloveMaterial), 128) << "the clothes folder's Default";
  EXPECT_EQ(red(4), -1);
  EXPECT_EQ(m_pKeeper->GetClothes().glove, dir + "clothes/glove01_0");
}

TEST_F(GoalKeeperTest, WithoutControllerTheSaveStartsWhenTheBallArrives) {
  platform::SceneObject* o = m_w.World().CreateObject("plain");
  o->AddComponent<platform::Animator>();
  auto* save = o->AddComponent<GKSave>();
  m_w.Frame();
  // Without clips the step counts stay 0, so the lead is 0 too and both the side and the front
  // catch below wait the full 17 steps.
  EXPECT_EQ(save->frames_sc_low + save->frames_fc_mid, 0);
  o->GetTransform().SetLocalPosition(kKeeperAt);
  EXPECT_EQ(save->When2Play(17, {0.7f, 1.0f, 38.5f}, true, true, false), 17);
  EXPECT_EQ(save->When2Play(17, {0.7f, 1.0f, 37.5f}, true, true, false), 17);
}

TEST_F(GoalKeeperTest, WatchingGuardsSlowlyAndAtMostHalfWhenFast) {
  RealTimeMatchMgr::Instance().Notify(EventType::EntitiesShow, Args(2, {}));
  for (float stepMetres : {0.0f, 0.005f, 0.05f, 0.2f}) {
    m_pKeeper->ClearCache();
    // Cleared together with the buffer so that the speed change of the round before does not run
    // on into this pace.
    m_pKeeper->CurNormalizedfSpeedChangeV = 0;
    float z = 30;
    // z keeps growing from here into the loop below, so there is no jump where the two meet.
    for (int i = 0; i < GameConfig::NFrameCount; ++i) Move(m_pKeeper, {1.0f, 0, z += stepMetres});
    // Twice the buffer length, which leaves the normalized speed time to settle at the new pace
    // before it is read.
    for (int i = 0; i < 120; ++i) {
      Move(m_pKeeper, {1.0f, 0, z += stepMetres});
      m_pKeeper->EntityUpdate();
    }
    ASSERT_EQ(m_pKeeper->_gkState, GKStates::WatchingBall);
    const float n = m_pKeeper->NormalizedSpeed;
    const float guard = m_pKeeper->Animator->GetFloat("guard");
    if (n < 0.1f) {
      EXPECT_FLOAT_EQ(guard, 1.0f - n) << stepMetres;
      EXPECT_GT(guard, 0.9f);
    } else {
      // At n = 0.2 the value 1 - n would be 0.8 and is cut to 0.5; at n = 0.7 it is 0.3 and passes
      // unchanged.
      EXPECT_FLOAT_EQ(guard, std::min(1.0f - n, 0.5f)) << stepMetres;
      EXPECT_LE(guard, 0.5f);
    }
    // The exact comparison holds because the list above uses the same float literal.
    if (stepMetres == 0.2f) {
      EXPECT_LT(guard, 0.4f) << "fast: 1 - n";
    }
  }
}

}  // namespace
}  // namespace matchview::test
