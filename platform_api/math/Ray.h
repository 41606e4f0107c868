// A ray: origin and unit direction.
#pragma once

#include "platform_api/math/Vector.h"

namespace platform {

struct Ray {
  Vector3 origin{};
  Vector3 direction{0, 0, 1};

  constexpr Ray() = default;
  // The direction is normalised.
  Ray(Vector3 kOrigin, Vector3 kDirection) : origin(kOrigin), direction(kDirection.Normalized()) {}

  Vector3 GetPoint(float fDistance) const { return origin + direction * fDistance; }
};

}  // namespace platform
