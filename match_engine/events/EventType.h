// The notification kinds: key of the match's listener channels and the event type handed to the
// scripts. Text (0) is the commentary channel.
#pragma once

namespace Tobra {

enum class EventType : int {
  Text = 0,
  MatchStart = 1,
  MatchEnd = 2,
  EntitiesShow = 3,
  EntitiesHide = 4,
  MiddleEnd = 5,
  SecondHalfStart = 6,
  SecondHalfEnd = 7,
  ExtraFirstStart = 8,
  ExtraFirstEnd = 9,
  ExtraSecondStart = 10,
  ExtraSecondEnd = 11,
  FreeKick = 12,
  PenaltyStart = 13,
  PenaltyRoundStart = 14,
  PenaltyShoot = 15,
  PenaltyGoal = 16,
  PenaltyFailed = 17,
  UpdatePenaltyState = 18,
  Switch = 19,
  Skill = 20,
  Corner = 21,
  Foul = 22,
  Yellow = 23,
  Red = 24,
  DoubleYellow = 25,
  Hurt = 26,
  Injury = 27,
  Goal = 28,
  Shoot = 29,
  ShootAside = 30,
  Pass = 31,
  Break = 32,
  Steal = 33,
  Save = 34,
  UpdateScore = 35,
  UpdateFormation = 36,
  UpdatePlayerStatistics = 37,
  UpdateStatistics = 38,
  UpdatePlayerStatus = 39,
  UpdateTactics = 40,
  UpdateDuties = 41,
  Ready = 42,
  Hightlight = 43,
  Mark = 44,
  Allin = 45,
  PassAction = 46,
  Shine = 47,
  Tail = 48,
};

inline constexpr int kEventTypeCount = 49;

}  // namespace Tobra
