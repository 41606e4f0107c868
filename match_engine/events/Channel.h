// The match's listener lists, one per event type. Listeners are called in attach order on the
// caller's thread; one attached twice is called twice.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "match_engine/events/MatchListener.h"

namespace Tobra {

class Channel {
 public:
  using ListenerPtr = std::shared_ptr<MatchListener>;

  void Attach(EventType eventType, ListenerPtr listener);
  // Removes the first attachment of the listener; nothing when it is not attached.
  void Detach(EventType eventType, const ListenerPtr& listener);
  // An exception from a listener ends the notification and passes to the caller.
  void Notify(EventType eventType, const std::shared_ptr<EventArgs>& args);

  const std::vector<ListenerPtr>& Listeners(EventType eventType) const;

 private:
  std::vector<ListenerPtr>& List(EventType eventType);

  std::array<std::vector<ListenerPtr>, kEventTypeCount> channels;
};

}  // namespace Tobra
