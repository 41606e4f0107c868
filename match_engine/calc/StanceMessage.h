// The plan of an open-play round: a list of steps, each a formation template (stance) and the
// goal its ball carrier has to play. The choreography builds the plan and plays it step by step.
#pragma once

#include <memory>
#include <vector>

#include "match_engine/intake/RoundData.h"

namespace Tobra {

class PlayerCalculator;
class Stance;

enum class BallerGoalType : int {
  Break = 0,
  Stealed = 1,
  Pass = 2,
  Dribbling = 3,
  Goal = 4,
  Saved = 5,
  ShootAside = 6,
  Defend = 7,
};

// The goal of one plan step for the ball carrier.
struct BallerGoal {
  BallerGoalType goalType = BallerGoalType::Break;
  // The pass receiver, the defender to beat or who wins the ball, the assister of a goal; none
  // when the goal names nobody.
  PlayerCalculator* relevantPlayer = nullptr;
  // Skills shown by the attacking and by the defending side while the goal is played.
  std::vector<SkillData> atkSkillList;
  std::vector<SkillData> defSkillList;
};

struct TransitionMessage {
  // None once the goal has been played.
  std::shared_ptr<BallerGoal> currentGoal;
  bool end = false;
  // The step that ends the round's play (the shot).
  bool last = false;
};

struct StanceMessage {
  StanceMessage() = default;
  StanceMessage(std::shared_ptr<Stance> s, TransitionMessage t)
      : stance(std::move(s)), tm(std::move(t)) {}

  std::shared_ptr<Stance> stance;
  TransitionMessage tm;
};

}  // namespace Tobra
