// Skill shows: a skill lights up the players it affects, then its acting player, then names the
// skill. A slot or team that names nobody is left out of the show.
#pragma once

#include "match_engine/intake/RoundData.h"

namespace Tobra {

class MatchCalculator;
class PlayerCalculator;

namespace choreo {

// The player at `slot` of team `team` (1 home, 2 away); none for any other team, for a number
// that names no slot and for an empty slot.
PlayerCalculator* PlayerAt(const MatchCalculator& mc, int team, int slot);

// The shine events of the affected players in order, the acting player's shine, the skill event.
void ShowSkill(MatchCalculator& mc, const SkillData& skill);

}  // namespace choreo
}  // namespace Tobra
