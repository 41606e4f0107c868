// A page indicator: one toggle per page, the current page's toggle switched on.
#pragma once

#include <vector>

#include "platform_api/scene/Component.h"
#include "platform_api/ui/ComponentLink.h"
#include "platform_api/ui/Toggle.h"

namespace ui {

class TabBar : public platform::Component {
 public:
  std::vector<platform::ComponentLink<platform::Toggle>> togs;

  // Shows toggle i exactly when i < count and there is more than one page.
  void resetTabBar(int count);
  // Switches toggle `index` on (the others are left to their group); an index without a toggle
  // does nothing.
  void setTabIndex(int index);

  Component* CloneInto(platform::SceneObject& kTarget,
                       const platform::CloneMap& kMap) const override;
};

}  // namespace ui
