/*
 * Applies changes to the match that no listener hears of: binding view models, filling a slot and
 * marking a player as injured. Process does the work when the event is played.
 */
#include "match_engine/events/SilentEvents.h"

#include "match_engine/timeline/Match.h"

namespace Tobra {

BindEvent::BindEvent(float t) { time = t; }

void BindEvent::Process(Match& match) {
  if (match.CurrenFactory() == nullptr) return;
  // Binding happens once until the flag is cleared again, as a line-up replacement does;
  // InitModels below runs on each pass.
  if (!match.AnimationInit()) {
    match.BindModels();
    match.SetAnimationInit(true);
  }
  match.InitModels();
}

RefineEvent::RefineEvent(TeamEnum t, std::string id, int slot)
    : team(t), playerId(std::move(id)), posId(slot) {}

void RefineEvent::Process(Match& match) { TeamOf(match, team).RedefinePlayer(playerId, posId); }

CanNotMoveEvent::CanNotMoveEvent(TeamEnum team, std::string playerId, float t, float matchTime) {
  time = t;
  args = MakePayload(EventType::Text, team, t, matchTime,
                     std::vector<std::string>{std::move(playerId)});
}

void CanNotMoveEvent::Process(Match& match) {
  PlayerOf(match, args->teamId, args->playerIds->at(0)).injury = true;
}

}  // namespace Tobra
