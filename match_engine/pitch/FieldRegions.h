// The region grid of the pitch: 7 columns along x by 5 rows across y, region id = column * 10 +
// row, with the home team's own goal at column 0. FieldRegions holds the geometry; Field (a
// BasicField over the calculation-side player) also keeps which players stand in each region.
#pragma once

#include <algorithm>
#include <array>
#include <memory>
#include <span>
#include <vector>

#include "match_engine/config/FieldConfig.h"
#include "match_engine/math/CVector3.h"

namespace Tobra {

struct FieldRegions {
  static constexpr int COL = 7;
  static constexpr int ROW = 5;
  static constexpr float UNIT_X = FieldConfig::FIELD_X / COL;
  static constexpr float UNIT_Y = FieldConfig::FIELD_Y / ROW;

  // int(y / UNIT_Y) + int(x / UNIT_X) * 10, truncating toward zero.
  static int GetCurrentRegionId(float x, float y);
  static int GetCurrentRegionId(const CVector3& position) {
    return GetCurrentRegionId(position.X(), position.Y());
  }
  // [minX, maxX, minY, maxY] of a region.
  static std::array<float, 4> GetRegion(int id);
  // The point-mirrored region: (6 - column) * 10 + (4 - row).
  static constexpr int GetReverseId(int id) { return (COL - id / 10) * 10 + ROW - id % 10 - 11; }
  // True when the point lies in one of the regions, bounds included; for the away side every id
  // is mirrored first.
  static bool IsInArea(bool home, float x, float y, std::span<const int> ids);
  static bool IsInArea(bool home, const CVector3& position, std::span<const int> ids) {
    return IsInArea(home, position.X(), position.Y(), ids);
  }
  // Centre of the bounding box of the regions (z 0); (0, 0, 0) for no region.
  static CVector3 GetRegionMiddlePoint(std::span<const int> ids);
  // A region's minimum corner plus half a region in x and y.
  static CVector3 GetRegionMiddlePoint(const std::array<float, 4>& region);
  // Whether an id names one of the 35 regions.
  static constexpr bool IsRegionId(int id) { return id >= 0 && id / 10 < COL && id % 10 < ROW; }
};

// The players of both teams registered in one region.
template <class TPlayer>
class BasicUnit {
 public:
  explicit BasicUnit(int id) : id(id) {}

  int Id() const { return id; }
  const std::vector<TPlayer*>& Home() const { return home; }
  const std::vector<TPlayer*>& Away() const { return away; }

  void AddPlayer(TPlayer* player) { ListOf(*player).push_back(player); }
  void RemovePlayer(TPlayer* player) {
    auto& list = ListOf(*player);
    auto it = std::find(list.begin(), list.end(), player);
    if (it != list.end()) list.erase(it);
  }
  const std::vector<TPlayer*>& TeamOf(const TPlayer& player) const {
    return player.GetTeamId() == 1 ? home : away;
  }

 private:
  std::vector<TPlayer*>& ListOf(const TPlayer& player) {
    return player.GetTeamId() == 1 ? home : away;
  }

  int id;
  std::vector<TPlayer*> home;
  std::vector<TPlayer*> away;
};

// The region grid with its 35 units. TPlayer must offer `int GetTeamId() const` (1 home),
// `CVector3 GetPosition() const` (or a reference), `BasicUnit<TPlayer>* GetUnit() const` and
// `void SetUnit(BasicUnit<TPlayer>*)`.
template <class TPlayer>
class BasicField : public FieldRegions {
 public:
  using UnitType = BasicUnit<TPlayer>;

  BasicField() {
    for (int row = 0; row < ROW; ++row) {
      for (int column = 0; column < COL; ++column) {
        units[Index(column * 10 + row)] = std::make_unique<UnitType>(column * 10 + row);
      }
    }
  }
  BasicField(const BasicField&) = delete;
  BasicField& operator=(const BasicField&) = delete;

  UnitType* GetUnit(int id) const { return IsRegionId(id) ? units[Index(id)].get() : nullptr; }

  bool HasTeammates(const TPlayer& player, int id) const {
    const UnitType* unit = GetUnit(id);
    return unit != nullptr && !unit->TeamOf(player).empty();
  }

  // Registers the player in the region of its position; a position outside the grid takes it
  // out of its region.
  void UpdateUnit(TPlayer& player) {
    const int id = GetCurrentRegionId(player.GetPosition());
    UnitType* current = player.GetUnit();
    if (IsRegionId(id)) {
      if (current != nullptr && current->Id() == id) return;
      if (current != nullptr) current->RemovePlayer(&player);
      UnitType* unit = units[Index(id)].get();
      unit->AddPlayer(&player);
      player.SetUnit(unit);
    } else {
      if (current != nullptr) current->RemovePlayer(&player);
      player.SetUnit(nullptr);
    }
  }

 private:
  static int Index(int id) { return id / 10 * ROW + id % 10; }

  std::array<std::unique_ptr<UnitType>, COL * ROW> units;
};

class PlayerCalculator;
using Unit = BasicUnit<PlayerCalculator>;
using Field = BasicField<PlayerCalculator>;

}  // namespace Tobra
