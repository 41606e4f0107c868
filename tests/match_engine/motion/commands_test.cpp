// The movement primitives and the ball flight on real commands, as the calculation side makes
// them and the playback entities evaluate them.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "match_engine/motion/BallCalculator.h"
#include "match_engine/motion/Ground.h"
#include "match_engine/motion/PlayerCommands.h"

namespace Tobra {
namespace {

// Act works with any type that offers AddCommand, so this list is enough to catch what it makes.
struct Planner {
  void AddCommand(std::shared_ptr<Command> c) { commands.push_back(std::move(c)); }
  std::vector<std::shared_ptr<Command>> commands;
};

TEST(PlayerCommands, ActAppendsACommandThatKeepsItsVectors) {
  Planner player;
  auto position = std::make_shared<CVector3>(10, 20, 0);
  auto speed = std::make_shared<CVector3>(0, 0, 0);
  auto face = std::make_shared<CVector3>(1, 0, 0);
  auto turnTo = std::make_shared<CVector3>(0, 1, 0);
  ActionRun::Act(player, position, speed, face, turnTo, 4);
  ASSERT_EQ(player.commands.size(), 1u);
  const Command& c = *player.commands[0];
  EXPECT_EQ(c.actionType, ActionType::Run);
  EXPECT_EQ(c.time, 4);
  // Addresses are compared, not values: the shared pointer form stores the caller's vectors, so a
  // later change through either side is seen by both.
  EXPECT_EQ(&c.Position(), position.get());  // the very vector
  EXPECT_EQ(&c.TurnTo(), turnTo.get());
  EXPECT_NEAR(c.accTime, 7.5f / 7, 1e-6);
  // A quarter turn, from facing +x to +y, takes 0.25.
  EXPECT_NEAR(c.turnTime, 0.25f, 1e-6);
  EXPECT_TRUE(c.evnEffect);

  // The value form gives the command its own copies.
  CVector3 p(1, 2, 0);
  ActionStop::Act(player, p, CVector3(), CVector3(1, 0, 0), CVector3(1, 0, 0), 5);
  p.SetX(50);
  EXPECT_EQ(player.commands[1]->Position().X(), 1);
  EXPECT_EQ(player.commands[1]->actionType, ActionType::Stop);
}

// The free ExeStep, the evaluator behind its interface and EvaluateMotion must agree to the last
// bit, or a player would be drawn somewhere other than where the calculation put him.
TEST(PlayerCommands, CalculationAndPlaybackEvaluateAlike) {
  Planner player;
  ActionSidewaysRunRight::Act(player, CVector3(30, 30, 0), CVector3(2, 1, 0), CVector3(0, 1, 0),
                              CVector3(1, 0, 0), 2);
  const Command& c = *player.commands[0];
  const std::unique_ptr<IPlayerEvaluator> evaluator = std::make_unique<MotionEvaluator>();
  // These are absolute times. The command starts at 2, so the first sample is its very start and
  // the last lies 4 later.
  for (float t : {2.0f, 2.1f, 2.5f, 3.0f, 6.0f}) {
    CVector3 p1, v1, f1, p2, v2, f2, p3, v3, f3;
    ExeStep(c, p1, v1, f1, t);
    evaluator->ExeStep(c, p2, v2, f2, t);
    EvaluateMotion(MotionOf(c), t, p3, v3, f3);
    EXPECT_EQ(p1.X(), p2.X());
    EXPECT_EQ(p1.Y(), p3.Y());
    EXPECT_EQ(v1.X(), v2.X());
    EXPECT_EQ(f1.Y(), f3.Y());
  }
  // Right of facing +x is +y.
  CVector3 p, v, f;
  // By 8 after the start nothing is left of the initial velocity (2, 1); only the sideways speed
  // of 2.5 remains.
  ExeStep(c, p, v, f, 10);
  EXPECT_NEAR(v.X(), 0, 1e-5);
  EXPECT_NEAR(v.Y(), 2.5f, 1e-5);

  // For this action type ExeStep leaves the position argument unwritten, so callers must not
  // expect a fresh value in it.
  Command jog = c;
  jog.actionType = ActionType::JoggingBackward;
  CVector3 keep(9, 9, 9);
  ExeStep(jog, keep, v, f, 3);
  EXPECT_EQ(keep.X(), 9);
}

TEST(BallCommands, PlaybackGroundEvaluatesCommandsAndHonoursHeldBalls) {
  std::unique_ptr<IBallEvaluator> ground = std::make_unique<Ground>();
  Command kick;
  kick.time = 3;
  kick.Position() = CVector3(50, 30, 0);
  kick.Speed() = CVector3(8, 0, 4);
  CVector3 pos, speed;
  // Unlike the player evaluators, this one takes the time elapsed since the kick, not the absolute
  // time: kick.time is 3, yet 0.2 gives x = 50 + 8 * 0.2 = 51.6.
  ground->CalculatePosition(kick, pos, speed, 0.2f);
  EXPECT_NEAR(pos.X(), 51.6f, 1e-4);
  EXPECT_NEAR(pos.Z(), 4 * 0.2f - 4.9f * 0.04f, 1e-5);
  EXPECT_NEAR(speed.Z(), 4 - 9.8f * 0.2f, 1e-5);

  Command held;
  held.Position() = CVector3(105, 37, 1.2f);
  // With the flag off the ball hangs at its height of 1.2 instead of falling.
  held.evnEffect = false;
  ground->CalculatePosition(held, pos, speed, 1.5f);
  EXPECT_EQ(pos.X(), 105);
  EXPECT_EQ(pos.Z(), 1.2f);
}

TEST(BallCalculator, KeepsTheRoundsCommandsAndEvaluatesTheCurrentOne) {
  BallCalculator ball;
  auto loose = std::make_shared<Command>();
  // InitCommandList has to come first; until then both adding a command and asking for a position
  // throw.
  EXPECT_THROW(ball.AddCommand(loose), std::logic_error);
  EXPECT_THROW(ball.GetPosition(1), std::logic_error);

  ball.InitCommandList(4);
  EXPECT_EQ(ball.Commands()->Index(), 4);
  EXPECT_EQ(ball.Commands()->Count(), 0u);
  auto first = std::make_shared<Command>();
  first->time = 2;
  first->Position() = CVector3(0, 0, 0);
  first->Speed() = Ground::CalculateSpeed(CVector3(0, 0, 0), CVector3(20, 0, 0), 1.4f);
  ball.AddCommand(first);
  EXPECT_EQ(ball.CurrentCommand(), first);
  // GetPosition takes absolute time and subtracts the command's start: 3.4 - 2 = 1.4, the duration
  // the launch speed was worked out for, so the ball is at 20.
  EXPECT_NEAR(ball.GetPosition(3.4f).X(), 20, 1e-3);
  EXPECT_EQ(first->Position().X(), 0);  // evaluated from copies

  auto second = std::make_shared<Command>();
  second->time = 4;
  second->Position() = CVector3(20, 0, 0);
  ball.AddCommand(second);
  EXPECT_EQ(ball.Commands()->Count(), 2u);
  // The newest command wins. Under the first one the ball would have rolled on to about 20.5 by
  // now.
  EXPECT_EQ(ball.GetPosition(5).X(), 20);

  // A new round drops the old commands and takes over the new index.
  ball.InitCommandList(5);
  EXPECT_EQ(ball.Commands()->Count(), 0u);
  EXPECT_EQ(ball.Commands()->Index(), 5);
}

}  // namespace
}  // namespace Tobra
