/*
 * Reads a description and computes its rounds on the calling thread, before SetData returns.
 * Parsed rounds are stored, then pulled in index order and rendered until the next index is
 * absent; a seek that came with the description is requested last.
 */
#include "match_engine/intake/DefaultDataManager.h"

#include "match_engine/intake/DefaultInterpreter.h"
#include "match_engine/timeline/Match.h"

namespace Tobra {

DefaultDataManager::DefaultDataManager(Match& m, std::unique_ptr<IRoundCalculator> c)
    : BaseDataManager(m),
      calculator(std::move(c)),
      interpreter(std::make_unique<DefaultInterpreter>()) {}

void DefaultDataManager::SetData(const std::string& data) {
  // After a failed round the intake stays failed: each later call raises the same error and reads
  // nothing.
  if (failure) std::rethrow_exception(failure);
  const auto list = interpreter->ParseData(data);
  for (const auto& round : list) PushRoundData(round);
  SetControlData(interpreter->GetControlData());
  if (!list.empty()) {
    SetDataCalculationCompleted(false);
    SetMatchCalculationCompleted(false);
  }
  // With rounds 0 and 2 stored, only 0 is computed; 2 waits until a later description brings 1.
  while (const std::shared_ptr<RoundData> round = PullRoundData()) {
    try {
      SetMatchCalculationCompleted(calculator->Render(round));
    } catch (...) {
      failure = std::current_exception();
      throw;
    }
  }
  if (TimeToBeSet()) {
    DoSetTime();
  } else {
    SetDataCalculationCompleted(true);
  }
}

std::optional<std::string> DefaultDataManager::GetData() {
  if (datas.empty()) return std::nullopt;
  std::string oldest = std::move(datas.front());
  datas.pop();
  return oldest;
}

void DefaultDataManager::PushRoundData(std::shared_ptr<RoundData> roundData) {
  if (roundData) rounds.push_back(std::move(roundData));
}

void DefaultDataManager::DoSetTime() {
  if (controlData >= 0) match->SetTime(controlData);
}

std::shared_ptr<RoundData> DefaultDataManager::PullRoundData() {
  for (const auto& round : rounds) {
    if (round->roundIndex == nextRound) {
      // The index moves on before rendering, so a second round with the same index is not pulled.
      nextRound = round->roundIndex + 1;
      return round;
    }
  }
  return nullptr;
}

}  // namespace Tobra
