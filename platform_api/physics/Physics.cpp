/*
 * Answers raycasts by testing every registered collider in turn and keeping the nearest entry
 * point. Colliders add themselves when enabled and remove themselves when disabled, so the list is
 * in enabling order. Boxes are tested in their local space and spheres in world space, yet both
 * return distances along the world ray, which makes them comparable.
 */
#include "platform_api/physics/Physics.h"

#include <algorithm>
#include <cmath>

#include "platform_api/scene/World.h"

namespace platform {

void Collider::OnEnable() { Physics::Of(GetWorld()).Add(this); }
void Collider::OnDisable() { Physics::Of(GetWorld()).Remove(this); }

std::optional<float> BoxCollider::Intersect(const Ray& kRay) const {
  // In local space the box is axis-aligned; the ray's parameter stays the world distance because
  // the mapping is affine and the world direction has unit length.
  const Transform& t = GetTransform();
  const Vector3 o = t.InverseTransformPoint(kRay.origin);
  // Subtracting two mapped points cancels the translation but keeps the scale. On an object scaled
  // by 2 along x, a ray along x gets d.x = 0.5, so a face 1 local unit away is hit at 2 world
  // units.
  const Vector3 d = t.InverseTransformPoint(kRay.origin + kRay.direction) - o;
  const float lo[3] = {center.x - std::fabs(size.x) * 0.5f, center.y - std::fabs(size.y) * 0.5f,
                       center.z - std::fabs(size.z) * 0.5f};
  const float hi[3] = {center.x + std::fabs(size.x) * 0.5f, center.y + std::fabs(size.y) * 0.5f,
                       center.z + std::fabs(size.z) * 0.5f};
  const float os[3] = {o.x, o.y, o.z};
  const float ds[3] = {d.x, d.y, d.z};
  float tNear = -std::numeric_limits<float>::infinity();
  float tFar = std::numeric_limits<float>::infinity();
  for (int i = 0; i < 3; ++i) {
    // The ray runs parallel to this pair of faces, so dividing would give infinities or NaN. It
    // lies between them for its whole length or misses the box.
    if (std::fabs(ds[i]) < 1e-12f) {
      if (os[i] < lo[i] || os[i] > hi[i]) return std::nullopt;
      continue;
    }
    float t0 = (lo[i] - os[i]) / ds[i];
    float t1 = (hi[i] - os[i]) / ds[i];
    if (t0 > t1) std::swap(t0, t1);
    // The ray is inside the box only where all the axis intervals overlap: [2, 5] and [3, 4] leave
    // [3, 4], while [2, 5] and [6, 7] leave nothing.
    tNear = std::max(tNear, t0);
    tFar = std::min(tFar, t1);
    if (tNear > tFar) return std::nullopt;
  }
  if (tNear < 0.0f || !std::isfinite(tNear)) return std::nullopt;  // behind, or starting inside
  return tNear;
}

Component* BoxCollider::CloneInto(SceneObject& kTarget, const CloneMap&) const {
  BoxCollider* c = CloneAs<BoxCollider>(kTarget);
  c->center = center;
  c->size = size;
  return c;
}

std::optional<float> SphereCollider::Intersect(const Ray& kRay) const {
  const Transform& t = GetTransform();
  const Vector3 c = t.TransformPoint(center);
  const Vector3 s = t.LossyScale();
  const float r = std::fabs(radius) * std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
  const Vector3 oc = kRay.origin - c;
  const float b = Dot(oc, kRay.direction);
  const float cc = Dot(oc, oc) - r * r;
  if (cc <= 0.0f) return std::nullopt;  // starts inside
  // Solves t² + 2bt + cc = 0, which relies on a unit direction. From 5 units away, aimed at the
  // centre of a sphere of radius 1: b = -5, cc = 24, disc = 1, so the hit is at 4.
  const float disc = b * b - cc;
  if (disc < 0.0f) return std::nullopt;
  const float tHit = -b - std::sqrt(disc);
  if (tHit < 0.0f) return std::nullopt;
  return tHit;
}

Component* SphereCollider::CloneInto(SceneObject& kTarget, const CloneMap&) const {
  SphereCollider* c = CloneAs<SphereCollider>(kTarget);
  c->center = center;
  c->radius = radius;
  return c;
}

Physics::Physics(World&) {}

Physics& Physics::Of(World& world) { return world.Service<Physics>(); }

void Physics::Add(Collider* pCollider) { m_kColliders.emplace_back(pCollider); }

void Physics::Remove(Collider* pCollider) {
  // References whose collider is gone are swept out on the same pass.
  std::erase_if(m_kColliders,
                [pCollider](const Ref<Collider>& r) { return r.Get() == pCollider || !r; });
}

std::optional<RaycastHit> Physics::Raycast(const Ray& kRay, float fMaxDistance,
                                           std::uint32_t uLayerMask) const {
  std::optional<RaycastHit> best;
  for (const Ref<Collider>& r : m_kColliders) {
    Collider* c = r.Get();
    if (c == nullptr || !c->IsActiveAndEnabled()) continue;
    const int layer = c->GetObject().Layer();
    // The range test comes first because shifting by a negative count or by 32 and more is
    // undefined.
    if (layer < 0 || layer > 31 || (uLayerMask & (1u << layer)) == 0) continue;
    const std::optional<float> d = c->Intersect(kRay);
    if (!d || *d > fMaxDistance) continue;
    if (!best || *d < best->distance) best = RaycastHit{c, kRay.GetPoint(*d), *d};
  }
  return best;
}

}  // namespace platform
