/*
 * Builds, combines and reads back rotations, keeping no state between calls. LookRotation
 * assembles three axes and converts them through FromMatrix, or falls back to FromToRotation,
 * which uses AngleAxis for half turns. Euler and EulerAngles depend on the same axis order, so a
 * change to one needs the matching change in the other. Directions that normalise to zero give the
 * identity.
 */
#include "platform_api/math/Quaternion.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

constexpr double kDegToRad = 3.14159265358979323846 / 180.0;
constexpr double kRadToDeg = 180.0 / 3.14159265358979323846;

// Rotation matrix (column vectors) to quaternion.
Quaternion FromMatrix(double m00, double m01, double m02, double m10, double m11, double m12,
                      double m20, double m21, double m22) {
  double qx, qy, qz, qw;
  const double trace = m00 + m11 + m22;
  // Each branch takes the root for a component that is well away from zero, as s is four times
  // that component and divides the others. A half turn about x has diagonal 1, -1, -1 and trace
  // -1, so the second branch gets s = 4 and qx = 1.
  if (trace > 0.0) {
    const double s = std::sqrt(trace + 1.0) * 2.0;
    qw = 0.25 * s;
    qx = (m21 - m12) / s;
    qy = (m02 - m20) / s;
    qz = (m10 - m01) / s;
  } else if (m00 > m11 && m00 > m22) {
    const double s = std::sqrt(1.0 + m00 - m11 - m22) * 2.0;
    qw = (m21 - m12) / s;
    qx = 0.25 * s;
    qy = (m01 + m10) / s;
    qz = (m02 + m20) / s;
  } else if (m11 > m22) {
    const double s = std::sqrt(1.0 + m11 - m00 - m22) * 2.0;
    qw = (m02 - m20) / s;
    qx = (m01 + m10) / s;
    qy = 0.25 * s;
    qz = (m12 + m21) / s;
  } else {
    const double s = std::sqrt(1.0 + m22 - m00 - m11) * 2.0;
    qw = (m10 - m01) / s;
    qx = (m02 + m20) / s;
    qy = (m12 + m21) / s;
    qz = 0.25 * s;
  }
  return Quaternion(static_cast<float>(qx), static_cast<float>(qy), static_cast<float>(qz),
                    static_cast<float>(qw))
      .Normalized();
}

}  // namespace

float NormalizeDegrees(float fDegrees) {
  // fmod keeps the sign, so -90 stays -90 here and becomes 270 below.
  float d = std::fmod(fDegrees, 360.0f);
  if (d < 0.0f) d += 360.0f;
  // A tiny negative angle plus 360 can round to exactly 360, which lies outside the range.
  if (d >= 360.0f) d = 0.0f;
  return d;
}

Quaternion Quaternion::AngleAxis(float fDegrees, Vector3 axis) {
  const Vector3 n = axis.Normalized();
  if (n.SqrMagnitude() == 0.0f) return Identity();
  // Quaternions store half the angle: 90 degrees about y gives y = w = 0.7071.
  const double half = fDegrees * kDegToRad * 0.5;
  const double s = std::sin(half);
  return {static_cast<float>(n.x * s), static_cast<float>(n.y * s), static_cast<float>(n.z * s),
          static_cast<float>(std::cos(half))};
}

Quaternion Quaternion::Euler(float fX, float fY, float fZ) {
  // q = qy * qx * qz: z is applied first, then x, then y.
  const double hx = fX * kDegToRad * 0.5, hy = fY * kDegToRad * 0.5, hz = fZ * kDegToRad * 0.5;
  const double sx = std::sin(hx), cx = std::cos(hx);
  const double sy = std::sin(hy), cy = std::cos(hy);
  const double sz = std::sin(hz), cz = std::cos(hz);
  // qy*qx = (cy*sx, sy*cx, -sy*sx, cy*cx); then times qz = (0, 0, sz, cz).
  const double ax = cy * sx, ay = sy * cx, az = -sy * sx, aw = cy * cx;
  return {static_cast<float>(ax * cz + ay * sz), static_cast<float>(ay * cz - ax * sz),
          static_cast<float>(aw * sz + az * cz), static_cast<float>(aw * cz - az * sz)};
}

Vector3 Quaternion::EulerAngles() const {
  const double qx = x, qy = y, qz = z, qw = w;
  const double m00 = 1 - 2 * (qy * qy + qz * qz);
  const double m02 = 2 * (qx * qz + qw * qy);
  const double m10 = 2 * (qx * qy + qw * qz);
  const double m11 = 1 - 2 * (qx * qx + qz * qz);
  const double m12 = 2 * (qy * qz - qw * qx);
  const double m20 = 2 * (qx * qz - qw * qy);
  const double m22 = 1 - 2 * (qx * qx + qy * qy);
  // Rounding can push the sine slightly past 1, where asin returns NaN. Since asin yields -90 to
  // 90, Euler(100, 0, 0) reads back as about (80, 180, 180), the same rotation.
  const double sx = std::clamp(-m12, -1.0, 1.0);
  double ex, ey, ez;
  ex = std::asin(sx);
  if (std::abs(sx) < 0.9999995) {
    ey = std::atan2(m02, m22);
    ez = std::atan2(m10, m11);
  } else {
    // Gimbal lock: only y +/- z is defined; put it all into y.
    ey = std::atan2(-m20, m00);
    // With x at 90, y 30 and z 10 read back as y 20 and z 0.
    ez = 0.0;
  }
  return {NormalizeDegrees(static_cast<float>(ex * kRadToDeg)),
          NormalizeDegrees(static_cast<float>(ey * kRadToDeg)),
          NormalizeDegrees(static_cast<float>(ez * kRadToDeg))};
}

Quaternion Quaternion::Normalized() const {
  const float m = std::sqrt(x * x + y * y + z * z + w * w);
  if (m < 1e-12f) return Identity();
  return {x / m, y / m, z / m, w / m};
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
  const Vector3 a = from.Normalized();
  const Vector3 b = to.Normalized();
  if (a.SqrMagnitude() == 0.0f || b.SqrMagnitude() == 0.0f) return Identity();
  const float d = Dot(a, b);
  // Directions less than about 0.08 degrees apart count as equal.
  if (d >= 1.0f - 1e-6f) return Identity();
  if (d <= -1.0f + 1e-6f) {
    // Opposite: half a turn about any axis perpendicular to `a`.
    Vector3 axis = Cross(Vector3::Right(), a);
    // The first cross product vanishes when `a` lies along the x axis, so another reference axis
    // is needed.
    if (axis.SqrMagnitude() < 1e-6f) axis = Cross(Vector3::Up(), a);
    return AngleAxis(180.0f, axis);
  }
  const Vector3 c = Cross(a, b);
  // Adding 1 to the dot product halves the angle without trigonometry once normalised: +x to +y
  // gives (0, 0, 1, 1), a quarter turn about z. Near opposite directions this sum approaches zero,
  // hence the branch above.
  return Quaternion(c.x, c.y, c.z, 1.0f + d).Normalized();
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
  // Written as a negation so that a NaN t also returns `a`.
  if (!(t > 0.0f)) return a;
  if (t >= 1.0f) return b;
  double d = Dot(a, b);
  // q and -q are the same rotation; a negative dot means the stored signs lead the long way round,
  // so b's weight is flipped.
  const double sign = d < 0.0 ? -1.0 : 1.0;
  d *= sign;
  double wa = 1.0 - t;
  double wb = t;
  // Close rotations keep the linear weights, because sin(theta) nears zero and would make the
  // division unstable.
  if (d < 0.9995) {
    const double theta = std::acos(d);
    const double s = std::sin(theta);
    wa = std::sin((1.0 - t) * theta) / s;
    wb = std::sin(t * theta) / s;
  }
  wb *= sign;
  return Quaternion(
             static_cast<float>(wa * a.x + wb * b.x), static_cast<float>(wa * a.y + wb * b.y),
             static_cast<float>(wa * a.z + wb * b.z), static_cast<float>(wa * a.w + wb * b.w))
      .Normalized();
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
  const Vector3 f = forward.Normalized();
  if (f.SqrMagnitude() == 0.0f) return Identity();
  Vector3 r = Cross(up, f);
  // The cross product is also near zero for a zero `up`, so that case takes the fallback too.
  if (r.SqrMagnitude() < 1e-10f) return FromToRotation(Vector3::Forward(), f);
  r = r.Normalized();
  // Recomputed so the three axes are perpendicular even when `up` leans towards the view
  // direction.
  const Vector3 u = Cross(f, r);
  // Columns are the turned right, up and forward axes.
  return FromMatrix(r.x, u.x, f.x, r.y, u.y, f.y, r.z, u.z, f.z);
}

Quaternion operator*(const Quaternion& a, const Quaternion& b) {
  return {
      a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
      a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

// The formula holds only for a unit q; other lengths distort the vector.
Vector3 operator*(const Quaternion& q, Vector3 v) {
  // v' = v + 2w (u x v) + 2 u x (u x v), u = (x, y, z)
  const Vector3 u{q.x, q.y, q.z};
  const Vector3 t = Cross(u, v) * 2.0f;
  return v + t * q.w + Cross(u, t);
}

float Dot(const Quaternion& a, const Quaternion& b) {
  return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}

float Angle(const Quaternion& a, const Quaternion& b) {
  // The absolute value treats q and -q as equal, and the cap keeps acos in its domain. Angles
  // under about 0.16 degrees are reported as 0.
  const float d = std::min(std::abs(Dot(a, b)), 1.0f);
  return d > 1.0f - 1e-6f ? 0.0f : static_cast<float>(std::acos(d) * 2.0 * kRadToDeg);
}

}  // namespace platform
