// The layout rectangle of a UI object: anchors and pivot as fractions of the parent's rectangle
// ((0, 0) bottom-left), the size delta, and the anchored position: the pivot's offset from the
// anchors' reference point. The anchored position is read from and written to the object's
// local position, so moving the object moves the rectangle; anchor and pivot changes keep the
// anchored position. Offsets are the corners relative to the anchors, as the engine derives them.
// A parent without a rectangle counts as a zero-size rectangle at its origin.
#pragma once

#include "platform_api/math/Rect.h"
#include "platform_api/math/Vector.h"
#include "platform_api/scene/Component.h"

namespace platform {

class RectTransform : public Component {
 public:
  Vector2 AnchorMin() const { return m_kAnchorMin; }
  void SetAnchorMin(Vector2 v);
  Vector2 AnchorMax() const { return m_kAnchorMax; }
  void SetAnchorMax(Vector2 v);
  Vector2 Pivot() const { return m_kPivot; }
  void SetPivot(Vector2 v);
  Vector2 SizeDelta() const { return m_kSizeDelta; }
  void SetSizeDelta(Vector2 v) { m_kSizeDelta = v; }

  Vector2 AnchoredPosition() const;
  void SetAnchoredPosition(Vector2 v);
  // The anchored position with the local z.
  Vector3 AnchoredPosition3D() const;
  void SetAnchoredPosition3D(Vector3 v);

  // Lower-left corner relative to the lower-left anchor, upper-right corner relative to the
  // upper-right anchor. Setting one moves that corner only (size delta and anchored position
  // change through the pivot).
  Vector2 OffsetMin() const;
  void SetOffsetMin(Vector2 v);
  Vector2 OffsetMax() const;
  void SetOffsetMax(Vector2 v);

  // Sets the width (axis 0) or height (axis 1) keeping the anchors: the size delta takes what
  // the anchors' span does not give.
  void SetSizeWithCurrentAnchors(int iAxis, float fSize);

  // The rectangle in this object's local space (the pivot at the origin).
  Rect GetRect() const;
  // The parent's rectangle component, or null.
  RectTransform* ParentRect() const;

  Component* CloneInto(SceneObject& kTarget, const CloneMap& kMap) const override;

 private:
  // The anchors' reference point in the parent's local space.
  Vector2 AnchorReference() const;

  Vector2 m_kAnchorMin{0.5f, 0.5f};
  Vector2 m_kAnchorMax{0.5f, 0.5f};
  Vector2 m_kPivot{0.5f, 0.5f};
  Vector2 m_kSizeDelta{100.0f, 100.0f};
};

}  // namespace platform
