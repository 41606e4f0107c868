// A scene object: name, tag, layer, active flags, its place in the hierarchy (parent and ordered
// children), its transform and its components. Created and owned by the World; hold one across
// frames through Ref<SceneObject>.
#pragma once

#include "platform_api/core/Object.h"
#include "platform_api/scene/Component.h"
#include "platform_api/scene/Transform.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

class World;

class SceneObject : public Object {
 public:
  ~SceneObject() override;

  World& GetWorld() const { return m_rWorld; }
  Transform& GetTransform() { return m_kTransform; }
  const Transform& GetTransform() const { return m_kTransform; }

  const std::string& Name() const { return m_strName; }
  void SetName(std::string strName) { m_strName = std::move(strName); }
  const std::string& Tag() const { return m_strTag; }
  void SetTag(std::string strTag) { m_strTag = std::move(strTag); }
  bool CompareTag(std::string_view tag) const { return m_strTag == tag; }
  int Layer() const { return m_iLayer; }
  void SetLayer(int iLayer) { m_iLayer = iLayer; }

  bool ActiveSelf() const { return m_bActiveSelf; }
  bool ActiveInHierarchy() const;
  // Components below change state (OnEnable/OnDisable); deactivation stops their routines.
  void SetActive(bool bActive);

  // Survives World::UnloadScene (only root objects can be kept; a child is kept with its root).
  void DontDestroyOnLoad() { m_bKeepOnLoad = true; }
  bool IsKeptOnLoad() const { return m_bKeepOnLoad; }

  // Deferred to the end of the frame, with all children and components.
  void Destroy();
  bool IsDestroying() const { return m_bDestroying; }

  // --- hierarchy ---
  SceneObject* Parent() const { return m_pParent; }
  int ChildCount() const { return static_cast<int>(m_kChildren.size()); }
  SceneObject* GetChild(int i) const;  // null when out of range
  // Moves under `parent` (null: to the scene root) as its last child; the current parent changes
  // nothing. With bKeepWorld the world
  // position, rotation and scale stay; otherwise the local values stay. A parent inside this
  // object's own subtree, or in another World, is refused with an error log (returns false).
  bool SetParent(SceneObject* pParent, bool bKeepWorld = true);
  int SiblingIndex() const;
  void SetSiblingIndex(int iIndex);  // clamped to the valid range
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  bool IsChildOf(const SceneObject& ancestor) const;  // true for itself too

  // A child by relative path "a/b/c" below this object, inactive objects included.
  SceneObject* Find(std::string_view path) const;
  // A direct child by name, inactive included.
  SceneObject* FindChild(std::string_view name) const;

  // --- components ---
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
    auto p = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = p.get();
    AttachComponent(std::move(p));
    return raw;
  }
  // First component of T or of a subclass of T, in order of addition.
  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  template <class T>
  T* GetOrAddComponent() {
    if (T* p = GetComponent<T>()) return p;
    return AddComponent<T>();
  }
  // This object first, then its subtree depth-first in child order. Inactive objects are
  // skipped unless bIncludeInactive.
  template <class T>
  T* GetComponentInChildren(bool bIncludeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool bIncludeInactive = false) const;
  // This object first, then its ancestors.
  template <class T>
  T* GetComponentInParent(bool bIncludeInactive = false) const;
  // Deferred like Destroy.
  void RemoveComponent(Component* pComponent);
  const std::vector<std::unique_ptr<Component>>& Components() const { return m_kComponents; }

 private:
  friend class World;
  friend class Component;

  SceneObject(World& world, std::string strName);
  void AttachComponent(std::unique_ptr<Component> component);
  void RefreshActiveState();  // recompute component states in this subtree

  template <class F>
  bool VisitSubtree(bool bIncludeInactive, F&& visit) const;

  World& m_rWorld;
  std::string m_strName;
  std::string m_strTag = "Untagged";
  int m_iLayer = 0;
  bool m_bActiveSelf = true;
  bool m_bKeepOnLoad = false;
  bool m_bDestroying = false;
  SceneObject* m_pParent = nullptr;
  std::vector<std::unique_ptr<SceneObject>> m_kChildren;
  std::vector<std::unique_ptr<Component>> m_kComponents;
  Transform m_kTransform{*this};
};

// ---- templates ----

template <class T>
T* SceneObject::GetComponent() const {
  for (const auto& c : m_kComponents) {
    if (auto* p = dynamic_cast<T*>(c.get())) return p;
  }
  return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponents() const {
  std::vector<T*> out;
  for (const auto& c : m_kComponents) {
    if (auto* p = dynamic_cast<T*>(c.get())) out.push_back(p);
  }
  return out;
}

template <class F>
bool SceneObject::VisitSubtree(bool bIncludeInactive, F&& visit) const {
  if (!bIncludeInactive && !ActiveInHierarchy()) return false;
  // Below the start only the own flags matter: the start is known to be active.
  struct Walk {
    static bool Node(const SceneObject& o, bool bAll, F& fn) {
      if (fn(o)) return true;
      for (const auto& child : o.m_kChildren) {
        if ((bAll || child->m_bActiveSelf) && Node(*child, bAll, fn)) return true;
      }
      return false;
    }
  };
  return Walk::Node(*this, bIncludeInactive, visit);
}

template <class T>
T* SceneObject::GetComponentInChildren(bool bIncludeInactive) const {
  T* found = nullptr;
  VisitSubtree(bIncludeInactive, [&](const SceneObject& o) {
    found = o.GetComponent<T>();
    return found != nullptr;
  });
  return found;
}

template <class T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool bIncludeInactive) const {
  std::vector<T*> out;
  VisitSubtree(bIncludeInactive, [&](const SceneObject& o) {
    for (T* p : o.GetComponents<T>()) out.push_back(p);
    return false;
  });
  return out;
}

template <class T>
T* SceneObject::GetComponentInParent(bool bIncludeInactive) const {
  for (const SceneObject* o = this; o != nullptr; o = o->m_pParent) {
    if (!bIncludeInactive && !o->ActiveInHierarchy()) continue;
    if (T* p = o->GetComponent<T>()) return p;
  }
  return nullptr;
}

template <class T>
T* Component::GetComponent() const {
  return m_pObject->GetComponent<T>();
}

template <class T>
std::vector<T*> Component::GetComponents() const {
  return m_pObject->GetComponents<T>();
}

template <class T, class... Args>
T* Component::CloneAs(SceneObject& kTarget, Args&&... args) const {
  T* copy = kTarget.AddComponent<T>(std::forward<Args>(args)...);
  if (!m_bEnabled) copy->SetEnabled(false);
  return copy;
}

}  // namespace platform
