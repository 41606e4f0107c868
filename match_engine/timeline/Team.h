// One side on the playback side: its 30 formation slots, every player it has read from the
// line-ups (in the order first read), the players on the field and off it, the view models bound
// to them, and the changes events make during play (substitution, sending-off, slot changes).
//
// Lookups the description can get wrong (an unknown player id, a slot that does not exist) throw
// std::out_of_range; a line-up that repeats a player id throws std::invalid_argument.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "match_engine/intake/RoundData.h"
#include "match_engine/intake/TeamEnum.h"
#include "match_engine/pitch/Grid.h"
#include "match_engine/timeline/Player.h"

namespace Tobra {

class EntityFactory;
class Match;
class MatchCalculator;
class TeamCalculator;

class Team {
 public:
  static constexpr int PLAYERS_COUNT = 11;

  Team(Match* match, TeamEnum team);
  Team(const Team&) = delete;
  Team& operator=(const Team&) = delete;

  // Creates the 30 slots, row by row: 0-4, 10-14, ..., 50-54.
  Team& BuildGrids();
  // Reads the line-up the first time; every later time restarts the players from it: the slots,
  // the field and bench lists, cards, hurt states, injury flags and statuses as the line-up
  // gives them, the highlight and mark flags cleared, and the bench players' command timelines
  // back before their first period. Nothing when data is none.
  void Init(const TeamData* data);
  // Creates the players of the entries, in order: on the field into the entry's slot, on the
  // bench with the entry's bench place stored.
  void InitFormation(const std::vector<SPlayerData>& playersData, bool onField);
  // Preview: rebuilds the team on the field only from `data` (the bench list stays) and cancels
  // a pending seek of the match.
  void InitInAnimationModel(const TeamData& data);

  // A substitution. `offField` is the player now off the field who comes on, `onField` the
  // player on the field who goes off. The one going off gets status 3 and the incoming player's
  // bench place, leaves the field for the bench and loses his slot reference (the slot keeps
  // pointing to him) and his view model; the one coming on is appended to the field, moves his
  // command timeline to its next period and gets a new model from `entityFactory` when given.
  void Switch(const std::string& offField, const std::string& onField,
              EntityFactory* entityFactory);
  // Takes the player off the field and drops his view model; he keeps his slot reference and
  // does not go to the bench.
  void SendOff(const std::string& playerId);
  // Puts the player into slot posId; the id "0" empties the slot. The slot's previous holder
  // keeps his own reference.
  void RedefinePlayer(const std::string& playerId, int posId);
  Player& GetPlayerByPlayerId(const std::string& playerId) const;
  // The calculation-side copy of the team for the round calculator `match`: a slot for every
  // slot, in slot order; a player calculator for every player, in playersMap order (the order
  // the choreography's choices follow), injured ones unable to move, those holding a slot put
  // into the same slot and on the pitch list; lastLine the lowest row held (5 at most).
  std::unique_ptr<TeamCalculator> GenCalculator(MatchCalculator& match) const;
  // The slot with that id.
  Grid& GetGrid(int posId) const;

  // Passes over the players on the field, in order; players without a model are skipped.
  // Destroys a model the player already has, then binds a new one from the factory.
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
  // Empties every slot; the players' slot references are cleared too.
  void ResetGrids();

  Match* GetMatch() const { return match; }
  int TeamID() const { return teamID; }
  void SetTeamID(int id) { teamID = id; }
  bool Inited() const { return inited; }
  // The slots in creation order.
  const std::vector<std::unique_ptr<Grid>>& Grids() const { return grids; }
  const std::vector<Player*>& Players() const { return players; }
  const std::vector<Player*>& Substitutions() const { return substitutions; }
  // Every player read, in the order first read (the order the calculation side follows).
  const std::vector<Player*>& PlayersMap() const { return playersMap; }

 private:
  Player& AddPlayer(const SPlayerData& entry);
  static void Remove(std::vector<Player*>& list, const Player* p);

  bool inited = false;
  Match* match;
  int teamID;
  std::vector<std::unique_ptr<Grid>> grids;
  // playersMap in read order, with its index by id.
  std::vector<Player*> playersMap;
  std::unordered_map<std::string, Player*> playersById;
  std::vector<Player*> players;
  std::vector<Player*> substitutions;
  // Every player ever created: the preview may drop players from playersMap while the bench
  // list and the views still refer to them.
  std::vector<std::unique_ptr<Player>> owned;
};

}  // namespace Tobra
