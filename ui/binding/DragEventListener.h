// The drag-and-drop receiver: its own begin-drag, drag, end-drag and drop handlers (separate from
// the base's fields of the same names), a direction gate (DragHelper) and the passing of drags it
// does not take to a scroll view under the finger. States:
//   idle      isDrag false                      until a begin drag with fewer than two touches
//   dragging  isDrag, canDrag                   a begin drag with its handler that passed the gate
//   refused   isDrag, !canDrag                  a begin drag the gate refused
//   passing   isDrag, canDrag as before         a begin drag without its own handler
//   disabled  emAble false (ClearDelegate)      until RevertDelegate
// Every end drag returns to idle. A refused drag reports to onNotDrag twice: false at its begin,
// true at its end, and scrolls the "Scroll View" under it instead.
#pragma once

#include <functional>

#include "platform_api/scene/World.h"
#include "platform_api/ui/EventSystem.h"
#include "platform_api/ui/GraphicRaycaster.h"
#include "platform_api/ui/UiEvents.h"
#include "ui/binding/EventTriggerListener.h"

namespace ui {

class DragHelper;

class DragEventListener : public EventTriggerListener {
 public:
  using NewVoidDelegate = std::function<void(platform::SceneObject* go,
                                             platform::BaseEventData& kEvtData, bool canClick)>;

  // The DragEventListener on go, added when there is none (an object with a plain
  // EventTriggerListener then carries both); null for no object.
  static DragEventListener* Get(platform::SceneObject* go);

  VoidDelegate onBeginDrag;
  VoidDelegate onDrag;
  VoidDelegate onEndDrag;
  VoidDelegate onDrop;
  NewVoidDelegate onNotDrag;
  platform::Ref<platform::SceneObject> svobj;
  platform::Ref<DragHelper> mDragHelper;
  bool isDrag = false;
  bool canDrag = true;
  bool onlySinglePointer = true;
  bool emAble = true;

  // The four drag operations ignore their events / react again; the handlers stay installed.
  void ClearDelegate() { emAble = false; }
  void RevertDelegate() { emAble = true; }
  void SetDragHelper(DragHelper* helper);

  void OnBeginDrag(platform::PointerEventData& data) override;
  void OnDrag(platform::PointerEventData& data) override;
  void OnEndDrag(platform::PointerEventData& data) override;
  void OnDrop(platform::PointerEventData& data) override;

  // Moves the object so its pivot sits under the event's screen point, on the plane of its
  // layout rectangle seen with the press camera; false when the point does not map.
  static bool PlaceUnderPointer(platform::SceneObject& kObject,
                                const platform::PointerEventData& kData);

  // Hands the event to the scroll view found at the begin (svobj) or, when there is none yet, to
  // the first hit named "Scroll View" other than the event's current raycast object.
  template <class H>
  void PassEvent(platform::PointerEventData& data, void (H::*fn)(platform::PointerEventData&)) {
    platform::EventSystem* events = platform::EventSystem::Current(GetWorld());
    const std::vector<platform::RaycastResult> hits =
        events != nullptr ? events->RaycastAll(data)
                          : platform::UiRaycast::RaycastAll(GetWorld(), data.position);
    platform::SceneObject* noted = data.pointerCurrentRaycast.gameObject.Get();
    if (!hits.empty() && svobj.Get() == nullptr) {
      for (const platform::RaycastResult& hit : hits) {
        platform::SceneObject* o = hit.gameObject.Get();
        if (o == nullptr || o == noted || o->Name() != "Scroll View") continue;
        svobj = o;
        platform::UiEvents::Send(*o, data, fn);
        return;
      }
    } else if (platform::SceneObject* sv = svobj.Get(); sv != nullptr && !sv->IsDestroying()) {
      platform::UiEvents::Send(*sv, data, fn);
    }
  }

  platform::Component* CloneInto(platform::SceneObject& kTarget,
                                 const platform::CloneMap& kMap) const override;

 private:
  DragHelper* Helper();
  void NotDrag(platform::BaseEventData& data, bool bEnd);
};

}  // namespace ui
