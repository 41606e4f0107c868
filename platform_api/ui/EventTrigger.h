// A component that takes every UI event kind and runs the listeners of the entries for that kind
// (entries are configured on templates; code may add its own). Because it handles every kind,
// events sent up the hierarchy stop at its object. Subclasses override the handlers they need;
// the base handlers run the entries.
#pragma once

#include <vector>

#include "platform_api/scene/Component.h"
#include "platform_api/ui/PointerEvents.h"
#include "platform_api/ui/UIEvent.h"

namespace platform {

enum class EventTriggerType {
  PointerEnter = 0,
  PointerExit = 1,
  PointerDown = 2,
  PointerUp = 3,
  PointerClick = 4,
  Drag = 5,
  Drop = 6,
  Scroll = 7,
  UpdateSelected = 8,
  Select = 9,
  Deselect = 10,
  Move = 11,
  InitializePotentialDrag = 12,
  BeginDrag = 13,
  EndDrag = 14,
  Submit = 15,
  Cancel = 16,
};

class EventTrigger : public Component,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IInitializePotentialDragHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler,
                     public IDropHandler,
                     public IScrollHandler,
                     public IUpdateSelectedHandler,
                     public ISelectHandler,
                     public IDeselectHandler,
                     public IMoveHandler,
                     public ISubmitHandler,
                     public ICancelHandler {
 public:
  struct Entry {
    EventTriggerType eventID = EventTriggerType::PointerClick;
    UIEvent<BaseEventData&> callback;
  };
  std::vector<Entry> triggers;

  void OnPointerEnter(PointerEventData& data) override {
    Execute(EventTriggerType::PointerEnter, data);
  }
  void OnPointerExit(PointerEventData& data) override {
    Execute(EventTriggerType::PointerExit, data);
  }
  void OnPointerDown(PointerEventData& data) override {
    Execute(EventTriggerType::PointerDown, data);
  }
  void OnPointerUp(PointerEventData& data) override { Execute(EventTriggerType::PointerUp, data); }
  void OnPointerClick(PointerEventData& data) override {
    Execute(EventTriggerType::PointerClick, data);
  }
  void OnInitializePotentialDrag(PointerEventData& data) override {
    Execute(EventTriggerType::InitializePotentialDrag, data);
  }
  void OnBeginDrag(PointerEventData& data) override { Execute(EventTriggerType::BeginDrag, data); }
  void OnDrag(PointerEventData& data) override { Execute(EventTriggerType::Drag, data); }
  void OnEndDrag(PointerEventData& data) override { Execute(EventTriggerType::EndDrag, data); }
  void OnDrop(PointerEventData& data) override { Execute(EventTriggerType::Drop, data); }
  void OnScroll(PointerEventData& data) override { Execute(EventTriggerType::Scroll, data); }
  void OnUpdateSelected(BaseEventData& data) override {
    Execute(EventTriggerType::UpdateSelected, data);
  }
  void OnSelect(BaseEventData& data) override { Execute(EventTriggerType::Select, data); }
  void OnDeselect(BaseEventData& data) override { Execute(EventTriggerType::Deselect, data); }
  void OnMove(AxisEventData& data) override { Execute(EventTriggerType::Move, data); }
  void OnSubmit(BaseEventData& data) override { Execute(EventTriggerType::Submit, data); }
  void OnCancel(BaseEventData& data) override { Execute(EventTriggerType::Cancel, data); }

  // Copies take the entries with their template listeners.
  Component* CloneInto(SceneObject& kTarget, const CloneMap& kMap) const override;

 protected:
  // Runs the listeners of every entry of that kind, in entry order.
  void Execute(EventTriggerType eType, BaseEventData& data);
  void CopyTriggersTo(EventTrigger& t) const;
};

}  // namespace platform
