/*
 * Routes a drag either to this object's handlers or to a scroll view beneath it. OnBeginDrag makes
 * that choice and records it in isDrag and canDrag, which OnDrag and OnEndDrag then follow. svobj
 * remembers the scroll view between events, and the DragHelper supplies the direction test and the
 * reparenting.
 */
#include "ui/binding/DragEventListener.h"

#include "platform_api/render/Camera.h"
#include "platform_api/ui/RectTransform.h"
#include "platform_api/ui/RectTransformUtility.h"
#include "ui/binding/DragHelper.h"

namespace ui {

DragEventListener* DragEventListener::Get(platform::SceneObject* go) {
  if (go == nullptr || go->IsDestroying()) return nullptr;
  // The cast skips a plain EventTriggerListener, whose type lacks the drag state needed here.
  for (const auto& c : go->Components()) {
    if (c->IsDestroying()) continue;
    if (auto* l = dynamic_cast<DragEventListener*>(c.get())) return l;
  }
  return go->AddComponent<DragEventListener>();
}

void DragEventListener::SetDragHelper(DragHelper* helper) { mDragHelper = helper; }

// Returns the cached helper or looks on the own object again when it is gone or being destroyed. A
// null result is not final: the next call searches again, so a helper added later is found.
DragHelper* DragEventListener::Helper() {
  DragHelper* h = mDragHelper.Get();
  if (h == nullptr || h->IsDestroying()) {
    h = GetObject().GetComponent<DragHelper>();
    if (h != nullptr && h->IsDestroying()) h = nullptr;
    mDragHelper = h;
  }
  return h;
}

void DragEventListener::NotDrag(platform::BaseEventData& data, bool bEnd) {
  if (!onNotDrag) return;
  const NewVoidDelegate call = onNotDrag;
  call(&GetObject(), data, bEnd);
}

bool DragEventListener::PlaceUnderPointer(platform::SceneObject& kObject,
                                          const platform::PointerEventData& kData) {
  auto* rt = kObject.GetComponent<platform::RectTransform>();
  if (rt == nullptr) return false;
  platform::Vector2 local;
  if (!platform::RectTransformUtility::ScreenPointToLocalPointInRectangle(
          *rt, kData.position, kData.pressEventCamera.Get(), local))
    return false;
  // The mapped point is relative to the pivot, so turning it into world space gives the position
  // the pivot must take.
  kObject.GetTransform().SetPosition(
      kObject.GetTransform().TransformPoint(platform::Vector3{local.x, local.y, 0}));
  return true;
}

void DragEventListener::OnBeginDrag(platform::PointerEventData& data) {
  if (!emAble) return;
  // Leaving isDrag false makes the drag and end-drag events of this gesture fall through as well.
  // A drag already running is not stopped by a second touch.
  if (MultiTouch() && !isDrag) {
    onlySinglePointer = false;
    return;
  }
  isDrag = true;
  onlySinglePointer = true;
  if (!onBeginDrag) {
    // Forgetting the last scroll view forces PassEvent to search under the present pointer.
    svobj = nullptr;
    PassEvent(data, &platform::IBeginDragHandler::OnBeginDrag);
    return;
  }
  DragHelper* gate = Helper();
  if (gate != nullptr && gate->needAngle) {
    // Set before the test so that a refused drag keeps canDrag false and its later events go to
    // the scroll view.
    canDrag = false;
    if (!gate->ConditionToDrag(data)) {
      NotDrag(data, false);
      svobj = nullptr;
      PassEvent(data, &platform::IBeginDragHandler::OnBeginDrag);
      return;
    }
  }
  canDrag = true;
  // The helper reparents the object first, so onBeginDrag runs with the object already in its
  // dragging place.
  if (gate != nullptr) gate->BeginDrag();
  Fire(onBeginDrag, data);
}

void DragEventListener::OnDrag(platform::PointerEventData& data) {
  if (!emAble || !isDrag) return;
  if (onDrag && canDrag) {
    // The object is moved before the handler, which therefore reads the current position.
    PlaceUnderPointer(GetObject(), data);
    Fire(onDrag, data);
  } else {
    PassEvent(data, &platform::IDragHandler::OnDrag);
  }
}

void DragEventListener::OnEndDrag(platform::PointerEventData& data) {
  if (!emAble || !isDrag) return;
  if (onEndDrag && canDrag) {
    // The handler runs before EndDrag, while the half-transparent copy still exists and isDrag is
    // still true.
    Fire(onEndDrag, data);
    canDrag = false;
    if (DragHelper* gate = Helper()) gate->EndDrag();
  } else {
    NotDrag(data, true);
    PassEvent(data, &platform::IEndDragHandler::OnEndDrag);
  }
  isDrag = false;
}

void DragEventListener::OnDrop(platform::PointerEventData& data) {
  if (emAble) Fire(onDrop, data);
}

// Trigger entries and emAble are carried over; drag state, handlers and helper are not assigned
// here.
platform::Component* DragEventListener::CloneInto(platform::SceneObject& kTarget,
                                                  const platform::CloneMap&) const {
  auto* l = CloneAs<DragEventListener>(kTarget);
  CopyTriggersTo(*l);
  l->emAble = emAble;
  return l;
}

}  // namespace ui
