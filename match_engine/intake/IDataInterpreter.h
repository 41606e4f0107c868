// Reads match descriptions into round records for the data intake.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "match_engine/intake/RoundData.h"

namespace Tobra {

class IDataInterpreter {
 public:
  virtual ~IDataInterpreter() = default;
  // Every round read since the reader was made, in reading order.
  virtual const std::vector<std::shared_ptr<RoundData>>& RoundDatas() const = 0;
  // The rounds of `data` not read before, in array order. Throws DescriptionError.
  virtual std::vector<std::shared_ptr<RoundData>> ParseData(const std::string& data) = 0;
  // The pending seek target in display seconds (negative: none); a target is handed out once.
  virtual float GetControlData() = 0;
};

}  // namespace Tobra
