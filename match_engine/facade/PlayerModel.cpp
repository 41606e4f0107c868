/*
 * Reads the bound playback player for the view. Each read-out goes through Bound, so it throws
 * while no player is set; position, speed and facing then pass through Mirror, which depends on
 * the match reached by way of the player's team.
 */
#include "match_engine/facade/PlayerModel.h"

#include <stdexcept>

#include "match_engine/facade/Mirror.h"
#include "match_engine/timeline/Match.h"
#include "match_engine/timeline/Player.h"
#include "match_engine/timeline/Team.h"

namespace Tobra {

namespace {

bool FieldChanged(const Player& p) {
  // A player without a team, or whose team has no match, is read out unmirrored.
  return p.team != nullptr && p.team->GetMatch() != nullptr && p.team->GetMatch()->FieldChanged;
}

}  // namespace

const Player& PlayerModel::Bound() const {
  if (player == nullptr) throw std::logic_error("The player model is not bound to a player");
  return *player;
}

PlayerModel::Point3 PlayerModel::Position() const {
  const Player& p = Bound();
  return Mirror::Point(p.Position(), FieldChanged(p));
}

PlayerModel::Point3 PlayerModel::Velocity() const {
  const Player& p = Bound();
  return Mirror::Direction(p.speed, FieldChanged(p));
}

PlayerModel::Point3 PlayerModel::FaceTo() const {
  const Player& p = Bound();
  return Mirror::Direction(p.face, FieldChanged(p));
}

bool PlayerModel::IsA(Role role) const { return Bound().playerData.IsA(role); }
Role PlayerModel::GetRole() const { return Bound().playerData.GetRole(); }
int PlayerModel::GetNum() const { return Bound().playerData.num; }

int PlayerModel::GetTeamID() const {
  const Player& p = Bound();
  // 0 stands for a player without a team, apart from 1 and 2.
  return p.team != nullptr ? p.team->TeamID() : 0;
}

// The result refers into the player's own data, so it must not be kept beyond the player.
const std::string& PlayerModel::GetPlayerID() const { return Bound().playerData.playerID; }
bool PlayerModel::HightLighted() const { return Bound().highLighted; }
bool PlayerModel::Marked() const { return Bound().marked; }

}  // namespace Tobra
