/*
 * Turns JSON listener entries into calls and runs them, either as an active-flag change or as a
 * named animation event. Targets are checked on reading and again on each Invoke, because an
 * object can go away in between.
 */
#include "platform_api/ui/PersistentCall.h"

#include "platform_api/anim/AnimationEvents.h"

namespace platform {

void PersistentCall::Invoke() const {
  SceneObject* o = target.Get();
  if (o == nullptr || o->IsDestroying()) return;
  if (method == "SetActive") {
    o->SetActive(boolArgument);
  } else {
    SendAnimationEvent(*o, method);
  }
}

std::vector<PersistentCall> ReadPersistentCalls(const nlohmann::json& kArray,
                                                const TemplateContext& kContext) {
  std::vector<PersistentCall> calls;
  if (!kArray.is_array()) return calls;
  for (const nlohmann::json& e : kArray) {
    if (!e.is_object()) continue;
    auto target = e.find("target");
    auto method = e.find("method");
    if (target == e.end() || method == e.end() || !method->is_string()) continue;
    PersistentCall call;
    call.target = kContext.GetObject(*target);
    call.method = method->get<std::string>();
    // A missing or non-boolean "bool" leaves the argument false, so such a "SetActive" entry
    // deactivates its target.
    if (auto b = e.find("bool"); b != e.end() && b->is_boolean())
      call.boolArgument = b->get<bool>();
    if (call.target.Get() == nullptr || call.method.empty()) continue;
    calls.push_back(std::move(call));
  }
  return calls;
}

}  // namespace platform
