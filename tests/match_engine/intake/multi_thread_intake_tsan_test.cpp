// The multi-thread intake against the single-thread one: the same hand-overs give the same rounds
// computed in the same order, the same completion flags (also while rounds are computed), the
// same seek requests and the same errors; descriptions handed over in a burst are all handled;
// worker errors surface on the caller's thread; the host is never kept waiting behind a stream of
// rounds.
#include <atomic>
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "tests/match_engine/intake/description_fixtures.h"
#include "match_engine/config/JsonWriter.h"
#include "match_engine/intake/DefaultDataManager.h"
#include "match_engine/intake/MultiThreadDataManager.h"
#include "match_engine/intake/TaskManager.h"
#include "match_engine/intake/WorkThread.h"
#include "match_engine/timeline/Match.h"

namespace Tobra::test {
namespace {

using namespace std::chrono_literals;

// Records every round it computes with the two completion flags as they read at that moment;
// answers each round's last-round flag and fails at the index `failAt`.
class FlagRecorder : public IRoundCalculator {
 public:
  bool Render(const std::shared_ptr<RoundData>& round) override {
    if (round->roundIndex == failAt) throw std::runtime_error("round " + std::to_string(failAt));
    if (delay.count() > 0) std::this_thread::sleep_for(delay);
    seen += std::to_string(round->roundIndex) + (manager->DataCalculationCompleted() ? "d" : "") +
            (manager->MatchCalculationCompleted() ? "m" : "") + " ";
    ++computed;
    return round->roundIndex != 0 && round->lastRound;
  }

  IDataManager* manager = nullptr;
  int failAt = -100;
  std::chrono::microseconds delay{0};
  std::string seen;
  std::atomic<int> computed{0};
};

// A match whose intake of the given mode computes with a FlagRecorder.
struct Intake {
  explicit Intake(CalculationMode mode, int failAt = -100) {
    match.Init(mode);
    auto calc = std::make_unique<FlagRecorder>();
    recorder = calc.get();
    recorder->failAt = failAt;
    if (mode == CalculationMode::MultiThread) {
      auto m = std::make_unique<MultiThreadDataManager>(match, std::move(calc));
      threaded = m.get();
      manager = m.get();
      match.SetDataManager(std::move(m));
    } else {
      auto m = std::make_unique<DefaultDataManager>(match, std::move(calc));
      manager = m.get();
      match.SetDataManager(std::move(m));
    }
    recorder->manager = manager;
  }

  // Hands the description over as the match does; then, unless told not to wait, waits until it
  // has been handled and takes one host step, which raises what a worker met. Errors go to the
  // log.
  void Give(const std::string& text, bool wait = true) {
    try {
      match.SetMatchInfo(text);
    } catch (const std::exception& e) {
      log.push_back(std::string("error ") + e.what());
    }
    if (!wait) return;
    Settle();
    HostStep();
  }
  void HostStep() {
    try {
      match.Step(0.02f);
    } catch (const std::exception& e) {
      log.push_back(std::string("error ") + e.what());
    }
  }
  void Settle() {
    if (threaded) {
      ASSERT_TRUE(threaded->WaitIdle(60s));
    }
  }
  // What the host can see now: the rounds computed since the last look with the flags they met,
  // both flags, the rounds pushed and a requested seek, which is then taken as applied.
  void Look() {
    std::string seek = "-";
    {
      const auto guard = match.Guard();
      if (match.settingTime) seek = FloatText(match.timeToBeSet);
      match.settingTime = false;
    }
    log.push_back("computed " + recorder->seen + "| data " +
                  std::to_string(manager->DataCalculationCompleted()) + " match " +
                  std::to_string(manager->MatchCalculationCompleted()) + " rounds " +
                  std::to_string(manager->RoundDataCount()) + " seek " + seek);
    recorder->seen.clear();
    if (seek != "-") manager->SetDataCalculationCompleted(true);
  }

  Match match;
  FlagRecorder* recorder = nullptr;
  IDataManager* manager = nullptr;
  MultiThreadDataManager* threaded = nullptr;
  std::vector<std::string> log;
};

std::string Only(const std::vector<int>& indices, bool withZero = false, float ct = -1) {
  std::vector<Json> rounds;
  if (withZero) rounds.push_back(RoundZero(ct));
  for (int i : indices) rounds.push_back(PlayRound(i));
  return Description(rounds);
}

struct Scenario {
  std::string name;
  std::vector<std::string> descriptions;
  int failAt = -100;
};

void PrintTo(const Scenario& s, std::ostream* os) { *os << s.name; }

std::vector<Scenario> Scenarios() {
  std::vector<std::string> many;
  for (int i = 1; i <= 40; ++i) many.push_back(Rounds(1, i, true, i == 40));
  return {
      {"overlapping lists", {Rounds(1, 5), Rounds(1, 8)}},
      {"a gap holds later rounds back", {Only({1, 2, 4}, true), Only({3})}},
      {"rounds before round 0 wait for it", {Only({1, 2, 3}), Only({}, true)}},
      {"a repeated round 0 asks for its seek",
       {Rounds(1, 3), Only({}, true, 30), Rounds(1, 3, false), Rounds(4, 5, false)}},
      {"the last round with a seek pending",
       {Description({RoundZero(12), PlayRound(1), PlayRound(2, 1)}), Rounds(3, 4, false, true)}},
      {"nothing new", {Rounds(1, 2), Rounds(1, 2)}},
      {"a description that fails to read", {Rounds(1, 2), "[{\"ri\":3}", Rounds(1, 4)}},
      {"a round that fails to compute latches the intake", {Rounds(1, 5), Rounds(1, 6)}, 3},
      {"many hand-overs", many},
  };
}

class IntakeModes : public ::testing::TestWithParam<Scenario> {};

TEST_P(IntakeModes, HandOverByHandOverAsInTheSingleThreadMode) {
  const Scenario& s = GetParam();
  Intake single(CalculationMode::SingleThread, s.failAt);
  Intake threaded(CalculationMode::MultiThread, s.failAt);
  for (const std::string& d : s.descriptions) {
    single.Give(d);
    single.Look();
    threaded.Give(d);
    threaded.Look();
  }
  EXPECT_EQ(threaded.log, single.log);
}

TEST_P(IntakeModes, ABurstOfHandOversEndsAsInTheSingleThreadMode) {
  const Scenario& s = GetParam();
  Intake single(CalculationMode::SingleThread, s.failAt);
  Intake threaded(CalculationMode::MultiThread, s.failAt);
  for (const std::string& d : s.descriptions) {
    single.Give(d);
    threaded.Give(d, false);
  }
  threaded.Settle();
  // Errors the burst met and has not raised yet come one per host step.
  for (std::size_t i = 0; i < s.descriptions.size(); ++i) threaded.HostStep();
  const std::string computed = threaded.recorder->seen;
  single.Look();
  threaded.Look();
  if (s.failAt >= 0) {
    // How far the parser read before the round failed depends on timing; what was computed
    // does not.
    EXPECT_EQ(computed, "0 1 2 ");
    return;
  }
  auto errors = [](const std::vector<std::string>& log) {
    std::vector<std::string> e;
    for (const auto& line : log) {
      if (line.rfind("error", 0) == 0) e.push_back(line);
    }
    return e;
  };
  EXPECT_EQ(threaded.log.back(), single.log.back());
  EXPECT_EQ(errors(threaded.log), errors(single.log));
}

INSTANTIATE_TEST_SUITE_P(Scenarios, IntakeModes, ::testing::ValuesIn(Scenarios()),
                         [](const auto& info) {
                           std::string n = info.param.name;
                           for (char& c : n) {
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           }
                           return n;
                         });

// A worker that is busy until released, then waits once for a wake; once shut down it takes a
// while to finish.
class Probe final : public WorkThread {
 public:
  using WorkThread::WorkThread;
  ~Probe() override { ShutDown(); }
  std::atomic<bool> busy{false};
  std::atomic<bool> release{false};
  std::atomic<bool> woke{false};
  std::atomic<bool> finished{false};

 protected:
  void Run() override {
    busy = true;
    while (!release) std::this_thread::sleep_for(100us);
    Wait();
    woke = true;
    while (!ShuttingDown()) std::this_thread::sleep_for(100us);
    std::this_thread::sleep_for(20ms);
    finished = true;
  }
};

TEST(WorkThread, AWakeSentWhileBusyIsKeptAndShutDownWaitsForTheBody) {
  Intake owner(CalculationMode::MultiThread);
  Probe probe(*owner.threaded);
  probe.StartUp();
  while (!probe.busy) std::this_thread::sleep_for(100us);
  probe.Notify();
  probe.release = true;
  for (int i = 0; i < 10000 && !probe.woke; ++i) std::this_thread::sleep_for(1ms);
  EXPECT_TRUE(probe.woke);
  probe.ShutDown();
  EXPECT_TRUE(probe.finished);
  EXPECT_FALSE(probe.Running());
}

TEST(MultiThreadIntake, ErrorsSurfaceOnTheCallersThread) {
  Intake in(CalculationMode::MultiThread, 2);
  // A description that fails to read: its hand-over returns, the next one raises the error and
  // is taken all the same.
  in.match.SetMatchInfo("{}");
  in.Settle();
  EXPECT_THROW(in.match.SetMatchInfo(Rounds(1, 4)), DescriptionError);
  in.Settle();
  // Its round 2 fails: raised once, from the next step.
  EXPECT_TRUE(in.threaded->Failed());
  try {
    in.match.Step(0.02f);
    ADD_FAILURE() << "the failed round was not raised";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "round 2");
  }
  EXPECT_NO_THROW(in.match.Step(0.02f));
  // The failed round stays: every later hand-over raises it and is not taken.
  EXPECT_THROW(in.match.SetMatchInfo(Rounds(1, 5)), std::runtime_error);
  EXPECT_EQ(in.threaded->RawDataCount(), 0);
  EXPECT_EQ(in.recorder->computed.load(), 2);
}

TEST(MultiThreadIntake, ShutDownStopsAndJoinsBothThreads) {
  Intake in(CalculationMode::MultiThread);
  in.recorder->delay = 2ms;
  in.match.SetMatchInfo(Rounds(1, 200));
  while (in.recorder->computed.load() == 0) std::this_thread::sleep_for(100us);
  in.threaded->ShutDown();
  EXPECT_FALSE(in.threaded->Tasks().Interpreter().Running());
  EXPECT_FALSE(in.threaded->Tasks().Render().Running());
  // The round in hand was finished, the rest is left.
  const int computed = in.recorder->computed.load();
  EXPECT_LT(computed, 201);
  std::this_thread::sleep_for(10ms);
  EXPECT_EQ(in.recorder->computed.load(), computed);
  EXPECT_THROW(in.match.SetMatchInfo(Rounds(1, 2)), std::logic_error);
}

TEST(MultiThreadIntake, TheHostIsNotKeptWaitingBehindAStreamOfRounds) {
  Intake in(CalculationMode::MultiThread);
  in.recorder->delay = 1ms;
  in.match.SetMatchInfo(Rounds(1, 100));
  while (in.recorder->computed.load() == 0) std::this_thread::sleep_for(100us);
  // Every round is computed under the match's guard; each host call waits for one round at most.
  for (int i = 0; i < 10; ++i) {
    const auto guard = in.match.Guard();
  }
  EXPECT_LT(in.recorder->computed.load(), 30);
  in.Settle();
  EXPECT_EQ(in.recorder->computed.load(), 101);
}

}  // namespace
}  // namespace Tobra::test
