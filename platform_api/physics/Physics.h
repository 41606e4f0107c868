// Physics raycasts against colliders. A collider is a component shaped as a box or a sphere in
// its object's local space (so it moves, turns and scales with the object); it takes part while
// it is enabled on an active object, on its object's layer. A raycast answers the nearest
// collider the ray enters within the distance whose layer is in the mask; a ray that starts
// inside a collider does not hit that collider. Equal distances go to the collider enabled first.
#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "platform_api/math/Ray.h"
#include "platform_api/math/Vector.h"
#include "platform_api/scene/Component.h"

namespace platform {

class Collider;

struct RaycastHit {
  Collider* collider = nullptr;
  Vector3 point{};
  float distance = 0.0f;
};

class Collider : public Component {
 public:
  // The distance along the ray to where it enters the shape; none when it misses, or starts inside.
  virtual std::optional<float> Intersect(const Ray& kRay) const = 0;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

// An axis-aligned box of the object's local space.
class BoxCollider : public Collider {
 public:
  Vector3 center{};
  Vector3 size{1, 1, 1};

  std::optional<float> Intersect(const Ray& kRay) const override;
  Component* CloneInto(SceneObject& kTarget, const CloneMap& kMap) const override;
};

// A sphere; its radius scales with the largest axis of the object's world scale.
class SphereCollider : public Collider {
 public:
  Vector3 center{};
  float radius = 0.5f;

  std::optional<float> Intersect(const Ray& kRay) const override;
  Component* CloneInto(SceneObject& kTarget, const CloneMap& kMap) const override;
};

class Physics {
 public:
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();
  static constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;

  explicit Physics(World& world);
  static Physics& Of(World& world);

  std::optional<RaycastHit> Raycast(const Ray& kRay, float fMaxDistance = kInfinity,
                                    std::uint32_t uLayerMask = kAllLayers) const;

  // Called by colliders.
  void Add(Collider* pCollider);
  void Remove(Collider* pCollider);

 private:
  std::vector<Ref<Collider>> m_kColliders;
};

}  // namespace platform
