/*
 * Passes control between nested coroutines and the scheduler. Awaiting a routine links its promise
 * to the awaiting one and jumps straight into it, and its end jumps back the same way. The frame
 * awaitables instead record a wait through SetWait and stay suspended, which returns control to
 * RoutineScheduler::Resume. A nested chain shares one RoutineState, whose current handle must name
 * the coroutine to resume next.
 */
#include "platform_api/routine/Routine.h"

#include "platform_api/routine/AsyncOperation.h"
#include "platform_api/routine/RoutineScheduler.h"

#include <stdexcept>
#include <utility>

namespace platform {
namespace {

RoutineState& StateOf(Routine::Handle h) {
  RoutineState* p = h.promise().pState;
  // pState is set by RoutineScheduler::Start or handed down by NestedAwaiter, so a coroutine
  // resumed in another way has none.
  if (p == nullptr) throw std::logic_error("routine awaited outside StartRoutine");
  p->current = h;
  return *p;
}

}  // namespace

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    if (m_kHandle) m_kHandle.destroy();
    m_kHandle = std::exchange(o.m_kHandle, {});
  }
  return *this;
}

Routine::~Routine() {
  if (m_kHandle) m_kHandle.destroy();
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
  promise_type& p = h.promise();
  if (p.continuation) {
    // Nested: the awaiting routine goes on at once, in the same step.
    if (p.pState != nullptr) p.pState->current = p.continuation;
    return p.continuation;
  }
  // The outermost routine stays suspended here, so Resume can still read the error from its
  // promise before the frame is freed.
  if (p.pState != nullptr) p.pState->bFinished = true;
  return std::noop_coroutine();
}

std::coroutine_handle<> Routine::NestedAwaiter::await_suspend(Handle outer) noexcept {
  promise_type& p = inner.promise();
  p.pState = outer.promise().pState;
  p.continuation = outer;
  if (p.pState != nullptr) p.pState->current = inner;
  return inner;
}

// An exception that ended the inner routine surfaces in the awaiting one, which may catch it;
// uncaught, it climbs to the root, where Resume logs it.
void Routine::NestedAwaiter::await_resume() {
  if (inner && inner.promise().error) std::rethrow_exception(inner.promise().error);
}

void NextFrame::await_suspend(Routine::Handle h) const {
  RoutineState& s = StateOf(h);
  s.pScheduler->SetWait(s, RoutineWait::NextFrame, 0.0, nullptr);
}

void WaitSeconds::await_suspend(Routine::Handle h) const {
  RoutineState& s = StateOf(h);
  s.pScheduler->SetWait(s, RoutineWait::Seconds, fSeconds, nullptr);
}

void EndOfFrame::await_suspend(Routine::Handle h) const {
  RoutineState& s = StateOf(h);
  s.pScheduler->SetWait(s, RoutineWait::EndOfFrame, 0.0, nullptr);
}

void WaitUntilDone::await_suspend(Routine::Handle h) const {
  RoutineState& s = StateOf(h);
  s.pScheduler->SetWait(s, RoutineWait::Operation, 0.0, op);
}

}  // namespace platform
