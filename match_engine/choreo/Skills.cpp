/*
 * Turns one skill into shine and skill calls on the match calculator, looking every player up by
 * team and slot number.
 */
#include "match_engine/choreo/Skills.h"

#include "match_engine/calc/MatchCalculator.h"
#include "match_engine/calc/TeamCalculator.h"

namespace Tobra::choreo {

PlayerCalculator* PlayerAt(const MatchCalculator& mc, int team, int slot) {
  const TeamCalculator* t = mc.GetTeam(static_cast<TeamEnum>(team));
  // The grid is asked first, so the lookup below runs only for slots the team has.
  if (t == nullptr || !t->HasGrid(slot)) return nullptr;
  return t->GetPlayerByPosId(slot);
}

void ShowSkill(MatchCalculator& mc, const SkillData& skill) {
  for (int slot : skill.objects) {
    const PlayerCalculator* o = PlayerAt(mc, skill.objTeam, slot);
    if (o != nullptr) {
      mc.Shine(o->team->TeamId(), o->PlayerId(), skill.objectShine, skill.objectColor);
    }
  }
  const PlayerCalculator* s = PlayerAt(mc, skill.subTeam, skill.subject);
  // With no acting player the skill event is left out too, though the affected players have
  // already shone.
  if (s == nullptr) return;
  mc.Shine(s->team->TeamId(), s->PlayerId(), skill.subjectShine, skill.subjectColor);
  mc.Skill(s->team->TeamId(), skill.sid, s->PlayerId());
}

}  // namespace Tobra::choreo
