#include "match_engine/events/Channel.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace Tobra {

namespace {
size_t Slot(EventType eventType) {
  const int v = static_cast<int>(eventType);
  if (v < 0 || v >= kEventTypeCount) {
    throw std::out_of_range("No channel for event type " + std::to_string(v));
  }
  return static_cast<size_t>(v);
}
}  // namespace

std::vector<Channel::ListenerPtr>& Channel::List(EventType eventType) {
  return channels[Slot(eventType)];
}

const std::vector<Channel::ListenerPtr>& Channel::Listeners(EventType eventType) const {
  return channels[Slot(eventType)];
}

void Channel::Attach(EventType eventType, ListenerPtr listener) {
  List(eventType).push_back(std::move(listener));
}

void Channel::Detach(EventType eventType, const ListenerPtr& listener) {
  auto& list = List(eventType);
  const auto it = std::find(list.begin(), list.end(), listener);
  if (it != list.end()) list.erase(it);
}

void Channel::Notify(EventType eventType, const std::shared_ptr<EventArgs>& args) {
  const auto& list = List(eventType);
  if (list.empty()) return;
  // A listener that attaches or detaches listeners of this type affects the next notification,
  // not this one; the snapshot also keeps each listener alive while it is called.
  const std::vector<ListenerPtr> snapshot = list;
  for (const ListenerPtr& l : snapshot) l->Notify(eventType, args);
}

}  // namespace Tobra
