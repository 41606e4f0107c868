// One player on the calculation side: the plan of his movement for the round being calculated
// (a command list with the round's index), his state at the end of what has been planned so far,
// the calculation step up to which it has been planned, and the per-round roles the
// choreography gives him. What the choreography makes him do is in choreo/PlayerActions.h.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "match_engine/calc/FSM.h"
#include "match_engine/math/CVector3.h"
#include "match_engine/pitch/FieldRegions.h"
#include "match_engine/pitch/Grid.h"
#include "match_engine/timeline/Command.h"
#include "match_engine/timeline/SortableList.h"

namespace Tobra {

class TeamCalculator;

class PlayerCalculator {
 public:
  using CommandList = std::shared_ptr<SortableList<Command>>;

  explicit PlayerCalculator(std::string playerId);
  PlayerCalculator(const PlayerCalculator&) = delete;
  PlayerCalculator& operator=(const PlayerCalculator&) = delete;

  // Room a new plan starts with.
  static constexpr size_t COMMANDS_PER_ROUND = 32;

  // A new empty command list with period index `index` becomes the plan.
  void InitCommandList(int index);
  // The command becomes current and is appended to the plan. Throws std::logic_error before
  // InitCommandList.
  void AddCommand(std::shared_ptr<Command> command);

  // The state a command gives at timeline time `time`, written into the three vectors by the
  // evaluator of its action type (the one playback uses too).
  static void ExeStep(const Command& command, CVector3& position, CVector3& speed, CVector3& face,
                      float time);
  // [position, speed, face] of the current command at `time`, from three zero vectors. Throws
  // std::logic_error while there is no command.
  std::array<CVector3, 3> GetCurrentStatus(float time) const;
  // Refreshes position, speed and face at `time`, and pushes the team's front line out to the
  // player's x when he is beyond it.
  void CalStatus(float time);
  // Straight-line estimate from the current command's start: position + speed * (time - its
  // time). Throws std::logic_error while there is no command.
  CVector3 GetPosition(float time) const;
  CVector3 GetPosition() const { return GetPosition(timeLine); }

  const std::string& PlayerId() const { return playerId; }
  GridCalculator* Grid() const { return grid; }
  void SetGrid(GridCalculator* g) { grid = g; }
  // The slot id of the player's slot; -1 when he has none.
  int PosId() const { return grid != nullptr ? grid->PosId() : -1; }
  TeamCalculator* GetTeam() const { return team; }
  // 1 home, 2 away, 0 while the player belongs to no team.
  int GetTeamId() const;
  Unit* GetUnit() const { return unit; }
  void SetUnit(Unit* u) { unit = u; }
  const CommandList& Commands() const { return commands; }
  void SetCommands(CommandList list) { commands = std::move(list); }
  const std::shared_ptr<Command>& CurrentCommand() const { return currentCommand; }
  bool Kickoff() const { return kickoff; }
  void SetKickoff(bool k) { kickoff = k; }
  // The player's own timeline time, set where he is placed.
  float TimeLine() const { return timeLine; }
  void SetTimeLine(float t) { timeLine = t; }
  // Players that cannot move are left out of the picks that move someone.
  bool CanMove() const { return !cantMove; }
  void SetCantMove(bool c) { cantMove = c; }

  TeamCalculator* team = nullptr;
  // The calculation step up to which the movement is planned; the player is busy until then.
  int step = 0;
  CVector3 position;
  CVector3 speed;
  CVector3 face;
  // Where the current and the previous stance step want the player; none when no placeholder
  // matched. Handles, so a command given a destination keeps that very vector.
  Command::VectorPtr currentDest;
  Command::VectorPtr lastDest;
  float transDist = 1;
  PlayerCalculator* defender = nullptr;
  PlayerCalculator* lastDefender = nullptr;
  PlayerCalculator* objectBaller = nullptr;
  std::vector<PlayerCalculator*> markPlayers;
  int stepCount = 0;
  bool sendOff = false;
  // Built with an empty stack.
  FSM fsm;

 private:
  bool kickoff = false;
  float timeLine = 0;
  bool cantMove = false;
  std::string playerId;
  GridCalculator* grid = nullptr;
  Unit* unit = nullptr;
  std::shared_ptr<Command> currentCommand;
  CommandList commands;
};

}  // namespace Tobra
