// Kinds the event classes are made with: which period starts, how a shot is taken or missed, how
// a pass is played.
#pragma once

namespace Tobra {

enum class StartType : int {
  Match = 0,
  SecondHalf = 1,
  ExFirstHalf = 2,
  ExSecondHalf = 3,
  Penalty = 4,
  FreeKick = 5,
  Corner = 6,
};

enum class ShootType : int { LongShoot = 0, ShortShoot = 1, Head = 2 };

enum class ShootAsideType : int { Aside = 0, Fly = 1 };

enum class PassType : int { ShortPass = 0, LongPass = 1, DirectPass = 2 };

}  // namespace Tobra
