// The choreography the round calculator plays its rounds with: the round choreography for the
// rounds, the stance renderer for the kick-off line-up and the stance preview.
#pragma once

#include "match_engine/calc/IRoundChoreography.h"

namespace Tobra {

class RoundChoreography final : public IRoundChoreography {
 public:
  void Interpreter(StanceCollection* sc, MatchCalculator& mc, RoundData& round) override;
  void MapDestToPlayers(MatchCalculator& mc, const Stance& stance) override;
  void MapBaller(TeamCalculator& atkTeam, const Stance& stance) override;
  void InitMiddlePosition(MatchCalculator& mc, const Stance& stance) override;
  void RenderStances(MatchCalculator& mc,
                     const std::vector<std::shared_ptr<Stance>>& stances) override;
};

}  // namespace Tobra
