// Small geometry of the match camera.
#pragma once

#include <cmath>
#include <optional>

#include "platform_api/math/Ray.h"

namespace matchview {

struct GeoUtil {
  // angle - floor((angle + 180) / 360) * 360, in [-180, 180).
  static float ClampAngle_minus180_180(float angle) {
    return angle - std::floor((angle + 180.0f) / 360.0f) * 360.0f;
  }
  // Where the ray meets the plane; none for a ray parallel to it.
  static std::optional<platform::Vector3> RayPlaneCrossPoint(const platform::Ray& ray,
                                                             platform::Vector3 normalOfPlane,
                                                             platform::Vector3 pointOnPlane) {
    const float den = platform::Dot(ray.direction, normalOfPlane);
    if (den == 0.0f) return std::nullopt;
    const float t = platform::Dot(pointOnPlane - ray.origin, normalOfPlane) / den;
    return ray.origin + ray.direction * t;
  }
};

}  // namespace matchview
