// The stance renderer and the AI step loop. For each step of a round's plan it maps the step's
// stance onto both teams as destinations (mirrored for the side playing toward x = 0), assigns
// marking, and runs the loop: the calculation step advances one step at a time, the ball carrier
// plays the step's goal once it is free, and every free player acts on every second step
// (even list indices on even steps, odd on odd), until the goal has been played and the new
// ball carrier is free again. It also places the players for a round's first step and for a
// kick-off, and plays the stance preview. Nothing here draws; the draws come from the players'
// actions.
#pragma once

#include <memory>
#include <vector>

#include "match_engine/calc/StanceMessage.h"

namespace Tobra {

class MatchCalculator;
class PlayerCalculator;
class Stance;
class TeamCalculator;

class AnimationRender {
 public:
  // The AI step loop of one plan step stops with an error naming the round after this many
  // steps: far beyond any round a valid description gives.
  static constexpr int STEP_CAP = 20000;

  // Plays a round's plan.
  static void RenderStances(MatchCalculator& mc, std::vector<StanceMessage>& sms);
  // Plays a bare stance sequence (the stance preview), home attacking.
  static void RenderStances(MatchCalculator& mc,
                            const std::vector<std::shared_ptr<Stance>>& stances);

  // Destinations of both teams from a stance. Rejects the round when an outfield player of
  // either team finds no placeholder.
  static void MapDestToPlayers(MatchCalculator& mc, const Stance& stance);
  static void MapDestToTeam(TeamCalculator& team, const Stance& stance, bool atk);
  // The ball carrier of a stance: the attacker whose destination is nearest to the centre of the
  // stance's zone. It becomes the carrier, or the carrier's next carrier when there is one.
  static void MapBaller(TeamCalculator& atkTeam, const Stance& stance);
  static PlayerCalculator* GetNextBaller(TeamCalculator& atkTeam, const Stance& stance);

  // The set-up of a round's first step, and the kick-off line-up.
  static void InitPosition(MatchCalculator& mc, const Stance& stance);
  static void InitMiddlePosition(MatchCalculator& mc, const Stance& stance);

  // Every attacking outfield player is marked by the defending outfield player whose destination
  // is nearest to his.
  static void MapTheDefender(MatchCalculator& mc);
  // The defending outfield player whose destination is nearest to the ball carrier's (or to
  // `baller`'s); none when there is no carrier or no such player.
  static PlayerCalculator* FindMainDefender(MatchCalculator& mc);
  static PlayerCalculator* FindMainDefender(MatchCalculator& mc, const PlayerCalculator& baller);

  // The AI step loop of one plan step.
  static void Transition(MatchCalculator& mc, const Stance& stance, TransitionMessage& tm);

  // Lets the free outfield players of a team catch up by a few steps (not used by the match).
  static void TeamMoveToDest(MatchCalculator& mc, TeamCalculator& team, bool toCurrentDest);
};

}  // namespace Tobra
