// The single-thread data intake: it reads each description inside the call that hands it over
// and computes the new rounds strictly in index order 0, 1, 2, ..., holding back every round whose
// predecessor has not arrived yet.
//
// A round that fails to compute leaves the match's timelines half-built, so the intake stops
// there: the error reaches the caller, and every later hand-over raises the same error without
// computing anything. A description that fails to read changes nothing and may be re-sent.
#pragma once

#include <exception>
#include <memory>
#include <optional>
#include <string>

#include "match_engine/intake/BaseDataManager.h"
#include "match_engine/intake/IDataInterpreter.h"
#include "match_engine/intake/IRoundCalculator.h"

namespace Tobra {

class DefaultDataManager : public BaseDataManager {
 public:
  // `calculator` computes the rounds onto `match`; the intake owns it.
  DefaultDataManager(Match& match, std::unique_ptr<IRoundCalculator> calculator);

  // Reads `data` and computes every round that has become computable. Throws the reader's
  // DescriptionError (nothing changed), or the calculator's error (the intake stays failed).
  void SetData(const std::string& data) override;
  // Always 0: this intake queues nothing.
  int RawDataCount() override { return static_cast<int>(datas.size()); }
  std::optional<std::string> GetData() override;
  bool MatchCalculationCompleted() override { return matchCalculationCompleted; }
  bool DataCalculationCompleted() override { return dataCalculationCompleted; }
  void SetMatchCalculationCompleted(bool flag) override { matchCalculationCompleted = flag; }
  void SetDataCalculationCompleted(bool flag) override { dataCalculationCompleted = flag; }
  // A null round is ignored.
  void PushRoundData(std::shared_ptr<RoundData> roundData) override;
  int RoundDataCount() override { return static_cast<int>(rounds.size()); }
  void ShutDown() override {}
  void SetControlData(float t) override { controlData = t; }
  // Asks the match to seek to the target (display seconds) when there is one; the target stays.
  void DoSetTime() override;
  bool TimeToBeSet() override { return controlData >= 0; }
  // The first round pushed whose index is the next to compute, or none.
  std::shared_ptr<RoundData> PullRoundData() override;

  IDataInterpreter& Interpreter() { return *interpreter; }
  IRoundCalculator& Calculator() { return *calculator; }
  // Whether a round failed to compute; the intake then computes nothing more.
  bool Failed() const { return failure != nullptr; }

 private:
  std::unique_ptr<IRoundCalculator> calculator;
  std::unique_ptr<IDataInterpreter> interpreter;
  // Seek target in display seconds; negative means none.
  float controlData = -1;
  std::exception_ptr failure;
};

}  // namespace Tobra
