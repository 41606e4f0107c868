// Placement of a scene object: local position, rotation and scale relative to the parent, and the
// world placement derived through the parent chain. Part of its SceneObject (not a component).
#pragma once

#include "platform_api/math/Quaternion.h"
#include "platform_api/math/Vector.h"

namespace platform {

enum class Space { World = 0, Self = 1 };

class SceneObject;

class Transform {
 public:
  explicit Transform(SceneObject& owner) : m_rOwner(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  SceneObject& GetObject() const { return m_rOwner; }
  // The parent's transform, or null for a root object.
  Transform* Parent() const;

  Vector3 LocalPosition() const { return m_kLocalPosition; }
  void SetLocalPosition(Vector3 v) { m_kLocalPosition = v; }
  Quaternion LocalRotation() const { return m_kLocalRotation; }
  void SetLocalRotation(const Quaternion& q) { m_kLocalRotation = q.Normalized(); }
  Vector3 LocalEulerAngles() const { return m_kLocalRotation.EulerAngles(); }
  void SetLocalEulerAngles(Vector3 degrees) { m_kLocalRotation = Quaternion::Euler(degrees); }
  Vector3 LocalScale() const { return m_kLocalScale; }
  void SetLocalScale(Vector3 v) { m_kLocalScale = v; }

  Vector3 Position() const;
  void SetPosition(Vector3 world);
  Quaternion Rotation() const;
  void SetRotation(const Quaternion& world);
  Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
  void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
  // Product of the scales up the chain (exact without rotations between non-uniform scales).
  Vector3 LossyScale() const;

  Vector3 Right() const { return Rotation() * Vector3::Right(); }
  Vector3 Up() const { return Rotation() * Vector3::Up(); }
  Vector3 Forward() const { return Rotation() * Vector3::Forward(); }

  // Local point of this transform to world space, and back.
  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;
  Vector3 TransformDirection(Vector3 local) const { return Rotation() * local; }
  Vector3 InverseTransformDirection(Vector3 world) const { return Rotation().Inverse() * world; }

  void Translate(Vector3 worldDelta) { SetPosition(Position() + worldDelta); }
  // Turns by `degrees` about `axis`, an axis of the world or of this transform's own frame; a zero
  // axis leaves the rotation as it is.
  void Rotate(Vector3 axis, float degrees, Space eSpace = Space::Self);
  // Turns the forward axis toward the world point, +y (or `up`) as up.
  void LookAt(Vector3 worldTarget, Vector3 up = Vector3::Up());
  void LookAt(const Transform& target, Vector3 up = Vector3::Up()) {
    LookAt(target.Position(), up);
  }

 private:
  SceneObject& m_rOwner;
  Vector3 m_kLocalPosition{};
  Quaternion m_kLocalRotation{};
  Vector3 m_kLocalScale{1, 1, 1};
};

}  // namespace platform
