// Formation roles and the one-slot-per-role table of the calculation side.
#pragma once

namespace Tobra {

// Stored as plain integers in the stance resource, so any int value may appear; only 0..25 name
// a formation slot.
enum class Role : int {
  GK = 0,
  DL = 1,
  DCL = 2,
  DC = 3,
  DCR = 4,
  DR = 5,
  WBL = 6,
  WBR = 7,
  DMCL = 8,
  DMC = 9,
  DMCR = 10,
  MC = 11,
  MCL = 12,
  MCR = 13,
  ML = 14,
  MR = 15,
  AMC = 16,
  AMCL = 17,
  AMCR = 18,
  AML = 19,
  AMR = 20,
  STL = 21,
  STR = 22,
  ST = 23,
  WFL = 24,
  WFR = 25,
  VOID = 26,
};

inline constexpr int kRoleCount = 26;  // GK..WFR; VOID is not a role of any slot

// Slot id (row * 10 + column) of a role; -1 for VOID and any value outside GK..WFR.
constexpr int RoleToSlot(Role role) {
  constexpr int kSlots[kRoleCount] = {
      2,                   // GK
      10, 11, 12, 13, 14,  // DL DCL DC DCR DR
      20, 24,              // WBL WBR
      21, 22, 23,          // DMCL DMC DMCR
      32, 31, 33, 30, 34,  // MC MCL MCR ML MR
      42, 41, 43, 40, 44,  // AMC AMCL AMCR AML AMR
      51, 53, 52,          // STL STR ST
      50, 54,              // WFL WFR
  };
  const int r = static_cast<int>(role);
  return r >= 0 && r < kRoleCount ? kSlots[r] : -1;
}

// The role standing in a slot, or VOID for a slot no role uses.
constexpr Role SlotToRole(int slot) {
  for (int r = 0; r < kRoleCount; ++r) {
    if (RoleToSlot(static_cast<Role>(r)) == slot) return static_cast<Role>(r);
  }
  return Role::VOID;
}

}  // namespace Tobra
