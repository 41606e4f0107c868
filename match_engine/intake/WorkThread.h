// A worker thread of the multi-thread intake. Its body (`Run`) loops until the thread is shut
// down and waits for a wake whenever it runs out of work. A wake is sticky, like an auto-reset
// event: one sent while the worker is busy makes its next wait return at once, so none is lost.
// An error that escapes the body is handed to the intake instead of ending the process.
// ShutDown waits for the thread to end; a derived class calls it from its own destructor, so the
// body never runs on a half-destroyed worker.
#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace Tobra {

class MultiThreadDataManager;

class WorkThread {
 public:
  explicit WorkThread(MultiThreadDataManager& dataManager) : dataManager(dataManager) {}
  virtual ~WorkThread();
  WorkThread(const WorkThread&) = delete;
  WorkThread& operator=(const WorkThread&) = delete;

  // Starts the thread; its body is Run.
  void StartUp();
  // Wakes the thread, now or at its next wait.
  void Notify();
  // Asks the body to end at its next loop test, wakes the thread and waits for it to end. The
  // worker finishes the description or round in hand first.
  void ShutDown();
  // The thread has been started and not yet waited for.
  bool Running() const { return t.joinable(); }

 protected:
  // The thread's body.
  virtual void Run() = 0;
  bool ShuttingDown() const { return shutDown.load(); }
  // Waits for a wake (or the shut-down) and consumes it.
  void Wait();

  MultiThreadDataManager& dataManager;

 private:
  void Body();

  std::atomic<bool> shutDown{false};
  std::mutex wakeLock;
  std::condition_variable wake;
  bool pending = false;
  std::thread t;
};

}  // namespace Tobra
