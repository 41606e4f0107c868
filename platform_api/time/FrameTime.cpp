/*
 * Turns the length of each frame into scaled game time and a number of fixed steps. Time too short
 * for a step stays in the accumulator for the next frame.
 */
#include "platform_api/time/FrameTime.h"

#include "platform_api/time/Clock.h"

#include <cmath>

namespace platform {
namespace {
// Sums of frame times drift by rounding; a remainder this close to a whole step counts as one.
constexpr double kStepTolerance = 1e-9;
}  // namespace

FrameTime::FrameTime(const Clock& clock) : m_rClock(clock), m_iStartTicks(clock.MonotonicTicks()) {}

double FrameTime::RealtimeSinceStartup() const {
  return static_cast<double>(m_rClock.MonotonicTicks() - m_iStartTicks) / kTicksPerSecond;
}

void FrameTime::SetFixedStep(double dStep) {
  // A step of 0 would keep the loop in BeginFrame() from ending.
  if (dStep > 0.0) m_dFixedStep = dStep;
}

void FrameTime::SetTimeScale(float fScale) { m_fTimeScale = fScale < 0.0f ? 0.0f : fScale; }

int FrameTime::BeginFrame(double dUnscaled) {
  // The negated test also catches NaN.
  if (!(dUnscaled > 0.0) || !std::isfinite(dUnscaled)) dUnscaled = 0.0;
  ++m_iFrameCount;
  const double scaled = dUnscaled * m_fTimeScale;
  m_fUnscaledDeltaTime = static_cast<float>(dUnscaled);
  m_fDeltaTime = static_cast<float>(scaled);
  m_dUnscaledTime += dUnscaled;
  m_dGameTime += scaled;
  m_dAccumulator += scaled;
  int steps = 0;
  // With a step of 0.02, a frame of 0.05 gives two steps and leaves about 0.01.
  while (m_dAccumulator + kStepTolerance >= m_dFixedStep) {
    m_dAccumulator -= m_dFixedStep;
    ++steps;
  }
  // A step granted by the tolerance can leave a tiny negative rest.
  if (m_dAccumulator < 0.0) m_dAccumulator = 0.0;
  return steps;
}

}  // namespace platform
