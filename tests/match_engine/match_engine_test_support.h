// Helpers shared by the engine tests.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "match_engine/config/DebugConsole.h"
#include "match_engine/config/Log.h"

namespace Tobra::test {

// Captures the engine's debug lines while it lives.
class RecordingConsole {
 public:
  RecordingConsole() : sink(std::make_shared<Sink>(lines)) { Log::SetConsole(sink); }
  ~RecordingConsole() { Log::SetConsole(nullptr); }
  RecordingConsole(const RecordingConsole&) = delete;
  RecordingConsole& operator=(const RecordingConsole&) = delete;

  std::vector<std::string> lines;

 private:
  struct Sink : IDebugConsole {
    explicit Sink(std::vector<std::string>& l) : out(l) {}
    void WriteLine(const std::string& line) override { out.push_back(line); }
    std::vector<std::string>& out;
  };
  std::shared_ptr<Sink> sink;
};

}  // namespace Tobra::test
