/*
 * Converts between pitch points, region ids and region rectangles. Rectangles are computed from
 * the id alone, so no state is kept.
 */
#include "match_engine/pitch/FieldRegions.h"

#include <cmath>
#include <limits>

namespace Tobra {

namespace {

// Truncation toward zero; a value no int holds (or NaN) lands far outside the grid.
int Truncate(float v) {
  // The negated test also catches NaN, for which the comparison is false.
  if (!(std::fabs(v) < 1e9f)) return std::numeric_limits<int>::min() / 20;
  return static_cast<int>(v);
}

}  // namespace

// A value just below zero truncates to row or column 0.
int FieldRegions::GetCurrentRegionId(float x, float y) {
  return Truncate(y / UNIT_Y) + Truncate(x / UNIT_X) * 10;
}

std::array<float, 4> FieldRegions::GetRegion(int id) {
  const int column = id / 10;
  const int row = id % 10;
  return {column * UNIT_X, (column + 1) * UNIT_X, row * UNIT_Y, (row + 1) * UNIT_Y};
}

bool FieldRegions::IsInArea(bool home, float x, float y, std::span<const int> ids) {
  for (int id : ids) {
    // For the away side id 12 becomes 52. Bounds are inclusive, so a point on a shared edge lies
    // in both neighbours.
    const auto r = GetRegion(home ? id : GetReverseId(id));
    if (x >= r[0] && x <= r[1] && y >= r[2] && y <= r[3]) return true;
  }
  return false;
}

CVector3 FieldRegions::GetRegionMiddlePoint(std::span<const int> ids) {
  if (ids.empty()) return CVector3();
  std::array<float, 4> box = GetRegion(ids[0]);
  // The box spans gaps too: regions 0 and 20 give the centre of region 10.
  for (int id : ids.subspan(1)) {
    const auto r = GetRegion(id);
    box[0] = std::min(box[0], r[0]);
    box[1] = std::max(box[1], r[1]);
    box[2] = std::min(box[2], r[2]);
    box[3] = std::max(box[3], r[3]);
  }
  return CVector3((box[0] + box[1]) / 2, (box[2] + box[3]) / 2, 0);
}

CVector3 FieldRegions::GetRegionMiddlePoint(const std::array<float, 4>& region) {
  return CVector3(region[0] + UNIT_X / 2, region[2] + UNIT_Y / 2, 0);
}

}  // namespace Tobra
