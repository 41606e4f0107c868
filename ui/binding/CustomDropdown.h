// A dropdown that reports its click after opening its list, and the generic get-or-add.
#pragma once

#include <functional>

#include "platform_api/ui/Dropdown.h"

namespace ui {

class CustomDropdown : public platform::Dropdown {
 public:
  using VoidDelegate =
      std::function<void(platform::SceneObject* go, platform::BaseEventData& kEvtData)>;

  VoidDelegate onClick;

  // Opens the list (as the dropdown does), then calls onClick(own object, event data) when set.
  void OnPointerClick(platform::PointerEventData& data) override;

  // The component of type T on go, added when missing; null for no object.
  template <class T>
  static T* GetOrAddComponent(platform::SceneObject* go) {
    if (go == nullptr || go->IsDestroying()) return nullptr;
    T* t = go->GetComponent<T>();
    return t != nullptr && !t->IsDestroying() ? t : go->AddComponent<T>();
  }

  platform::Component* CloneInto(platform::SceneObject& kTarget,
                                 const platform::CloneMap& kMap) const override;
};

}  // namespace ui
