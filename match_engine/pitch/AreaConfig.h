// Pitch regions a formation slot occupies at each stage of an attack, for the attacking team
// (AtkAreaConfig) and for the defending team (DefAreaConfig). Region ids are those of Field.
#pragma once

#include <vector>

namespace Tobra {

enum class Stage : int { Background = 0, Middleground = 1, Frontground = 2, Void = 3 };

// The attack table is stored for the home team (attacking toward x = 110): home gets it as stored,
// away gets it point-mirrored. An unlisted slot gives an empty list.
class AtkAreaConfig {
 public:
  static std::vector<int> GetArea(int posId, Stage stage, bool home);
};

// The defence table is stored for a team whose own goal is at region column 6, that is the away
// team: away gets it as stored, home gets it mirrored. An unlisted slot gives an empty list.
class DefAreaConfig {
 public:
  static std::vector<int> GetArea(int posId, Stage stage, bool home);
};

}  // namespace Tobra
