// Records of the match description as the reader fills them and the round calculator and the
// playback restart consume them. Fields the reader does not fill keep the defaults below.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <stack>
#include <string>
#include <utility>
#include <vector>

#include "match_engine/intake/JsonValue.h"
#include "match_engine/intake/RoundEnums.h"
#include "match_engine/intake/TeamEnum.h"

namespace Tobra {

// One line-up entry.
struct SPlayerData {
  int num = 0;
  std::string playerId;
  // [row, column] of the formation slot ("ps" / 10, "ps" % 10); a bench place (row 6 and
  // beyond) for substitutes.
  std::array<int, 2> pos{0, 0};
  Card card = Card::Void;
  Hurt hurt = Hurt::Void;
  // 3 marks a player substituted off.
  int status = 0;
};

// A line-up: the players on the field and the substitutes, in the order given.
struct TeamData {
  std::vector<SPlayerData> playersData;
  std::vector<SPlayerData> subPlayersData;
};

struct MatchConfig {
  int matchPatter = 0;
  // Display seconds per round.
  float roundTime = 0;
  // Match seconds per round.
  float roundDuring = 0;
  int randomSeed = 0;
};

// One player's statistics after a round.
struct PlayerStatistics {
  std::string id;
  float power = 0;
  int goal = 0;
  int assist = 0;
  float score = 0;
};

// An instruction of a round ("c"): a substitution, a card, an injury, a tactics change, ...
struct Instruction {
  InstructionType type = InstructionType::Switch;
  // The elements of "d" as the description wrote them; their meaning depends on the type and
  // each is read through its text (JsonValue::Text, JsonValue::AsIntegerText).
  std::vector<JsonValue> data;
  // As given: 1 home; the calculator treats any other value as away.
  TeamEnum team = TeamEnum{0};
};

// One skill shown in a round ("sk").
struct SkillData {
  // Phase code: 0 round start, 100 shot, 200 pass, 300 duel.
  int ac = 0;
  std::string sid;
  // Slot and team of the acting player.
  int subject = 0;
  int subTeam = 0;
  // Slots of the affected players, in order, and their team.
  std::vector<int> objects;
  int objTeam = 0;
  int subjectShine = 0;
  int subjectColor = 0;
  int objectShine = 0;
  int objectColor = 0;
};

// Duty groups of a team: arrays of player ids.
using DutyList = std::vector<std::vector<std::string>>;

// One round of the match description. Round 0 carries the configuration, the line-ups, the
// tactics, the switch counts and the duties; every later round the outcome of one round of play.
struct RoundData {
  int RoundIndex() const { return roundIndex; }

  int roundIndex = 0;
  // Round 0: the line-ups; none in later rounds.
  std::shared_ptr<TeamData> home;
  std::shared_ptr<TeamData> away;
  // Round 0: the team's two substitution counters ("sc" elements 0 and 1); empty otherwise.
  std::vector<int> homeSwitchCount;
  std::vector<int> awaySwitchCount;
  // Attacking and defending side: atk = "t" as given, def = 3 - t.
  TeamEnum atk = TeamEnum{0};
  TeamEnum def = TeamEnum{0};
  int hAllIn = 0;
  int aAllIn = 0;
  float preformTime = 0;
  bool lastRound = false;
  LastStage lastStage = LastStage{0};
  FinishedType finishedType = FinishedType::Stealed;
  int firstKeyPlayer = -1;
  int firstKeyDefender = -1;
  int secondKeyPlayer = -1;
  int secondKeyDefender = -1;
  bool notRender = true;
  bool hasAssit = false;
  int recvRegion = 0;
  int shootRegion = 0;
  int passRegion = 0;
  // Key phases [attacker slot, defender slot], pushed in the order given: the last pair is on
  // top and is taken first.
  std::stack<std::array<int, 2>> keyPlayers;
  std::vector<std::vector<int>> homeTactics;
  std::vector<std::vector<int>> awayTactics;
  // None when the round carries no duties for the team.
  std::optional<DutyList> homeDuty;
  std::optional<DutyList> awayDuty;
  MatchConfig matchConfig;
  // Shoot-out kicks [team, shooter slot, 1 when scored]; none outside penalty rounds.
  std::optional<std::vector<std::array<int, 3>>> penalty;
  std::vector<SkillData> skills;
  float control = 0;
  RoundFinishedType roundFinishedType = RoundFinishedType::Normal;
  RoundType roundType = RoundType::Normal;
  std::vector<float> homeStatistics;
  std::vector<float> awayStatistics;
  std::vector<PlayerStatistics> homePlayersStatistics;
  std::vector<PlayerStatistics> awayPlayersStatistics;
  // None when the round carries no "c".
  std::optional<std::vector<Instruction>> instructions;
  // Instructions other than switches and tactics, filed by the round calculator under
  // "<team name><first datum>" in first-use order; read by nothing.
  std::optional<std::vector<std::pair<std::string, std::vector<Instruction>>>> instructionsDic;
  float startTime = 0;
  float endTime = 0;
  // "at"; read by nothing.
  float allowanceTime = 0;
};

}  // namespace Tobra
