// A control's link to a component of another object (a slider's handle, a toggle's check mark).
// It names the object too, so a copy of a control whose linked object was copied along links to
// the copy's component (found by type on the copied object when first asked).
#pragma once

#include "platform_api/scene/Instantiate.h"
#include "platform_api/scene/SceneObject.h"

namespace platform {

template <class T>
class ComponentLink {
 public:
  ComponentLink() = default;
  ComponentLink(T* p) { Set(p); }  // NOLINT: links are set from pointers
  void Set(T* p) {
    m_kComponent = p;
    m_kObject = p != nullptr ? &p->GetObject() : nullptr;
  }
  // Links to the object's component of type T, found when first asked.
  void SetObject(SceneObject* o) {
    m_kComponent = nullptr;
    m_kObject = o;
  }
  // Whether it names a component or an object (which may not have the component yet).
  bool IsSet() const { return m_kComponent.Get() != nullptr || m_kObject.Get() != nullptr; }
  T* Get() const {
    if (T* c = m_kComponent.Get()) return c;
    SceneObject* o = m_kObject.Get();
    return o != nullptr ? o->GetComponent<T>() : nullptr;
  }
  // The link for a copy: to the copied object's component when the object was copied along.
  ComponentLink Remapped(const CloneMap& kMap) const {
    ComponentLink l;
    SceneObject* original = m_kObject.Get();
    SceneObject* copy = kMap.Map(original);
    l.m_kObject = copy;
    if (copy == original) l.m_kComponent = m_kComponent;
    return l;
  }

 private:
  Ref<T> m_kComponent;
  Ref<SceneObject> m_kObject;
};

}  // namespace platform
