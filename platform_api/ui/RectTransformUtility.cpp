/*
 * Casts a ray for a screen point, intersects it with the plane through the rectangle's pivot, and
 * converts the hit to local space. The containment test builds on that conversion and compares the
 * result with GetRect, which uses the same pivot-centred space, so rotation and scale need no
 * handling of their own.
 */
#include "platform_api/ui/RectTransformUtility.h"

#include <cmath>

#include "platform_api/math/Ray.h"
#include "platform_api/render/Camera.h"
#include "platform_api/scene/SceneObject.h"
#include "platform_api/ui/RectTransform.h"

namespace platform {

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& kRect,
                                                              Vector2 screenPoint,
                                                              const Camera* pCamera,
                                                              Vector2& kLocal) {
  const Transform& t = kRect.GetObject().GetTransform();
  const Vector3 normal = t.Rotation() * Vector3::Forward();
  const Vector3 planePoint = t.Position();
  Ray ray;
  if (pCamera != nullptr) {
    ray = pCamera->ScreenPointToRay({screenPoint.x, screenPoint.y, 0.0f});
  } else {
    // Starting at the pivot's depth makes the distance zero for a plane facing the z axis. A
    // tilted plane can lie on either side of that start, which is why a negative distance is
    // rejected only with a camera.
    ray = Ray({screenPoint.x, screenPoint.y, planePoint.z}, Vector3::Forward());
  }
  const float denom = Dot(ray.direction, normal);
  // A ray nearly parallel to the plane has no usable hit, and dividing by this value would blow up
  // the distance.
  if (std::fabs(denom) < 1e-6f) return false;
  const float distance = Dot(planePoint - ray.origin, normal) / denom;
  if (pCamera != nullptr && distance < 0.0f) return false;
  const Vector3 local = t.InverseTransformPoint(ray.GetPoint(distance));
  kLocal = {local.x, local.y};
  return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& kRect,
                                                        Vector2 screenPoint,
                                                        const Camera* pCamera) {
  Vector2 local;
  if (!ScreenPointToLocalPointInRectangle(kRect, screenPoint, pCamera, local)) return false;
  const Rect r = kRect.GetRect();
  return local.x >= r.x && local.x <= r.x + r.width && local.y >= r.y && local.y <= r.y + r.height;
}

}  // namespace platform
