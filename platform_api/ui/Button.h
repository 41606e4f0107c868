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
  // A click: the event fires when the button is interactable and active.
  void Click() {
    if (m_bInteractable && IsActiveAndEnabled()) m_kOnClick.Invoke();
  }

 private:
  UIEvent<> m_kOnClick;
  bool m_bInteractable = true;
};

}  // namespace platform
