// The view model bases: read-outs of the bound entity, mirrored while the teams have changed ends.
#include <stdexcept>

#include <gtest/gtest.h>

#include "tests/match_engine/playback_fixtures.h"

namespace Tobra::test {
namespace {

using P3 = std::array<float, 3>;

class ViewModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    match.Init(CalculationMode::SingleThread);
    ApplyRoundZero(match, LineUps(3));
    match.AddEntityFactory("f", factory);
    match.SetEntityFactory("f");
    // Index 2 is the away player whose number is 3 and whose id is "a3", as the record test
    // expects.
    player = match.Away()->Players()[2];
  }
  PlayerModel& Model() { return *player->model; }
  BallModel& Ball() { return *match.GetBall()->model; }

  // Declared first because the factory's initializer takes it. Members are destroyed in reverse
  // order, so the match goes before the factory and the journal.
  Journal journal;
  std::shared_ptr<RecordingFactory> factory = std::make_shared<RecordingFactory>(journal);
  Match match;
  Player* player = nullptr;
};

TEST_F(ViewModelTest, PlayerReadOutsMirrorAfterAChangeOfEnds) {
  player->SetPosition(CVector3(10, 20, 0));
  player->speed = CVector3(1, -2, 0);
  player->face = CVector3(0.6f, 0.8f, 0);
  EXPECT_EQ(Model().Position(), (P3{10, 20, 0}));
  EXPECT_EQ(Model().Velocity(), (P3{1, -2, 0}));
  EXPECT_EQ(Model().FaceTo(), (P3{0.6f, 0.8f, 0}));
  match.FieldChanged = true;
  // A change of ends turns the pitch half a circle: x becomes 110 - 10 = 100 and y becomes 75 - 20
  // = 55. Directions such as velocity and facing only change sign, with no offset.
  EXPECT_EQ(Model().Position(), (P3{100, 55, 0}));
  EXPECT_EQ(Model().Velocity(), (P3{-1, 2, 0}));
  EXPECT_EQ(Model().FaceTo(), (P3{-0.6f, -0.8f, 0}));
  // Fresh arrays: changing one changes nothing else.
  P3 p = Model().Position();
  p[0] = 0;
  EXPECT_EQ(Model().Position()[0], 100);
}

TEST_F(ViewModelTest, PlayerRecordReadOuts) {
  player->highLighted = true;
  EXPECT_EQ(Model().GetNum(), 3);
  EXPECT_EQ(Model().GetTeamID(), 2);
  EXPECT_EQ(Model().GetPlayerID(), "a3");
  EXPECT_TRUE(Model().HightLighted());
  EXPECT_FALSE(Model().Marked());
  // LineUps puts player 3 in slot 11.
  EXPECT_EQ(Model().GetRole(), Role::DC);
  EXPECT_TRUE(Model().IsA(Role::DC));
  EXPECT_FALSE(Model().IsA(Role::DCL));
}

TEST_F(ViewModelTest, BallPositionShadowAndScale) {
  // The type needs its namespace here because the fixture's Ball() method hides the plain name.
  Tobra::Ball& ball = *match.GetBall();
  ball.SetPosition(CVector3(55, 37.5f, 0));
  // The model is drawn 0.45 above the stored height, while the shadow's third value is 1 at every
  // height.
  EXPECT_EQ(Ball().Position(), (P3{55, 37.5f, 0.45f}));
  EXPECT_EQ(Ball().GetScaling(), 1.0f);
  EXPECT_EQ(Ball().GetShadowPosition(), (P3{55, 37.5f, 1}));

  ball.SetPosition(CVector3(55, 37.5f, 5));
  EXPECT_FLOAT_EQ(Ball().GetScaling(), 1.2f);
  // The shadow slides by the ball's height on both axes: 55 - 5 = 50 and 37.5 - 5 = 32.5.
  EXPECT_EQ(Ball().GetShadowPosition(), (P3{50, 32.5f, 1}));
  EXPECT_EQ(Ball().Position(), (P3{55, 37.5f, 5.45f}));

  ball.SetPosition(CVector3(20, 10, 2));
  ball.currentSpeed = CVector3(3, 4, -1);
  match.FieldChanged = true;
  EXPECT_EQ(Ball().Position(), (P3{90, 65, 2.45f}));
  // The slide is applied after mirroring: 90 - 2 = 88 and 65 - 2 = 63. Mirroring the slid point
  // (18, 8) would give (92, 67) instead.
  EXPECT_EQ(Ball().GetShadowPosition(), (P3{88, 63, 1}));
  // Only the horizontal parts change sign; the vertical speed stays -1.
  EXPECT_EQ(Ball().Velocity(), (P3{-3, -4, -1}));
}

TEST_F(ViewModelTest, BallRotationIsTheBallsOwnArrayAndTailItsFlag) {
  Ball().Rotation()[1] = 30;
  EXPECT_EQ(match.GetBall()->Rotation()[1], 30);
  EXPECT_FALSE(Ball().Tail());
  match.GetBall()->tail = true;
  EXPECT_TRUE(Ball().Tail());
  // A restart clears the flag.
  match.InitMatch();
  EXPECT_FALSE(Ball().Tail());
}

TEST_F(ViewModelTest, UnboundModels) {
  RecordingPlayerModel loose(journal, "x");
  EXPECT_THROW(loose.Position(), std::logic_error);
  EXPECT_THROW(loose.GetPlayerID(), std::logic_error);
  RecordingBallModel ball(journal, "y");
  // Shadow and scale have fallback values when no ball is bound, unlike the position, which
  // throws.
  EXPECT_EQ(ball.GetShadowPosition(), (P3{-10000, -10000, 1}));
  EXPECT_EQ(ball.GetScaling(), 0.0f);
  EXPECT_THROW(ball.Position(), std::logic_error);
}

}  // namespace
}  // namespace Tobra::test
