// Helpers for the calculation-side tests: hand-built team calculators and a way to count the
// draws an operation takes from the match generator.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "match_engine/calc/MatchCalculator.h"
#include "match_engine/calc/TeamCalculator.h"
#include "match_engine/timeline/Random.h"

namespace Tobra::test {

// A line-up entry: slot -1 is the bench.
struct Entry {
  std::string id;
  int slot;
  bool injured = false;
};

// A team calculator with the 30 slots and the entries in order, as the playback team builds one.
inline std::unique_ptr<TeamCalculator> MakeTeam(MatchCalculator& mc, TeamEnum teamId,
                                                const std::vector<Entry>& entries) {
  auto team = std::make_unique<TeamCalculator>();
  for (int row = 0; row < GridNumbering::ROW; ++row) {
    for (int column = 0; column < GridNumbering::COL; ++column) {
      auto grid = std::make_unique<GridCalculator>();
      grid->SetPos(row, column);
      team->AddGrid(std::move(grid));
    }
  }
  for (const Entry& e : entries) {
    PlayerCalculator& p = team->AddPlayer(std::make_unique<PlayerCalculator>(e.id));
    if (e.injured) team->AddInjured(p);
    if (e.slot >= 0) team->PutOnPitch(p, e.slot);
  }
  team->SetTeamId(teamId);
  team->match = &mc;
  team->Init();
  return team;
}

// Entries for the slots given, ids prefix + slot.
inline std::vector<Entry> Slots(const std::string& prefix, const std::vector<int>& slots) {
  std::vector<Entry> entries;
  for (int s : slots) entries.push_back({prefix + std::to_string(s), s});
  return entries;
}

inline const std::vector<int> kFourFourTwo = {2, 10, 11, 13, 14, 30, 31, 33, 34, 51, 53};

// How many draws lie between two states of one generator: `before` is advanced until its next
// draw is the one `after` would give next.
inline int DrawsBetween(Random before, Random after) {
  const double next = after.NextDouble();
  for (int n = 0; n < 100000; ++n) {
    if (before.NextDouble() == next) return n;
  }
  throw std::logic_error("the two generators do not share a sequence");
}

inline std::vector<std::string> Ids(const std::vector<PlayerCalculator*>& players) {
  std::vector<std::string> ids;
  for (const PlayerCalculator* p : players) ids.push_back(p ? p->PlayerId() : "-");
  return ids;
}

}  // namespace Tobra::test
