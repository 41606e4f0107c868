/*
 * Collects problems as text instead of stopping at the first, so one call reports everything it
 * finds. The library check looks up each required key, runs the single-stance check on the result
 * and appends its findings in key order. An empty list means no problem was found.
 */
#include "match_engine/stance/StanceValidation.h"

#include <algorithm>
#include <cmath>

#include "match_engine/config/FieldConfig.h"

namespace Tobra {

namespace {

std::string Name(const Stance& stance) {
  return "stance (" + std::to_string(stance.Type()) + ", " + std::to_string(stance.StanceId()) +
         ")";
}

}  // namespace

std::vector<std::string> ValidateStance(const Stance& stance) {
  std::vector<std::string> problems;
  bool covered[2][kRoleCount] = {};
  for (const PlaceholderPtr& pp : stance.GetPlayers()) {
    const float x = pp->Pos().X();
    const float y = pp->Pos().Y();
    // The negated range test also catches a NaN coordinate, which fails every comparison; points
    // exactly on the pitch edges pass.
    if (!(x >= 0 && x <= FieldConfig::FIELD_X && y >= 0 && y <= FieldConfig::FIELD_Y)) {
      problems.push_back(Name(stance) + ": a placeholder stands outside the pitch at (" +
                         std::to_string(x) + ", " + std::to_string(y) + ")");
    }
    for (Role role : pp->GetRoles()) {
      const int r = static_cast<int>(role);
      // Row 1 is the attacking side, row 0 the defending one; the guard keeps a role value outside
      // the table from writing past it.
      if (r >= 0 && r < kRoleCount) covered[pp->Atk() ? 1 : 0][r] = true;
    }
  }
  for (int side = 1; side >= 0; --side) {
    for (int r = static_cast<int>(Role::DL); r <= static_cast<int>(Role::WFR); ++r) {
      if (!covered[side][r]) {
        problems.push_back(Name(stance) + ": no " + (side ? "attacking" : "defending") +
                           " placeholder for role " + std::to_string(r));
      }
    }
  }
  const auto& players = stance.GetPlayers();
  for (const PlaceholderPtr& baller : stance.GetPossibleBallers()) {
    // Compares pointers, so a carrier that merely equals a placeholder in position and roles is
    // still reported.
    if (std::find(players.begin(), players.end(), baller) == players.end()) {
      problems.push_back(Name(stance) + ": a possible ball carrier is not one of its placeholders");
    }
  }
  return problems;
}

std::vector<std::string> ValidateStanceLibrary(const StanceCollection& library) {
  std::vector<std::string> problems;
  for (const StanceKey& key : kRequiredStances) {
    const StancePtr stance = library.GetStance(key.node, key.stanceId);
    if (!stance) {
      problems.push_back("stance (" + std::to_string(key.node) + ", " +
                         std::to_string(key.stanceId) + ") is missing");
      continue;
    }
    const auto found = ValidateStance(*stance);
    problems.insert(problems.end(), found.begin(), found.end());
  }
  return problems;
}

}  // namespace Tobra
