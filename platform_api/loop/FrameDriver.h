// Runs a World's frames: with simulated time every frame lasts exactly 1 / target frame rate
// (1/60 s when no rate is set); with real time the frame time is measured on the World's clock
// and the driver sleeps to hold the target rate. The rate is read every frame, so a component
// that changes it takes effect from the next frame.
#pragma once

#include <cstdint>
#include <functional>

namespace platform {

class World;

enum class TimeMode { Simulated, Real };

class FrameDriver {
 public:
  // Sleeps the given number of 100-ns ticks; the default sleeps the thread.
  using Sleeper = std::function<void(std::int64_t iTicks)>;

  explicit FrameDriver(World& world, Sleeper sleeper = {});

  // Runs up to `frames` frames; stops early when the World asks to quit. Returns frames run.
  std::int64_t Run(std::int64_t frames, TimeMode eMode);

 private:
  World& m_rWorld;
  Sleeper m_kSleeper;
};

}  // namespace platform
