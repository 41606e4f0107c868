// The state stack of the player and team calculators.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "match_engine/calc/FSM.h"
#include "match_engine/calc/PlayerCalculator.h"
#include "match_engine/calc/TeamCalculator.h"
#include "match_engine/intake/RoundData.h"

namespace Tobra {
namespace {

// Runs hand-made states through FSM to check that Update calls just the top of the stack and
// passes it the machine, the agent and the round. The recorder writes name, agent and stack size,
// so b pushed over a and updated with 7 gives "b:7:2". On an empty stack Update and popState do
// nothing.
TEST(FsmTest, TheTopStateRunsWithItsMachine) {
  FSM fsm;
  RoundData round;
  std::vector<std::string> calls;
  auto state = [&](std::string name) {
    return [&calls, name](FSM& machine, const std::any& agent, RoundData&) {
      calls.push_back(name + ":" + std::to_string(std::any_cast<int>(agent)) + ":" +
                      std::to_string(machine.Size()));
    };
  };
  fsm.Update(1, round);  // nothing to run
  fsm.popState();        // nothing to pop
  EXPECT_TRUE(fsm.Empty());

  fsm.pushState(state("a"));
  fsm.pushState(state("b"));
  fsm.Update(7, round);
  fsm.popState();
  fsm.Update(8, round);
  EXPECT_EQ(calls, (std::vector<std::string>{"b:7:2", "a:8:1"}));

  fsm.pushState(state("c"));
  fsm.Reset();
  fsm.Update(9, round);
  EXPECT_EQ(calls.size(), 2u);
  EXPECT_TRUE(fsm.Empty());
}

TEST(FsmTest, AStateMayReplaceItself) {
  FSM fsm;
  RoundData round;
  int second = 0;
  // Pops itself before it uses its captures again, so Update must keep the running callable alive
  // past the pop.
  fsm.pushState([&](FSM& machine, const std::any&, RoundData&) {
    machine.popState();
    machine.pushState([&](FSM&, const std::any&, RoundData&) { ++second; });
  });
  // This Update only swaps the states; the new one first runs on the next, hence the count of 1.
  fsm.Update({}, round);
  fsm.Update({}, round);
  EXPECT_EQ(fsm.Size(), 1u);
  EXPECT_EQ(second, 1);
}

TEST(FsmTest, CalculatorsStartWithAnEmptyStack) {
  EXPECT_TRUE(PlayerCalculator("p").fsm.Empty());
  EXPECT_TRUE(TeamCalculator().fsm.Empty());
}

}  // namespace
}  // namespace Tobra
