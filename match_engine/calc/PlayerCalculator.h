// One player on the calculation side: the plan of his movement for the round being calculated
// (a command list with the round's index), his state at the end of what has been planned so far,
// the calculation step up to which it has been planned, and the per-round roles the
// choreography gives him. The choreography's per-step decisions are members of this class too;
// they live with the choreography.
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
class MatchCalculator;
struct TransitionMessage;
struct SkillData;
enum class BallerGoalType : int;

// How fast a ball carrier moves with the ball.
enum class DribblingType : int { Stop = 0, Slow = 1, Walk = 2, Jogging = 3, Run = 4, Rush = 5 };

// The outcome of a shot, as the server decided it.
enum class ShootResult : int { Goal = 0, ShootAside = 1, Saved = 2 };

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
  float TimeLine() const { return timeLine; }
  void SetTimeLine(float t) { timeLine = t; }
  bool CanMove() const { return !cantMove; }

  // Per-step decisions of the AI step loop (choreo/PlayerDecisions.cpp). Each plans the player
  // up to the calculator's step and refreshes his state there.
  // A support run: an attacking outfield player, or the ball carrier whatever his slot.
  void DoAttckAction(MatchCalculator& mc);
  // The attacking goalkeeper when he is not the ball carrier.
  void AtkKeeper(MatchCalculator& mc);
  // A defending outfield player closing down the attackers he marks.
  void DoDefendAction(MatchCalculator& mc);
  void DefKeeper(MatchCalculator& mc);

  // Movement routines: one command from the player's step, then step = endStep and the state
  // refreshed there. A null dest means currentDest.
  void Idle(MatchCalculator& mc, const CVector3* dest, int endStep);
  void MoveToDestSlowly(MatchCalculator& mc, const CVector3* dest, int endStep);
  void MoveToDestFast(MatchCalculator& mc, const CVector3* dest, int endStep);
  void RushToDest(MatchCalculator& mc, const CVector3* dest, int endStep);

  // Auxiliaries the match flow does not call.
  bool CanPassDirectly(MatchCalculator& mc, const CVector3& dest) const;
  int TurnTo(const CVector3& turnTo) const;
  CVector3 Dribbling1(MatchCalculator& mc, const CVector3& face, DribblingType type);
  void Crosswise(MatchCalculator& mc, const CVector3& face, bool left, DribblingType type);
  // The skill phase code of a goal type: Pass 200, Goal 100, any other 300.
  static int skillGoalTypeCode(BallerGoalType goalType);

  // The ball carrier's outcome actions (choreo/OutcomeActions.cpp): each call plays the goal of
  // the transition message, or its next stretch, and clears the goal once it is done.
  void FinishBallerGoal(MatchCalculator& mc, TransitionMessage& tm);
  void Break(MatchCalculator& mc, TransitionMessage& tm);
  void Stealed(MatchCalculator& mc, TransitionMessage& tm);
  void Pass(MatchCalculator& mc, TransitionMessage& tm);
  void Dribbling(MatchCalculator& mc, TransitionMessage& tm);
  // One stretch of movement with the ball toward `face`; returns the control point the ball is
  // sent to.
  CVector3 Dribbling(MatchCalculator& mc, const CVector3& face, DribblingType type);
  // Shows the skills of the list whose phase code belongs to the goal type.
  static void skillTrigger(MatchCalculator& mc, const std::vector<SkillData>& skillDataList,
                           BallerGoalType goalType);
  // On the ball carrier: the defender closes down until his plan reaches the carrier's step.
  void Mark(PlayerCalculator& defender, bool isDefenderInFront, float dist);
  // On a defender: he goes for the ball the receiver is about to get.
  void Strive(MatchCalculator& mc, PlayerCalculator& player);

  // Shot and save (choreo/ShotAndSave.cpp).
  void ShootAction(MatchCalculator& mc, TransitionMessage& tm, ShootResult result,
                   const std::string& supporter);
  void Shoot(MatchCalculator& mc, PlayerCalculator& keeper, ShootResult result,
             const std::string& supporter);
  // On the goalkeeper: he comes out toward the shooter until his plan reaches the shooter's step.
  void KeeperMark(PlayerCalculator& player);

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
  bool kickoff = false;
  float timeLine = 0;
  bool sendOff = false;
  bool cantMove = false;
  // Built with an empty stack.
  FSM fsm;

 private:
  std::string playerId;
  GridCalculator* grid = nullptr;
  Unit* unit = nullptr;
  std::shared_ptr<Command> currentCommand;
  CommandList commands;
};

}  // namespace Tobra
