// What the match and its facade ask of the round calculator. The calculator is made by the
// match's data intake and registers itself as Match::calculator.
#pragma once

#include <memory>
#include <vector>

namespace Tobra {

class Stance;
class StanceCollection;

class IMatchCalculator {
 public:
  virtual ~IMatchCalculator() = default;
  // The stance library, lent by the host before any description is computed.
  virtual void SetStanceData(std::shared_ptr<StanceCollection> sc) = 0;
  // Choreographs the stances one after the other as one period (the stance preview).
  virtual void PlayStances(const std::vector<std::shared_ptr<Stance>>& stances) = 0;
  // The current calculation step (AI_STEP_TIME timeline seconds each).
  virtual int GetCalStep() const = 0;
  virtual void SetCalStep(int step) = 0;
  // Gives the calculator a fresh calculation-side copy of the match's home (or away) team, after
  // the host has replaced that team's line-up.
  virtual void RenewTeam(bool isHome) = 0;
};

}  // namespace Tobra
