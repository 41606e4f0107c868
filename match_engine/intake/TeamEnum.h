// The two sides of a match as the description numbers them; 0 stands for no team.
#pragma once

namespace Tobra {

enum class TeamEnum : int { Home = 1, Away = 2 };

}  // namespace Tobra
