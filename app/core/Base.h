#pragma once

#include "platform_api/scene/Component.h"

namespace app {

class AppFacade;

// A component with a shortcut to the facade.
class Base : public platform::Component {
 public:
  Base() = default;
  AppFacade& facade() const;
};

}  // namespace app
