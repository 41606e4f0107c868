// The view models' read-outs as fresh arrays, mirrored while the teams have changed ends: a
// point to (FIELD_X - x, FIELD_Y - y, z), a direction to (-x, -y, z).
#pragma once

#include <array>

#include "match_engine/config/FieldConfig.h"
#include "match_engine/math/CVector3.h"

namespace Tobra {

struct Mirror {
  static std::array<float, 3> Point(const CVector3& v, bool mirrored) {
    if (mirrored) return {FieldConfig::FIELD_X - v.X(), FieldConfig::FIELD_Y - v.Y(), v.Z()};
    return {v.X(), v.Y(), v.Z()};
  }
  static std::array<float, 3> Direction(const CVector3& v, bool mirrored) {
    if (mirrored) return {-v.X(), -v.Y(), v.Z()};
    return {v.X(), v.Y(), v.Z()};
  }
};

}  // namespace Tobra
