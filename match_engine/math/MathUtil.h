// Small geometric helpers shared by the choreography.
#pragma once

#include <cmath>

#include "match_engine/math/CVector3.h"

namespace Tobra {

class MathUtil {
 public:
  // acos(-1) in double.
  static constexpr double PI = 3.141592653589793;

  // Arc cosine of cos clamped to [-1, 1], computed in double precision. The ends of the range
  // (parallel and opposite unit vectors) give acos's own results without calling it.
  static float Acos(float cos) {
    if (cos >= 1.0f) return 0.0f;
    if (cos <= -1.0f) return static_cast<float>(PI);
    return static_cast<float>(std::acos(static_cast<double>(cos)));
  }
  // Normalises vect in place (the caller's vector changes) and returns point + vect * dist.
  static CVector3 PointDistanceFrom(const CVector3& point, CVector3& vect, float dist);
  // Distance in the ground plane from point to the line through pOnLine along vect.
  static float PointDistanceFromLine(const CVector3& pOnLine, const CVector3& vect,
                                     const CVector3& point);
};

}  // namespace Tobra
