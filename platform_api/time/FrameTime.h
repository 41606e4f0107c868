// Frame time of a World: game time (scaled by the time scale), unscaled time, the fixed step,
// the frame counter and the target frame rate. Written by the World's frame loop only.
#pragma once

#include <cstdint>

namespace platform {

class Clock;

class FrameTime {
 public:
  explicit FrameTime(const Clock& clock);

  // Seconds of this frame, scaled; the fixed step while the fixed-step phase runs.
  float DeltaTime() const {
    return m_bInFixedStep ? static_cast<float>(m_dFixedStep) : m_fDeltaTime;
  }
  float UnscaledDeltaTime() const { return m_fUnscaledDeltaTime; }
  // Game time at the start of this frame: the sum of scaled frame times.
  double GameTime() const { return m_dGameTime; }
  double UnscaledTime() const { return m_dUnscaledTime; }
  // Game time reached by the fixed steps run so far.
  double FixedTime() const { return m_dFixedTime; }
  // Fixed steps begun so far: 0 before the first, 1 during the first.
  std::int64_t FixedStepCount() const { return m_iFixedSteps; }
  // Seconds on the World's clock since the World was created.
  double RealtimeSinceStartup() const;
  // Frames begun so far: 0 before the first frame, 1 during the first.
  std::int64_t FrameCount() const { return m_iFrameCount; }

  double FixedStep() const { return m_dFixedStep; }
  void SetFixedStep(double dStep);  // ignored unless > 0
  float TimeScale() const { return m_fTimeScale; }
  void SetTimeScale(float fScale);  // negative values are taken as 0
  // Frames per second the frame driver aims at; <= 0 means as fast as possible.
  int TargetFrameRate() const { return m_iTargetFrameRate; }
  void SetTargetFrameRate(int iFps) { m_iTargetFrameRate = iFps; }

 private:
  friend class World;

  // Starts a frame of `unscaled` seconds and returns how many fixed steps it holds.
  int BeginFrame(double dUnscaled);

  const Clock& m_rClock;
  std::int64_t m_iStartTicks;
  std::int64_t m_iFrameCount = 0;
  std::int64_t m_iFixedSteps = 0;
  float m_fDeltaTime = 0.0f;
  float m_fUnscaledDeltaTime = 0.0f;
  double m_dGameTime = 0.0;
  double m_dUnscaledTime = 0.0;
  double m_dFixedStep = 1.0 / 60.0;
  double m_dFixedTime = 0.0;
  double m_dAccumulator = 0.0;
  float m_fTimeScale = 1.0f;
  int m_iTargetFrameRate = -1;
  bool m_bInFixedStep = false;
};

}  // namespace platform
