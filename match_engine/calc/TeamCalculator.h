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
#include <span>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "match_engine/calc/FSM.h"
#include "match_engine/calc/PlayerCalculator.h"
#include "match_engine/intake/TeamEnum.h"
#include "match_engine/math/CVector3.h"
#include "match_engine/pitch/AreaConfig.h"
#include "match_engine/pitch/Grid.h"
#include "match_engine/pitch/Role.h"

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

  // Picks, tests and line-ups the round pipeline does not call (TeamCalculatorAux.cpp). Random
  // picks draw from the match generator and index `players` in list order.
  // The key defenders (slots 10, 14, 11, 13) and supporters (34, 30, 51, 53); none for an empty
  // slot.
  void InitKeyDefender();
  void InitKeySurpporter();
  std::vector<PlayerCalculator*> GetAPlayersCopy() const { return players; }
  // The player in the role's slot; none for VOID and for an empty slot.
  PlayerCalculator* GetPlayerByRole(Role role) const;
  // The players in the given slots, in that order, without empty slots, `exception` and
  // players who cannot move.
  std::vector<PlayerCalculator*> GetPlayers(const PlayerCalculator* exception,
                                            std::span<const int> pos) const;
  // A random player outside the keeper slot and rows 3 to 5, one draw per try.
  PlayerCalculator* GetARandomPlayer();
  // A random player other than the keeper and the current baller, one draw per try.
  PlayerCalculator* GetARandomSurpporter();
  // A random player other than `player`, at most five tries (the fifth pick is kept whatever it
  // is); none, without a draw, for an empty team.
  PlayerCalculator* GetARecver(const PlayerCalculator* player, Stage stage);
  // objectBaller = a random one of the outfield players nearest the current baller on the grid
  // (by row + column); none when there is nobody.
  void GetAClosestSurpporter();
  // playerClosestToBall: with atk and an opposing ball carrier, the player nearest the carrier's
  // slot mirrored on the grid; otherwise the outfield player nearest the ball.
  void UpdatePlayerClosestToBall(bool atk);
  // The own penalty area of the attacked goal, 15 m deeper toward midfield and 10 m wider on
  // both sides, bounds included.
  bool IsInShootPrepareArea(float x, float y) const;
  // No player of the team is strictly nearer `point` than `pos` is.
  bool IsClosestThanOhters(const CVector3& pos, const CVector3& point) const;
  // Asked of the opposing team: false when one of its players stands in the cone of the pass
  // (projection below the pass length, lateral distance below projection / INTER_DIST_C), or for
  // a pass of length 0.
  bool CanPassDirectly(const CVector3& ballerPos, const CVector3& recverPos) const;
  // objectBaller = the supporter near the current baller with the most open passing lane; the
  // lane's opening angle in radians (5 when nothing obstructs it), 0 when there is nobody.
  float GetASurpporter();
  // Where to play the ball ahead of `recver`, stepped back until the opposing team leaves the
  // lane open.
  CVector3 GetARecverPoint(const PlayerCalculator& baller, const PlayerCalculator& recver);
  // The player leaves the pitch injured: off `players` and his slot, onto `injury`, immobile.
  void FieldOff(const std::string& playerId);
  // The player is sent off: off his slot and `players`.
  void SendOff(const std::string& playerId);
  // The first occupied slot of rows 1 to 5 other than `current`, or its transit slot toward
  // `current` when there is one; 0 when every slot is empty.
  int GetAPlayerAround1(const std::array<int, 2>& current);
  // The kick-off line-up at the current step; with atk the team takes the kick-off.
  void InitMiddleKickoffPosition(bool atk);
  // The first occupied slot of rows 5 down to 0, columns 2, 1, 0, 3, 4.
  PlayerCalculator* GetAMiddleKicker() const;
  // A random outfield player other than the kicker (one draw), the keeper when there is none.
  PlayerCalculator* GetAMiddleRecver(const PlayerCalculator* kicker);
  // Every player but the kick-off taker stops at time on his slot's kick-off point.
  void InitMiddleKickoffPosition(float time, bool home);
  // Every player stops at time on his slot's kick-off point, outfield players 3 m further
  // forward with some jitter.
  void InitGateBallKickoffPosition(float time, bool home);
  // The movable player of the most advanced row nearest the centre column stands at the ball and
  // takes the kick-off.
  void InitMiddleKickoffKickerPosition(float time);
  // One second on, the kick-off is passed to a random back or midfield player.
  void MiddlKickoff();

  MatchCalculator* match = nullptr;
  CVector3 atkGoalPosition;
  CVector3 defGoalPosition;
  // The current round begins with a kick-off from the centre.
  bool middleKickOff = false;
  PlayerCalculator* currentBaller = nullptr;
  PlayerCalculator* objectBaller = nullptr;
  PlayerCalculator* mainDefender = nullptr;
  // Set only by the operations the round pipeline does not call.
  PlayerCalculator* playerClosestToBall = nullptr;
  PlayerCalculator* leftSupporter = nullptr;
  PlayerCalculator* rightSupporter = nullptr;
  PlayerCalculator* lstSupporter = nullptr;
  PlayerCalculator* rstSupporter = nullptr;
  PlayerCalculator* leftDefender = nullptr;
  PlayerCalculator* rightDefender = nullptr;
  PlayerCalculator* leftCenterDefender = nullptr;
  PlayerCalculator* rightCenterDefender = nullptr;
  // Built with an empty stack.
  FSM fsm;
  // The x most advanced by a player of the team (the own goal line x at first); written as
  // players' states are refreshed, read by nothing.
  float front = 0;
  // The lowest row holding a player when the team was built (5 when none is lower); read by
  // nothing.
  int lastLine = 5;

 private:
  static constexpr int SLOT_LOOKUP = 55;
  // Tries of a random pick before it gives up. A pick only retries while it draws a player it
  // must skip, and it is only made when a player it can take exists, so valid matches never come
  // near this bound.
  static constexpr int MAX_PICK_TRIES = 10000;

  PlayerCalculator* OccupantAt(int row, int column) const;
  PlayerCalculator* MovableAt(int row, int column) const;
  PlayerCalculator& RequirePlayer(const std::string& playerId) const;
  double NextDouble() const;
  // A random player of `players` accepted by `ok`, one draw per try; rejects the round when no
  // player qualifies (without drawing) or after MAX_PICK_TRIES tries.
  template <class Ok>
  PlayerCalculator* PickRandom(Ok ok, const char* what);
  // Takes the player off `players` and every slot naming him, and clears his own slot.
  void LeavePitch(PlayerCalculator& player);

  TeamEnum teamId = TeamEnum::Home;
  std::vector<std::unique_ptr<GridCalculator>> grids;
  std::array<GridCalculator*, SLOT_LOOKUP> gridById{};
  std::vector<std::unique_ptr<PlayerCalculator>> playersMap;
  std::unordered_map<std::string, PlayerCalculator*> playersById;
  std::vector<PlayerCalculator*> players;
  std::vector<PlayerCalculator*> injury;
};

}  // namespace Tobra
