// The record of one playback player: shirt number, id, card, hurt state and status.
#pragma once

#include <string>

#include "match_engine/intake/RoundData.h"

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

  Player* player;
  int num = 0;
  std::string playerID;
  Tobra::Card card = Tobra::Card::Void;
  Tobra::Hurt hurt = Tobra::Hurt::Void;
  // As the line-up gave it; 3 once the player was substituted off.
  int status = 0;
};

}  // namespace Tobra
