/*
 * Builds both workers over one shared MultiThreadDataManager and forwards start and stop to them,
 * parser first.
 */
#include "match_engine/intake/TaskManager.h"

namespace Tobra {

TaskManager::TaskManager(Match& match, MultiThreadDataManager& dataManager,
                         std::unique_ptr<IRoundCalculator> calculator)
    : interpreter(std::make_unique<InterpreterThread>(dataManager)),
      render(std::make_unique<RenderThread>(match, dataManager, std::move(calculator))) {}

void TaskManager::StartUp() {
  interpreter->StartUp();
  render->StartUp();
}

// The destructor calls this again after an explicit call, so both workers must accept a repeated
// ShutDown.
void TaskManager::ShutDown() {
  interpreter->ShutDown();
  render->ShutDown();
}

}  // namespace Tobra
