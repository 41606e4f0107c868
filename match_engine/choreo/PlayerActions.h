// What the choreography makes one player do, as free functions on the player: the per-step
// decisions of the AI step loop and the movement routines they share (PlayerDecisions.cpp), the
// ball carrier's outcome actions (OutcomeActions.cpp), and the shot and save (ShotAndSave.cpp).
// Each plans the player from his own step and refreshes his state where the plan ends.
#pragma once

#include <string>
#include <vector>

#include "match_engine/calc/PlayerCalculator.h"
#include "match_engine/math/CVector3.h"

namespace Tobra {

class MatchCalculator;
struct TransitionMessage;
struct SkillData;
enum class BallerGoalType : int;

// How fast a ball carrier moves with the ball.
enum class DribblingType : int { Stop = 0, Slow = 1, Walk = 2, Jogging = 3, Run = 4, Rush = 5 };

// The outcome of a shot, as the server decided it.
enum class ShootResult : int { Goal = 0, ShootAside = 1, Saved = 2 };

namespace choreo {

// Per-step decisions of the AI step loop. Each plans the player up to the calculator's step and
// refreshes his state there.
// A support run: an attacking outfield player, or the ball carrier whatever his slot.
void DoAttckAction(PlayerCalculator& p, MatchCalculator& mc);
// The attacking goalkeeper when he is not the ball carrier.
void AtkKeeper(PlayerCalculator& p, MatchCalculator& mc);
// A defending outfield player closing down the attackers he marks.
void DoDefendAction(PlayerCalculator& p, MatchCalculator& mc);
void DefKeeper(PlayerCalculator& p, MatchCalculator& mc);

// Movement routines: one command from the player's step, then step = endStep and the state
// refreshed there. A null dest means currentDest.
void Idle(PlayerCalculator& p, MatchCalculator& mc, const CVector3* dest, int endStep);
void MoveToDestSlowly(PlayerCalculator& p, MatchCalculator& mc, const CVector3* dest, int endStep);
void MoveToDestFast(PlayerCalculator& p, MatchCalculator& mc, const CVector3* dest, int endStep);
void RushToDest(PlayerCalculator& p, MatchCalculator& mc, const CVector3* dest, int endStep);

// Auxiliaries the match flow does not call.
bool CanPassDirectly(const PlayerCalculator& p, MatchCalculator& mc, const CVector3& dest);
int TurnTo(const PlayerCalculator& p, const CVector3& turnTo);
CVector3 Dribbling1(PlayerCalculator& p, MatchCalculator& mc, const CVector3& face,
                    DribblingType type);
void Crosswise(PlayerCalculator& p, MatchCalculator& mc, const CVector3& face, bool left,
               DribblingType type);
// The skill phase code of a goal type: Pass 200, Goal 100, any other 300.
int skillGoalTypeCode(BallerGoalType goalType);

// The ball carrier's outcome actions: each call plays the goal of the transition message, or
// its next stretch, and clears the goal once it is done.
void FinishBallerGoal(PlayerCalculator& p, MatchCalculator& mc, TransitionMessage& tm);
void Break(PlayerCalculator& p, MatchCalculator& mc, TransitionMessage& tm);
void Stealed(PlayerCalculator& p, MatchCalculator& mc, TransitionMessage& tm);
void Pass(PlayerCalculator& p, MatchCalculator& mc, TransitionMessage& tm);
void Dribbling(PlayerCalculator& p, MatchCalculator& mc, TransitionMessage& tm);
// One stretch of movement with the ball toward `face`; returns the control point the ball is
// sent to.
CVector3 Dribbling(PlayerCalculator& p, MatchCalculator& mc, const CVector3& face,
                   DribblingType type);
// Shows the skills of the list whose phase code belongs to the goal type.
void skillTrigger(MatchCalculator& mc, const std::vector<SkillData>& skillDataList,
                  BallerGoalType goalType);
// Carrier p: the defender closes down until his plan reaches the carrier's step.
void Mark(PlayerCalculator& p, PlayerCalculator& defender, bool isDefenderInFront, float dist);
// Defender p: he goes for the ball the receiver is about to get.
void Strive(PlayerCalculator& p, MatchCalculator& mc, PlayerCalculator& receiver);

// Shot and save.
void ShootAction(PlayerCalculator& p, MatchCalculator& mc, TransitionMessage& tm,
                 ShootResult result, const std::string& supporter);
void Shoot(PlayerCalculator& p, MatchCalculator& mc, PlayerCalculator& keeper, ShootResult result,
           const std::string& supporter);
// Goalkeeper p: he comes out toward the shooter until his plan reaches the shooter's step.
void KeeperMark(PlayerCalculator& p, PlayerCalculator& shooter);

}  // namespace choreo
}  // namespace Tobra
