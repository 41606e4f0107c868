#include "platform_api/anim/AnimationEvents.h"

#include <vector>

#include "platform_api/scene/SceneObject.h"

namespace platform {

int SendAnimationEvent(SceneObject& kObject, std::string_view method) {
  if (kObject.IsDestroying()) return 0;
  // Receivers added or removed by a call are seen as they were when the event started.
  std::vector<Ref<Component>> targets;
  for (const auto& c : kObject.Components()) {
    if (dynamic_cast<IAnimationEventReceiver*>(c.get()) != nullptr) targets.emplace_back(c.get());
  }
  int n = 0;
  for (const Ref<Component>& r : targets) {
    Component* c = r.Get();
    if (c == nullptr || c->IsDestroying() || !c->IsActiveAndEnabled()) continue;
    if (dynamic_cast<IAnimationEventReceiver*>(c)->OnAnimationEvent(method)) ++n;
  }
  return n;
}

}  // namespace platform
