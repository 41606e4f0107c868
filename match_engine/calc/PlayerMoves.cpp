/*
 * Builds player commands and, in some variants, refreshes his stored state afterwards.
 * ActFromState goes through AddCommand, so the player needs a command list first.
 */
#include "match_engine/calc/PlayerMoves.h"

#include "match_engine/calc/MatchCalculator.h"
#include "match_engine/motion/MovementPrimitives.h"
#include "match_engine/timeline/Command.h"

namespace Tobra {

void ActFromState(PlayerCalculator& p, ActionType at, const CVector3& turnTo, float time) {
  p.AddCommand(MakeCommand(at, p.position, p.speed, p.face, turnTo, time));
}

void StopCommandAt(PlayerCalculator& p, const CVector3& at, const CVector3& face, float time) {
  // Zero speed makes him stand, and passing the face twice leaves him nothing to turn towards.
  ActionStop::Act(p, at, CVector3(), face, face, time);
}

void StopAndRefreshAt(PlayerCalculator& p, const CVector3& at, const CVector3& face, float time) {
  StopCommandAt(p, at, face, time);
  // Must follow the stop, because CalStatus evaluates the current command.
  p.CalStatus(time);
}

void StopAtCurrentStep(MatchCalculator& mc, PlayerCalculator& p, const CVector3& at,
                       const CVector3& face) {
  p.SetTimeLine(mc.TimeLine());
  StopCommandAt(p, at, face, mc.TimeLine());
  p.step = mc.calStep();
  p.CalStatus(mc.TimeLine());
}

void StopWhereHeStands(PlayerCalculator& p, const CVector3& turnTo, float time) {
  ActFromState(p, ActionType::Stop, turnTo, time);
}

}  // namespace Tobra
