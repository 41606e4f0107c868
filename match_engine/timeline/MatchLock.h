// The lock that keeps the host's playback calls and the calculation thread of the multi-thread
// mode off the match at the same time. The calculation thread holds it for each round it
// computes, because a round writes clock points, statistics, duties and whole periods into the
// match; the host holds it for each call. It is recursive, so a listener may read the match from
// inside a step, and it admits waiters in the order they asked: a calculation thread asking again
// right after a round cannot keep the host waiting for more than the round in hand.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

namespace Tobra {

class MatchLock {
 public:
  void lock() {
    std::unique_lock<std::mutex> guard(m);
    const std::thread::id self = std::this_thread::get_id();
    if (depth > 0 && owner == self) {
      ++depth;
      return;
    }
    const std::uint64_t ticket = next++;
    turn.wait(guard, [&] { return serving == ticket; });
    owner = self;
    depth = 1;
  }

  void unlock() {
    {
      std::lock_guard<std::mutex> guard(m);
      if (--depth > 0) return;
      owner = std::thread::id();
      ++serving;
    }
    turn.notify_all();
  }

 private:
  std::mutex m;
  std::condition_variable turn;
  std::uint64_t next = 0;
  std::uint64_t serving = 0;
  std::thread::id owner;
  int depth = 0;
};

}  // namespace Tobra
