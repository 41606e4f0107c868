/*
 * Clones an object tree in two passes. CopyTree first builds every object as a separate root tree,
 * filling the CloneMap and a list of pairs; Instantiate then places the root, attaches it to the
 * parent and walks the list to copy components. The order matters: a component's CloneInto can
 * look up any object of the subtree, and its hooks see the final parent and active state.
 */
#include "platform_api/scene/Instantiate.h"

#include <string>
#include <utility>
#include <vector>

#include "platform_api/log/Console.h"
#include "platform_api/scene/World.h"

namespace platform {
namespace {

// The list keeps pre-order, which the CloneMap, sorted by pointer, cannot give.
struct Copied {
  const SceneObject* original;
  SceneObject* copy;
};

SceneObject* CopyTree(World& world, const SceneObject& o, SceneObject* pParent, std::string strName,
                      CloneMap& kMap, std::vector<Copied>& copied) {
  SceneObject* c = world.CreateObject(std::move(strName), pParent);
  c->SetTag(o.Tag());
  c->SetLayer(o.Layer());
  const Transform& from = o.GetTransform();
  Transform& to = c->GetTransform();
  to.SetLocalPosition(from.LocalPosition());
  to.SetLocalRotation(from.LocalRotation());
  to.SetLocalScale(from.LocalScale());
  // The new object has no components yet, so this only sets the flag and no hook runs.
  if (!o.ActiveSelf()) c->SetActive(false);
  kMap.Add(&o, c);
  copied.push_back({&o, c});
  // The copy is not attached until the recursion is over, so cloning an object under itself does
  // not make this loop meet its own copy.
  for (int i = 0; i < o.ChildCount(); ++i) {
    const SceneObject& child = *o.GetChild(i);
    CopyTree(world, child, c, child.Name(), kMap, copied);
  }
  return c;
}

}  // namespace

SceneObject* CloneMap::Map(SceneObject* pOriginal) const {
  auto it = m_kCopies.find(pOriginal);
  return it == m_kCopies.end() ? pOriginal : it->second;
}

SceneObject* Instantiate(const SceneObject& kOriginal, SceneObject* pParent,
                         bool bWorldPositionStays) {
  World& world = kOriginal.GetWorld();
  if (pParent != nullptr && &pParent->GetWorld() != &world) {
    Console::LogError("Instantiate: the parent '" + pParent->Name() + "' belongs to another world");
    return nullptr;
  }
  CloneMap map;
  std::vector<Copied> copied;
  // Built as a root object first, so the parent's active state applies only once the subtree is
  // complete; its components are made in the final place.
  SceneObject* root =
      CopyTree(world, kOriginal, nullptr, kOriginal.Name() + "(Clone)", map, copied);
  // The copy is still a root, so its local placement is its world placement. With an original at
  // local x 1 under a plain parent at x 10, the copy gets x 11, which SetParent then converts for
  // the new parent; without the flag it keeps 1.
  if (bWorldPositionStays) {
    const Transform& t = kOriginal.GetTransform();
    root->GetTransform().SetLocalPosition(t.Position());
    root->GetTransform().SetLocalRotation(t.Rotation());
    root->GetTransform().SetLocalScale(t.LossyScale());
  }
  if (pParent != nullptr) root->SetParent(pParent, bWorldPositionStays);
  for (const Copied& c : copied) {
    for (const auto& component : c.original->Components()) {
      if (component->IsDestroying()) continue;
      if (component->CloneInto(*c.copy, map) == nullptr) {
        Console::LogWarning("Instantiate: " + component->TypeName() + " on '" + c.original->Name() +
                            "' is not copied");
      }
    }
  }
  return root;
}

}  // namespace platform
