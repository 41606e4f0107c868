// The key-player generator of the stance helpers (declared with Utils in the stance library).
#include <algorithm>
#include <vector>

#include "match_engine/calc/MatchCalculator.h"
#include "match_engine/config/FieldConfig.h"
#include "match_engine/stance/StanceCollection.h"

namespace Tobra {

namespace {

using Pair = std::array<int, 2>;

std::array<int, 2> At(int slot) { return GridNumbering::Int2PosId(slot); }

// std::stack::pop returns nothing, hence the copy. The stack must not be empty; callers test that
// first.
Pair Pop(std::stack<Pair>& stack) {
  const Pair top = stack.top();
  stack.pop();
  return top;
}

}  // namespace

// Turns the named (player, defender) pairs into the round's full pass sequence. With 7 phases and
// 3 pairs, n is 4: two pairs become the key players, and the third plus 4 fillers go back on the
// stack.
void Utils::GenKeyPlayers(MatchCalculator& mc, RoundData& rd) {
  TeamCalculator* team = mc.GetTeam(rd.atk);
  if (team == nullptr) {
    mc.Reject("the attacking team is " + std::to_string(static_cast<int>(rd.atk)));
  }
  std::stack<Pair>& stack = rd.keyPlayers;
  const float phases = rd.preformTime / FieldConfig::TIME_PRE_PASS;
  // Written as a negation so that NaN is refused too, before the cast to int.
  if (!(phases < 1e6f)) mc.Reject("its build-up time is too long");
  int n = std::max(0, static_cast<int>(phases) - static_cast<int>(stack.size()));

  if (rd.finishedType != FinishedType::Stealed) {
    if (stack.empty()) mc.Reject("it names no key phase");
    const Pair first = Pop(stack);
    rd.firstKeyPlayer = first[0];
    rd.firstKeyDefender = first[1];
    if (!stack.empty()) {
      const Pair second = Pop(stack);
      rd.secondKeyPlayer = second[0];
      rd.secondKeyDefender = second[1];
    } else {
      // With one named pair only, the second player is drawn and secondKeyDefender keeps its
      // value.
      rd.secondKeyPlayer = team->GetARandomPlayerFromBack(rd.firstKeyPlayer);
    }
    const auto lists = mc.lastStateConfig.GetConfig(rd.secondKeyPlayer, rd.firstKeyPlayer);
    for (const auto& list : lists) {
      if (list.empty()) mc.Reject("its final key slots have no regions");
    }
    // Three separate statements fix the order of the draws.
    Random& random = mc.GetRandom();
    const double r1 = random.NextDouble();
    const double r2 = random.NextDouble();
    const double r3 = random.NextDouble();
    auto pick = [](const std::vector<int>& list, double r) {
      // Needs r below 1: with 5 entries, 0.5 gives index 2, while 1 would run past the end.
      return list[static_cast<size_t>(static_cast<double>(list.size()) * r)];
    };
    rd.passRegion = pick(lists[0], r1);
    rd.recvRegion = pick(lists[1], r2);
    rd.shootRegion = pick(lists[2], r3);
  }

  std::vector<Pair> sequence;
  Pair prev{rd.secondKeyPlayer, rd.secondKeyDefender};
  if (!stack.empty()) {
    prev = Pop(stack);
    sequence.push_back(prev);
  }
  while (!stack.empty()) {
    const Pair cur = Pop(stack);
    if (n >= 1) {
      // Transit passers from cur toward prev, as long as the budget lasts; they are played in
      // the reverse order of finding.
      std::vector<int> found;
      int p = team->GetATransitPlayer(At(cur[0]), At(prev[0]));
      while (p != 0) {
        found.push_back(p);
        const int before = n;
        p = team->GetATransitPlayer(At(p), At(prev[0]));
        n -= 1;
        // Stops when n is used up; the passer just looked up is then dropped.
        if (p == 0 || before == 1) break;
      }
      for (auto it = found.rbegin(); it != found.rend(); ++it) sequence.push_back({*it, -1});
    }
    sequence.push_back(cur);
    prev = cur;
  }
  // The budget left over extends the chain, each player picked around the one before.
  for (int i = 0; i < n; ++i) {
    prev = {team->GetAPlayerAround(At(prev[0])), -1};
    sequence.push_back(prev);
  }
  // Pushing reverses the order: what was added last is popped first, and the pair nearest the
  // finish comes last.
  for (const Pair& pair : sequence) stack.push(pair);
}

}  // namespace Tobra
