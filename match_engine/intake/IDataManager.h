// The match's data intake: it reads every description handed over, keeps the rounds and feeds
// them to the round calculator strictly in index order, carrying the two completion flags and the
// seek target a round 0 may bring.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "match_engine/intake/RoundData.h"

namespace Tobra {

class IDataManager {
 public:
  virtual ~IDataManager() = default;
  virtual void SetData(const std::string& data) = 0;
  virtual int RawDataCount() = 0;
  virtual std::optional<std::string> GetData() = 0;
  virtual bool MatchCalculationCompleted() = 0;
  virtual bool DataCalculationCompleted() = 0;
  virtual void SetMatchCalculationCompleted(bool flag) = 0;
  virtual void SetDataCalculationCompleted(bool flag) = 0;
  virtual void PushRoundData(std::shared_ptr<RoundData> roundData) = 0;
  virtual int RoundDataCount() = 0;
  virtual void ShutDown() = 0;
  virtual void SetControlData(float controlData) = 0;
  virtual void DoSetTime() = 0;
  virtual bool TimeToBeSet() = 0;
  virtual std::shared_ptr<RoundData> PullRoundData() = 0;
  // Raises, on the caller's thread, the oldest error a worker thread of the intake met that has
  // not been raised yet. An intake that reads and computes on the caller's thread has none.
  virtual void RaiseWorkerError() {}
};

}  // namespace Tobra
