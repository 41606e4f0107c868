// The multi-thread data intake. A hand-over only queues the description and returns: the parser
// thread reads the queued descriptions in order, and the calculation thread computes their rounds
// in index order while the host keeps stepping playback over the periods computed so far.
//
// Each description is handled as the single-thread intake handles one hand-over: its new rounds
// reach the calculation thread together, every round that has become computable is computed,
// and then either the seek it carried is requested or the data-completed flag is set. So a match
// computed here equals the same match computed in the single-thread mode, and
// DataCalculationCompleted is true only once everything handed over has been computed.
//
// Every operation is safe from any thread. The queue of descriptions, the round list and the
// flags each have their own lock, and no operation holds two. The match's lock (Match::Guard)
// serialises each computed round with the host's playback calls.
//
// An error on a worker thread (a description that fails to read, a round that fails to compute)
// is handed to the caller's thread: the next Step or SetMatchInfo raises it (a hand-over that
// raises an earlier description's error has still taken its own description). A failed round
// latches the intake as in the single-thread mode: nothing more is read or computed and every
// later hand-over raises that error again without taking its description. ShutDown (reached from
// the facade's Destroy) stops both threads and waits for them.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "match_engine/intake/BaseDataManager.h"
#include "match_engine/intake/IRoundCalculator.h"

namespace Tobra {

class TaskManager;

class MultiThreadDataManager final : public BaseDataManager {
 public:
  // Starts both worker threads; `calculator` computes the rounds onto `match` and is owned by the
  // calculation thread.
  MultiThreadDataManager(Match& match, std::unique_ptr<IRoundCalculator> calculator);
  // Shuts down.
  ~MultiThreadDataManager() override;

  // Queues the description and wakes the parser thread, then raises the oldest error of a worker
  // thread not raised yet. Once a round has failed nothing is queued and the error is raised
  // again; after ShutDown it throws std::logic_error.
  void SetData(const std::string& data) override;
  int RawDataCount() override;
  std::optional<std::string> GetData() override;
  bool MatchCalculationCompleted() override;
  // True while the flag is set and every description handed over has been handled.
  bool DataCalculationCompleted() override;
  void SetMatchCalculationCompleted(bool flag) override;
  void SetDataCalculationCompleted(bool flag) override;
  // Appends the round (a null round is ignored) and wakes the calculation thread; a round pushed
  // on its own is computed with the next description, as in the single-thread intake.
  void PushRoundData(std::shared_ptr<RoundData> roundData) override;
  int RoundDataCount() override;
  void ShutDown() override;
  void SetControlData(float t) override;
  // Asks the match to seek to the target (display seconds) when there is one; the target stays.
  // The caller holds the match's lock.
  void DoSetTime() override;
  bool TimeToBeSet() override;
  // The first round pushed whose index is the next to compute, or none.
  std::shared_ptr<RoundData> PullRoundData() override;
  void RaiseWorkerError() override;

  // Waits until every description handed over has been handled, the intake has failed or it has
  // been shut down; false when the time ran out first.
  bool WaitIdle(std::chrono::milliseconds timeout);
  // The same without a time limit.
  void WaitIdle();
  // A round failed to compute (or a worker ended on an error); nothing more is computed.
  bool Failed();
  TaskManager& Tasks() { return *taskManager; }

  // What the parser thread hands over for one description: the rounds pushed up to and including
  // its own, its seek target, and whether it brought rounds not read before.
  struct Description {
    std::size_t roundsEnd = 0;
    float controlData = -1;
    bool newRounds = false;
  };
  // Parser thread: pushes the description's new rounds and the description itself in one step
  // and wakes the calculation thread.
  void PushDescription(const std::vector<std::shared_ptr<RoundData>>& list, float controlData);
  // Calculation thread: the oldest description not taken yet.
  std::optional<Description> NextDescription();
  // Calculation thread: as PullRoundData, among the first `limit` rounds pushed.
  std::shared_ptr<RoundData> PullRoundData(std::size_t limit);
  // A description has been handled (computed, or failed to read).
  void DescriptionDone();
  // Hands an error to the caller's thread; a fatal one latches the intake.
  void ReportError(std::exception_ptr error, bool fatal);

 private:
  // Guards `datas`.
  std::mutex datasLock;
  // Guards `rounds`, `nextRound` and `descriptions`.
  std::mutex roundsLock;
  std::deque<Description> descriptions;
  // Guards the flags, `controlData`, `outstanding`, the errors and `shutDown`.
  std::mutex stateLock;
  std::condition_variable idle;
  // Descriptions handed over and not handled yet.
  int outstanding = 0;
  // Seek target in display seconds; negative means none.
  float controlData = -1;
  std::deque<std::exception_ptr> unraised;
  std::exception_ptr failure;
  bool shutDown = false;
  // Last, so its threads have ended before anything else of the intake goes.
  std::unique_ptr<TaskManager> taskManager;
};

}  // namespace Tobra
