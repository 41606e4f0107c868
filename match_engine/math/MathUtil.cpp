/*
 * Steps a distance along a direction and measures distance from a line, the latter ignoring
 * height.
 */
#include "match_engine/math/MathUtil.h"

#include <algorithm>
#include <cmath>

namespace Tobra {

CVector3 MathUtil::PointDistanceFrom(const CVector3& point, CVector3& vect, float dist) {
  vect.Normalize();
  return point + vect * dist;
}

// The cross product of vect and the offset, divided by vect's ground length, which must not be 0.
// Along (2, 0) through the origin, point (5, 3) gives 6 / 2 = 3.
float MathUtil::PointDistanceFromLine(const CVector3& pOnLine, const CVector3& vect,
                                      const CVector3& point) {
  const float n =
      vect.Y() * point.X() - vect.X() * point.Y() - vect.Y() * pOnLine.X() + vect.X() * pOnLine.Y();
  return std::fabs(n) / std::sqrt(vect.X() * vect.X() + vect.Y() * vect.Y());
}

}  // namespace Tobra
