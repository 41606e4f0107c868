// The notification events: each notifies its own type only, with its payload. Those that also
// have an entry in the replayed event array derive from JsonNotificationEvent. None draws.
#pragma once

#include <string>
#include <vector>

#include "match_engine/events/EventKinds.h"
#include "match_engine/events/EventSupport.h"
#include "match_engine/intake/RoundData.h"

namespace Tobra {

// The models are shown (EntitiesShow, team = the attacking side): with a view factory selected,
// the display state changes and animation goes on.
class DisplayEvent : public NotificationEvent {
 public:
  DisplayEvent(float time, TeamEnum atk, float gameTime);
  void Process(Match& match) override;
};

// The models are idled (EntitiesHide): with a view factory selected, the display state changes
// and animation goes off.
class HideEvent : public NotificationEvent {
 public:
  HideEvent(float time, float matchTime);
  void Process(Match& match) override;
};

// FreeKick for a free kick, Corner for a corner, Text (0) for any other start type.
class PlaceKickStartEvent : public NotificationEvent {
 public:
  PlaceKickStartEvent(StartType startType, float time, float matchTime, TeamEnum team);
};

// Args [round]; appends a 0 (not yet taken) mark to both teams' penalty lists.
class PenaltyRoundStart : public JsonNotificationEvent {
 public:
  PenaltyRoundStart(int round, float time, float matchTime);
  void Process(Match& match) override;
};

// Players [shooter, keeper].
class PenaltyShootEvent : public JsonNotificationEvent {
 public:
  PenaltyShootEvent(TeamEnum team, float time, float matchTime, std::string shooter,
                    std::string keeper);
};

class UpdatePenaltyScore : public NotificationEvent {
 public:
  UpdatePenaltyScore(float time, float matchTime);
};

// Players [playerId], args [skillid] (a text); the player's view model, when he has one, shows
// the skill.
class SkillEvent : public JsonNotificationEvent {
 public:
  SkillEvent(float time, float matchTime, TeamEnum team, std::string skillid, std::string playerId);
  void Process(Match& match) override;
};

class UpdateScoreEvent : public NotificationEvent {
 public:
  UpdateScoreEvent(float time, float matchTime, TeamEnum team);
};

class UpdateFormationEvent : public NotificationEvent {
 public:
  UpdateFormationEvent(TeamEnum team, float time, float matchTime);
};

class UpdatePlayerStatEvent : public NotificationEvent {
 public:
  UpdatePlayerStatEvent(float time, float matchTime);
};

class UpdateTeamStatEvent : public NotificationEvent {
 public:
  UpdateTeamStatEvent(float time, float matchTime);
};

// Players: the given ids.
class UpdatePlayerStatusEvent : public NotificationEvent {
 public:
  UpdatePlayerStatusEvent(TeamEnum team, float time, float matchTime,
                          std::vector<std::string> players);
};

// Tactics changes of the team (UpdateTactics): each instruction's data is [index, values...],
// every element read through its text as an integer.
class UpdateTacticsEvent : public NotificationEvent {
 public:
  UpdateTacticsEvent(std::vector<Instruction> ins, TeamEnum team, float time, float matchTime);
  // In order, the entry at each index of the team's tactics list (home for 1, away otherwise)
  // is replaced by the instruction's values. An index outside the list or an element that is
  // not a whole number is an error.
  void Process(Match& match) override;

  std::vector<Instruction> ins;
};

class UpdateDutyEvent : public NotificationEvent {
 public:
  UpdateDutyEvent(TeamEnum team, float time, float matchTime);
};

class ReadyEvent : public NotificationEvent {
 public:
  ReadyEvent(float time, float gameTime);
};

// Players [playerId]; the named player of the team is the only one highlighted on the pitch.
class Highlight : public NotificationEvent {
 public:
  Highlight(TeamEnum team, float time, float matchTime, std::string playerId);
  // The other team's players on the pitch lose their highlight, then each of the team's players
  // on the pitch is highlighted exactly when he is the named one. Substitutes are not touched.
  void Process(Match& match) override;
};

// Players [playerId]; the named player of the team is the only one marked on the pitch.
class MarkEvent : public NotificationEvent {
 public:
  MarkEvent(TeamEnum team, float time, float matchTime, std::string playerId);
  // Each of the team's players on the pitch is marked exactly when he is the named one, then the
  // other team's players on the pitch lose their mark.
  void Process(Match& match) override;
};

class AllinEvent : public NotificationEvent {
 public:
  AllinEvent(float time, float gameTime, TeamEnum team);
};

// Players [playerId]; the player's view model, when he has one, shines.
class ShineEvent : public JsonNotificationEvent {
 public:
  ShineEvent(float time, float matchTime, TeamEnum team, int shine, int color,
             std::string playerId);
  void Process(Match& match) override;

  int shine;
  int color;
};

// The ball's tail flag becomes `tail`.
class TailEvent : public JsonNotificationEvent {
 public:
  TailEvent(float time, float matchTime, bool tail);
  void Process(Match& match) override;

  bool tail;
};

}  // namespace Tobra
