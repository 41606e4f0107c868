// Animation events: named calls that an animation clip makes on the components of the object
// playing it. A component that takes them implements IAnimationEventReceiver and answers whether
// it knows the method. The animator fires clip events through SendAnimationEvent; template
// listeners (PersistentCall) use it to call a method by name.
#pragma once

#include <string_view>

namespace platform {

class SceneObject;

class IAnimationEventReceiver {
 public:
  virtual ~IAnimationEventReceiver() = default;
  // Runs the method of that name; false when the component has none.
  virtual bool OnAnimationEvent(std::string_view method) = 0;
};

// Calls the method on every active, enabled receiver of the object (not being destroyed), in
// component order; the number that knew it.
int SendAnimationEvent(SceneObject& kObject, std::string_view method);

}  // namespace platform
