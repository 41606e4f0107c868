#include "platform_api/env/Profiler.h"

#include <malloc.h>

#include <fstream>
#include <sstream>
#include <string>

#include "platform_api/scene/World.h"

namespace platform {
namespace {

// "VmRSS:     1234 kB" -> bytes; 0 when the line is missing.
std::int64_t StatusBytes(const std::string& status, const char* key) {
  const std::size_t at = status.find(key);
  if (at == std::string::npos) return 0;
  std::istringstream line(status.substr(at + std::char_traits<char>::length(key)));
  std::int64_t kb = 0;
  line >> kb;
  return kb * 1024;
}

}  // namespace

MemoryFigures ReadProcessMemory() {
  MemoryFigures f;
  const struct mallinfo2 mi = mallinfo2();
  f.iAllocated = static_cast<std::int64_t>(mi.uordblks + mi.hblkhd);
  f.iReserved = static_cast<std::int64_t>(mi.arena + mi.hblkhd);
  f.iUnusedReserved = static_cast<std::int64_t>(mi.fordblks);
  std::ifstream in("/proc/self/status");
  std::stringstream all;
  all << in.rdbuf();
  const std::string status = all.str();
  f.iResident = StatusBytes(status, "VmRSS:");
  f.iPeakResident = StatusBytes(status, "VmHWM:");
  return f;
}

Profiler::Profiler(World&) : m_kSource(ReadProcessMemory) {}

Profiler& Profiler::Of(World& world) { return world.Service<Profiler>(); }

void Profiler::SetSource(Source kSource) {
  m_kSource = kSource ? std::move(kSource) : Source(ReadProcessMemory);
}

}  // namespace platform
