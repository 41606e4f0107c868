/*
 * Derives a player's role from the slot he holds at the moment of the call. Nothing is cached, so
 * a slot change shows at the next query.
 */
#include "match_engine/timeline/PlayerData.h"

#include "match_engine/timeline/Player.h"

namespace Tobra {

Role PlayerData::RoleOfSlot(int slot) {
  switch (slot) {
    case 2:
      return Role::GK;
    case 10:
      return Role::DL;
    case 11:
    case 12:
    case 13:
      return Role::DC;
    case 14:
      return Role::DR;
    case 20:
      return Role::WBL;
    case 21:
    case 22:
    case 23:
      return Role::DMC;
    case 24:
      return Role::WBR;
    case 30:
      return Role::ML;
    case 31:
    case 32:
    case 33:
      return Role::MC;
    case 34:
      return Role::MR;
    case 40:
      return Role::AML;
    case 41:
    case 42:
    case 43:
      return Role::AMC;
    case 44:
      return Role::AMR;
    case 50:
      return Role::WFL;
    case 51:
    case 52:
    case 53:
      return Role::ST;
    case 54:
      return Role::WFR;
    default:
      return Role::VOID;
  }
}

bool PlayerData::IsA(Role role) const {
  const Grid* grid = player != nullptr ? player->GetGrid() : nullptr;
  // Without the VOID test, a player in a slot no role covers, such as 0, would match Role::VOID.
  return grid != nullptr && role != Role::VOID && RoleOfSlot(grid->GetPosId()) == role;
}

Role PlayerData::GetRole() const {
  const Grid* grid = player != nullptr ? player->GetGrid() : nullptr;
  // GK here can also mean no slot at all, whereas IsA(Role::GK) is false for such a player.
  return grid != nullptr ? RoleOfSlot(grid->GetPosId()) : Role::GK;
}

}  // namespace Tobra
