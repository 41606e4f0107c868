// A slider that snaps to tenths: the user drags the scrollbar of the child "Touchbar"; the
// scrollbar on the bar's own object shows the value rounded to tenths (halves to even), and each
// new tenth is reported once. With `ignore` the lowest value is 0.1 instead of 0.
#pragma once

#include <functional>

#include "platform_api/scene/Component.h"
#include "platform_api/ui/ComponentLink.h"
#include "platform_api/ui/Slider.h"

namespace ui {

class BreakpointBar : public platform::Component {
 public:
  using bpBarDelegate = std::function<void(float)>;

  platform::ComponentLink<platform::Scrollbar> thisBar;   // the dragged one
  platform::ComponentLink<platform::Scrollbar> breakBar;  // the snapped display
  bpBarDelegate onBreakJump;
  bool ignore = false;
  float lastValue = 0;

  // Sets the dragged bar (reporting through its listener when it changes), then the display and
  // lastValue to its tenth. A non-finite value changes nothing.
  void setValue(float v);
  void onValueChange();
  // Reports lastValue again.
  void breakJump();

  Component* CloneInto(platform::SceneObject& kTarget,
                       const platform::CloneMap& kMap) const override;

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnStart() override;

 private:
  static float Tenth(float v);
  // Listens to the dragged bar's value changes (once per bar).
  void Hook();
  platform::Ref<platform::Scrollbar> m_kHooked;
};

}  // namespace ui
