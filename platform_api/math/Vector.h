// Small float vectors of the scene: 2D for screen and layout, 3D for the world (left-handed:
// x right, y up, z forward).
#pragma once

#include <cmath>

namespace platform {

// A plain value: a default-constructed one is the zero vector, and the binary operators return new
// values without touching their operands.
struct Vector2 {
  float x = 0.0f;
  float y = 0.0f;

  constexpr Vector2() = default;
  constexpr Vector2(float fX, float fY) : x(fX), y(fY) {}

  float Magnitude() const { return std::sqrt(x * x + y * y); }
  // Needs no square root, so it is the cheaper choice for comparing lengths, provided the limit is
  // squared too: {3, 4} gives 25 here and 5 from Magnitude.
  float SqrMagnitude() const { return x * x + y * y; }

  friend constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
  friend constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
  friend constexpr Vector2 operator-(Vector2 a) { return {-a.x, -a.y}; }
  friend constexpr Vector2 operator*(Vector2 a, float s) { return {a.x * s, a.y * s}; }
  friend constexpr Vector2 operator*(float s, Vector2 a) { return {a.x * s, a.y * s}; }
  // The divisor is not checked; a zero gives infinite or NaN components.
  friend constexpr Vector2 operator/(Vector2 a, float s) { return {a.x / s, a.y / s}; }
  Vector2& operator+=(Vector2 b) {
    x += b.x;
    y += b.y;
    return *this;
  }
  Vector2& operator-=(Vector2 b) {
    x -= b.x;
    y -= b.y;
    return *this;
  }
  // Exact comparison without a tolerance, so two results that differ only by rounding are unequal,
  // and a vector holding a NaN is not equal even to itself.
  friend constexpr bool operator==(Vector2 a, Vector2 b) { return a.x == b.x && a.y == b.y; }
};

struct Vector3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  constexpr Vector3() = default;
  constexpr Vector3(float fX, float fY, float fZ) : x(fX), y(fY), z(fZ) {}

  static constexpr Vector3 Zero() { return {0, 0, 0}; }
  static constexpr Vector3 One() { return {1, 1, 1}; }
  static constexpr Vector3 Right() { return {1, 0, 0}; }
  static constexpr Vector3 Up() { return {0, 1, 0}; }
  static constexpr Vector3 Forward() { return {0, 0, 1}; }

  float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
  float SqrMagnitude() const { return x * x + y * y + z * z; }
  // Unit vector in the same direction; the zero vector for (nearly) zero length.
  Vector3 Normalized() const {
    const float m = Magnitude();
    // Below the threshold the quotient would be mostly rounding noise, or NaN at length zero. {0,
    // 3, 4} becomes {0, 0.6, 0.8}, while {1e-6, 0, 0} becomes the zero vector.
    return m > 1e-5f ? Vector3{x / m, y / m, z / m} : Vector3{};
  }

  friend constexpr Vector3 operator+(Vector3 a, Vector3 b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
  }
  friend constexpr Vector3 operator-(Vector3 a, Vector3 b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
  }
  friend constexpr Vector3 operator-(Vector3 a) { return {-a.x, -a.y, -a.z}; }
  friend constexpr Vector3 operator*(Vector3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
  friend constexpr Vector3 operator*(float s, Vector3 a) { return {a.x * s, a.y * s, a.z * s}; }
  friend constexpr Vector3 operator/(Vector3 a, float s) { return {a.x / s, a.y / s, a.z / s}; }
  Vector3& operator+=(Vector3 b) {
    x += b.x;
    y += b.y;
    z += b.z;
    return *this;
  }
  Vector3& operator-=(Vector3 b) {
    x -= b.x;
    y -= b.y;
    z -= b.z;
    return *this;
  }
  Vector3& operator*=(float s) {
    x *= s;
    y *= s;
    z *= s;
    return *this;
  }
  friend constexpr bool operator==(Vector3 a, Vector3 b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
  }
};

// Degrees from `from` to `to`, counter-clockwise positive, in (-180, 180]; 0 when either is the
// zero vector.
inline float SignedAngle(Vector2 from, Vector2 to) {
  // These are the sine and cosine of the angle, both scaled by the product of the lengths. atan2
  // uses only their ratio and signs, so the inputs need not be unit vectors: {1, 0} to {0, 1}
  // gives cross 1, dot 0 and 90 degrees.
  const float cross = from.x * to.y - from.y * to.x;
  const float dot = from.x * to.x + from.y * to.y;
  // Without this test a signed zero could decide the result: from {0, 0} to {-1, -1} the dot is
  // -0, and atan2(0, -0) is pi, which would read as 180 degrees.
  if (from.SqrMagnitude() == 0.0f || to.SqrMagnitude() == 0.0f) return 0.0f;
  return std::atan2(cross, dot) * (180.0f / 3.14159265358979323846f);
}

inline float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
// Order matters, since swapping the operands flips the sign: Right cross Up is Forward. Parallel
// operands give the zero vector.
inline Vector3 Cross(Vector3 a, Vector3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
// Component-wise product.
inline Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
inline float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }
// t is not clamped, so values outside 0 to 1 extrapolate: from 0 to 2 with t = 1.5 gives 3.
inline Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }

// Four floats: shader vectors and plane or fade parameters.
struct Vector4 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 0.0f;

  constexpr Vector4() = default;
  constexpr Vector4(float fX, float fY, float fZ, float fW) : x(fX), y(fY), z(fZ), w(fW) {}
  constexpr Vector4(Vector3 v, float fW) : x(v.x), y(v.y), z(v.z), w(fW) {}

  friend constexpr bool operator==(Vector4 a, Vector4 b) {
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
  }
};

}  // namespace platform
