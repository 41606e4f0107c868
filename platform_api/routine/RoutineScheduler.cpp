/*
 * Owns the started coroutines and steps each one when its recorded wait is over. Start runs the
 * first step at once; during a step the awaitables call SetWait, and RunWaiting or RunEndOfFrame
 * later compares that wait with the frame and game time and calls Resume. Ending takes two stages:
 * Retire frees the coroutine frame as soon as it is not executing, and Compact erases the state
 * once no step or pass is on the stack. Stopping is therefore allowed from inside a routine's own
 * step.
 */
#include "platform_api/routine/RoutineScheduler.h"

#include "platform_api/log/Console.h"
#include "platform_api/routine/AsyncOperation.h"
#include "platform_api/scene/Component.h"

#include <algorithm>
#include <utility>

namespace platform {
namespace {

bool Dead(const RoutineState& s) { return s.bFinished || s.bStopped; }

// Game time is a sum of frame times and waits are given in float seconds: a wait that is due up
// to a microsecond's rounding counts as due.
constexpr double kDueTolerance = 1e-6;

}  // namespace

// RoutineState does not free its coroutine when destroyed, so the handles have to be destroyed
// here first.
RoutineScheduler::~RoutineScheduler() { StopAll(); }

RoutineId RoutineScheduler::Start(Component& host, Routine routine, std::string strName) {
  Routine::Handle h = routine.Release();
  if (!h) return 0;
  // Release has already taken the coroutine from the Routine object, so a refusal must destroy it
  // by hand.
  if (!host.CanHostRoutines()) {
    h.destroy();
    Console::LogError("Routine '" + strName + "' couldn't be started: " + host.TypeName() +
                      " on '" + host.Name() + "' is not active and enabled");
    return 0;
  }
  auto state = std::make_unique<RoutineState>();
  state->pScheduler = this;
  state->id = m_uNextId++;
  state->strName = std::move(strName);
  state->host = Ref<Component>(&host);
  state->pHost = &host;
  state->root = h;
  state->current = h;
  h.promise().pState = state.get();
  RoutineState& s = *state;
  m_kRoutines.push_back(std::move(state));
  // Copied before the first step: a routine that ends in that step may be erased by Compact, which
  // leaves s dangling.
  const RoutineId id = s.id;
  Resume(s);
  Compact();
  return id;
}

void RoutineScheduler::Resume(RoutineState& s) {
  // The old wait is cleared before the step because the step itself records the next one through
  // SetWait.
  s.eWait = RoutineWait::None;
  s.op.reset();
  s.bRunning = true;
  // While this is above zero Compact does nothing, so s survives a Stop called from inside the
  // step. A Start in there may grow the vector, but the states are held by pointer and do not
  // move.
  ++m_iIterating;
  s.current.resume();
  --m_iIterating;
  s.bRunning = false;
  if (s.bFinished && s.root && s.root.promise().error) {
    try {
      std::rethrow_exception(s.root.promise().error);
    } catch (const std::exception& e) {
      Console::LogException(std::string("Routine '") + s.strName + "' failed: " + e.what());
    } catch (...) {
      Console::LogException("Routine '" + s.strName + "' failed with an unknown exception");
    }
  }
  if (Dead(s)) Retire(s);
}

void RoutineScheduler::Retire(RoutineState& s) {
  if (s.bRunning) return;  // freed when its step returns
  Routine::Handle h = std::exchange(s.root, {});
  s.current = {};
  s.op.reset();
  // Destroying the root is enough for a nested chain: each outer frame holds the NestedAwaiter
  // whose destructor destroys the inner one.
  if (h) h.destroy();
}

void RoutineScheduler::Stop(RoutineId id) {
  for (auto& p : m_kRoutines) {
    if (p->id == id && !Dead(*p)) {
      p->bStopped = true;
      Retire(*p);
    }
  }
  Compact();
}

void RoutineScheduler::StopByName(const Component& host, const std::string& strName) {
  for (std::size_t i = 0; i < m_kRoutines.size(); ++i) {
    RoutineState& s = *m_kRoutines[i];
    if (s.pHost == &host && s.strName == strName && !Dead(s)) {
      s.bStopped = true;
      Retire(s);
    }
  }
  Compact();
}

void RoutineScheduler::StopAllOf(const Component& host) {
  for (std::size_t i = 0; i < m_kRoutines.size(); ++i) {
    RoutineState& s = *m_kRoutines[i];
    if (s.pHost == &host && !Dead(s)) {
      s.bStopped = true;
      Retire(s);
    }
  }
  Compact();
}

void RoutineScheduler::StopAll() {
  for (std::size_t i = 0; i < m_kRoutines.size(); ++i) {
    RoutineState& s = *m_kRoutines[i];
    if (!Dead(s)) {
      s.bStopped = true;
      Retire(s);
    }
  }
  Compact();
}

void RoutineScheduler::SetWait(RoutineState& s, RoutineWait eWait, double dSeconds,
                               std::shared_ptr<AsyncOperation> op) {
  const std::int64_t frame = m_rClock.FrameCount();
  s.eWait = eWait;
  // Waits begun in frame 10 are first looked at in frame 11, even WaitSeconds{0} or an operation
  // that is already done. EndOfFrame is the exception: begun before that phase of frame 10 it
  // keeps 10, begun during or after it 11.
  s.iReadyFrame = frame + 1;
  switch (eWait) {
    case RoutineWait::Seconds:
      s.dResumeAt = m_rClock.GameTime() + dSeconds;
      break;
    case RoutineWait::EndOfFrame:
      if (m_rClock.EndOfFramePending()) s.iReadyFrame = frame;
      break;
    case RoutineWait::Operation:
      s.op = std::move(op);
      break;
    default:
      break;
  }
}

void RoutineScheduler::RunWaiting(std::int64_t iFrame, double dGameTime) {
  ++m_iIterating;
  // Routines started during this pass are appended and reached by the same loop; their iReadyFrame
  // of the next frame keeps them from taking a second step now.
  for (std::size_t i = 0; i < m_kRoutines.size(); ++i) {
    RoutineState& s = *m_kRoutines[i];
    if (Dead(s) || s.bRunning || s.iReadyFrame > iFrame) continue;
    bool ready = false;
    switch (s.eWait) {
      case RoutineWait::NextFrame:
        ready = true;
        break;
      case RoutineWait::Seconds:
        // A 2 second wait begun at game time 5.0 has dResumeAt 7.0; a sum of 6.9999995 is within
        // the tolerance and resumes it, 6.99 does not.
        ready = dGameTime + kDueTolerance >= s.dResumeAt;
        break;
      case RoutineWait::Operation:
        ready = !s.op || s.op->IsDone();
        break;
      // EndOfFrame waits stay not ready here and are left to RunEndOfFrame.
      default:
        break;
    }
    if (!ready) continue;
    if (!s.host) {  // host gone without telling us: never resume
      s.bStopped = true;
      Retire(s);
      continue;
    }
    Resume(s);
  }
  --m_iIterating;
  Compact();
}

void RoutineScheduler::RunEndOfFrame(std::int64_t iFrame) {
  ++m_iIterating;
  for (std::size_t i = 0; i < m_kRoutines.size(); ++i) {
    RoutineState& s = *m_kRoutines[i];
    if (Dead(s) || s.bRunning || s.eWait != RoutineWait::EndOfFrame || s.iReadyFrame > iFrame) {
      continue;
    }
    if (!s.host) {
      s.bStopped = true;
      Retire(s);
      continue;
    }
    Resume(s);
  }
  --m_iIterating;
  Compact();
}

bool RoutineScheduler::IsRunning(RoutineId id) const {
  for (const auto& p : m_kRoutines) {
    // A routine suspended in a wait counts as running too; bRunning is true only while a step
    // executes.
    if (p->id == id) return !Dead(*p);
  }
  return false;
}

const Component* RoutineScheduler::HostOf(RoutineId id) const {
  for (const auto& p : m_kRoutines) {
    if (p->id == id && !Dead(*p)) return p->pHost;
  }
  return nullptr;
}

std::size_t RoutineScheduler::Count() const {
  return static_cast<std::size_t>(std::count_if(m_kRoutines.begin(), m_kRoutines.end(),
                                                [](const auto& p) { return !Dead(*p); }));
}

void RoutineScheduler::Compact() {
  if (m_iIterating != 0) return;
  // A dead state that still has its root is kept, since erasing it would lose the only handle that
  // can free the frame.
  std::erase_if(m_kRoutines, [](const auto& p) { return Dead(*p) && !p->bRunning && !p->root; });
}

}  // namespace platform
