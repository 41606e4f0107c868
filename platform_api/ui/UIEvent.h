// A control event with two kinds of listeners: persistent ones, configured with the control (in
// its template), and run-time ones added by code. RemoveAllListeners removes the run-time ones
// only, as controls handed back to a pool expect. Invoking calls the persistent listeners first,
// then the run-time ones, each in the order added; listeners added or removed during an
// invocation take effect from the next one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace platform {

template <class... Args>
class UIEvent {
 public:
  using Listener = std::function<void(Args...)>;
  using ListenerId = std::uint64_t;

  ListenerId AddListener(Listener fn) { return Add(m_kRuntime, std::move(fn)); }
  void RemoveListener(ListenerId id) {
    std::erase_if(m_kRuntime, [&](const Entry& e) { return e.id == id; });
  }
  void RemoveAllListeners() { m_kRuntime.clear(); }
  std::size_t RuntimeListenerCount() const { return m_kRuntime.size(); }

  ListenerId AddPersistentListener(Listener fn) { return Add(m_kPersistent, std::move(fn)); }
  std::size_t PersistentListenerCount() const { return m_kPersistent.size(); }

  void Invoke(Args... args) const {
    const std::vector<Entry> persistent = m_kPersistent;
    const std::vector<Entry> runtime = m_kRuntime;
    for (const Entry& e : persistent) e.fn(args...);
    for (const Entry& e : runtime) e.fn(args...);
  }

 private:
  struct Entry {
    ListenerId id;
    Listener fn;
  };
  ListenerId Add(std::vector<Entry>& list, Listener fn) {
    if (!fn) return 0;
    const ListenerId id = m_uNext++;
    list.push_back({id, std::move(fn)});
    return id;
  }
  std::vector<Entry> m_kPersistent;
  std::vector<Entry> m_kRuntime;
  ListenerId m_uNext = 1;
};

}  // namespace platform
