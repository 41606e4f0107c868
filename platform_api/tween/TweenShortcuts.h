// Tweens of the usual properties of scene objects and UI controls, made on the target's World
// with the target set: a destroyed target ends its tween silently.
#pragma once

#include "platform_api/math/Color.h"
#include "platform_api/math/Vector.h"
#include "platform_api/tween/Tween.h"

namespace platform {

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;
class Transform;

Tween TweenAnchoredPosition(RectTransform& rect, Vector2 end, float duration);
// The anchored x alone (y stays what it is at each step).
Tween TweenAnchoredX(RectTransform& rect, float end, float duration);
Tween TweenLocalPosition(Transform& transform, Vector3 end, float duration);
Tween TweenLocalX(Transform& transform, float end, float duration);
Tween TweenLocalY(Transform& transform, float end, float duration);
// The world position.
Tween TweenPosition(Transform& transform, Vector3 end, float duration);
Tween TweenLocalScale(Transform& transform, Vector3 end, float duration);
// Euler angles in degrees, interpolated per axis from the current read-out, so an end of
// (0, 0, -720) turns twice.
Tween TweenLocalRotation(Transform& transform, Vector3 endEuler, float duration);
// The world rotation to the Euler angles, along the shorter arc from the rotation at the start.
Tween TweenRotation(Transform& transform, Vector3 endEuler, float duration);
// The image's fill amount.
Tween TweenFill(Image& image, float end, float duration);
// The canvas group's alpha.
Tween TweenAlpha(CanvasGroup& group, float end, float duration);
// The graphic's colour.
Tween TweenColor(Graphic& graphic, Color end, float duration);

}  // namespace platform
