// A button: its click event and whether it takes clicks.
#pragma once

#include "platform_api/scene/Component.h"
#include "platform_api/ui/UIEvent.h"

namespace platform {

class Button : public Component {
 public:
  UIEvent<>& OnClick() { return m_kOnClick; }
  bool Interactable() const { return m_bInteractable; }
  void SetInteractable(bool b) { m_bInteractable = b; }
  // A copy takes the interactable flag; listeners stay with the original (they were added for
  // it).
  Component* CloneInto(SceneObject& kTarget, const CloneMap&) const override {
    Button* c = CloneAs<Button>(kTarget);
    c->SetInteractable(m_bInteractable);
    return c;
  }
  // A click: the event fires when the button is interactable and active.
  void Click() {
    if (m_bInteractable && IsActiveAndEnabled()) m_kOnClick.Invoke();
  }

 private:
  UIEvent<> m_kOnClick;
  bool m_bInteractable = true;
};

}  // namespace platform
