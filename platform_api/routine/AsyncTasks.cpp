#include "platform_api/routine/AsyncTasks.h"

#include "platform_api/log/Console.h"
#include "platform_api/scene/World.h"

#include <exception>

namespace platform {

AsyncTasks::AsyncTasks(World& world) : m_rWorld(world) {
  m_uHook = m_rWorld.AddFrameHook(FramePhase::Input, [this] { RunDue(); });
}

AsyncTasks::~AsyncTasks() = default;  // the World drops its hooks itself

AsyncTasks& AsyncTasks::Of(World& world) { return world.Service<AsyncTasks>(); }

void AsyncTasks::Add(Step step) {
  if (step) m_kTasks.push_back({m_rWorld.GetTime().FrameCount(), std::move(step)});
}

void AsyncTasks::RunDue() {
  const std::int64_t frame = m_rWorld.GetTime().FrameCount();
  // Tasks added while this runs wait for the next frame: only the ones present now are visited.
  std::vector<Task> tasks;
  tasks.swap(m_kTasks);
  std::vector<Task> keep;
  for (Task& t : tasks) {
    if (t.iAddedFrame >= frame) {
      keep.push_back(std::move(t));
      continue;
    }
    bool finished = true;
    try {
      finished = t.step();
    } catch (const std::exception& e) {
      Console::LogException(std::string("asynchronous task threw: ") + e.what());
    } catch (...) {
      Console::LogException("asynchronous task threw an unknown exception");
    }
    if (!finished) keep.push_back(std::move(t));
  }
  // Tasks added during the steps come after the ones kept, in the order they were added.
  for (Task& t : m_kTasks) keep.push_back(std::move(t));
  m_kTasks.swap(keep);
}

}  // namespace platform
