// Two rows of toggles on one panel: the first topCount children are the top toggles, the later
// ones the bottom toggles. Choosing a top toggle clears the bottom row and, when it is the top
// toggle of the last bottom choice, switches that bottom choice on again.
#pragma once

#include "platform_api/scene/Component.h"
#include "platform_api/ui/ComponentLink.h"
#include "platform_api/ui/Toggle.h"

namespace ui {

class MatchGroupScript : public platform::Component {
 public:
  int topCount = 0;
  platform::ComponentLink<platform::ToggleGroup> botGroup;
  int oldTopIndex = -1;
  int newTopIndex = -1;
  int botIndex = 0;  // child index of the last bottom choice

  // Child i's toggle switched on.
  void togEvent(int i);

  Component* CloneInto(platform::SceneObject& kTarget,
                       const platform::CloneMap& kMap) const override;

 protected:
  // Every enable adds one more listener to each child's toggle; choices are idempotent.
  void OnEnable() override;
  void OnStart() override;

 private:
  void Listen();
};

}  // namespace ui
