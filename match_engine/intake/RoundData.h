// Records of the match description as the reader fills them and the round calculator and the
// playback restart consume them.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace Tobra {

enum class Card : int { Void = 0, Yellow = 1, DoubleYellow = 2, Red = 3 };
enum class Hurt : int { Void = 0, Hurt = 1, Injury = 2 };

// One line-up entry.
struct SPlayerData {
  int num = 0;
  std::string playerId;
  // [row, column] of the formation slot; a bench place for substitutes.
  std::array<int, 2> pos{0, 0};
  Card card = Card::Void;
  Hurt hurt = Hurt::Void;
  int status = 0;
};

// A line-up: the players on the field and the substitutes.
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

// One round of the match description. Round 0 carries the line-ups, the configuration and the
// tactics and switch counts the playback restarts from.
struct RoundData {
  int RoundIndex() const { return roundIndex; }

  int roundIndex = 0;
  std::shared_ptr<TeamData> home;
  std::shared_ptr<TeamData> away;
  // The team's two substitution counters ("sc"); empty when absent.
  std::vector<int> homeSwitchCount;
  std::vector<int> awaySwitchCount;
  std::vector<std::vector<int>> homeTactics;
  std::vector<std::vector<int>> awayTactics;
  MatchConfig matchConfig;
};

}  // namespace Tobra
