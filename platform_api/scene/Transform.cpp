/*
 * Derives world placement on demand by recursing through the parent chain, since only local
 * position, rotation and scale are stored. Points go up through scale, rotation, then position,
 * and come down by the inverse steps in reverse order. The world setters turn their input into the
 * parent's frame and store the local result, so moving a parent moves its children with no update
 * step.
 */
#include "platform_api/scene/Transform.h"

#include "platform_api/scene/SceneObject.h"

namespace platform {
namespace {

// Division by a zero scale gives 0 on that axis rather than infinity: v (4, 6, 2) with s (2, 0, 1)
// becomes (2, 0, 2).
Vector3 InverseScale(Vector3 v, Vector3 s) {
  return {s.x != 0.0f ? v.x / s.x : 0.0f, s.y != 0.0f ? v.y / s.y : 0.0f,
          s.z != 0.0f ? v.z / s.z : 0.0f};
}

}  // namespace

Transform* Transform::Parent() const {
  SceneObject* p = m_rOwner.Parent();
  return p != nullptr ? &p->GetTransform() : nullptr;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
  const Vector3 inParent = m_kLocalPosition + m_kLocalRotation * Scale(m_kLocalScale, local);
  const Transform* p = Parent();
  return p != nullptr ? p->TransformPoint(inParent) : inParent;
}

// The ancestors are undone first, from the root down, then this transform's own position, rotation
// and scale.
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  const Transform* p = Parent();
  const Vector3 inParent = p != nullptr ? p->InverseTransformPoint(world) : world;
  return InverseScale(m_kLocalRotation.Inverse() * (inParent - m_kLocalPosition), m_kLocalScale);
}

Vector3 Transform::Position() const {
  const Transform* p = Parent();
  return p != nullptr ? p->TransformPoint(m_kLocalPosition) : m_kLocalPosition;
}

void Transform::SetPosition(Vector3 world) {
  const Transform* p = Parent();
  m_kLocalPosition = p != nullptr ? p->InverseTransformPoint(world) : world;
}

Quaternion Transform::Rotation() const {
  const Transform* p = Parent();
  return p != nullptr ? (p->Rotation() * m_kLocalRotation).Normalized() : m_kLocalRotation;
}

void Transform::SetRotation(const Quaternion& world) {
  const Transform* p = Parent();
  // Solves parent * local = world for local, hence the parent's inverse on the left.
  m_kLocalRotation = (p != nullptr ? p->Rotation().Inverse() * world : world).Normalized();
}

Vector3 Transform::LossyScale() const {
  const Transform* p = Parent();
  return p != nullptr ? Scale(p->LossyScale(), m_kLocalScale) : m_kLocalScale;
}

void Transform::LookAt(Vector3 worldTarget, Vector3 up) {
  const Vector3 dir = worldTarget - Position();
  // Targets closer than 1e-6 units give no usable direction, so the rotation stays.
  if (dir.SqrMagnitude() < 1e-12f) return;
  SetRotation(Quaternion::LookRotation(dir, up));
}

void Transform::Rotate(Vector3 axis, float degrees, Space eSpace) {
  if (axis.SqrMagnitude() == 0.0f) return;
  const Quaternion turn = Quaternion::AngleAxis(degrees, axis);
  if (eSpace == Space::Self) {
    // Multiplying on the right turns about the object's own axis; on the left, as below, about the
    // world's.
    SetLocalRotation(LocalRotation() * turn);
  } else {
    SetRotation(turn * Rotation());
  }
}

}  // namespace platform
