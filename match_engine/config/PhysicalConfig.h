// Ball flight and roll constants.
#pragma once

namespace Tobra {

struct PhysicalConfig {
  // Vertical acceleration, downwards negative.
  static constexpr float G = -9.8f;
  // Deceleration of the rolling ball along the ground.
  static constexpr float F = -20.0f;
  // Bounce factor: vertical speed after a bounce = |vertical speed at impact| * D (sqrt 0.15).
  static constexpr float D = 0.38729835f;
  static constexpr float f = 0.0f;
};

}  // namespace Tobra
