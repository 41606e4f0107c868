/*
 * Eases a value towards a target like a critically damped spring, with a scalar and a vector form
 * following the same steps. The caller owns velocity and must pass the same variable on each step,
 * since it carries the motion between calls.
 */
#include "platform_api/math/SmoothDamp.h"

#include <algorithm>
#include <cmath>

namespace platform {

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt,
                 float maxSpeed) {
  smoothTime = std::max(0.0001f, smoothTime);
  // Velocity stays untouched here, and the division by dt further down is never reached with zero.
  if (dt <= 0.0f) return current;
  const float omega = 2.0f / smoothTime;
  const float x = omega * dt;
  // A cheap approximation of exp(-x) that stays between 0 and 1 for positive x.
  const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float maxChange = maxSpeed * smoothTime;
  // Limits the gap the spring sees, and so its speed. maxSpeed must not be negative, or the clamp
  // bounds would cross.
  const float change = std::clamp(current - target, -maxChange, maxChange);
  const float goal = current - change;
  const float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * e;
  float out = goal + (change + temp) * e;
  // Never past the target.
  if ((target - current > 0.0f) == (out > target)) {
    out = target;
    velocity = (out - target) / dt;
  }
  return out;
}

Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float dt,
                   float maxSpeed) {
  smoothTime = std::max(0.0001f, smoothTime);
  if (dt <= 0.0f) return current;
  const float omega = 2.0f / smoothTime;
  const float x = omega * dt;
  const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  Vector3 change = current - target;
  const float maxChange = maxSpeed * smoothTime;
  const float len = change.Magnitude();
  // Scaling the whole vector keeps its direction: (30, 40, 0) with a limit of 5 becomes (3, 4, 0).
  if (len > maxChange && len > 0.0f) change = change * (maxChange / len);
  const Vector3 goal = current - change;
  const Vector3 temp = (velocity + change * omega) * dt;
  velocity = (velocity - temp * omega) * e;
  Vector3 out = goal + (change + temp) * e;
  // A positive dot product means the step ended beyond the target along the line of approach.
  if (Dot(target - current, out - target) > 0.0f) {
    out = target;
    velocity = Vector3{};
  }
  return out;
}

}  // namespace platform
