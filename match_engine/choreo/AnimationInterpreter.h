// Turns one round record into the round's choreography. Set pieces (corners, free kicks, the
// penalty shoot-out) are scripted directly; every other round is open play: the opening skills
// are shown, then the round's plan is built from the key pairs the server sent, backward in time
// (last stage, attack stage, build-up passes), reversed and handed to the stance renderer. The
// plan always ends in the finish the round record names. Stateless.
#pragma once

#include <vector>

#include "match_engine/calc/StanceMessage.h"
#include "match_engine/intake/RoundData.h"
#include "match_engine/stance/StanceCollection.h"

namespace Tobra {

class MatchCalculator;
class PlayerCalculator;

class AnimationInterpreter {
 public:
  // Choreographs one round; consumes its key pairs. A round the open play cannot plan (no key
  // pair, an assisted goal with a single pair, a build-up player without formation neighbours,
  // a stance missing from the library) is rejected with an error naming the round.
  static void Interpreter(StanceCollection* sc, MatchCalculator& mc, RoundData& roundData);

  // The planners append steps backward in time.
  // The round's last phase; returns its attacker.
  static PlayerCalculator* LastStage(std::vector<StanceMessage>& list, MatchCalculator& mc,
                                     StanceCollection& sc, RoundData& rd);
  // The remaining key phases; returns the first key attacker.
  static PlayerCalculator* AttkStage(std::vector<StanceMessage>& list, MatchCalculator& mc,
                                     StanceCollection& sc, RoundData& rd,
                                     PlayerCalculator* nextBaller);
  // The build-up passes: playerCount + 1 of them, to random formation neighbours.
  static void PushStage(int playerCount, RoundData& rd, PlayerCalculator* baller,
                        StanceCollection& sc, MatchCalculator& mc,
                        std::vector<StanceMessage>& list);
  // The stance of a phase type (0 build-up, 1 midfield, 2 final third) in a column; none for
  // another type.
  static StancePtr GetStance(int type, int line, const StanceCollection& sc);

  // The set pieces (SetPieces.cpp).
  static void FreeKick(MatchCalculator& mc, RoundData& rd);
  static void Corner(MatchCalculator& mc, RoundData& rd, bool left);
  static void Penalty(MatchCalculator& mc, RoundData& rd);

  // The final-phase stance.
  static constexpr int FINAL_NODE = 18;
  static constexpr int FINAL_STANCE = 121;
};

}  // namespace Tobra
