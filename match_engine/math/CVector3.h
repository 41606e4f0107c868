// The engine's one vector type: three single-precision components, x along the pitch, y across
// it, z up. It is a small mutable value; code that must share one vector between owners (a
// command and the routine that made it) holds it through a shared handle.
#pragma once

#include <cmath>
#include <string>

namespace Tobra {

class CVector3 {
 public:
  CVector3() = default;
  CVector3(float nx, float ny, float nz) : x(nx), y(ny), z(nz) {}

  float X() const { return x; }
  float Y() const { return y; }
  float Z() const { return z; }
  void SetX(float v) { x = v; }
  void SetY(float v) { y = v; }
  void SetZ(float v) { z = v; }

  CVector3 operator-() const { return {-x, -y, -z}; }
  CVector3 operator+(const CVector3& w) const { return {x + w.x, y + w.y, z + w.z}; }
  CVector3 operator-(const CVector3& w) const { return {x - w.x, y - w.y, z - w.z}; }
  CVector3 operator*(float a) const { return {x * a, y * a, z * a}; }
  friend CVector3 operator*(float a, const CVector3& v) { return v * a; }
  // Scales by 1/a; a divisor of magnitude below 0.0001 scales by 999.99994 instead, so no
  // component ever becomes infinite.
  CVector3 operator/(float a) const {
    const float k = std::fabs(static_cast<double>(a)) < 0.0001 ? 999.99994f : 1.0f / a;
    return {x * k, y * k, z * k};
  }
  // Dot product.
  float operator*(const CVector3& w) const { return x * w.x + y * w.y + z * w.z; }

  CVector3 Clone() const { return *this; }
  // this x v (the name is the engine's own).
  CVector3 CorssProduct(const CVector3& v) const {
    return {y * v.z - z * v.y, z * v.x - x * v.z, x * v.y - y * v.x};
  }
  // Turned about the vertical axis by theta radians, counter-clockwise seen from above.
  CVector3 Rotate(float theta) const;
  CVector3 RotateByDegree(float angle) const;

  float VectorMag() const { return std::sqrt(x * x + y * y + z * z); }
  float VectorMag2() const { return x * x + y * y + z * z; }
  float Distance(const CVector3& v) const { return std::sqrt(Distance2(v)); }
  float Distance2(const CVector3& v) const {
    const float dx = x - v.x;
    const float dy = y - v.y;
    const float dz = z - v.z;
    return dx * dx + dy * dy + dz * dz;
  }

  // To unit length; the length is taken in double precision from the widened components. The
  // zero vector stays as it is.
  CVector3& Normalize() {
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
  CVector3& Complanation() {
    z = 0;
    return *this;
  }
  void Zero() { x = y = z = 0; }

  // Identity, not equal components.
  bool Equals(const CVector3& v) const { return this == &v; }
  // "X:{0},Y:{1},Z:{2}" in the engine's float text form.
  std::string ToString() const;

 private:
  float x = 0;
  float y = 0;
  float z = 0;
};

}  // namespace Tobra
