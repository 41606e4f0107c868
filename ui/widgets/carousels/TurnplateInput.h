// Input of the turnplate: drags and clicks on an item (an event trigger that also runs its own
// entries), and a drag surface behind the items that passes taps on to the buttons under it.
#pragma once

#include "platform_api/scene/Component.h"
#include "platform_api/ui/EventTrigger.h"
#include "platform_api/ui/PointerEvents.h"
#include "ui/graphics/ScreenHelpers.h"

namespace ui {

class Turnplate;
class TurnItem;

// Drags move the carousel by 0.6 * MoveMul of the pointer's motion; a click turns to the item and,
// on the front item, reports its type.
class TurnItemEvent : public platform::EventTrigger, public IMoveMulTarget {
 public:
  float MoveMul = 1;
  bool NeedToClick = true;
  platform::Ref<Turnplate> turnplateScrollView;
  platform::Ref<TurnItem> thisTurnItem;
  bool isCanClick = true;

  void SetScrollView(Turnplate* view, TurnItem* item);
  void SetMoveMul(float f) override { MoveMul = f; }

  void OnBeginDrag(platform::PointerEventData& data) override;
  void OnDrag(platform::PointerEventData& data) override;
  void OnEndDrag(platform::PointerEventData& data) override;
  void OnPointerClick(platform::PointerEventData& data) override;

  Component* CloneInto(platform::SceneObject& kTarget,
                       const platform::CloneMap& kMap) const override;
};

// Drags move the carousel by Movingfactor * MoveMul of the pointer's motion. Outside a drag,
// pointer down, up and click go on to every button under the pointer (a click as submit, then
// click).
class ScrollViewControl : public platform::Component,
                          public IMoveMulTarget,
                          public platform::IBeginDragHandler,
                          public platform::IDragHandler,
                          public platform::IEndDragHandler,
                          public platform::IPointerDownHandler,
                          public platform::IPointerUpHandler,
                          public platform::IPointerClickHandler {
 public:
  float Movingfactor = 0.25f;
  float MoveMul = 1;
  platform::Ref<Turnplate> turnplateScrollView;
  bool isDrag = false;

  void SetScrollView(Turnplate* view) { turnplateScrollView = view; }
  void SetMoveMul(float f) override { MoveMul = f; }

  void OnBeginDrag(platform::PointerEventData& data) override;
  void OnDrag(platform::PointerEventData& data) override;
  void OnEndDrag(platform::PointerEventData& data) override;
  void OnPointerDown(platform::PointerEventData& data) override;
  void OnPointerUp(platform::PointerEventData& data) override;
  void OnPointerClick(platform::PointerEventData& data) override;

  Component* CloneInto(platform::SceneObject& kTarget,
                       const platform::CloneMap& kMap) const override;

 private:
  enum class Pass { Down, Up, Click };
  void PassOn(platform::PointerEventData& data, Pass kind);
};

}  // namespace ui
