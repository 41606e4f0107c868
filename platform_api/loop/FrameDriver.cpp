/*
 * Steps a World until the frame count is reached or it asks to quit, which is checked before each
 * frame. Simulated time never waits, whereas real time measures each frame and sleeps towards a
 * running deadline.
 */
#include "platform_api/loop/FrameDriver.h"

#include "platform_api/scene/World.h"
#include "platform_api/time/Clock.h"

#include <chrono>
#include <thread>

namespace platform {
namespace {

double FrameSeconds(const World& world) {
  const int fps = world.GetTime().TargetFrameRate();
  return fps > 0 ? 1.0 / fps : 1.0 / 60.0;
}

}  // namespace

FrameDriver::FrameDriver(World& world, Sleeper sleeper)
    : m_rWorld(world), m_kSleeper(std::move(sleeper)) {
  // Calling an empty std::function throws, so Run relies on this default being filled in.
  if (!m_kSleeper) {
    m_kSleeper = [](std::int64_t ticks) {
      if (ticks > 0) std::this_thread::sleep_for(std::chrono::nanoseconds(ticks * 100));
    };
  }
}

std::int64_t FrameDriver::Run(std::int64_t frames, TimeMode eMode) {
  std::int64_t done = 0;
  const Clock& clock = m_rWorld.GetClock();
  std::int64_t last = clock.MonotonicTicks();
  double deadline = static_cast<double>(last);
  while (done < frames && !m_rWorld.QuitRequested()) {
    if (eMode == TimeMode::Simulated) {
      m_rWorld.Step(FrameSeconds(m_rWorld));
    } else {
      // The first frame is given a nominal length; later ones last as long as they took.
      const int fps = m_rWorld.GetTime().TargetFrameRate();
      double dt = FrameSeconds(m_rWorld);
      if (done > 0) {
        const std::int64_t now = clock.MonotonicTicks();
        dt = static_cast<double>(now - last) / kTicksPerSecond;
        last = now;
      }
      m_rWorld.Step(dt);
      if (fps > 0) {
        // Adding to the deadline rather than to the current time keeps sleep errors from piling
        // up. It is a double because the step is rarely whole: at 60 fps, 166,666.67 ticks of 100
        // ns.
        deadline += static_cast<double>(kTicksPerSecond) / fps;
        const std::int64_t now = clock.MonotonicTicks();
        const auto wait = static_cast<std::int64_t>(deadline) - now;
        if (wait > 0) {
          m_kSleeper(wait);
        } else {
          deadline = static_cast<double>(now);  // running late: no burst of frames to catch up
        }
      }
    }
    ++done;
  }
  return done;
}

}  // namespace platform
