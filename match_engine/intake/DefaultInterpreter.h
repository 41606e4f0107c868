// The reader of the server's match description: a JSON array of round objects. Descriptions
// arrive more than once and overlap, so the reader keeps a history of the round indices it has
// read and yields only new rounds; a repeated round 0 still carries its seek target "ct".
//
// A description is read all or nothing: when any element fails, the call throws and the history
// and the pending seek target stay as they were, so a corrected description sent later is read
// whole.
#pragma once

#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "match_engine/intake/IDataInterpreter.h"

namespace Tobra {

class DefaultInterpreter : public IDataInterpreter {
 public:
  const std::vector<std::shared_ptr<RoundData>>& RoundDatas() const override { return rounds; }
  std::vector<std::shared_ptr<RoundData>> ParseData(const std::string& data) override;
  float GetControlData() override;

  // A line-up from a bare JSON array of player objects: playersData in array order,
  // subPlayersData empty. Throws DescriptionError.
  static std::shared_ptr<TeamData> GenTeamData(const std::string& text);

 private:
  std::vector<std::shared_ptr<RoundData>> rounds;
  std::unordered_set<int> seen;
  // Display seconds; negative means no seek.
  float controlData = -1;
};

}  // namespace Tobra
