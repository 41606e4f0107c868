#include "match_engine/config/Log.h"

#include <mutex>

namespace Tobra {

namespace {
std::mutex consoleMutex;
std::shared_ptr<IDebugConsole> console;
}  // namespace

void Log::SetConsole(std::shared_ptr<IDebugConsole> c) {
  std::lock_guard lock(consoleMutex);
  console = std::move(c);
}

std::shared_ptr<IDebugConsole> Log::Console() {
  std::lock_guard lock(consoleMutex);
  return console;
}

void Log::Write(const std::string& line) {
  // The sink is called outside the lock so that it may log or swap sinks itself.
  if (auto c = Console()) c->WriteLine(line);
}

}  // namespace Tobra
