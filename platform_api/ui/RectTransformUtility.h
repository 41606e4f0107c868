// Screen points on layout rectangles: where the ray through a screen point meets the plane of a
// rectangle, in the rectangle's local space (pivot at the origin).
#pragma once

#include "platform_api/math/Vector.h"

namespace platform {

class Camera;
class RectTransform;

class RectTransformUtility {
 public:
  // Through pCamera's screen ray, or without a camera (a screen-space overlay) along the z axis at
  // the screen point's pixels. False, with kLocal untouched, when the ray runs parallel to the
  // rectangle's plane or meets it behind the camera.
  static bool ScreenPointToLocalPointInRectangle(const RectTransform& kRect, Vector2 screenPoint,
                                                 const Camera* pCamera, Vector2& kLocal);
  // Whether the screen point falls inside the rectangle (edges included).
  static bool RectangleContainsScreenPoint(const RectTransform& kRect, Vector2 screenPoint,
                                           const Camera* pCamera);
};

}  // namespace platform
