// Copies of live scene objects: the object with its subtree (names, tags, layers, active flags,
// placement) and the components that know how to copy themselves (Component::CloneInto).
// Components are copied once every object of the copy exists, in pre-order, so a copy can point
// at objects of its own subtree through the CloneMap.
#pragma once

#include <map>

#include "platform_api/scene/SceneObject.h"

namespace platform {

// Objects of the original subtree to their copies.
class CloneMap {
 public:
  // The copy of an object of the cloned subtree; any other object (or null) as it is.
  SceneObject* Map(SceneObject* pOriginal) const;
  void Add(const SceneObject* pOriginal, SceneObject* pCopy) { m_kCopies[pOriginal] = pCopy; }

 private:
  std::map<const SceneObject*, SceneObject*> m_kCopies;
};

// A copy of `kOriginal` and its subtree named "<name>(Clone)", the last child of pParent (null:
// a root object). With bWorldPositionStays the copy takes the original's world placement;
// otherwise its local placement relative to the new parent. Components that cannot be copied
// are left out with a warning line. Null when the parent belongs to another World.
SceneObject* Instantiate(const SceneObject& kOriginal, SceneObject* pParent = nullptr,
                         bool bWorldPositionStays = true);

}  // namespace platform
