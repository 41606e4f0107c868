// Unit quaternion rotations. Euler angles are degrees (x, y, z) applied as: about z first, then
// about x, then about y, each about the fixed axes (yaw about y, pitch about the turned x, roll
// about the turned z). A positive x angle tilts the forward axis (+z) down. Read-outs are
// normalised to [0, 360).
#pragma once

#include "platform_api/math/Vector.h"

namespace platform {

struct Quaternion {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 1.0f;

  constexpr Quaternion() = default;
  constexpr Quaternion(float fX, float fY, float fZ, float fW) : x(fX), y(fY), z(fZ), w(fW) {}

  static constexpr Quaternion Identity() { return {0, 0, 0, 1}; }
  static Quaternion Euler(float fX, float fY, float fZ);
  static Quaternion Euler(Vector3 degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
  static Quaternion AngleAxis(float fDegrees, Vector3 axis);
  // Turns +z onto `forward` with +y as close to `up` as possible. Looking straight along `up`
  // falls back to the shortest turn from +z.
  static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::Up());
  // Shortest rotation taking direction `from` onto direction `to`.
  static Quaternion FromToRotation(Vector3 from, Vector3 to);
  // Along the shorter arc from `a` (t 0) to `b` (t 1); t is clamped to [0, 1] and the ends are
  // exact.
  static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);

  // Euler read-out in degrees, each in [0, 360).
  Vector3 EulerAngles() const;
  Quaternion Inverse() const { return {-x, -y, -z, w}; }
  Quaternion Normalized() const;

  friend Quaternion operator*(const Quaternion& a, const Quaternion& b);  // b first, then a
  friend Vector3 operator*(const Quaternion& q, Vector3 v);
  friend constexpr bool operator==(const Quaternion& a, const Quaternion& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
  }
};

float Dot(const Quaternion& a, const Quaternion& b);
// Angle in degrees between two rotations.
float Angle(const Quaternion& a, const Quaternion& b);
// Degrees brought into [0, 360).
float NormalizeDegrees(float fDegrees);

}  // namespace platform
