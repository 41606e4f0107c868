// Memory figures for the debug panels, in bytes: what the native allocator has handed out and
// holds, and the process's resident memory. The default source reads the C allocator
// (mallinfo2) and /proc/self/status; tests set their own source.
#pragma once

#include <cstdint>
#include <functional>

namespace platform {

class World;

struct MemoryFigures {
  std::int64_t iAllocated = 0;       // in use by the program
  std::int64_t iReserved = 0;        // held by the allocator (in use or free)
  std::int64_t iUnusedReserved = 0;  // held but free
  std::int64_t iResident = 0;        // the process's resident memory
  std::int64_t iPeakResident = 0;    // its peak
};

// The figures of this process now.
MemoryFigures ReadProcessMemory();

class Profiler {
 public:
  using Source = std::function<MemoryFigures()>;

  explicit Profiler(World& world);
  static Profiler& Of(World& world);

  MemoryFigures Read() const { return m_kSource(); }
  // Null restores the process source.
  void SetSource(Source kSource);

 private:
  Source m_kSource;
};

}  // namespace platform
