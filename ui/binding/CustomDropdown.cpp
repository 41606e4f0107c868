/*
 * Adds a click callback to the platform dropdown and carries the dropdown's setup into copies.
 */
#include "ui/binding/CustomDropdown.h"

namespace ui {

void CustomDropdown::OnPointerClick(platform::PointerEventData& data) {
  Dropdown::OnPointerClick(data);
  if (!onClick) return;
  // The copy lets the callback replace or clear onClick while it runs.
  const VoidDelegate call = onClick;
  call(&GetObject(), data);
}

platform::Component* CustomDropdown::CloneInto(platform::SceneObject& kTarget,
                                               const platform::CloneMap& kMap) const {
  auto* c = CloneAs<CustomDropdown>(kTarget);
  CopyDropdownTo(*c, kMap);
  return c;
}

}  // namespace ui
