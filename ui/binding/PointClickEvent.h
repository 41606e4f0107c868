// Handlers without arguments for press, release, click and drag. With targBar set, begin drag and
// drag are forwarded to that scrollbar first, so dragging across the component moves the bar as
// if the bar itself were dragged.
#pragma once

#include <functional>

#include "platform_api/scene/Component.h"
#include "platform_api/ui/PointerEvents.h"
#include "platform_api/ui/Slider.h"

namespace ui {

class PointClickEvent : public platform::Component,
                        public platform::IPointerDownHandler,
                        public platform::IPointerUpHandler,
                        public platform::IPointerClickHandler,
                        public platform::IBeginDragHandler,
                        public platform::IDragHandler,
                        public platform::IEndDragHandler {
 public:
  using PointerEvent = std::function<void()>;

  platform::Ref<platform::Scrollbar> targBar;
  PointerEvent onPress;
  PointerEvent onUp;
  PointerEvent onClick;
  PointerEvent onBeginDragEvent;
  PointerEvent onDragEvent;
  PointerEvent onEndDragEvent;

  void OnPointerDown(platform::PointerEventData& data) override;
  void OnPointerUp(platform::PointerEventData& data) override;
  void OnPointerClick(platform::PointerEventData& data) override;
  void OnBeginDrag(platform::PointerEventData& data) override;
  void OnDrag(platform::PointerEventData& data) override;
  void OnEndDrag(platform::PointerEventData& data) override;

  platform::Component* CloneInto(platform::SceneObject& kTarget,
                                 const platform::CloneMap& kMap) const override;
};

}  // namespace ui
