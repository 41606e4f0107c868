// An axis-aligned rectangle: position of its lower-left corner and its size.
#pragma once

#include "platform_api/math/Vector.h"

namespace platform {

struct Rect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  constexpr Rect() = default;
  constexpr Rect(float fX, float fY, float fWidth, float fHeight)
      : x(fX), y(fY), width(fWidth), height(fHeight) {}

  Vector2 Size() const { return {width, height}; }
  friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace platform
