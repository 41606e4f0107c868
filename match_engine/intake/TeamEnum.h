// The two sides of a match as the description numbers them; 0 stands for no team.
#pragma once

#include <string>

namespace Tobra {

enum class TeamEnum : int { Home = 1, Away = 2 };

// The side's number as text, as error messages name a team.
inline std::string TeamText(TeamEnum team) { return std::to_string(static_cast<int>(team)); }

}  // namespace Tobra
