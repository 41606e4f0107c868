// An RGBA colour, each channel 0 to 1.
#pragma once

namespace platform {

// Holds four float channels that default to opaque white, which leaves the other colour unchanged
// in a product.
struct Color {
  float r = 1.0f;
  float g = 1.0f;
  float b = 1.0f;
  float a = 1.0f;

  constexpr Color() = default;
  constexpr Color(float fR, float fG, float fB, float fA = 1.0f) : r(fR), g(fG), b(fB), a(fA) {}

  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Red() { return {1, 0, 0, 1}; }
  static constexpr Color Green() { return {0, 1, 0, 1}; }
  static constexpr Color Blue() { return {0, 0, 1, 1}; }
  static constexpr Color Yellow() { return {1, 1, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }

  // Alpha is multiplied as well, so two colours with alpha 0.5 give 0.25. Nothing is clamped:
  // channels above 1 can yield results above 1.
  friend constexpr Color operator*(Color x, Color y) {
    return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
  }
  friend constexpr bool operator==(const Color&, const Color&) = default;
};

}  // namespace platform
