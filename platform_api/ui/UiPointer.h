// A pointer's screen point in a rectangle's local space, seen through the camera of the canvas the
// rectangle is on (none for an overlay canvas).
#pragma once

#include "platform_api/scene/SceneObject.h"
#include "platform_api/ui/Canvas.h"
#include "platform_api/ui/RectTransform.h"
#include "platform_api/ui/RectTransformUtility.h"

namespace platform {

inline const Camera* EventCameraOf(const SceneObject& o) {
  const Canvas* c = o.GetComponentInParent<Canvas>(true);
  return c != nullptr ? c->EventCamera() : nullptr;
}

inline bool PointerToLocal(const RectTransform& rt, Vector2 screen, Vector2& local) {
  return RectTransformUtility::ScreenPointToLocalPointInRectangle(
      rt, screen, EventCameraOf(rt.GetObject()), local);
}

inline bool PointerInside(const RectTransform& rt, Vector2 screen) {
  return RectTransformUtility::RectangleContainsScreenPoint(rt, screen,
                                                            EventCameraOf(rt.GetObject()));
}

}  // namespace platform
