// Enumerations the match description carries as integers. The reader stores the integer it was
// given, so a value outside the named ones passes through unchanged.
#pragma once

namespace Tobra {

enum class Card : int { Void = 0, Yellow = 1, DoubleYellow = 2, Red = 3 };
enum class Hurt : int { Void = 0, Hurt = 1, Injury = 2 };

// Kind of round ("rt"). Normal, corners and free kicks carry key phases, the others penalty kicks.
enum class RoundType : int {
  Normal = 0,
  LeftCorner = 1,
  FreeKick = 2,
  Penalty = 3,
  PenaltyKick = 4,
  RightCorner = 5,
};

// Which period ends after the round ("ft").
enum class RoundFinishedType : int {
  Normal = 0,
  FirstHalf = 1,
  SecondHalf = 2,
  ExFirstHalf = 3,
  ExSecondHalf = 4,
  Penalty = 5,
  MatchEnd = 6,
};

// How the round's play ends ("fw").
enum class FinishedType : int {
  Stealed = 0,
  Rescue = 1,
  Goal = 2,
  Saved = 3,
  ShootAside = 4,
  Void = 5,
};

enum class InstructionType : int {
  Switch = 0,
  Foul = 1,
  Yellow = 2,
  DoubleYellow = 3,
  Red = 4,
  Hurt = 5,
  Injury = 6,
  Tactics = 7,
  Skill = 8,
};

// Carried by the round record but read by nothing; no value is named.
enum class LastStage : int {};

}  // namespace Tobra
