// Round records and read-backs for the round lifecycle tests.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "match_engine/events/Event.h"
#include "match_engine/events/SilentEvents.h"
#include "match_engine/intake/JsonValue.h"
#include "match_engine/intake/RoundData.h"
#include "match_engine/timeline/SortableList.h"

namespace Tobra::test {

// Supplies round records that MatchCalculator can render and short names for the events it files.
// Zero makes the opening round with both line-ups, Play a later attacking round, and SwitchOf and
// TacticsOf the instructions a test adds to it. Names turns a list of events into strings, so a
// test can compare the filing order in one step. Records are built anew on each call, so a test
// may change its own without touching another's.
inline const std::vector<int> kLineUpSlots = {2, 10, 11, 13, 14, 30, 31, 33, 34, 51, 53};

// Eleven players <prefix><slot> in a 4-4-2 and two substitutes <prefix>s1 and <prefix>s2.
inline std::shared_ptr<TeamData> LineUp(const std::string& prefix) {
  auto team = std::make_shared<TeamData>();
  // Runs on through both loops: the starters get 1 to 11, the substitutes 12 and 13.
  int num = 1;
  for (int slot : kLineUpSlots) {
    SPlayerData p;
    p.num = num++;
    p.playerId = prefix + std::to_string(slot);
    // Splits the slot into row and column: 31 becomes {3, 1} and 2 becomes {0, 2}.
    p.pos = {slot / 10, slot % 10};
    team->playersData.push_back(p);
  }
  for (int i = 1; i <= 2; ++i) {
    SPlayerData p;
    p.num = num++;
    p.playerId = prefix + "s" + std::to_string(i);
    // The substitutes sit in row 6, at 60 and 61, the same slots a switch names to send a player
    // off.
    p.pos = {6, i - 1};
    team->subPlayersData.push_back(p);
  }
  return team;
}

// The defaults give a playable round 0, while a roundTime of 0 gets it refused. It has to be
// rendered ahead of a round from Play, which brings no line-ups of its own.
inline std::shared_ptr<RoundData> Zero(float roundTime = 15, float roundDuring = 300,
                                       int seed = 11156462) {
  auto r = std::make_shared<RoundData>();
  r->roundIndex = 0;
  r->matchConfig = MatchConfig{0, roundTime, roundDuring, seed};
  r->home = LineUp("h");
  r->away = LineUp("a");
  r->homeSwitchCount = {3, 3};
  r->awaySwitchCount = {3, 3};
  r->homeTactics = {{3}, {1, 2}};
  r->awayTactics = {{0}};
  r->homeDuty = DutyList{{"h2"}, {"h31"}};
  return r;
}

// An open-play round: `atk` attacks with one key pair [51, 0].
inline std::shared_ptr<RoundData> Play(int index, TeamEnum atk = TeamEnum::Home) {
  auto r = std::make_shared<RoundData>();
  r->roundIndex = index;
  r->atk = atk;
  // Home is 1 and Away is 2, so 3 minus the attacker is the other side. This holds for those two
  // values only: 0 would give 3.
  r->def = TeamEnum{3 - static_cast<int>(atk)};
  r->roundType = RoundType::Normal;
  r->finishedType = FinishedType::Goal;
  r->homeStatistics = std::vector<float>(15, 0.5f);
  r->awayStatistics = std::vector<float>(15, 0.25f);
  r->homePlayersStatistics = {PlayerStatistics{"h51", 1.5f, 1, 0, 7}};
  // The attacker's slot must be occupied when the round is rendered. LineUp fills 51 for both
  // sides, so either team can attack.
  r->keyPlayers.push({51, 0});
  return r;
}

inline Instruction SwitchOf(TeamEnum team, int slot, const std::string& id) {
  Instruction ins;
  ins.type = InstructionType::Switch;
  ins.team = team;
  // The order is fixed: slot as a JSON number, then the player id as a string. Render refuses a
  // slot text such as 3x and an instruction that lacks the id.
  ins.data = {JsonValue::MakeNumber(std::to_string(slot)), JsonValue::MakeString(id)};
  return ins;
}

inline Instruction TacticsOf(TeamEnum team, int index, int value) {
  Instruction ins;
  ins.type = InstructionType::Tactics;
  ins.team = team;
  ins.data = {JsonValue::MakeNumber(std::to_string(index)),
              JsonValue::MakeNumber(std::to_string(value))};
  return ins;
}

// A short name of an event: its notification type, or the class of a silent one.
inline std::string Name(const Event& e) {
  // Indexed by the numeric value of args->type, so the entries must stand in the order of that
  // enum. A type added in the middle needs its name at the same place, and a value past the end
  // would read outside the array.
  static const char* const kTypes[] = {"Text",
                                       "MatchStart",
                                       "MatchEnd",
                                       "Display",
                                       "Hide",
                                       "MiddleEnd",
                                       "SecondHalfStart",
                                       "SecondHalfEnd",
                                       "ExtraFirstStart",
                                       "ExtraFirstEnd",
                                       "ExtraSecondStart",
                                       "ExtraSecondEnd",
                                       "FreeKick",
                                       "PenaltyStart",
                                       "PenaltyRoundStart",
                                       "PenaltyShoot",
                                       "PenaltyGoal",
                                       "PenaltyFailed",
                                       "UpdatePenaltyState",
                                       "Switch",
                                       "Skill",
                                       "Corner",
                                       "Foul",
                                       "Yellow",
                                       "Red",
                                       "DoubleYellow",
                                       "Hurt",
                                       "Injury",
                                       "Goal",
                                       "Shoot",
                                       "ShootAside",
                                       "Pass",
                                       "Break",
                                       "Steal",
                                       "Save",
                                       "UpdateScore",
                                       "UpdateFormation",
                                       "UpdatePlayerStatistics",
                                       "UpdateStatistics",
                                       "UpdatePlayerStatus",
                                       "UpdateTactics",
                                       "UpdateDuties",
                                       "Ready",
                                       "Hightlight",
                                       "Mark",
                                       "Allin",
                                       "PassAction",
                                       "Shine",
                                       "Tail"};
  // The silent classes are tested ahead of args, so they get their own names whatever their args
  // hold.
  if (dynamic_cast<const BindEvent*>(&e) != nullptr) return "Bind";
  if (const auto* r = dynamic_cast<const RefineEvent*>(&e)) {
    return "Refine " + r->playerId + " " + std::to_string(r->posId);
  }
  // Action cues have no args; without this check the next line would dereference a null pointer.
  if (!e.args) return "?";
  return kTypes[static_cast<int>(e.args->type)];
}

// Keeps the order of the list and does not sort by time, so slot changes stamped 0 show up where
// they were filed.
inline std::vector<std::string> Names(const SortableList<Event>& list) {
  std::vector<std::string> names;
  for (const auto& e : list) names.push_back(Name(*e));
  return names;
}

}  // namespace Tobra::test
