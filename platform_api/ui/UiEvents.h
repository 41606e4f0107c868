// Sends a UI event to the handlers of an object:
//   UiEvents::Send(obj, data, &IPointerDownHandler::OnPointerDown)
// calls every active, enabled component (not being destroyed) of the object that implements the
// handler, in component order (components added or destroyed meanwhile are seen as they were when
// it started), and gives the number reached. SendUpward sends to the first object at or above the
// given one that has such a handler and gives that object (null when none).
#pragma once

#include <vector>

#include "platform_api/scene/SceneObject.h"
#include "platform_api/ui/PointerEvents.h"

namespace platform {

class UiEvents {
 public:
  template <class H, class Arg, class D>
  static int Send(SceneObject& kObject, D& data, void (H::*fn)(Arg&)) {
    std::vector<Ref<Component>> targets;
    for (const auto& c : kObject.Components()) {
      if (dynamic_cast<H*>(c.get()) != nullptr) targets.emplace_back(c.get());
    }
    int n = 0;
    for (const Ref<Component>& r : targets) {
      Component* c = r.Get();
      if (c == nullptr || c->IsDestroying() || !c->IsActiveAndEnabled()) continue;
      (dynamic_cast<H*>(c)->*fn)(data);
      ++n;
    }
    return n;
  }

  // Whether the object has an active, enabled handler of H.
  template <class H>
  static bool CanHandle(const SceneObject& kObject) {
    for (const auto& c : kObject.Components()) {
      if (dynamic_cast<H*>(c.get()) != nullptr && !c->IsDestroying() && c->IsActiveAndEnabled())
        return true;
    }
    return false;
  }

  // The object at or above kObject that handles H, or null.
  template <class H>
  static SceneObject* GetEventHandler(SceneObject* pObject) {
    for (SceneObject* o = pObject; o != nullptr; o = o->Parent()) {
      if (CanHandle<H>(*o)) return o;
    }
    return nullptr;
  }

  template <class H, class Arg, class D>
  static SceneObject* SendUpward(SceneObject* pObject, D& data, void (H::*fn)(Arg&)) {
    SceneObject* target = GetEventHandler<H>(pObject);
    if (target != nullptr) Send(*target, data, fn);
    return target;
  }
};

}  // namespace platform
