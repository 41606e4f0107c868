// Formation slots. A slot is a cell of a 6 x 5 grid named by its id, row * 10 + column (row 0 holds
// only the goalkeeper slot 2; ids of 60 and above are bench places and never index the grid).
//
// The playback slot (Grid, holding a Player) and the calculation slot (GridCalculator, holding a
// PlayerCalculator) are templates on their occupant so that the slot/occupant link is written
// once and the slots compile without the occupant classes. The occupant type must offer
// `void SetGrid(Slot*)`, called with the slot on SetPlayer and with nullptr on RemovePlayer.
#pragma once

#include <array>
#include <memory>

#include "match_engine/math/CVector3.h"
#include "match_engine/pitch/KickOffPoint.h"

namespace Tobra {

class Player;
class PlayerCalculator;

template <class TOccupant>
class BasicGridCalculator;
using GridCalculator = BasicGridCalculator<PlayerCalculator>;

// Slot numbering shared by both sides.
struct GridNumbering {
  static constexpr int ROW = 6;
  static constexpr int COL = 5;

  static constexpr int PosId2Int(int row, int column) { return row * 10 + column; }
  // [row, column] of a slot id (integer division, as the id is written).
  static constexpr std::array<int, 2> Int2PosId(int posId) { return {posId / 10, posId % 10}; }
};

template <class TOccupant>
class BasicGridCalculator : public GridNumbering {
 public:
  void SetPos(int x, int y) {
    pos = {x, y};
    posId = y + x * 10;
  }

  int PosId() const { return posId; }
  const std::array<int, 2>& Pos() const { return pos; }
  TOccupant* GetPlayer() const { return player; }

  void SetPlayer(TOccupant* p) {
    player = p;
    if (p != nullptr) p->SetGrid(this);
  }

  void RemovePlayer() {
    if (player != nullptr) {
      player->SetGrid(nullptr);
      player = nullptr;
    }
  }

  // The slot's reference point at a kick-off (two or three draws of the match generator).
  CVector3 GetAMiddleKickOffPoint(bool kickoff, Random& random) const {
    return MiddleKickOffPoint(posId, kickoff, random);
  }

 private:
  std::array<int, 2> pos{0, 0};
  int posId = 0;
  TOccupant* player = nullptr;
};

template <class TOccupant>
class BasicGrid : public GridNumbering {
 public:
  BasicGrid() = default;
  BasicGrid(int x, int y) { SetPosId(x, y); }

  void SetPosId(int x, int y) {
    pos = {x, y};
    posId = y + x * 10;
  }
  void SetPosId(const std::array<int, 2>& p) { SetPosId(p[0], p[1]); }

  int GetPosId() const { return posId; }
  const std::array<int, 2>& Pos() const { return pos; }
  TOccupant* GetPlayer() const { return player; }

  // Setting none leaves the previous occupant's back reference untouched.
  void SetPlayer(TOccupant* p) {
    player = p;
    if (p != nullptr) p->SetGrid(this);
  }

  void RemovePlayer() {
    if (player != nullptr) {
      player->SetGrid(nullptr);
      player = nullptr;
    }
  }

  // A calculation-side slot with the same row and column.
  std::unique_ptr<GridCalculator> GenCalculator() const {
    auto calculator = std::make_unique<GridCalculator>();
    calculator->SetPos(pos[0], pos[1]);
    return calculator;
  }

 private:
  std::array<int, 2> pos{0, 0};
  int posId = 0;
  TOccupant* player = nullptr;
};

using Grid = BasicGrid<Player>;

}  // namespace Tobra
