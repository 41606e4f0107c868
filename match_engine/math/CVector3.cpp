/*
 * Turns vectors about the vertical axis and formats them, computing in double and rounding the
 * results to float.
 */
#include "match_engine/math/CVector3.h"

#include <cmath>
#include <numbers>

#include "match_engine/config/JsonWriter.h"

namespace Tobra {

CVector3 CVector3::Rotate(float theta) const {
  const double c = std::cos(static_cast<double>(theta));
  const double s = std::sin(static_cast<double>(theta));
  const double dx = x;
  const double dy = y;
  return {static_cast<float>(dx * c - dy * s), static_cast<float>(dx * s + dy * c), z};
}

// The radians are rounded to float before the cosine is taken, so a 90 degree turn leaves a tiny
// residue instead of an exact 0.
CVector3 CVector3::RotateByDegree(float angle) const {
  return Rotate(static_cast<float>(static_cast<double>(angle) * std::numbers::pi / 180.0));
}

std::string CVector3::ToString() const {
  return "X:" + FloatText(x) + ",Y:" + FloatText(y) + ",Z:" + FloatText(z);
}

}  // namespace Tobra
