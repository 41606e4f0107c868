// Checks that a stance library can serve a match: every stance the engine looks up is present
// and gives every outfield role of both sides a destination on the pitch. Hosts call it right
// after loading, so a broken resource is reported at once instead of failing mid-match.
#pragma once

#include <string>
#include <vector>

#include "match_engine/stance/StanceCollection.h"

namespace Tobra {

struct StanceKey {
  int node;
  int stanceId;
};

// The (node, stance id) pairs the round choreography and the kick-off line-up look up.
inline constexpr StanceKey kRequiredStances[] = {
    {2, 3}, {12, 20}, {22, 9}, {3, 4}, {23, 10}, {13, 22}, {14, 24}, {25, 12}, {18, 121}, {14, 127},
};

// Problems of one stance: an outfield role (DL..WFR) without a placeholder on either side, a
// position outside the pitch, a possible carrier that is not one of its placeholders.
std::vector<std::string> ValidateStance(const Stance& stance);

// Every required stance present and valid. Empty when the library is fit for a match.
std::vector<std::string> ValidateStanceLibrary(const StanceCollection& library);

}  // namespace Tobra
