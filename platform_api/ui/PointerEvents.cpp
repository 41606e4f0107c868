#include "platform_api/ui/PointerEvents.h"

#include <vector>

#include "platform_api/scene/Component.h"

namespace platform {

int SendPointerClick(SceneObject& kObject, const PointerEventData& kData) {
  // Handlers may add or destroy components while they run: visit the ones present now.
  std::vector<Ref<Component>> targets;
  for (const auto& c : kObject.Components()) {
    if (dynamic_cast<IPointerClickHandler*>(c.get()) != nullptr) targets.emplace_back(c.get());
  }
  int n = 0;
  for (const Ref<Component>& r : targets) {
    Component* c = r.Get();
    if (c == nullptr || !c->IsActiveAndEnabled()) continue;
    dynamic_cast<IPointerClickHandler*>(c)->OnPointerClick(kData);
    ++n;
  }
  return n;
}

}  // namespace platform
