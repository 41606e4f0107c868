// One side on the playback side: every player it has read from the line-ups (in the order first
// read), the players on the field and off it, and the passes over their view models and command
// timelines that playback drives.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "match_engine/intake/RoundData.h"
#include "match_engine/intake/TeamEnum.h"
#include "match_engine/timeline/Player.h"

namespace Tobra {

class EntityFactory;
class Match;

class Team {
 public:
  static constexpr int PLAYERS_COUNT = 11;

  Team(Match* match, TeamEnum team);
  Team(const Team&) = delete;
  Team& operator=(const Team&) = delete;

  // Reads the line-up the first time; every later time restarts the players from it. Nothing
  // when data is none.
  void Init(const TeamData* data);
  // Creates the players of the entries, in order, on the field or on the bench.
  void InitFormation(const std::vector<SPlayerData>& playersData, bool onField);
  // Fails with std::out_of_range for an id the team has not read.
  Player& GetPlayerByPlayerId(const std::string& playerId) const;

  // Passes over the players on the field, in order; players without a model are skipped.
  void BindModels(EntityFactory& entityFactory);
  void InitModels();
  void DisplayModels();
  void IdleModels();
  // Calls Destroy and leaves the references.
  void DestroyModels();
  // Calls Destroy and drops the references.
  void ReleaseModels();
  void Step(float time, float deltaTime);
  void Update();
  void ToNextPeriod();
  void SetTime(float time);
  void ClearPeriods();
  // Every player read, on the field or not: destroys and drops each model.
  void ResetModel();

  Match* GetMatch() const { return match; }
  int TeamID() const { return teamID; }
  void SetTeamID(int id) { teamID = id; }
  const std::vector<Player*>& Players() const { return players; }
  const std::vector<Player*>& Substitutions() const { return substitutions; }
  // Every player read, in the order first read.
  const std::vector<std::unique_ptr<Player>>& PlayersMap() const { return playersMap; }

 private:
  Player& AddPlayer(const SPlayerData& entry);

  bool inited = false;
  Match* match;
  int teamID;
  std::vector<std::unique_ptr<Player>> playersMap;
  std::unordered_map<std::string, Player*> playersById;
  std::vector<Player*> players;
  std::vector<Player*> substitutions;
};

}  // namespace Tobra
