// What the round calculator asks of the choreography: the play of one round between the pinned
// start and end, the kick-off line-up, and the stance preview. The choreography moves players and
// ball only through their command lists and records events through the calculator's event
// makers; it advances the calculator's step as it goes.
#pragma once

#include <memory>
#include <vector>

namespace Tobra {

class MatchCalculator;
class Stance;
class StanceCollection;
class TeamCalculator;
struct RoundData;

class IRoundChoreography {
 public:
  virtual ~IRoundChoreography() = default;

  // Choreographs one round: set pieces by round type, open play otherwise. Called after the
  // round's instructions and start, before its end is pinned; it consumes the round's key pairs.
  virtual void Interpreter(StanceCollection* sc, MatchCalculator& mc, RoundData& round) = 0;

  // The three steps of the kick-off line-up, in this order, with the kick-off stance:
  // destinations of both teams, the attacking team's ball carrier, the placement.
  virtual void MapDestToPlayers(MatchCalculator& mc, const Stance& stance) = 0;
  virtual void MapBaller(TeamCalculator& atkTeam, const Stance& stance) = 0;
  virtual void InitMiddlePosition(MatchCalculator& mc, const Stance& stance) = 0;

  // Plays a bare stance sequence (the stance preview).
  virtual void RenderStances(MatchCalculator& mc,
                             const std::vector<std::shared_ptr<Stance>>& stances) = 0;
};

}  // namespace Tobra
