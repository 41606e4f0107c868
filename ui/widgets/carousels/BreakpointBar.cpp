/*
 * Rounds the value of a touch scrollbar to tenths, mirrors it on the scrollbar of this object and
 * reports changes through onBreakJump. Drags arrive by the listener that Hook adds; setValue sets
 * both bars from code. Both paths keep lastValue, which stops a repeated tenth from being
 * reported.
 */
#include "ui/widgets/carousels/BreakpointBar.h"

#include <cmath>

#include "platform_api/scene/SceneObject.h"
#include "platform_api/tween/TweenCore.h"

namespace ui {

// 0.34 becomes 3.4, then 3, then 0.3. Ties go to the even digit: 0.25 gives 2.5, then 2, so 0.2.
float BreakpointBar::Tenth(float v) { return platform::RoundHalfEven(v * 10) / 10; }

// The bars are linked by object: a bar made from a template gets its children's components
// after its own, so they are looked up when first used.
void BreakpointBar::OnCreate() {
  thisBar.SetObject(GetObject().FindChild("Touchbar"));
  breakBar.SetObject(&GetObject());
}

void BreakpointBar::OnEnable() { Hook(); }
void BreakpointBar::OnStart() { Hook(); }

void BreakpointBar::Hook() {
  if (thisBar.Get() == nullptr) thisBar.SetObject(GetObject().FindChild("Touchbar"));
  platform::Scrollbar* bar = thisBar.Get();
  // Hook runs from several places; without this test a bar would gain a listener each time.
  if (bar == nullptr || m_kHooked.Get() == bar) return;
  m_kHooked = bar;
  platform::Ref<BreakpointBar> self(this);
  bar->OnValueChanged().AddListener([self](float) {
    if (BreakpointBar* b = self.Get()) b->onValueChange();
  });
}

void BreakpointBar::onValueChange() {
  Hook();
  platform::Scrollbar* bar = thisBar.Get();
  if (bar == nullptr) return;
  float b = Tenth(bar->Value());
  // With `ignore` zero is not allowed: 0.04 rounds to 0 and is lifted to 0.1.
  if (b == 0 && ignore) {
    bar->SetValue(0.1f);
    b = 0.1f;
  }
  float shown = b;
  if (platform::Scrollbar* display = breakBar.Get()) {
    display->SetValue(b);
    // Read back, so the value reported is the one the display bar holds.
    shown = display->Value();
  }
  if (shown == lastValue) return;
  lastValue = shown;
  if (onBreakJump) onBreakJump(shown);
}

void BreakpointBar::setValue(float v) {
  if (!std::isfinite(v)) return;
  Hook();
  platform::Scrollbar* bar = thisBar.Get();
  if (bar == nullptr) return;
  bar->SetValue(v);
  const float b = Tenth(bar->Value());
  if (platform::Scrollbar* display = breakBar.Get()) display->SetValue(b);
  lastValue = b;
}

void BreakpointBar::breakJump() {
  if (onBreakJump) onBreakJump(lastValue);
}

platform::Component* BreakpointBar::CloneInto(platform::SceneObject& kTarget,
                                              const platform::CloneMap&) const {
  BreakpointBar* c = CloneAs<BreakpointBar>(kTarget);
  c->ignore = ignore;
  c->lastValue = lastValue;
  return c;
}

}  // namespace ui
