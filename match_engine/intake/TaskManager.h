// Owns the two worker threads of the multi-thread intake: the parser thread and the calculation
// thread. StartUp starts the parser, then the calculation thread; ShutDown stops and waits for
// them in the same order.
#pragma once

#include <memory>

#include "match_engine/intake/IRoundCalculator.h"
#include "match_engine/intake/InterpreterThread.h"
#include "match_engine/intake/RenderThread.h"

namespace Tobra {

class Match;
class MultiThreadDataManager;

class TaskManager {
 public:
  TaskManager(Match& match, MultiThreadDataManager& dataManager,
              std::unique_ptr<IRoundCalculator> calculator);
  ~TaskManager() { ShutDown(); }
  TaskManager(const TaskManager&) = delete;
  TaskManager& operator=(const TaskManager&) = delete;

  void StartUp();
  void ShutDown();

  InterpreterThread& Interpreter() { return *interpreter; }
  RenderThread& Render() { return *render; }

 private:
  std::unique_ptr<InterpreterThread> interpreter;
  std::unique_ptr<RenderThread> render;
};

}  // namespace Tobra
