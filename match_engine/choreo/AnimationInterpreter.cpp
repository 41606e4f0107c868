/*
 * Plans a round by working backward: the key pairs are popped from a stack whose top is the
 * round's end, each phase appends its steps to one shared list, and the list is reversed before it
 * is rendered. LastStage hands its attacker to AttkStage, which hands the first key attacker to
 * PushStage, so each phase knows who must receive its last pass. Besides the list, the phases
 * share the pair stack, which they empty, and the attacking team's current carrier, which
 * PushStage sets. Corners, free kicks and penalties leave before any of this.
 */
#include "match_engine/choreo/AnimationInterpreter.h"

#include <algorithm>
#include <string>

#include "match_engine/calc/MatchCalculator.h"
#include "match_engine/calc/PlayerCalculator.h"
#include "match_engine/calc/TeamCalculator.h"
#include "match_engine/choreo/AnimationRender.h"
#include "match_engine/choreo/ChoreoMath.h"
#include "match_engine/choreo/Skills.h"

namespace Tobra {

using namespace choreo;

namespace {

// The player at a key slot; none for 0 and -1 and for an empty slot.
PlayerCalculator* KeyPlayer(const TeamCalculator& team, int slot) {
  if (slot == 0 || slot == -1 || !team.HasGrid(slot)) return nullptr;
  return team.GetPlayerByPosId(slot);
}

// Unlike KeyPlayer, a missing attacker rejects the round, while a missing defender is allowed and
// only drops or empties the steps that need him. The dereference at the end relies on Reject not
// returning.
PlayerCalculator& KeyAttacker(MatchCalculator& mc, int slot) {
  PlayerCalculator* p = KeyPlayer(*mc.atkTeam, slot);
  if (p == nullptr) {
    mc.Reject("the key attacker slot " + std::to_string(slot) + " of team " +
              std::to_string(static_cast<int>(mc.atkTeam->TeamId())) + " holds no player");
  }
  return *p;
}

// Row and Column read the formation grid, not the pitch position, so the player must have a grid.
// The row selects the phase type and the column selects the stance within that type.
int Row(const PlayerCalculator& p) { return p.Grid()->Pos()[0]; }
int Column(const PlayerCalculator& p) { return p.Grid()->Pos()[1]; }

// The skills of player p with phase code `code`, in list order.
std::vector<SkillData> SkillsOf(const MatchCalculator& mc, const RoundData& rd,
                                const PlayerCalculator* p, int code) {
  std::vector<SkillData> out;
  // A key pair without a defender comes here as null and simply yields no skills.
  if (p == nullptr) return out;
  for (const SkillData& s : rd.skills) {
    if (s.ac == code && PlayerAt(mc, s.subTeam, s.subject) == p) out.push_back(s);
  }
  return out;
}

StancePtr RequireStance(MatchCalculator& mc, const StanceCollection& sc, int node, int id) {
  StancePtr s = sc.GetStance(node, id);
  if (!s) {
    mc.Reject("the stance library has no stance " + std::to_string(id) + " in node " +
              std::to_string(node));
  }
  return s;
}

StancePtr StanceFor(MatchCalculator& mc, const StanceCollection& sc, int type, int line) {
  StancePtr s = AnimationInterpreter::GetStance(type, line, sc);
  if (!s) {
    mc.Reject("the stance library has no stance for phase type " + std::to_string(type) +
              " in column " + std::to_string(line));
  }
  return s;
}

StancePtr FinalStance(MatchCalculator& mc, const StanceCollection& sc) {
  return RequireStance(mc, sc, AnimationInterpreter::FINAL_NODE,
                       AnimationInterpreter::FINAL_STANCE);
}

// Every step gets a goal object of its own, so changing one step's goal cannot affect another. The
// meaning of relevant depends on the type: the receiver for a pass, the opponent for a break or
// steal, the assister for a goal.
void Append(std::vector<StanceMessage>& list, StancePtr stance, BallerGoalType type,
            PlayerCalculator* relevant, std::vector<SkillData> atkSkills = {},
            std::vector<SkillData> defSkills = {}, bool last = false) {
  TransitionMessage tm;
  tm.currentGoal = std::make_shared<BallerGoal>();
  tm.currentGoal->goalType = type;
  tm.currentGoal->relevantPlayer = relevant;
  tm.currentGoal->atkSkillList = std::move(atkSkills);
  tm.currentGoal->defSkillList = std::move(defSkills);
  tm.last = last;
  list.emplace_back(std::move(stance), std::move(tm));
}

std::array<int, 2> Pop(RoundData& rd) {
  // The pair is copied because pop destroys the element that top refers to. The stack must not be
  // empty; Interpreter checks this for the first pop and AttkStage before each later one.
  const std::array<int, 2> pair = rd.keyPlayers.top();
  rd.keyPlayers.pop();
  return pair;
}

}  // namespace

void AnimationInterpreter::Interpreter(StanceCollection* sc, MatchCalculator& mc,
                                       RoundData& roundData) {
  switch (roundData.roundType) {
    case RoundType::LeftCorner:
      Corner(mc, roundData, true);
      return;
    case RoundType::RightCorner:
      Corner(mc, roundData, false);
      return;
    case RoundType::FreeKick:
      FreeKick(mc, roundData);
      return;
    case RoundType::Penalty:
      Penalty(mc, roundData);
      return;
    default:
      break;
  }
  if (sc == nullptr) throw std::logic_error("The round calculator has no stance library");
  // Counted before the stages run, because they pop every pair and the build-up length below still
  // needs the original number.
  const int n = static_cast<int>(roundData.keyPlayers.size());
  if (n == 0) mc.Reject("an open-play round needs at least one key pair");
  if (roundData.finishedType == FinishedType::Goal && roundData.hasAssit && n < 2) {
    mc.Reject("an assisted goal needs a second key pair for the assister");
  }

  for (const SkillData& skill : roundData.skills) {
    if (skill.ac == 0) ShowSkill(mc, skill);
  }
  const double r = mc.GetRandom().NextDouble();
  std::vector<StanceMessage> list;
  PlayerCalculator* a = LastStage(list, mc, *sc, roundData);
  PlayerCalculator* f = AttkStage(list, mc, *sc, roundData, a);
  // More key pairs mean fewer build-up passes. With n = 2 and r = 0.5 the argument is 1 - 2 + 5 =
  // 4, which gives five passes; a negative result gives none.
  PushStage(static_cast<int>(3 * r) - n + 5, roundData, f, *sc, mc, list);
  // For pairs A, B, C with C on top, each with a defender, and a goal, the list holds goal, break
  // by C, pass to C, break by B, pass to B, break by A, then the build-up starting with the pass
  // to A. Reversing it puts the build-up first and the goal last.
  std::reverse(list.begin(), list.end());
  AnimationRender::RenderStances(mc, list);
}

PlayerCalculator* AnimationInterpreter::LastStage(std::vector<StanceMessage>& list,
                                                  MatchCalculator& mc, StanceCollection& sc,
                                                  RoundData& rd) {
  const auto pair = Pop(rd);
  PlayerCalculator* a = &KeyAttacker(mc, pair[0]);
  PlayerCalculator* d = KeyPlayer(*mc.defTeam, pair[1]);
  // Appended after the finish so that it is played before it: the attacker first beats his
  // defender, then shoots. Without a defender there is no such step.
  auto breakStep = [&]() {
    if (d == nullptr) return;
    Append(list, StanceFor(mc, sc, 2, Column(*a)), BallerGoalType::Break, d,
           SkillsOf(mc, rd, a, 300), SkillsOf(mc, rd, d, 300));
  };
  const PlayerCalculator* keeper = KeyPlayer(*mc.defTeam, KEEPER_SLOT);
  switch (rd.finishedType) {
    case FinishedType::Rescue:
      // No break step is added here or in the default case, since the duel with d is itself the
      // step that ends the round.
      Append(list, FinalStance(mc, sc), BallerGoalType::Stealed, d, SkillsOf(mc, rd, a, 300),
             SkillsOf(mc, rd, d, 300));
      break;
    case FinishedType::Goal: {
      PlayerCalculator* assister = nullptr;
      // The assister's pair is only looked at, not popped, because AttkStage still has to turn it
      // into the pass that leads to the goal. Interpreter has made sure that a second pair exists.
      if (rd.hasAssit) assister = &KeyAttacker(mc, rd.keyPlayers.top()[0]);
      Append(list, FinalStance(mc, sc), BallerGoalType::Goal, assister, SkillsOf(mc, rd, a, 100),
             SkillsOf(mc, rd, keeper, 300), true);
      breakStep();
      break;
    }
    case FinishedType::Saved:
    case FinishedType::ShootAside:
      Append(list, FinalStance(mc, sc),
             rd.finishedType == FinishedType::Saved ? BallerGoalType::Saved
                                                    : BallerGoalType::ShootAside,
             nullptr, SkillsOf(mc, rd, a, 100), SkillsOf(mc, rd, keeper, 300));
      breakStep();
      break;
    default: {
      const int row = Row(*a);
      // Row 4 counts as type 1 here, whereas AttkStage gives type 2 for a receiver in row 4.
      const int t = row == 5 ? 2 : (row == 3 || row == 4) ? 1 : 0;
      Append(list, StanceFor(mc, sc, t, Column(*a)), BallerGoalType::Stealed, d,
             SkillsOf(mc, rd, a, 300), SkillsOf(mc, rd, d, 300));
      break;
    }
  }
  return a;
}

PlayerCalculator* AnimationInterpreter::AttkStage(std::vector<StanceMessage>& list,
                                                  MatchCalculator& mc, StanceCollection& sc,
                                                  RoundData& rd, PlayerCalculator* nextBaller) {
  bool first = true;
  while (!rd.keyPlayers.empty()) {
    const auto pair = Pop(rd);
    PlayerCalculator* p = &KeyAttacker(mc, pair[0]);
    PlayerCalculator* q = KeyPlayer(*mc.defTeam, pair[1]);
    StancePtr passStance;
    // The first pair popped here supplies the pass to the round's last attacker. It uses the final
    // stance unless the round ends in a steal; every other pass takes the stance from the
    // receiver's own row and column.
    if (first && rd.finishedType != FinishedType::Stealed) {
      passStance = FinalStance(mc, sc);
    } else {
      const int row = Row(*nextBaller);
      const int t = (row == 4 || row == 5) ? 2 : row == 3 ? 1 : 0;
      passStance = StanceFor(mc, sc, t, Column(*nextBaller));
    }
    Append(list, std::move(passStance), BallerGoalType::Pass, nextBaller, SkillsOf(mc, rd, p, 200));
    if (q != nullptr) {
      // The break belongs to the passer p, who beats q before releasing the ball, so it follows
      // the pass in this backward list.
      Append(list, StanceFor(mc, sc, Row(*p) >= 3 ? 1 : 0, Column(*p)), BallerGoalType::Break, q,
             SkillsOf(mc, rd, p, 300), SkillsOf(mc, rd, q, 300));
    }
    nextBaller = p;
    first = false;
  }
  // With a single key pair the loop never runs and the last stage's attacker comes back unchanged.
  return nextBaller;
}

void AnimationInterpreter::PushStage(int playerCount, RoundData&, PlayerCalculator* baller,
                                     StanceCollection& sc, MatchCalculator& mc,
                                     std::vector<StanceMessage>& list) {
  StancePtr stance = StanceFor(mc, sc, 0, Column(*baller));
  if (playerCount < 0) return;
  TeamCalculator& atk = *mc.atkTeam;
  for (int i = 0; i <= playerCount; ++i) {
    // The baller is the receiver of this pass; the neighbour drawn below is the one who plays it,
    // and he becomes the receiver of the pass before it.
    Append(list, stance, BallerGoalType::Pass, baller);
    const std::vector<PlayerCalculator*> neighbours = atk.GetANeibPlayer(*baller);
    if (neighbours.empty()) {
      mc.Reject("the build-up player at slot " + std::to_string(baller->PosId()) +
                " has no formation neighbour");
    }
    const double r = mc.GetRandom().NextDouble();
    // Scales the draw to an index: four neighbours and r = 0.6 give 2.4, so index 2. The draw must
    // stay below 1 to remain inside the list.
    baller = neighbours[static_cast<std::size_t>(static_cast<double>(neighbours.size()) * r)];
    // The last neighbour drawn is the earliest player in time, so he starts with the ball. At a
    // kick-off the carrier already set is kept.
    if (i == playerCount && !atk.middleKickOff) atk.currentBaller = baller;
    stance = StanceFor(mc, sc, 0, Column(*baller));
  }
}

StancePtr AnimationInterpreter::GetStance(int type, int line, const StanceCollection& sc) {
  static constexpr int TABLE[3][3][2] = {
      {{2, 3}, {22, 9}, {12, 20}},
      {{3, 4}, {13, 22}, {23, 10}},
      {{3, 4}, {14, 24}, {25, 12}},
  };
  if (type < 0 || type > 2) return nullptr;
  // Column 0 and column 4 have entries of their own and any other value shares the third. Type 1
  // in column 4 reads {13, 22}, that is node 13, stance 22.
  const int column = line == 0 ? 0 : line == 4 ? 1 : 2;
  return sc.GetStance(TABLE[type][column][0], TABLE[type][column][1]);
}

}  // namespace Tobra
