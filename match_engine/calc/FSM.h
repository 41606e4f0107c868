// A stack of states driving an agent (a player or a team calculator): the state on top runs on
// every update and may push or pop states through the machine it is handed.
#pragma once

#include <any>
#include <functional>
#include <vector>

namespace Tobra {

struct RoundData;

class FSM {
 public:
  // One state: it is called with the machine running it, the agent and the round.
  using FSMState = std::function<void(FSM& fsm, const std::any& agent, RoundData& round)>;

  void pushState(FSMState state) { states.push_back(std::move(state)); }
  // Nothing when the stack is empty.
  void popState() {
    if (!states.empty()) states.pop_back();
  }
  void Reset() { states.clear(); }
  // Runs the state on top, if any. The state is copied first, so it may pop or push itself.
  void Update(const std::any& agent, RoundData& round) {
    if (states.empty()) return;
    FSMState top = states.back();
    top(*this, agent, round);
  }

  bool Empty() const { return states.empty(); }
  size_t Size() const { return states.size(); }

 private:
  std::vector<FSMState> states;
};

}  // namespace Tobra
