// The record of one playback player: shirt number, id, card, hurt state and status, and the role
// test the views use.
#pragma once

#include <string>

#include "match_engine/intake/RoundData.h"
#include "match_engine/pitch/Role.h"

namespace Tobra {

class Player;

class PlayerData {
 public:
  explicit PlayerData(Player* p) : player(p) {}

  int Num() const { return num; }
  void SetNum(int n) { num = n; }
  const std::string& PlayerID() const { return playerID; }
  void SetPlayerID(std::string id) { playerID = std::move(id); }
  Tobra::Card Card() const { return card; }
  void SetCard(Tobra::Card c) { card = c; }
  Tobra::Hurt Hurt() const { return hurt; }
  void SetHurt(Tobra::Hurt h) { hurt = h; }
  int Status() const { return status; }
  void SetStatus(int s) { status = s; }

  // Whether the player holds a slot of the role. The roles group the slots more coarsely than
  // the calculation side's one slot per role: DC is 11-13, DMC 21-23, MC 31-33, AMC 41-43, ST
  // 51-53; DCL, DCR, DMCL, DMCR, MCL, MCR, AMCL, AMCR, STL, STR and VOID hold no slot.
  bool IsA(Role role) const;
  // The role of the player's slot: GK without a slot, VOID for a slot no role covers.
  Role GetRole() const;
  // The role covering a slot id in that grouping, VOID for none.
  static Role RoleOfSlot(int slot);

  Player* player;
  int num = 0;
  std::string playerID;
  Tobra::Card card = Tobra::Card::Void;
  Tobra::Hurt hurt = Tobra::Hurt::Void;
  // As the line-up gave it; 3 once the player was substituted off.
  int status = 0;
};

}  // namespace Tobra
