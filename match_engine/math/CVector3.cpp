#include "match_engine/math/CVector3.h"

#include <cmath>
#include <numbers>

#include "match_engine/config/JsonWriter.h"

namespace Tobra {

CVector3 CVector3::operator/(float a) const {
  const float k = std::fabs(static_cast<double>(a)) < 0.0001 ? 999.99994f : 1.0f / a;
  return {x * k, y * k, z * k};
}

CVector3 CVector3::CorssProduct(const CVector3& v) const {
  return {y * v.z - z * v.y, z * v.x - x * v.z, x * v.y - y * v.x};
}

CVector3 CVector3::Rotate(float theta) const {
  const double c = std::cos(static_cast<double>(theta));
  const double s = std::sin(static_cast<double>(theta));
  const double dx = x;
  const double dy = y;
  return {static_cast<float>(dx * c - dy * s), static_cast<float>(dx * s + dy * c), z};
}

CVector3 CVector3::RotateByDegree(float angle) const {
  return Rotate(static_cast<float>(static_cast<double>(angle) * std::numbers::pi / 180.0));
}

float CVector3::VectorMag() const { return std::sqrt(x * x + y * y + z * z); }

float CVector3::Distance(const CVector3& v) const { return std::sqrt(Distance2(v)); }

float CVector3::Distance2(const CVector3& v) const {
  const float dx = x - v.x;
  const float dy = y - v.y;
  const float dz = z - v.z;
  return dx * dx + dy * dy + dz * dz;
}

CVector3& CVector3::Normalize() {
  // The length is taken in double precision from the widened components.
  const double dx = x;
  const double dy = y;
  const double dz = z;
  const double sq = dx * dx + dy * dy + dz * dz;
  if (sq > 0) {
    const float k = static_cast<float>(1.0 / std::sqrt(sq));
    x *= k;
    y *= k;
    z *= k;
  }
  return *this;
}

std::string CVector3::ToString() const {
  return "X:" + FloatText(x) + ",Y:" + FloatText(y) + ",Z:" + FloatText(z);
}

}  // namespace Tobra
