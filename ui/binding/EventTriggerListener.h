// The general click, press and drag receiver: one replaceable handler per event kind, each
// called with (own object, event data) when set. A click is ignored while two or more touches
// are down; move, cancel and scroll do nothing; initialise-potential-drag, deselect and submit
// run the trigger entries of the base.
#pragma once

#include <functional>

#include "platform_api/ui/EventTrigger.h"

namespace ui {

class EventTriggerListener : public platform::EventTrigger {
 public:
  using VoidDelegate =
      std::function<void(platform::SceneObject* go, platform::BaseEventData& kEvtData)>;

  // The listener on go (a DragEventListener counts), added when there is none; null for no object.
  static EventTriggerListener* Get(platform::SceneObject* go);

  VoidDelegate onClick;
  VoidDelegate onDown;
  VoidDelegate onEnter;
  VoidDelegate onExit;
  VoidDelegate onUp;
  VoidDelegate onSelect;
  VoidDelegate onUpdateSelect;
  VoidDelegate onDrag;
  VoidDelegate onDrop;
  VoidDelegate onBeginDrag;
  VoidDelegate onEndDrag;

  void OnPointerEnter(platform::PointerEventData& data) override;
  void OnPointerExit(platform::PointerEventData& data) override;
  void OnPointerDown(platform::PointerEventData& data) override;
  void OnPointerUp(platform::PointerEventData& data) override;
  void OnPointerClick(platform::PointerEventData& data) override;
  void OnBeginDrag(platform::PointerEventData& data) override;
  void OnDrag(platform::PointerEventData& data) override;
  void OnEndDrag(platform::PointerEventData& data) override;
  void OnDrop(platform::PointerEventData& data) override;
  void OnScroll(platform::PointerEventData&) override {}
  void OnUpdateSelected(platform::BaseEventData& data) override;
  void OnSelect(platform::BaseEventData& data) override;
  void OnMove(platform::AxisEventData&) override {}
  void OnCancel(platform::BaseEventData&) override {}

  // Copies go without handlers (they belong to the original's bindings).
  platform::Component* CloneInto(platform::SceneObject& kTarget,
                                 const platform::CloneMap& kMap) const override;

 protected:
  // Calls a copy of the handler, so a handler that replaces itself runs to its end.
  void Fire(const VoidDelegate& handler, platform::BaseEventData& data);
  // Two or more touches down in this frame's input snapshot.
  bool MultiTouch() const;
};

}  // namespace ui
