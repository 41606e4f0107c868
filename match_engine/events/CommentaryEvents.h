// The commentary events: each notifies its own type, then the commentary channel, with one
// payload, and both of its read-out forms are the payload text. Most carry a commentary text id
// in args; the classes that take a Random& draw it there, one draw per construction, so they must
// be constructed exactly where and in the order the round is choreographed.
#pragma once

#include <string>
#include <vector>

#include "match_engine/events/EventKinds.h"
#include "match_engine/events/EventSupport.h"
#include "match_engine/intake/RoundEnums.h"

namespace Tobra {

class Random;

// The start of a period or of a set piece: MatchStart 600000, SecondHalfStart 800001,
// ExtraFirstStart 850000, ExtraSecondStart 850003, PenaltyStart 900000; any other kind is a
// Text payload with the id 0.
class StartEvent : public CommentaryEvent {
 public:
  StartEvent(StartType startType, float time, float matchTime);
  void Process(Match&) override {}
};

// The end of a period: MiddleEnd 800000, SecondHalfEnd 800002, ExtraFirstEnd 850001,
// ExtraSecondEnd 850002, MatchEnd 700000. Any other end (a normal round, a shoot-out) is a Text
// payload without a text id, so it reaches the commentary channel twice. The first half and the
// first half of extra time change ends; every other end sets the ends back.
class EndEvent : public CommentaryEvent {
 public:
  EndEvent(RoundFinishedType endType, float time, float matchTime);
  // The match's FieldChanged becomes fieldChange.
  void Process(Match& match) override;

  bool fieldChange = false;
};

// Substitutions: on[i] comes on for off[i] (the lists have the same length). Players: all of on,
// then all of off; no text id.
class SwitchEvent : public CommentaryEvent {
 public:
  SwitchEvent(std::vector<std::string> on, std::vector<std::string> off, TeamEnum team, float time,
              float matchTime);
  // The team switches each pair in order, handing over the match's current view factory, then
  // element 1 of its switch counts goes down by the number of pairs.
  void Process(Match& match) override;

  std::vector<std::string> on;
  std::vector<std::string> off;
};

// Players [playerId, baller], text id 1400000.
class FoulEvent : public CommentaryEvent {
 public:
  FoulEvent(std::string playerId, std::string baller, TeamEnum team, float time, float matchTime);
  void Process(Match&) override {}
};

// Card and injury events also notify UpdatePlayerStatus with their payload, after their own type.
class PlayerStatusCommentaryEvent : public CommentaryEvent {
 public:
  void ExEvent(Match& match) override;
};

// Text id 1000000; the player's card becomes Yellow.
class YellowEvent : public PlayerStatusCommentaryEvent {
 public:
  YellowEvent(TeamEnum team, std::string playerId, float time, float matchTime);
  void Process(Match& match) override;
};

// Text id 1100000; the player's card becomes Red and the team sends him off.
class RedEvent : public PlayerStatusCommentaryEvent {
 public:
  RedEvent(TeamEnum team, std::string playerId, float time, float matchTime);
  void Process(Match& match) override;
};

// Text id 1200000; the player's card becomes DoubleYellow and the team sends him off.
class DoubleYelloEvent : public PlayerStatusCommentaryEvent {
 public:
  DoubleYelloEvent(TeamEnum team, std::string playerId, float time, float matchTime);
  void Process(Match& match) override;
};

// Text id 1500000 + d(6); the player's hurt state becomes Hurt.
class HurtEvent : public PlayerStatusCommentaryEvent {
 public:
  HurtEvent(Random& random, TeamEnum team, float time, float matchTime, std::string playerId);
  void Process(Match& match) override;
};

// Text id 1300000 + d(5); the player's hurt state becomes Injury.
class InjuryEvent : public PlayerStatusCommentaryEvent {
 public:
  InjuryEvent(Random& random, TeamEnum team, std::string playerId, float time, float matchTime);
  void Process(Match& match) override;
};

// Players [playerId, keeper, supporter], text id 350000 + d(6); the team scores.
class GoalEvent : public CommentaryEvent {
 public:
  GoalEvent(Random& random, std::string playerId, std::string keeper, std::string supporter,
            TeamEnum team, float time, float matchTime);
  void Process(Match& match) override;
};

// Text id 300001 for a header, else 300000; no draw.
class ShootEvent : public CommentaryEvent {
 public:
  ShootEvent(std::string shooter, TeamEnum team, ShootType shootType, float time, float matchTime);
  void Process(Match&) override {}

  ShootType shootType;
};

// Players [shooter, keeper], text id 310000. The match clock comes before the timeline time.
class ShootAsideEvent : public CommentaryEvent {
 public:
  ShootAsideEvent(std::string shooter, std::string keeper, TeamEnum team, float matchTime,
                  float time, ShootAsideType type);
  void Process(Match&) override {}

  ShootAsideType type;
};

// Players [passer, "", recver]; text id 100000 + d(13) for a short pass, else 150000 + d(6).
class PassEvent : public CommentaryEvent {
 public:
  PassEvent(Random& random, PassType passType, std::string passer, std::string recver,
            TeamEnum team, float time, float matchTime);
  void Process(Match&) override {}

  PassType passType;
};

// Players [baller, playerid], text id 400000 + trunc(r + r).
class BreakEvent : public CommentaryEvent {
 public:
  BreakEvent(Random& random, float time, float gameTime, TeamEnum team, std::string playerid,
             std::string baller);
  void Process(Match&) override {}
};

// Players [playerid, baller], text id 200000 + d(6).
class StealEvent : public CommentaryEvent {
 public:
  StealEvent(Random& random, float time, float gameTime, TeamEnum team, std::string playerid,
             std::string baller);
  void Process(Match&) override {}
};

// Players [keeper], text id 305001.
class SaveEvent : public CommentaryEvent {
 public:
  SaveEvent(std::string keeper, TeamEnum team, float time, float matchTime);
  void Process(Match&) override {}
};

// Players [shooter, keeper], args [960000 + d(12), round]; the team's last penalty mark becomes
// 1 (scored).
class PenaltyGoalEvent : public CommentaryEvent {
 public:
  PenaltyGoalEvent(Random& random, TeamEnum team, std::string shooter, std::string keeper,
                   int round, float time, float matchTime);
  void Process(Match& match) override;
};

// Players [shooter, keeper], args [970000 + d(9), round]; the team's last penalty mark becomes
// 2 (missed).
class PenaltyFailedEvent : public CommentaryEvent {
 public:
  PenaltyFailedEvent(Random& random, TeamEnum team, std::string shooter, std::string keeper,
                     int round, float time, float matchTime);
  void Process(Match& match) override;
};

}  // namespace Tobra
