// Work that completes over frames (archive and asset loads, scene loads, web transfers). A task
// added during frame N, or between frames N and N + 1, is first stepped at the start of frame
// N + 1, right after the input snapshot, and then at the start of every frame until it reports
// that it is finished. So an operation a task completes in its first step is done at the start
// of the next frame: a routine awaiting it resumes in that frame's routine phase, and OnUpdate
// of that frame already sees it done.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace platform {

class World;

class AsyncTasks {
 public:
  // Step: true when the task is finished (it is not stepped again).
  using Step = std::function<bool()>;

  explicit AsyncTasks(World& world);
  ~AsyncTasks();
  AsyncTasks(const AsyncTasks&) = delete;
  AsyncTasks& operator=(const AsyncTasks&) = delete;

  static AsyncTasks& Of(World& world);

  void Add(Step step);
  std::size_t Pending() const { return m_kTasks.size(); }

 private:
  void RunDue();

  struct Task {
    std::int64_t iAddedFrame;
    Step step;
  };
  World& m_rWorld;
  std::uint64_t m_uHook = 0;
  std::vector<Task> m_kTasks;
};

}  // namespace platform
