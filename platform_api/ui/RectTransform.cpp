/*
 * Derives a rectangle from anchors, pivot and size delta, and stores its position only in the
 * transform's local position. GetRect asks the parent for its own rectangle, so each call climbs
 * the chain of parent rectangles and nothing is cached. The anchored position is the local
 * position minus AnchorReference, which depends on anchors and pivot; setters that change those
 * therefore read the anchored position first and write it back afterwards.
 */
#include "platform_api/ui/RectTransform.h"

#include "platform_api/scene/SceneObject.h"

namespace platform {
namespace {

float Lerp(float a, float b, float t) { return a + (b - a) * t; }
Vector2 Mul(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }

}  // namespace

RectTransform* RectTransform::ParentRect() const {
  SceneObject* parent = GetObject().Parent();
  return parent != nullptr ? parent->GetComponent<RectTransform>() : nullptr;
}

// The pivot picks the point between the two anchors. With a parent spanning -100 to 100, anchors
// 0.25 and 0.75 and pivot 0, the reference is -100 + 200 * 0.25 = -50.
Vector2 RectTransform::AnchorReference() const {
  const RectTransform* parent = ParentRect();
  if (parent == nullptr) return {};
  const Rect r = parent->GetRect();
  return {r.x + r.width * Lerp(m_kAnchorMin.x, m_kAnchorMax.x, m_kPivot.x),
          r.y + r.height * Lerp(m_kAnchorMin.y, m_kAnchorMax.y, m_kPivot.y)};
}

Rect RectTransform::GetRect() const {
  Vector2 parentSize{};
  if (const RectTransform* parent = ParentRect()) parentSize = parent->GetRect().Size();
  // The anchors' span of the parent plus the size delta: a 200 wide parent, anchors 0 and 1 and a
  // delta of -20 give 180, and with pivot 0.5 the rectangle starts at -90.
  const float w = parentSize.x * (m_kAnchorMax.x - m_kAnchorMin.x) + m_kSizeDelta.x;
  const float h = parentSize.y * (m_kAnchorMax.y - m_kAnchorMin.y) + m_kSizeDelta.y;
  return {-m_kPivot.x * w, -m_kPivot.y * h, w, h};
}

void RectTransform::SetSizeWithCurrentAnchors(int iAxis, float fSize) {
  Vector2 parentSize{};
  if (const RectTransform* parent = ParentRect()) parentSize = parent->GetRect().Size();
  if (iAxis == 0) {
    // For a width of 150 in a 200 wide parent with anchors 0.25 and 0.75, the span gives 100 and
    // the delta becomes 50. The local position stays, so the rectangle grows around its pivot.
    m_kSizeDelta.x = fSize - parentSize.x * (m_kAnchorMax.x - m_kAnchorMin.x);
  } else {
    m_kSizeDelta.y = fSize - parentSize.y * (m_kAnchorMax.y - m_kAnchorMin.y);
  }
}

Vector2 RectTransform::AnchoredPosition() const {
  const Vector3 local = GetTransform().LocalPosition();
  const Vector2 ref = AnchorReference();
  return {local.x - ref.x, local.y - ref.y};
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
  const Vector2 ref = AnchorReference();
  const Vector3 local = GetTransform().LocalPosition();
  GetTransform().SetLocalPosition({ref.x + v.x, ref.y + v.y, local.z});
}

Vector3 RectTransform::AnchoredPosition3D() const {
  const Vector2 a = AnchoredPosition();
  return {a.x, a.y, GetTransform().LocalPosition().z};
}

void RectTransform::SetAnchoredPosition3D(Vector3 v) {
  const Vector2 ref = AnchorReference();
  GetTransform().SetLocalPosition({ref.x + v.x, ref.y + v.y, v.z});
}

void RectTransform::SetAnchorMin(Vector2 v) {
  // Must be read before the field changes, since AnchorReference uses it; the write-back then
  // moves the local position instead of the anchored one.
  const Vector2 kept = AnchoredPosition();
  m_kAnchorMin = v;
  SetAnchoredPosition(kept);
}

void RectTransform::SetAnchorMax(Vector2 v) {
  const Vector2 kept = AnchoredPosition();
  m_kAnchorMax = v;
  SetAnchoredPosition(kept);
}

void RectTransform::SetPivot(Vector2 v) {
  const Vector2 kept = AnchoredPosition();
  m_kPivot = v;
  SetAnchoredPosition(kept);
}

Vector2 RectTransform::OffsetMin() const {
  return AnchoredPosition() - Mul(m_kSizeDelta, m_kPivot);
}

Vector2 RectTransform::OffsetMax() const {
  return AnchoredPosition() + Mul(m_kSizeDelta, Vector2{1.0f - m_kPivot.x, 1.0f - m_kPivot.y});
}

// Shrinks the size by what the corner moves and shifts the pivot by its share, which leaves
// OffsetMax as it was. With size 100, pivot 0.5 and anchored position 0, moving the offset from
// -50 to -30 gives size 80 and position 10; the upper offset is still 10 + 40 = 50.
void RectTransform::SetOffsetMin(Vector2 v) {
  const Vector2 offset = v - OffsetMin();
  const Vector2 anchored =
      AnchoredPosition() + Mul(offset, Vector2{1.0f - m_kPivot.x, 1.0f - m_kPivot.y});
  m_kSizeDelta -= offset;
  SetAnchoredPosition(anchored);
}

void RectTransform::SetOffsetMax(Vector2 v) {
  const Vector2 offset = v - OffsetMax();
  const Vector2 anchored = AnchoredPosition() + Mul(offset, m_kPivot);
  m_kSizeDelta += offset;
  SetAnchoredPosition(anchored);
}

Component* RectTransform::CloneInto(SceneObject& kTarget, const CloneMap&) const {
  RectTransform* c = CloneAs<RectTransform>(kTarget);
  c->m_kAnchorMin = m_kAnchorMin;
  c->m_kAnchorMax = m_kAnchorMax;
  c->m_kPivot = m_kPivot;
  c->m_kSizeDelta = m_kSizeDelta;
  return c;
}

}  // namespace platform
