// The state every data intake keeps: the two completion flags, the rounds handed over and the
// index of the next round to compute.
#pragma once

#include <memory>
#include <queue>
#include <string>
#include <vector>

#include "match_engine/intake/IDataManager.h"

namespace Tobra {

class Match;

class BaseDataManager : public IDataManager {
 protected:
  explicit BaseDataManager(Match& m) : match(&m) {}

  // The round marked last has been computed.
  bool matchCalculationCompleted = false;
  // Everything handed over has been computed and any seek applied.
  bool dataCalculationCompleted = false;
  int nextRound = 0;
  // Every round pushed, in push order; rounds stay after they are pulled.
  std::vector<std::shared_ptr<RoundData>> rounds;
  // Raw descriptions waiting to be read.
  std::queue<std::string> datas;
  Match* match;
};

}  // namespace Tobra
