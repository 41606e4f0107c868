// The silent events: they change the match and notify nobody, and have no read-out form.
#pragma once

#include <string>

#include "match_engine/events/EventSupport.h"

namespace Tobra {

// With a view factory selected: binds the models unless they are bound since the last restart,
// then initialises them.
class BindEvent : public SilentEvent {
 public:
  explicit BindEvent(float time);
  void Process(Match& match) override;
};

// A slot change of the calculation, filed with timeline time 0 so that it fires together with
// the event filed just before it (for a substitution, the switch): the team (home for 1, away
// for 2) puts the player into slot posId; the id "0" empties the slot.
class RefineEvent : public SilentEvent {
 public:
  RefineEvent(TeamEnum team, std::string playerId, int posId);
  void Process(Match& match) override;

  TeamEnum team;
  std::string playerId;
  int posId;
};

// The player can no longer move: his injury flag becomes true. Its payload (team, [playerId],
// type Text) is never sent.
class CanNotMoveEvent : public SilentEvent {
 public:
  CanNotMoveEvent(TeamEnum team, std::string playerId, float time, float matchTime);
  void Process(Match& match) override;
};

}  // namespace Tobra
