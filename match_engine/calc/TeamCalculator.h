// One team on the calculation side: its 30 formation slots, every player calculator by id (bench
// included, in line-up order), the players on the pitch and the injured, the goals it attacks and
// defends and the per-round roles the choreography assigns. It applies substitutions and slot
// changes, opens each round's command lists and makes the player picks of the choreography.
//
// Every random pick indexes `players` in list order and candidate scans go row by row, column by
// column, so the order of the lists is part of the match: a substitution removes the player
// going off and appends the one coming on.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "match_engine/calc/PlayerCalculator.h"
#include "match_engine/intake/TeamEnum.h"
#include "match_engine/math/CVector3.h"
#include "match_engine/pitch/Grid.h"

namespace Tobra {

class MatchCalculator;

class TeamCalculator {
 public:
  TeamCalculator();
  TeamCalculator(const TeamCalculator&) = delete;
  TeamCalculator& operator=(const TeamCalculator&) = delete;

  // Building, in the order the playback team hands its slots and players over.
  // A slot, keyed by its id; a second slot with the same id throws std::invalid_argument.
  GridCalculator& AddGrid(std::unique_ptr<GridCalculator> grid);
  // A player of the team (bench included), keyed by id; a repeated id throws
  // std::invalid_argument.
  PlayerCalculator& AddPlayer(std::unique_ptr<PlayerCalculator> player);
  // The player is injured: he joins the injured list and can no longer move.
  void AddInjured(PlayerCalculator& player);
  // The player stands in slot posId and joins the on-pitch list.
  void PutOnPitch(PlayerCalculator& player, int posId);
  // The goal positions (and the front line) by team id.
  void Init();

  TeamEnum TeamId() const { return teamId; }
  void SetTeamId(TeamEnum id) { teamId = id; }
  const std::vector<PlayerCalculator*>& Players() const { return players; }
  const std::vector<PlayerCalculator*>& Injury() const { return injury; }
  // Every player of the team in the order added.
  const std::vector<std::unique_ptr<PlayerCalculator>>& PlayersMap() const { return playersMap; }
  // The slots in the order added.
  const std::vector<std::unique_ptr<GridCalculator>>& Grids() const { return grids; }
  // None for an id the team does not have.
  PlayerCalculator* GetPlayerByPlayerId(const std::string& playerId) const;
  // Whether posId names one of the team's slots.
  bool HasGrid(int posId) const;
  // Throws std::out_of_range for an id that names no slot.
  GridCalculator& GetGrid(int posId) const;
  bool IsOnPitch(const PlayerCalculator& player) const;
  bool IsInjured(const PlayerCalculator& player) const;

  // The player standing in slot pos; none for -1 and 0 and for an empty slot. Any other id must
  // name a slot (std::out_of_range otherwise).
  PlayerCalculator* GetPlayerByPosId(int pos) const;
  // Every player on the pitch opens a new command list for period `index`.
  void InitCommandList(int index);
  // A slot change: id "0" empties the slot (its player keeps his own reference); an injured or
  // sent-off player is not moved.
  void RedefinePlayer(const std::string& playerId, int posId);
  // A substitution: offField is the player coming on, onField the one going off. The player
  // coming on opens a command list for `index` and is appended to the on-pitch list; the one
  // going off leaves the on-pitch and injured lists and every slot still naming him, so no pick
  // can find him again. The incoming player's slot is set by RedefinePlayer.
  void Switch(const std::string& offField, const std::string& onField, int index);

  // A movable player in the rectangle spanned by two slots ([row, column]), the two themselves
  // left out: 0 when there is none (no draw), else the slot of a random one (one draw).
  int GetATransitPlayer(const std::array<int, 2>& current, const std::array<int, 2>& next);
  // A slot from which the ball can be worked toward `current`: a random movable player of rows
  // 1 to 3 (rows 4 and 5 when those are empty), then the chain of transit players toward
  // `current`.
  int GetAPlayerAround(const std::array<int, 2>& current);
  // The slot of a random player on the pitch other than the keeper and `except`; one draw per
  // try.
  int GetARandomPlayerFromBack(int except);
  // The formation neighbours of a player: left, right, then behind (rows down to 1), then ahead
  // (rows up to 3).
  std::vector<PlayerCalculator*> GetANeibPlayer(const PlayerCalculator& player) const;

  MatchCalculator* match = nullptr;
  CVector3 atkGoalPosition;
  CVector3 defGoalPosition;
  // The current round begins with a kick-off from the centre.
  bool middleKickOff = false;
  PlayerCalculator* currentBaller = nullptr;
  PlayerCalculator* objectBaller = nullptr;
  PlayerCalculator* mainDefender = nullptr;
  // The x most advanced by a player of the team (the own goal line x at first); written as
  // players' states are refreshed, read by nothing.
  float front = 0;
  // The lowest row holding a player when the team was built (5 when none is lower); read by
  // nothing.
  int lastLine = 5;

 private:
  static constexpr int SLOT_LOOKUP = 55;

  PlayerCalculator* OccupantAt(int row, int column) const;
  PlayerCalculator* MovableAt(int row, int column) const;
  PlayerCalculator& RequirePlayer(const std::string& playerId) const;
  double NextDouble() const;

  TeamEnum teamId = TeamEnum::Home;
  std::vector<std::unique_ptr<GridCalculator>> grids;
  std::array<GridCalculator*, SLOT_LOOKUP> gridById{};
  std::vector<std::unique_ptr<PlayerCalculator>> playersMap;
  std::unordered_map<std::string, PlayerCalculator*> playersById;
  std::vector<PlayerCalculator*> players;
  std::vector<PlayerCalculator*> injury;
};

}  // namespace Tobra
