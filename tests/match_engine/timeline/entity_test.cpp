// Playback entities following their command timelines, with the engine's own evaluators: the
// movement primitives for players, the ball flight for the ball.
#include <numbers>

#include <gtest/gtest.h>

#include "match_engine/motion/Ground.h"
#include "match_engine/motion/MovementPrimitives.h"
#include "tests/match_engine/playback_fixtures.h"

namespace Tobra::test {
namespace {

class EntityTest : public ::testing::Test {
 protected:
  void SetUp() override {
    match.Init(CalculationMode::SingleThread);
    ApplyRoundZero(match, LineUps(1), std::make_unique<Ground>());
    player = match.Home()->Players()[0];
    model = std::make_shared<RecordingPlayerModel>(journal, "m");
    player->model = model;
    model->SetPlayer(player);
  }
  // One period of commands for the player, made current.
  void Give(Entity& e, const std::vector<std::shared_ptr<Command>>& commands) {
    e.AddPeriod(CommandPeriod(++period, 100, commands));
    e.ToNextPeriod();
  }
  int period = 0;
  static std::shared_ptr<Command> Cmd(float time, CVector3 position, CVector3 face, CVector3 turnTo,
                                      ActionType type = ActionType::Stop) {
    auto c = MakeCommand(time, position, turnTo);
    c->Face() = face;
    c->actionType = type;
    return c;
  }

  Journal journal;
  Match match;
  Player* player = nullptr;
  std::shared_ptr<RecordingPlayerModel> model;
};

TEST_F(EntityTest, NoDueCommandLeavesTheEntityOffThePitch) {
  Give(*player, {Cmd(1, CVector3(5, 5, 0), {}, CVector3(1, 0, 0))});
  player->Step(0.5f, 0.1f);
  EXPECT_EQ(player->Position().X(), -1000);
  EXPECT_EQ(player->Position().Y(), -1000);
  EXPECT_EQ(player->CurrentCommand(), nullptr);
  EXPECT_TRUE(model->turns.empty());
  // Due exactly at the step's time: taken.
  player->Step(1, 0.1f);
  EXPECT_NE(player->CurrentCommand(), nullptr);
}

TEST_F(EntityTest, TurnsAreMeasuredFromTheFacingBeforeTheStep) {
  const CVector3 east(1, 0, 0);
  // Facing east already: no turn. Then a half turn whose dot product rounds below -1.
  const CVector3 a(0.05f, 0.998749256f, 0);
  ASSERT_LT(a * (-a), -1.0f);
  Give(*player, {Cmd(0, CVector3(5, 5, 0), east, east), Cmd(1, CVector3(5, 5, 0), a, a),
                 Cmd(2, CVector3(5, 5, 0), a, -a)});
  player->face = east;
  player->Step(0, 0.1f);
  player->face = a;  // Stop keeps the facing the test sets
  player->Step(1, 0.1f);
  player->Step(2, 0.1f);
  ASSERT_EQ(model->turns.size(), 3u);
  EXPECT_EQ(model->turns[0].theta, 0.0f);
  EXPECT_EQ(model->turns[0].time, 0.0f);
  EXPECT_EQ(model->turns[2].theta, std::numbers::pi_v<float>);
  EXPECT_EQ(model->turns[2].time, 0.5f);
  // Left when the target lies counter-clockwise of the facing.
  Give(*player, {Cmd(3, CVector3(5, 5, 0), east, CVector3(0, 1, 0))});
  player->face = east;
  player->Step(3, 0.1f);
  EXPECT_TRUE(model->turns.back().left);
}

TEST_F(EntityTest, CommandsKeepTheirVectorsAndEntitiesCopyTheStart) {
  auto c = Cmd(0, CVector3(5, 5, 0), CVector3(1, 0, 0), CVector3(1, 0, 0));
  Give(*player, {c});
  player->Step(0, 0.1f);
  EXPECT_EQ(player->Position().X(), 5);
  // The routine that made the command moves its vector: the command moves, the entity not.
  c->Position().SetX(9);
  EXPECT_EQ(player->Position().X(), 5);
  EXPECT_EQ(c->Position().X(), 9);
}

TEST_F(EntityTest, PlayersMoveByTheMovementPrimitives) {
  const CVector3 east(1, 0, 0);
  auto run = MakeCommand(ActionType::Run, std::make_shared<CVector3>(10, 10, 0),
                         std::make_shared<CVector3>(), std::make_shared<CVector3>(east),
                         std::make_shared<CVector3>(east), 0);
  Give(*player, {run});
  player->Step(0, 0.1f);
  player->Step(1, 0.1f);
  CVector3 position, speed, face;
  ExeStep(*run, position, speed, face, 1);
  EXPECT_GT(player->Position().X(), 10);
  EXPECT_EQ(player->Position().X(), position.X());
  EXPECT_EQ(player->Speed().X(), speed.X());
  EXPECT_EQ(player->Position().Y(), 10);
}

TEST_F(EntityTest, TheBallFliesByItsGround) {
  Ball& ball = *match.GetBall();
  auto kick = MakeCommand(2, CVector3(55, 37.5f, 0));
  kick->Speed() = CVector3(10, 0, 5);
  Give(ball, {kick});
  ball.Step(3, 0.1f);
  Ground reference;
  CVector3 position, speed;
  reference.CalculatePosition(*kick, position, speed, 1);
  EXPECT_EQ(ball.Position().X(), position.X());
  EXPECT_EQ(ball.Position().Z(), position.Z());
  EXPECT_GT(ball.Position().Z(), 0);
  EXPECT_EQ(ball.Speed().Z(), speed.Z());
}

}  // namespace
}  // namespace Tobra::test
