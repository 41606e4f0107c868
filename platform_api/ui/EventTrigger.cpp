/*
 * Dispatches a UI event to the entries that match its kind, and gives clones their own entries.
 */
#include "platform_api/ui/EventTrigger.h"

namespace platform {

void EventTrigger::Execute(EventTriggerType eType, BaseEventData& data) {
  // By index: a listener may add entries.
  for (std::size_t i = 0; i < triggers.size(); ++i) {
    if (triggers[i].eventID != eType) continue;
    // A listener that adds an entry can reallocate the vector, so a local copy is invoked, not the
    // stored callback.
    const UIEvent<BaseEventData&> callback = triggers[i].callback;
    callback.Invoke(data);
  }
}

void EventTrigger::CopyTriggersTo(EventTrigger& t) const {
  for (const Entry& e : triggers) {
    Entry copy;
    copy.eventID = e.eventID;
    copy.callback = e.callback;
    copy.callback.RemoveAllListeners();
    t.triggers.push_back(std::move(copy));
  }
}

Component* EventTrigger::CloneInto(SceneObject& kTarget, const CloneMap&) const {
  EventTrigger* t = CloneAs<EventTrigger>(kTarget);
  CopyTriggersTo(*t);
  return t;
}

}  // namespace platform
