// The region grid of the pitch: 7 columns along x by 5 rows across y, region id = column * 10 +
// row (home team's own goal at column 0).
#pragma once

namespace Tobra {

struct FieldRegions {
  static constexpr int COL = 7;
  static constexpr int ROW = 5;

  // The point-mirrored region: (6 - column) * 10 + (4 - row).
  static constexpr int GetReverseId(int id) { return (COL - id / 10) * 10 + ROW - id % 10 - 11; }
};

}  // namespace Tobra
