// The set pieces: free kicks, corners and the penalty shoot-out. They are scripted step by step
// rather than planned with stances; until that choreography exists such a round is rejected with
// an error naming the round.
#include "match_engine/calc/MatchCalculator.h"
#include "match_engine/choreo/AnimationInterpreter.h"

namespace Tobra {

void AnimationInterpreter::FreeKick(MatchCalculator& mc, RoundData&) {
  mc.Reject("free kicks are not supported yet");
}

void AnimationInterpreter::Corner(MatchCalculator& mc, RoundData&, bool left) {
  mc.Reject(std::string(left ? "left" : "right") + " corners are not supported yet");
}

void AnimationInterpreter::Penalty(MatchCalculator& mc, RoundData&) {
  mc.Reject("the penalty shoot-out is not supported yet");
}

}  // namespace Tobra
