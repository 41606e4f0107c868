// Region choices of a round's final phase: where the last pass is played from, where it is
// received and where the shot is taken, by the formation slots of the passer and the receiver.
#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

namespace Tobra {

class LastStateConfig {
 public:
  // [pass regions, reception regions, shot regions] (region ids of the pitch region grid). A
  // slot whose column is outside 0..4 adds nothing to its lists.
  std::array<std::vector<int>, 3> GetConfig(int passer, int recver) const;

  // Named region lists; empty, the tables above answer every lookup.
  std::map<std::string, std::vector<std::vector<int>>> config;
};

}  // namespace Tobra
