// Listeners configured on a template: {"target": {"$object": "path"}, "method": "SetActive",
// "bool": true}. "SetActive" sets the target's active flag to "bool"; any other method is called
// on the target's components by name as an animation event (AnimationEvents.h). A call whose
// target is gone does nothing.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform_api/assets/ComponentFactories.h"
#include "platform_api/scene/SceneObject.h"

namespace platform {

struct PersistentCall {
  Ref<SceneObject> target;
  std::string method;
  bool boolArgument = false;

  void Invoke() const;
};

// The calls of a JSON array; entries without a target object or method are skipped.
std::vector<PersistentCall> ReadPersistentCalls(const nlohmann::json& kArray,
                                                const TemplateContext& kContext);

// Adds the calls at kFields[key] (when it is an array) to the event as persistent listeners.
template <class Event>
void ReadPersistentListeners(Event& event, const nlohmann::json& kFields, const char* key,
                             const TemplateContext& kContext) {
  auto it = kFields.find(key);
  if (it == kFields.end()) return;
  for (PersistentCall& call : ReadPersistentCalls(*it, kContext)) {
    event.AddPersistentListener([call](auto&&...) { call.Invoke(); });
  }
}

}  // namespace platform
