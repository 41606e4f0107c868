/*
 * Runs a worker's body on its own thread, with a flag and a condition variable carrying wakes to
 * it.
 */
#include "match_engine/intake/WorkThread.h"

#include <exception>

#include "match_engine/intake/MultiThreadDataManager.h"

namespace Tobra {

WorkThread::~WorkThread() { ShutDown(); }

void WorkThread::StartUp() {
  // Nothing clears shutDown, so a worker started after ShutDown sees it set from the beginning.
  if (t.joinable()) return;
  t = std::thread([this] { Body(); });
}

void WorkThread::Body() {
  std::exception_ptr error;
  try {
    Run();
  } catch (...) {
    error = std::current_exception();
  }
  // The worker cannot go on: the intake is failed from here on.
  if (error) dataManager.ReportError(std::move(error), true);
}

// The flag changes under the lock so that it cannot slip between Wait's test and its sleep.
// Several calls before one Wait count as one wake.
void WorkThread::Notify() {
  {
    std::lock_guard<std::mutex> guard(wakeLock);
    pending = true;
  }
  wake.notify_one();
}

void WorkThread::Wait() {
  std::unique_lock<std::mutex> guard(wakeLock);
  wake.wait(guard, [&] { return pending || shutDown.load(); });
  pending = false;
}

void WorkThread::ShutDown() {
  {
    std::lock_guard<std::mutex> guard(wakeLock);
    shutDown = true;
  }
  wake.notify_one();
  // A thread joining itself would throw; when the worker itself calls this, another thread still
  // has to join it.
  if (t.joinable() && t.get_id() != std::this_thread::get_id()) t.join();
}

}  // namespace Tobra
