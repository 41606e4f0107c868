#include "match_engine/intake/InterpreterThread.h"

#include <exception>
#include <optional>

#include "match_engine/intake/MultiThreadDataManager.h"

namespace Tobra {

void InterpreterThread::Run() {
  while (!ShuttingDown()) {
    const std::optional<std::string> data = dataManager.GetData();
    if (!data) {
      Wait();
      continue;
    }
    // A failed intake reads nothing more.
    if (dataManager.Failed()) {
      dataManager.DescriptionDone();
      continue;
    }
    std::vector<std::shared_ptr<RoundData>> list;
    std::exception_ptr error;
    try {
      list = interpreter.ParseData(*data);
    } catch (...) {
      error = std::current_exception();
    }
    // Handed over once the handler is left, and not kept: the host owns it from here on.
    if (error) {
      dataManager.ReportError(std::move(error), false);
      dataManager.DescriptionDone();
      continue;
    }
    dataManager.PushDescription(list, interpreter.GetControlData());
  }
}

}  // namespace Tobra
