/*
 * Turns pointer events into carousel motion from two places: an item itself and the drag surface
 * behind the items. Both scale the pointer's motion, hand it to Turnplate::OnDragMove and close
 * the drag with OnDragEnd. Each keeps a flag from the beginning to the end of a drag that holds
 * back clicks meanwhile. SetScrollView has to come first, since a drag without a carousel link
 * moves nothing.
 */
#include "ui/widgets/carousels/TurnplateInput.h"

#include <vector>

#include "platform_api/scene/SceneObject.h"
#include "platform_api/scene/World.h"
#include "platform_api/ui/EventSystem.h"
#include "platform_api/ui/Selectable.h"
#include "platform_api/ui/UiEvents.h"
#include "ui/widgets/carousels/Turnplate.h"

namespace ui {

// --- TurnItemEvent ---

void TurnItemEvent::SetScrollView(Turnplate* view, TurnItem* item) {
  turnplateScrollView = view;
  thisTurnItem = item;
}

void TurnItemEvent::OnBeginDrag(platform::PointerEventData& data) {
  EventTrigger::OnBeginDrag(data);
  isCanClick = false;
}

// A pointer motion of 10 with a MoveMul of 2 moves the carousel by 10 * 0.6 * 2 = 12.
void TurnItemEvent::OnDrag(platform::PointerEventData& data) {
  EventTrigger::OnDrag(data);
  if (Turnplate* t = turnplateScrollView.Get())
    t->OnDragMove({data.delta.x * 0.6f * MoveMul, data.delta.y * 0.6f * MoveMul});
}

void TurnItemEvent::OnEndDrag(platform::PointerEventData& data) {
  // Set before the base call, so the trigger's own end-drag entries already run with clicks
  // allowed again.
  isCanClick = true;
  EventTrigger::OnEndDrag(data);
  if (Turnplate* t = turnplateScrollView.Get()) t->OnDragEnd();
}

void TurnItemEvent::OnPointerClick(platform::PointerEventData& data) {
  // With NeedToClick off the click is dropped altogether, the trigger's own entries included. A
  // click during a drag still runs those entries and is stopped only before it reaches the
  // carousel.
  if (!NeedToClick) return;
  EventTrigger::OnPointerClick(data);
  if (!isCanClick) return;
  TurnItem* item = thisTurnItem.Get();
  if (item == nullptr) return;
  item->OnClickTurnItem();
  Turnplate* t = turnplateScrollView.Get();
  if (t != nullptr && item->isCenter && t->onItemClick) {
    // The call goes through a copy, so a handler that replaces or clears onItemClick does not
    // destroy the function that is running.
    Turnplate::ItemClick call = t->onItemClick;
    call(item->type);
  }
}

// The links to the carousel and the item are not copied here, so the clone needs its own
// SetScrollView call.
platform::Component* TurnItemEvent::CloneInto(platform::SceneObject& kTarget,
                                              const platform::CloneMap&) const {
  TurnItemEvent* c = CloneAs<TurnItemEvent>(kTarget);
  CopyTriggersTo(*c);
  c->MoveMul = MoveMul;
  c->NeedToClick = NeedToClick;
  return c;
}

// --- ScrollViewControl ---

void ScrollViewControl::OnBeginDrag(platform::PointerEventData&) { isDrag = true; }

void ScrollViewControl::OnDrag(platform::PointerEventData& data) {
  const float k = Movingfactor * MoveMul;
  if (Turnplate* t = turnplateScrollView.Get()) t->OnDragMove({data.delta.x * k, data.delta.y * k});
}

void ScrollViewControl::OnEndDrag(platform::PointerEventData&) {
  isDrag = false;
  if (Turnplate* t = turnplateScrollView.Get()) t->OnDragEnd();
}

void ScrollViewControl::OnPointerDown(platform::PointerEventData& data) {
  PassOn(data, Pass::Down);
}
void ScrollViewControl::OnPointerUp(platform::PointerEventData& data) { PassOn(data, Pass::Up); }
void ScrollViewControl::OnPointerClick(platform::PointerEventData& data) {
  PassOn(data, Pass::Click);
}

void ScrollViewControl::PassOn(platform::PointerEventData& data, Pass kind) {
  if (isDrag) return;
  platform::EventSystem* events = platform::EventSystem::Current(GetWorld());
  if (events == nullptr) return;
  // Targets are gathered before anything is sent, because a handler may destroy objects. The list
  // holds Refs, which are resolved again just before each send, so an object gone by then is
  // skipped.
  std::vector<platform::Ref<platform::SceneObject>> targets;
  for (const platform::RaycastResult& hit : events->RaycastAll(data)) {
    platform::SceneObject* o = hit.gameObject.Get();
    // The surface's own object is skipped: the event would come back here.
    if (o == nullptr || o == &GetObject() || o->GetComponent<platform::Button>() == nullptr)
      continue;
    targets.emplace_back(o);
  }
  using platform::UiEvents;
  for (const auto& r : targets) {
    platform::SceneObject* o = r.Get();
    if (o == nullptr || o->IsDestroying()) continue;
    switch (kind) {
      case Pass::Down:
        UiEvents::Send(*o, data, &platform::IPointerDownHandler::OnPointerDown);
        break;
      case Pass::Up:
        UiEvents::Send(*o, data, &platform::IPointerUpHandler::OnPointerUp);
        break;
      case Pass::Click: {
        // OnSubmit takes the base event type, hence the second reference to the same data.
        platform::BaseEventData& base = data;
        UiEvents::Send(*o, base, &platform::ISubmitHandler::OnSubmit);
        UiEvents::Send(*o, data, &platform::IPointerClickHandler::OnPointerClick);
        break;
      }
    }
  }
}

platform::Component* ScrollViewControl::CloneInto(platform::SceneObject& kTarget,
                                                  const platform::CloneMap&) const {
  ScrollViewControl* c = CloneAs<ScrollViewControl>(kTarget);
  c->Movingfactor = Movingfactor;
  c->MoveMul = MoveMul;
  return c;
}

}  // namespace ui
