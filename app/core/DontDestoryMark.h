// Marker component: a list's clearing of its content keeps the children that carry it.
#pragma once

#include "platform_api/scene/Component.h"

namespace app {

class DontDestoryMark : public platform::Component {
 public:
  DontDestoryMark() = default;
};

}  // namespace app
