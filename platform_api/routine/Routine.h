// Routines: C++20 coroutines stepped by the frame loop, owned by a component.
//
//   platform::Routine Fade(MyComponent* self) {
//     co_await platform::NextFrame{};          // the next frame's routine phase
//     co_await platform::WaitSeconds{2.0f};    // game time (scaled)
//     co_await platform::EndOfFrame{};         // this frame's end-of-frame phase
//     co_await platform::WaitUntilDone{op};    // an AsyncOperation reports IsDone()
//     co_await Other(self);                    // runs inline: its pauses are ours, its end adds
//     none
//   }
//   component->StartRoutine(Fade(this), "Fade");   // the first step runs inside this call
//
// A routine object that is never started does nothing; destroying it frees its frame.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <memory>
#include <utility>

namespace platform {

class AsyncOperation;
struct RoutineState;

using RoutineId = std::uint64_t;

class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle h) noexcept;
    void await_resume() noexcept {}
  };

  struct promise_type {
    RoutineState* pState = nullptr;        // shared by the whole nested chain
    std::coroutine_handle<> continuation;  // the routine awaiting this one, if nested
    std::exception_ptr error;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }
  };

  // Awaiting a routine inside a routine runs it inline.
  struct NestedAwaiter {
    Handle inner;
    explicit NestedAwaiter(Handle h) : inner(h) {}
    NestedAwaiter(NestedAwaiter&& o) noexcept : inner(o.inner) { o.inner = {}; }
    NestedAwaiter(const NestedAwaiter&) = delete;
    ~NestedAwaiter() {
      if (inner) inner.destroy();
    }
    bool await_ready() const noexcept { return !inner || inner.done(); }
    std::coroutine_handle<> await_suspend(Handle outer) noexcept;
    void await_resume();
  };

  Routine() = default;
  Routine(Routine&& o) noexcept : m_kHandle(o.m_kHandle) { o.m_kHandle = {}; }
  Routine& operator=(Routine&& o) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  bool Valid() const { return static_cast<bool>(m_kHandle); }
  NestedAwaiter operator co_await() && { return NestedAwaiter(Release()); }
  // Hands the coroutine over (the scheduler takes ownership).
  Handle Release() {
    Handle h = m_kHandle;
    m_kHandle = {};
    return h;
  }

 private:
  explicit Routine(Handle h) : m_kHandle(h) {}
  Handle m_kHandle;
};

// Resume in the next frame's routine phase.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// Resume in the routine phase of the first frame whose game time reaches now + seconds (never in
// the frame that started the wait).
struct WaitSeconds {
  explicit WaitSeconds(float seconds) : fSeconds(seconds) {}
  float fSeconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// Resume in the end-of-frame phase: this frame's if that phase is still ahead, else the next.
struct EndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// Resume in the first routine phase after the wait began in which the operation is done.
// (Awaiters holding non-trivial members have constructors: g++ 12 destroys a braced aggregate
// temporary awaited with co_await twice.)
struct WaitUntilDone {
  explicit WaitUntilDone(std::shared_ptr<AsyncOperation> operation) : op(std::move(operation)) {}
  std::shared_ptr<AsyncOperation> op;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

}  // namespace platform
