// A timeline made of periods, one per computed round, each a SortableList with the round's index.
// The match's event timeline, its action timeline and every entity's command timeline are one.
#pragma once

#include <memory>
#include <vector>

#include "match_engine/timeline/SortableList.h"

namespace Tobra {

template <class T>
class IProcedural {
 public:
  using Period = std::shared_ptr<SortableList<T>>;

  virtual ~IProcedural() = default;
  virtual float MaxValidTime() const = 0;
  virtual float CurrentPeriodMaxVlidTime() const = 0;
  virtual Period ToNextPeriod() = 0;
  virtual void AddPeriod(Period sortables) = 0;
  virtual float SetTime0(float time) = 0;
};

template <class T>
class BaseProcedural : public IProcedural<T> {
 public:
  using Period = typename IProcedural<T>::Period;

  // Appends a period. The first one makes the timeline stand just before it, so that the next
  // ToNextPeriod selects it; the current period is not changed.
  void AddPeriod(Period sortables) override {
    if (periods.empty()) currentPeroid = sortables->Index() - 1;
    maxPeriod = sortables->Index();
    maxValidTime = sortables->EndTime();
    periods.push_back(std::move(sortables));
  }

  // Moves to the period whose index is one more than the current one and reads it from its
  // start. None when the last index is reached; none, with the index still advanced, when no
  // period carries that index.
  Period ToNextPeriod() override {
    if (currentPeroid >= maxPeriod) return nullptr;
    ++currentPeroid;
    for (const Period& p : periods) {
      if (p->Index() == currentPeroid) {
        currentSortables = p;
        currentPeriodMaxVlidTime = p->EndTime();
        // A period entered again after a seek back was read to its end before; without the
        // reset its events and commands would never act again.
        p->Reset();
        return p;
      }
    }
    return nullptr;
  }

  // Selects the first period (in append order) that ends no earlier than time - 0.01 and resets
  // the current period's cursor. Returns time.
  float SetTime0(float time) override {
    for (const Period& p : periods) {
      if (p->EndTime() >= time - 0.01f) {
        currentSortables = p;
        currentPeroid = p->Index();
        currentPeriodMaxVlidTime = p->EndTime();
        break;
      }
    }
    if (currentSortables) currentSortables->Reset();
    return time;
  }

  // The periods before the current one, in append order (all of them when the current one is
  // not among them).
  std::vector<Period> GetSortableList() const {
    std::vector<Period> before;
    for (const Period& p : periods) {
      if (p == currentSortables) break;
      before.push_back(p);
    }
    return before;
  }

  // Stands before the first period again, as after the first AddPeriod: no period is current
  // and the next ToNextPeriod selects the first one.
  void Rewind() {
    currentPeroid = periods.empty() ? 0 : periods.front()->Index() - 1;
    currentSortables = nullptr;
    currentPeriodMaxVlidTime = 0;
  }

  // Forgets every period; the current period reference and its end time stay.
  void ClearPeriods() {
    currentPeroid = 0;
    periods.clear();
    maxValidTime = 0;
    maxPeriod = 0;
  }

  // End time of the period appended last; 0 without periods.
  float GetMaxTime() const { return periods.empty() ? 0.0f : periods.back()->EndTime(); }

  float MaxValidTime() const override { return maxValidTime; }
  float CurrentPeriodMaxVlidTime() const override { return currentPeriodMaxVlidTime; }
  void SetCurrentPeriodMaxVlidTime(float t) { currentPeriodMaxVlidTime = t; }

  const std::vector<Period>& Periods() const { return periods; }
  const Period& CurrentSortables() const { return currentSortables; }
  int CurrentPeroid() const { return currentPeroid; }
  int MaxPeriod() const { return maxPeriod; }

 protected:
  float maxValidTime = 0;
  float currentPeriodMaxVlidTime = 0;
  int maxPeriod = 0;
  int currentPeroid = 0;
  std::vector<Period> periods;
  Period currentSortables;
};

}  // namespace Tobra
