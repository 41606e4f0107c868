#include "match_engine/intake/RenderThread.h"

#include <exception>

#include "match_engine/timeline/Match.h"

namespace Tobra {

void RenderThread::Run() {
  while (!ShuttingDown()) {
    const auto description = dataManager.NextDescription();
    if (!description) {
      Wait();
      continue;
    }
    // After a failed round nothing more is computed; the descriptions still count as handled.
    if (!dataManager.Failed()) Compute(*description);
    dataManager.DescriptionDone();
  }
}

void RenderThread::Compute(const MultiThreadDataManager::Description& description) {
  std::exception_ptr error;
  try {
    if (description.newRounds) {
      dataManager.SetDataCalculationCompleted(false);
      dataManager.SetMatchCalculationCompleted(false);
    }
    while (!ShuttingDown()) {
      const std::shared_ptr<RoundData> round = dataManager.PullRoundData(description.roundsEnd);
      if (!round) break;
      const auto guard = match.Guard();
      matchEnd = calculator->Render(round);
      dataManager.SetMatchCalculationCompleted(matchEnd);
    }
    if (ShuttingDown()) return;
    dataManager.SetControlData(description.controlData);
    if (dataManager.TimeToBeSet()) {
      const auto guard = match.Guard();
      dataManager.DoSetTime();
    } else {
      dataManager.SetDataCalculationCompleted(true);
    }
  } catch (...) {
    error = std::current_exception();
  }
  // Handed over once the handler is left, and not kept: the host owns it from here on.
  if (error) dataManager.ReportError(std::move(error), true);
}

}  // namespace Tobra
