// A process-wide single instance, created on first access under a lock through T's parameterless
// constructor (which T keeps private, befriending Singleton<T>). Dispose forgets the instance, so
// the next access creates a fresh one. References taken earlier must not outlive a Dispose.
#pragma once

#include <memory>
#include <mutex>

namespace Tobra {

template <class T>
class Singleton {
 public:
  virtual ~Singleton() = default;
  Singleton(const Singleton&) = delete;
  Singleton& operator=(const Singleton&) = delete;

  static T& Instance() {
    std::lock_guard lock(mutex);
    if (!instance) {
      instance.reset(new T());
      instance->OnInit();
    }
    return *instance;
  }

  static void Dispose() {
    std::lock_guard lock(mutex);
    instance.reset();
  }

  // Called right after the instance is created.
  virtual void OnInit() {}

 protected:
  Singleton() = default;

 private:
  static inline std::mutex mutex;
  static inline std::unique_ptr<T> instance;
};

}  // namespace Tobra
