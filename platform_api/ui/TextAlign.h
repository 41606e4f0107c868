// Where a text sits in its rectangle, or where a layout group puts its children.
#pragma once

namespace platform {

enum class TextAlign {
  UpperLeft = 0,
  UpperCenter = 1,
  UpperRight = 2,
  MiddleLeft = 3,
  MiddleCenter = 4,
  MiddleRight = 5,
  LowerLeft = 6,
  LowerCenter = 7,
  LowerRight = 8,
};

// 0 left / top, 0.5 centre, 1 right / bottom.
inline float AlignX(TextAlign e) { return static_cast<float>(static_cast<int>(e) % 3) * 0.5f; }
inline float AlignY(TextAlign e) { return static_cast<float>(static_cast<int>(e) / 3) * 0.5f; }

}  // namespace platform
