/*
 * WireTo subscribes to the scrollbar and OnValueChange decides whether to hide and report.
 */
#include "ui/binding/ChatBarValueCtr.h"

#include "ui/tween/TweenHelper.h"

namespace ui {

void ChatBarValueCtr::OnValueChange(platform::Scrollbar* bar) {
  if (IsDestroying() || !GetObject().ActiveInHierarchy() || bar == nullptr) return;
  // 0.04 passes on to hiding, 0.05 does not.
  if (bar->Value() >= 0.05f) return;
  // Hiding first makes the activity check above stop further value changes until the object is
  // shown again.
  GetObject().SetActive(false);
  CallIfAlive(Callback);
}

void ChatBarValueCtr::WireTo(platform::Scrollbar& bar) {
  // Refs, not raw pointers, because the listener can outlive either component.
  platform::Ref<ChatBarValueCtr> self(this);
  platform::Ref<platform::Scrollbar> from(&bar);
  bar.OnValueChanged().AddPersistentListener([self, from](float) {
    ChatBarValueCtr* c = self.Get();
    platform::Scrollbar* b = from.Get();
    if (c != nullptr && b != nullptr) c->OnValueChange(b);
  });
}

}  // namespace ui
