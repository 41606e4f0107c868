/*
 * Keeps one team's slots and players consistent while a round is calculated, and picks players
 * from them for the choreography. The grids and playersMap vectors own the objects; the id tables,
 * the on-pitch and injured lists and the slots hold plain pointers into them, so a player who goes
 * off remains a valid object. The match pointer, the team id, the slots and the players have to be
 * in place before rounds use the team. Scans reach slots by row and column through GetGrid, and
 * picks draw from the match's generator, so one draw more or less shifts those that follow.
 */
#include "match_engine/calc/TeamCalculator.h"

#include <algorithm>
#include <stdexcept>

#include "match_engine/calc/MatchCalculator.h"
#include "match_engine/config/PositionConfig.h"

namespace Tobra {

namespace {

// A missing player is no error: Switch calls this on both lists, though an uninjured player is in
// only one. Only the first entry goes, so a list should name a player once.
void Erase(std::vector<PlayerCalculator*>& list, const PlayerCalculator* player) {
  const auto it = std::find(list.begin(), list.end(), player);
  if (it != list.end()) list.erase(it);
}

std::string SlotText(const std::array<int, 2>& pos) {
  return std::to_string(GridNumbering::PosId2Int(pos[0], pos[1]));
}

}  // namespace

TeamCalculator::TeamCalculator() = default;

GridCalculator& TeamCalculator::AddGrid(std::unique_ptr<GridCalculator> grid) {
  const int id = grid->PosId();
  // The range test must come first because id indexes the array. The raw pointer stored below
  // outlives growth of the vector, which moves the unique_ptrs but not the slots.
  if (id < 0 || id >= SLOT_LOOKUP || gridById[id] != nullptr) {
    throw std::invalid_argument("Slot " + std::to_string(id) + " cannot be added twice");
  }
  gridById[id] = grid.get();
  grids.push_back(std::move(grid));
  return *grids.back();
}

PlayerCalculator& TeamCalculator::AddPlayer(std::unique_ptr<PlayerCalculator> player) {
  if (!playersById.emplace(player->PlayerId(), player.get()).second) {
    throw std::invalid_argument("Player " + player->PlayerId() + " is listed twice");
  }
  player->team = this;
  playersMap.push_back(std::move(player));
  return *playersMap.back();
}

void TeamCalculator::AddInjured(PlayerCalculator& player) {
  injury.push_back(&player);
  player.SetCantMove(true);
}

void TeamCalculator::PutOnPitch(PlayerCalculator& player, int posId) {
  GetGrid(posId).SetPlayer(&player);
  players.push_back(&player);
}

// Reads teamId, so SetTeamId has to come first. Home defends x = 0 and attacks x = 110; away is
// the reverse.
void TeamCalculator::Init() {
  const CVector3 home(0, 37.5f, 0);
  const CVector3 away(110, 37.5f, 0);
  if (teamId == TeamEnum::Home) {
    atkGoalPosition = away;
    defGoalPosition = home;
  } else {
    atkGoalPosition = home;
    defGoalPosition = away;
  }
  front = defGoalPosition.X();
}

PlayerCalculator* TeamCalculator::GetPlayerByPlayerId(const std::string& playerId) const {
  const auto it = playersById.find(playerId);
  return it == playersById.end() ? nullptr : it->second;
}

bool TeamCalculator::HasGrid(int posId) const {
  return posId >= 0 && posId < SLOT_LOOKUP && gridById[posId] != nullptr;
}

GridCalculator& TeamCalculator::GetGrid(int posId) const {
  if (!HasGrid(posId)) throw std::out_of_range("No slot " + std::to_string(posId));
  return *gridById[posId];
}

bool TeamCalculator::IsOnPitch(const PlayerCalculator& player) const {
  return std::find(players.begin(), players.end(), &player) != players.end();
}

bool TeamCalculator::IsInjured(const PlayerCalculator& player) const {
  return std::find(injury.begin(), injury.end(), &player) != injury.end();
}

PlayerCalculator* TeamCalculator::GetPlayerByPosId(int pos) const {
  if (pos == -1 || pos == 0) return nullptr;
  return GetGrid(pos).GetPlayer();
}

void TeamCalculator::InitCommandList(int index) {
  for (PlayerCalculator* p : players) p->InitCommandList(index);
}

// Callers get a reference without testing it, which relies on Reject not returning.
PlayerCalculator& TeamCalculator::RequirePlayer(const std::string& playerId) const {
  PlayerCalculator* p = GetPlayerByPlayerId(playerId);
  if (p == nullptr) {
    match->Reject("team " + std::to_string(static_cast<int>(teamId)) + " has no player " +
                  playerId);
  }
  return *p;
}

// The slot is looked up before the id is read, so an unknown slot throws even when the id is "0".
void TeamCalculator::RedefinePlayer(const std::string& playerId, int posId) {
  GridCalculator& grid = GetGrid(posId);
  if (playerId == "0") {
    grid.SetPlayer(nullptr);
    return;
  }
  PlayerCalculator& p = RequirePlayer(playerId);
  if (IsInjured(p) || p.sendOff) return;
  grid.SetPlayer(&p);
}

// Both ids are resolved before anything changes, so an unknown one leaves the lists untouched. The
// incoming player needs his own command list here because InitCommandList reaches only players
// already on the pitch.
void TeamCalculator::Switch(const std::string& offField, const std::string& onField, int index) {
  PlayerCalculator& comingOn = RequirePlayer(offField);
  PlayerCalculator& goingOff = RequirePlayer(onField);
  comingOn.InitCommandList(index);
  Erase(players, &goingOff);
  Erase(injury, &goingOff);
  for (const auto& grid : grids) {
    if (grid->GetPlayer() == &goingOff) grid->RemovePlayer();
  }
  players.push_back(&comingOn);
}

// Throws if the slot was never added, so the scans need every slot in the rows and columns they
// cover.
PlayerCalculator* TeamCalculator::OccupantAt(int row, int column) const {
  return GetGrid(GridNumbering::PosId2Int(row, column)).GetPlayer();
}

PlayerCalculator* TeamCalculator::MovableAt(int row, int column) const {
  PlayerCalculator* p = OccupantAt(row, column);
  return p != nullptr && p->CanMove() ? p : nullptr;
}

double TeamCalculator::NextDouble() const { return match->GetRandom().NextDouble(); }

int TeamCalculator::GetATransitPlayer(const std::array<int, 2>& current,
                                      const std::array<int, 2>& next) {
  std::vector<int> candidates;
  // minmax returns references, which stay valid here because they point into the two parameters.
  // From [1,1] to [3,2] the scan covers rows 1 to 3 and columns 1 to 2: six slots, four without
  // the ends.
  const auto [r0, r1] = std::minmax(current[0], next[0]);
  const auto [c0, c1] = std::minmax(current[1], next[1]);
  for (int row = r0; row <= r1; ++row) {
    for (int column = c0; column <= c1; ++column) {
      const std::array<int, 2> at{row, column};
      if (at == current || at == next) continue;
      if (MovableAt(row, column) != nullptr)
        candidates.push_back(GridNumbering::PosId2Int(row, column));
    }
  }
  if (candidates.empty()) return 0;
  const double r = NextDouble();
  // The cast truncates: 3 candidates and a draw of 0.5 give 1.5, hence index 1. The index stays in
  // range as long as the draw is below 1.
  return candidates[static_cast<size_t>(static_cast<double>(candidates.size()) * r)];
}

int TeamCalculator::GetAPlayerAround(const std::array<int, 2>& current) {
  std::vector<int> candidates;
  auto scan = [&](int firstRow, int lastRow) {
    for (int row = firstRow; row <= lastRow; ++row) {
      for (int column = 0; column < GridNumbering::COL; ++column) {
        if (std::array<int, 2>{row, column} == current) continue;
        if (MovableAt(row, column) != nullptr) {
          candidates.push_back(GridNumbering::PosId2Int(row, column));
        }
      }
    }
  };
  scan(1, 3);
  if (candidates.empty()) scan(4, 5);
  if (candidates.empty()) {
    match->Reject("no movable player to work the ball toward slot " + SlotText(current));
  }
  const double r = NextDouble();
  int result = candidates[static_cast<size_t>(static_cast<double>(candidates.size()) * r)];
  // Each transit slot lies strictly inside the previous rectangle, so the chain ends.
  int t = GetATransitPlayer(GridNumbering::Int2PosId(result), current);
  // Toward [3,2], a first pick at [1,1] may lead to [2,2]; between [2,2] and [3,2] there is no
  // other slot, so the result is the slot of [2,2]. Each link found costs one more draw.
  while (t != 0) {
    result = t;
    t = GetATransitPlayer(GridNumbering::Int2PosId(t), current);
  }
  return result;
}

int TeamCalculator::GetARandomPlayerFromBack(int except) {
  // Tested before drawing, so a team with nobody to pick is rejected at once instead of after
  // MAX_PICK_TRIES draws. It also keeps an empty list from being indexed.
  const bool anyone = std::any_of(players.begin(), players.end(), [&](const PlayerCalculator* p) {
    return p->PosId() != KEEPER_SLOT && p->PosId() != except;
  });
  if (!anyone) {
    match->Reject("no outfield player other than slot " + std::to_string(except) +
                  " to pick for team " + std::to_string(static_cast<int>(teamId)));
  }
  for (int tries = 0; tries < MAX_PICK_TRIES; ++tries) {
    const double r = NextDouble();
    const PlayerCalculator* p =
        players[static_cast<size_t>(r * static_cast<double>(players.size()))];
    if (p->PosId() != KEEPER_SLOT && p->PosId() != except) return p->PosId();
  }
  match->Reject("no outfield player found for team " + std::to_string(static_cast<int>(teamId)) +
                " in " + std::to_string(MAX_PICK_TRIES) + " picks");
}

std::vector<PlayerCalculator*> TeamCalculator::GetANeibPlayer(
    const PlayerCalculator& player) const {
  std::vector<PlayerCalculator*> result;
  if (player.Grid() == nullptr) return result;
  const int i = player.Grid()->Pos()[0];
  const int j = player.Grid()->Pos()[1];
  auto firstLeft = [&](int row) -> PlayerCalculator* {
    for (int column = j - 1; column >= 0; --column) {
      if (PlayerCalculator* p = OccupantAt(row, column)) return p;
    }
    return nullptr;
  };
  auto firstRight = [&](int row) -> PlayerCalculator* {
    for (int column = j + 1; column < GridNumbering::COL; ++column) {
      if (PlayerCalculator* p = OccupantAt(row, column)) return p;
    }
    return nullptr;
  };
  // Returns true only for a player in the same column, which ends the search in that direction.
  // Otherwise the nearest player on each side is added and the next row is searched too. From
  // [3,2] with [2,2] empty but [2,1], [2,4] and [1,2] filled, all three are added, in that order.
  auto addRow = [&](int row) {
    if (PlayerCalculator* p = OccupantAt(row, j)) {
      result.push_back(p);
      return true;
    }
    if (PlayerCalculator* p = firstLeft(row)) result.push_back(p);
    if (PlayerCalculator* p = firstRight(row)) result.push_back(p);
    return false;
  };
  if (PlayerCalculator* p = firstLeft(i)) result.push_back(p);
  if (PlayerCalculator* p = firstRight(i)) result.push_back(p);
  for (int row = i - 1; row >= 1; --row) {
    if (addRow(row)) break;
  }
  for (int row = i + 1; row <= 3; ++row) {
    if (addRow(row)) break;
  }
  return result;
}

}  // namespace Tobra
