// Smoothing toward a target: the critically damped spring approximation shared by every caller
// (cameras, followers). Never overshoots the target.
#pragma once

#include "platform_api/math/Vector.h"

#include <limits>

namespace platform {

// Moves `current` toward `target` over roughly `smoothTime` seconds; `velocity` carries the state
// between calls. The change per call is clamped to maxSpeed * smoothTime.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt,
                 float maxSpeed = std::numeric_limits<float>::infinity());
Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float dt,
                   float maxSpeed = std::numeric_limits<float>::infinity());

}  // namespace platform
