/*
 * Forwards pointer, drag and selection events to the handler field of the same kind. The overrides
 * all go through Fire, which handles unset handlers and passes the own object along; the click
 * override first asks MultiTouch. These overrides do not call the base's versions.
 */
#include "ui/binding/EventTriggerListener.h"

#include "platform_api/scene/World.h"

namespace ui {

EventTriggerListener* EventTriggerListener::Get(platform::SceneObject* go) {
  if (go == nullptr || go->IsDestroying()) return nullptr;
  for (const auto& c : go->Components()) {
    // A listener being destroyed is passed over, so the caller gets a live one, newly added if
    // need be.
    if (c->IsDestroying()) continue;
    if (auto* l = dynamic_cast<EventTriggerListener*>(c.get())) return l;
  }
  return go->AddComponent<EventTriggerListener>();
}

void EventTriggerListener::Fire(const VoidDelegate& handler, platform::BaseEventData& data) {
  if (!handler) return;
  const VoidDelegate call = handler;
  call(&GetObject(), data);
}

// Reads the touch count of this object's World: none or one is false, two is true.
bool EventTriggerListener::MultiTouch() const { return GetWorld().GetInput().TouchCount() >= 2; }

void EventTriggerListener::OnPointerEnter(platform::PointerEventData& d) { Fire(onEnter, d); }
void EventTriggerListener::OnPointerExit(platform::PointerEventData& d) { Fire(onExit, d); }
void EventTriggerListener::OnPointerDown(platform::PointerEventData& d) { Fire(onDown, d); }
void EventTriggerListener::OnPointerUp(platform::PointerEventData& d) { Fire(onUp, d); }
void EventTriggerListener::OnPointerClick(platform::PointerEventData& d) {
  // Dropped clicks are not kept for later; lifting the extra finger does not bring them back.
  if (MultiTouch()) return;
  Fire(onClick, d);
}
// This and the next three read this class's own fields. DragEventListener overrides them and uses
// its separate fields of the same names, so a handler must be set through the matching type.
void EventTriggerListener::OnBeginDrag(platform::PointerEventData& d) { Fire(onBeginDrag, d); }
void EventTriggerListener::OnDrag(platform::PointerEventData& d) { Fire(onDrag, d); }
void EventTriggerListener::OnEndDrag(platform::PointerEventData& d) { Fire(onEndDrag, d); }
void EventTriggerListener::OnDrop(platform::PointerEventData& d) { Fire(onDrop, d); }
void EventTriggerListener::OnUpdateSelected(platform::BaseEventData& d) { Fire(onUpdateSelect, d); }
void EventTriggerListener::OnSelect(platform::BaseEventData& d) { Fire(onSelect, d); }

platform::Component* EventTriggerListener::CloneInto(platform::SceneObject& kTarget,
                                                     const platform::CloneMap&) const {
  auto* l = CloneAs<EventTriggerListener>(kTarget);
  // The trigger entries are copied because the events not overridden here still run them.
  CopyTriggersTo(*l);
  return l;
}

}  // namespace ui
