// Small geometric helpers shared by the choreography.
#pragma once

#include "match_engine/math/CVector3.h"

namespace Tobra {

class MathUtil {
 public:
  // Arc cosine of cos clamped to [-1, 1], computed in double precision.
  static float Acos(float cos);
  // Normalises vect in place (the caller's vector changes) and returns point + vect * dist.
  static CVector3 PointDistanceFrom(const CVector3& point, CVector3& vect, float dist);
  // Distance in the ground plane from point to the line through pOnLine along vect.
  static float PointDistanceFromLine(const CVector3& pOnLine, const CVector3& vect,
                                     const CVector3& point);
};

}  // namespace Tobra
