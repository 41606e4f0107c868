// Base of the app's managers: components on the root object, registered with the facade under
// their simple type names.
#pragma once

#include "platform_api/scene/Component.h"

namespace app {

class Manager : public platform::Component {
 public:
  Manager() = default;
};

}  // namespace app
