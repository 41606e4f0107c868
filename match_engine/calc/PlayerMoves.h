// Commands that start from one player on the calculation side: a move from his own state, and
// the stops. Each stop says in its name what it leaves behind: only the command, the command
// and the state refreshed, or the player brought up to the calculator's step.
#pragma once

#include "match_engine/calc/PlayerCalculator.h"
#include "match_engine/math/CVector3.h"
#include "match_engine/motion/ActionType.h"

namespace Tobra {

class MatchCalculator;

// A command of type `at` from copies of the player's state at `time`, turning to `turnTo`.
void ActFromState(PlayerCalculator& p, ActionType at, const CVector3& turnTo, float time);

// A stop command at `at`, standing and facing and turning to `face`, from `time`; nothing else.
void StopCommandAt(PlayerCalculator& p, const CVector3& at, const CVector3& face, float time);
// The stop command from `time`, then position, speed and face refreshed at `time`.
void StopAndRefreshAt(PlayerCalculator& p, const CVector3& at, const CVector3& face, float time);
// The stop command at the calculator's time; the player's own time and step become the
// calculator's, and his state is refreshed there.
void StopAtCurrentStep(MatchCalculator& mc, PlayerCalculator& p, const CVector3& at,
                       const CVector3& face);
// A stop command where the player's state puts him at `time`, turning to `turnTo`.
void StopWhereHeStands(PlayerCalculator& p, const CVector3& turnTo, float time);

}  // namespace Tobra
