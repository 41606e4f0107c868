// Where the engine's debug lines go. The engine depends on no platform: the host installs a sink
// (its console or log pipeline); without one, debug lines are dropped.
#pragma once

#include <string>

namespace Tobra {

class IDebugConsole {
 public:
  virtual ~IDebugConsole() = default;
  // One text line per call.
  virtual void WriteLine(const std::string& line) = 0;
};

}  // namespace Tobra
