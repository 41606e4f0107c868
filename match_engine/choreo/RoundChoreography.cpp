/*
 * Forwards each call of the round choreography interface unchanged: playing a round goes to
 * AnimationInterpreter, while placing players and rendering stances go to AnimationRender. The
 * class has no fields, so nothing is remembered here between calls and the arguments carry the
 * state on.
 */
#include "match_engine/choreo/RoundChoreography.h"

#include "match_engine/choreo/AnimationInterpreter.h"
#include "match_engine/choreo/AnimationRender.h"

namespace Tobra {

void RoundChoreography::Interpreter(StanceCollection* sc, MatchCalculator& mc, RoundData& round) {
  AnimationInterpreter::Interpreter(sc, mc, round);
}

void RoundChoreography::MapDestToPlayers(MatchCalculator& mc, const Stance& stance) {
  AnimationRender::MapDestToPlayers(mc, stance);
}

void RoundChoreography::MapBaller(TeamCalculator& atkTeam, const Stance& stance) {
  AnimationRender::MapBaller(atkTeam, stance);
}

void RoundChoreography::InitMiddlePosition(MatchCalculator& mc, const Stance& stance) {
  AnimationRender::InitMiddlePosition(mc, stance);
}

void RoundChoreography::RenderStances(MatchCalculator& mc,
                                      const std::vector<std::shared_ptr<Stance>>& stances) {
  AnimationRender::RenderStances(mc, stances);
}

}  // namespace Tobra
