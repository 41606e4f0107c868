// Named groups of formation slots (slot = row * 10 + column).
#pragma once

#include <array>

namespace Tobra {

// The goalkeeper's slot.
inline constexpr int KEEPER_SLOT = 2;

// Groups the slots 10 to 54 by row and again by column, so a slot belongs to several groups: 21 is
// in both DM and MIDDLE.
struct PositionConfig {
  static constexpr std::array<int, 5> DL{10, 11, 12, 13, 14};
  static constexpr std::array<int, 5> DM{20, 21, 22, 23, 24};
  static constexpr std::array<int, 5> MC{30, 31, 32, 33, 34};
  static constexpr std::array<int, 5> AM{40, 41, 42, 43, 44};
  static constexpr std::array<int, 5> ST{50, 51, 52, 53, 54};
  static constexpr std::array<int, 5> LEFT{10, 20, 30, 40, 50};
  static constexpr std::array<int, 5> RIGHT{14, 24, 34, 44, 54};
  // Columns 1 to 3 of the five rows; together with LEFT and RIGHT it covers all 25 slots once.
  static constexpr std::array<int, 15> MIDDLE{11, 12, 13, 21, 22, 23, 31, 32,
                                              33, 41, 42, 43, 51, 52, 53};
  // The three rows DL, DM and MC in full.
  static constexpr std::array<int, 15> MIDDLEKICKOFF{10, 11, 12, 13, 14, 20, 21, 22,
                                                     23, 24, 30, 31, 32, 33, 34};
};

}  // namespace Tobra
