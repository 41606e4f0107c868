// The calculation thread of the multi-thread intake: it takes the descriptions the parser thread
// has read, in order, and for each computes every round that has become computable, strictly in
// index order, with the match's round calculator, which it owns. It holds the match's lock for
// each round and for the seek request a description may end with, so the host never plays back
// a timeline that is being appended to. A round that fails to compute leaves the timelines
// half-built: the error is handed to the intake, which computes nothing more.
#pragma once

#include <memory>

#include "match_engine/intake/IRoundCalculator.h"
#include "match_engine/intake/MultiThreadDataManager.h"
#include "match_engine/intake/WorkThread.h"

namespace Tobra {

class Match;

class RenderThread final : public WorkThread {
 public:
  RenderThread(Match& match, MultiThreadDataManager& dataManager,
               std::unique_ptr<IRoundCalculator> calculator)
      : WorkThread(dataManager), match(match), calculator(std::move(calculator)) {}
  ~RenderThread() override { ShutDown(); }

  IRoundCalculator& Calculator() { return *calculator; }

 protected:
  void Run() override;

 private:
  // One description: its rounds, then its seek request or the completed flag, as the
  // single-thread intake does inside one hand-over.
  void Compute(const MultiThreadDataManager::Description& description);

  Match& match;
  std::unique_ptr<IRoundCalculator> calculator;
  // The last round computed was marked last.
  bool matchEnd = false;
};

}  // namespace Tobra
