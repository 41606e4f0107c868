// Turns one round record into the round's choreography. Set pieces (corners, free kicks, the
// penalty shoot-out) are scripted directly; every other round is open play: the opening skills
// are shown, then the round's plan is built from the key pairs the server sent, backward in time
// (last stage, attack stage, build-up passes), reversed and handed to the stance renderer. The
// plan always ends in the finish the round record names. Stateless.
#pragma once

#include <array>
#include <vector>

#include "match_engine/calc/StanceMessage.h"
#include "match_engine/intake/RoundData.h"
#include "match_engine/math/CVector3.h"
#include "match_engine/stance/StanceCollection.h"

namespace Tobra {

class MatchCalculator;
class PlayerCalculator;
class TeamCalculator;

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

  // The set pieces (SetPieces.cpp), scripted without stances. A free kick or corner takes its
  // kicker and receivers from the attacker slots of the last three key pairs; a set piece the
  // line-ups cannot play (no key pair, a goalkeeper or key player missing, too few players for
  // the wall or the supporters) is rejected with an error naming the round.
  static void FreeKick(MatchCalculator& mc, RoundData& rd);
  static void Corner(MatchCalculator& mc, RoundData& rd, bool left);
  // Every kick of the round's shoot-out list, in order.
  static void Penalty(MatchCalculator& mc, RoundData& rd);

  // Placements: each player is stopped at his place at the current time and his state
  // refreshed there.
  // The ball 25 to 35 m from the attacked goal line, the kicker 3.95 m behind it.
  static void InitFreeKickBallerPosition(MatchCalculator& mc, PlayerCalculator& kicker);
  // The ball on a corner of the attacked goal line, the kicker 3.95 m outside the pitch.
  static void InitCornerKickPosition(MatchCalculator& mc, PlayerCalculator& kicker, bool left);
  // Both goalkeepers in front of their goals, facing the ball.
  static void InitKeeperPos(MatchCalculator& mc);
  // Three or four defenders taken out of `defs` into a wall 10 m from the ball toward the
  // keeper; returns the wall.
  static std::vector<PlayerCalculator*> InitWallPos(MatchCalculator& mc, PlayerCalculator& kicker,
                                                    PlayerCalculator& keeper,
                                                    std::vector<PlayerCalculator*>& defs);
  // Two or three attackers taken out of `atks` to stand about the kicker; returns them.
  static std::vector<PlayerCalculator*> InitSupportPos(MatchCalculator& mc,
                                                       PlayerCalculator& kicker,
                                                       std::vector<PlayerCalculator*>& atks);
  // The rest in attacker-defender pairs 10 to 12 m from the attacked goal line.
  static void InitScramblePosition(MatchCalculator& mc, std::vector<PlayerCalculator*>& atks,
                                   std::vector<PlayerCalculator*>& defs);

  // Delivery: a pass of 4 steps along the ground, or of 7 steps lifted from 15 m on, to where
  // the receiver runs; the receiver then holds the ball.
  static void PassTo(MatchCalculator& mc, PlayerCalculator& baller, PlayerCalculator& recver);
  // The shot with the round's result.
  static void Shoot(MatchCalculator& mc, PlayerCalculator& baller, PlayerCalculator& keeper,
                    const RoundData& rd);
  // From startStep to endStep every player of atks, then of defs, walks or stands in 2-step
  // moves toward the point halfway to the goal `def` defends.
  static void PlayersMovement(MatchCalculator& mc, int endStep, const TeamCalculator& def,
                              const std::vector<PlayerCalculator*>& atks,
                              const std::vector<PlayerCalculator*>& defs, int startStep);

  // The goalkeeper's dive and the ball of one shoot-out kick: data = [team, shooter slot,
  // 1 when scored], `round` the shoot-out round.
  static void PenaltyGoal(MatchCalculator& mc, const std::array<int, 3>& data, int round);
  // Where a scored penalty ends: the line from the shooter through the aim on the goal line of
  // x = 0 meets the back of the net, or a side net when it leaves the goal through one.
  static CVector3 PenaltyNetPoint(const CVector3& shooter, const CVector3& aim);

  // The final-phase stance.
  static constexpr int FINAL_NODE = 18;
  static constexpr int FINAL_STANCE = 121;
};

}  // namespace Tobra
