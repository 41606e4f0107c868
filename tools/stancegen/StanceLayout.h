// The authored stance library: team shapes per phase of an attack, built as data so the tool can
// write the resource and check it.
#pragma once

#include <string>
#include <vector>

#include "match_engine/stance/StanceCollection.h"

namespace stancegen {

// Fills `library` with every stance of the resource and sets its maxStanceId.
void BuildLibrary(Tobra::StanceCollection& library);

// Authoring rules beyond what a match needs: ids below maxStanceId, spacing within a side and
// between the sides, the kick-off halves and circle, the defending back lines goal-side of the
// ball zone. Empty when met.
std::vector<std::string> CheckAuthoringRules(const Tobra::StanceCollection& library);

// Minimum distances the authored positions keep (metres).
inline constexpr float kMinSpacingSameSide = 3.5f;
inline constexpr float kMinSpacingOtherSide = 2.0f;

}  // namespace stancegen
