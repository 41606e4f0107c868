// A scroll rect that also raises an event when a drag begins and when it ends.
#pragma once

#include "platform_api/ui/ScrollRect.h"
#include "platform_api/ui/UIEvent.h"

namespace ui {

class eScrollRect : public platform::ScrollRect {
 public:
  platform::UIEvent<> BeginDragEvent;
  platform::UIEvent<> EndDragEvent;

  void OnBeginDrag(platform::PointerEventData& data) override;
  void OnEndDrag(platform::PointerEventData& data) override;

  Component* CloneInto(platform::SceneObject& kTarget,
                       const platform::CloneMap& kMap) const override;
};

}  // namespace ui
