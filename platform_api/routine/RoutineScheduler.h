// Keeps the running routines of one World and resumes them in the frame phases. Internal to the
// World; components reach it through StartRoutine/StopRoutine.
#pragma once

#include "platform_api/core/Object.h"
#include "platform_api/routine/Routine.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class Component;
class RoutineScheduler;

enum class RoutineWait { None, NextFrame, Seconds, EndOfFrame, Operation };

struct RoutineState {
  RoutineScheduler* pScheduler = nullptr;
  RoutineId id = 0;
  std::string strName;
  Ref<Component> host;
  Component* pHost = nullptr;       // for matching while the host is being torn down
  Routine::Handle root;             // owns the outermost coroutine frame
  std::coroutine_handle<> current;  // innermost suspended coroutine of the chain
  RoutineWait eWait = RoutineWait::None;
  std::int64_t iReadyFrame = 0;        // earliest frame that may resume it
  double dResumeAt = 0.0;              // game time, for Seconds
  std::shared_ptr<AsyncOperation> op;  // for Operation
  bool bRunning = false;
  bool bFinished = false;
  bool bStopped = false;
};

class RoutineScheduler {
 public:
  // Frame facts the waits are computed from; supplied by the World.
  struct FrameSource {
    virtual ~FrameSource() = default;
    virtual std::int64_t FrameCount() const = 0;  // frames begun so far
    virtual bool EndOfFramePending() const = 0;   // inside a frame, before its end-of-frame phase
    virtual double GameTime() const = 0;
  };

  explicit RoutineScheduler(const FrameSource& frames) : m_rClock(frames) {}
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  RoutineId Start(Component& host, Routine routine, std::string strName);
  void Stop(RoutineId id);
  void StopByName(const Component& host, const std::string& strName);
  void StopAllOf(const Component& host);
  void StopAll();

  // Resumes routines waiting on a frame, seconds or an operation / on the end of the frame.
  void RunWaiting(std::int64_t iFrame, double dGameTime);
  void RunEndOfFrame(std::int64_t iFrame);

  bool IsRunning(RoutineId id) const;
  const Component* HostOf(RoutineId id) const;  // null when unknown or ended
  std::size_t Count() const;                    // routines not yet finished or stopped

  // Called by the awaitables.
  void SetWait(RoutineState& state, RoutineWait eWait, double dSeconds,
               std::shared_ptr<AsyncOperation> op);

 private:
  void Resume(RoutineState& state);
  void Retire(RoutineState& state);  // frees the frame once it is not running
  void Compact();

  const FrameSource& m_rClock;
  std::vector<std::unique_ptr<RoutineState>> m_kRoutines;
  RoutineId m_uNextId = 1;
  int m_iIterating = 0;
};

}  // namespace platform
