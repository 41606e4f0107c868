/*
 * Carries match descriptions from the host to two worker threads and brings their results and
 * errors back. SetData counts a text in `outstanding` and queues it; the parser side takes it with
 * GetData and passes its rounds on through PushDescription. The calculation side takes
 * NextDescription, pulls rounds up to that description's limit and ends with DescriptionDone,
 * which lowers the count again. ReportError stores failures until SetData or RaiseWorkerError
 * rethrows them. Locks are held just long enough to touch shared state, and are released before
 * threads are notified or the match is called.
 */
#include "match_engine/intake/MultiThreadDataManager.h"

#include <algorithm>
#include <stdexcept>

#include "match_engine/intake/TaskManager.h"
#include "match_engine/timeline/Match.h"

namespace Tobra {

MultiThreadDataManager::MultiThreadDataManager(Match& m, std::unique_ptr<IRoundCalculator> c)
    : BaseDataManager(m) {
  // The threads start only once everything they use is in place.
  taskManager = std::make_unique<TaskManager>(m, *this, std::move(c));
  // PushDescription runs on a worker and dereferences `taskManager`, so the pointer must be
  // assigned before the threads start.
  taskManager->StartUp();
}

MultiThreadDataManager::~MultiThreadDataManager() { ShutDown(); }

void MultiThreadDataManager::SetData(const std::string& data) {
  std::exception_ptr earlier;
  {
    std::lock_guard<std::mutex> guard(stateLock);
    if (shutDown) throw std::logic_error("The match's data intake has been shut down");
    // Reading error A followed by fatal error F leaves `unraised` as A, F and `failure` as F:
    // successive calls throw A, then F from the queue, then F from the latch every time.
    if (!unraised.empty()) {
      earlier = unraised.front();
      unraised.pop_front();
    }
    // A failed intake reads nothing more, as in the single-thread mode.
    if (failure) std::rethrow_exception(earlier ? earlier : failure);
    // Counted before the text is queued, so a waiter cannot see zero while a description is on its
    // way to the parser.
    ++outstanding;
  }
  {
    std::lock_guard<std::mutex> guard(datasLock);
    datas.push(data);
  }
  taskManager->Interpreter().Notify();
  // The description is taken; the caller still learns of the earlier one that failed to read.
  if (earlier) std::rethrow_exception(earlier);
}

int MultiThreadDataManager::RawDataCount() {
  std::lock_guard<std::mutex> guard(datasLock);
  return static_cast<int>(datas.size());
}

std::optional<std::string> MultiThreadDataManager::GetData() {
  std::lock_guard<std::mutex> guard(datasLock);
  if (datas.empty()) return std::nullopt;
  std::string oldest = std::move(datas.front());
  datas.pop();
  return oldest;
}

bool MultiThreadDataManager::MatchCalculationCompleted() {
  std::lock_guard<std::mutex> guard(stateLock);
  return matchCalculationCompleted;
}

bool MultiThreadDataManager::DataCalculationCompleted() {
  std::lock_guard<std::mutex> guard(stateLock);
  // The flag alone may still be true from the previous description while a new one waits; the
  // count covers that gap.
  return dataCalculationCompleted && outstanding == 0;
}

void MultiThreadDataManager::SetMatchCalculationCompleted(bool flag) {
  std::lock_guard<std::mutex> guard(stateLock);
  matchCalculationCompleted = flag;
}

void MultiThreadDataManager::SetDataCalculationCompleted(bool flag) {
  std::lock_guard<std::mutex> guard(stateLock);
  dataCalculationCompleted = flag;
}

void MultiThreadDataManager::PushRoundData(std::shared_ptr<RoundData> roundData) {
  if (!roundData) return;
  {
    std::lock_guard<std::mutex> guard(roundsLock);
    rounds.push_back(std::move(roundData));
  }
  taskManager->Render().Notify();
}

int MultiThreadDataManager::RoundDataCount() {
  std::lock_guard<std::mutex> guard(roundsLock);
  return static_cast<int>(rounds.size());
}

void MultiThreadDataManager::ShutDown() {
  {
    std::lock_guard<std::mutex> guard(stateLock);
    shutDown = true;
  }
  // Waiters are released before the call below, and `stateLock` is free by then because a worker
  // finishing its description needs it.
  idle.notify_all();
  if (taskManager) taskManager->ShutDown();
}

void MultiThreadDataManager::SetControlData(float t) {
  std::lock_guard<std::mutex> guard(stateLock);
  controlData = t;
}

void MultiThreadDataManager::DoSetTime() {
  float target;
  {
    std::lock_guard<std::mutex> guard(stateLock);
    target = controlData;
  }
  if (target >= 0) match->SetTime(target);
}

bool MultiThreadDataManager::TimeToBeSet() {
  std::lock_guard<std::mutex> guard(stateLock);
  return controlData >= 0;
}

std::shared_ptr<RoundData> MultiThreadDataManager::PullRoundData() {
  // The cast gives the largest size_t, so the limit never cuts the list.
  return PullRoundData(static_cast<std::size_t>(-1));
}

std::shared_ptr<RoundData> MultiThreadDataManager::PullRoundData(std::size_t limit) {
  std::lock_guard<std::mutex> guard(roundsLock);
  const std::size_t end = std::min(limit, rounds.size());
  for (std::size_t i = 0; i < end; ++i) {
    // Rounds stay in the list after being pulled; advancing `nextRound` is what prevents a repeat,
    // and a later duplicate index is passed over. With `nextRound` 3 and pushed indices 2, 4, 3, a
    // limit of 2 finds nothing, while a limit of 3 returns round 3 and then round 4.
    if (rounds[i]->roundIndex == nextRound) {
      nextRound = rounds[i]->roundIndex + 1;
      return rounds[i];
    }
  }
  return nullptr;
}

void MultiThreadDataManager::RaiseWorkerError() {
  std::exception_ptr error;
  {
    std::lock_guard<std::mutex> guard(stateLock);
    if (unraised.empty()) return;
    error = unraised.front();
    unraised.pop_front();
  }
  std::rethrow_exception(error);
}

bool MultiThreadDataManager::WaitIdle(std::chrono::milliseconds timeout) {
  std::unique_lock<std::mutex> guard(stateLock);
  return idle.wait_for(guard, timeout,
                       [&] { return outstanding == 0 || failure != nullptr || shutDown; });
}

void MultiThreadDataManager::WaitIdle() {
  std::unique_lock<std::mutex> guard(stateLock);
  idle.wait(guard, [&] { return outstanding == 0 || failure != nullptr || shutDown; });
}

bool MultiThreadDataManager::Failed() {
  std::lock_guard<std::mutex> guard(stateLock);
  return failure != nullptr;
}

void MultiThreadDataManager::PushDescription(const std::vector<std::shared_ptr<RoundData>>& list,
                                             float t) {
  {
    std::lock_guard<std::mutex> guard(roundsLock);
    for (const auto& round : list) {
      if (round) rounds.push_back(round);
    }
    // Taken after the appends: 5 rounds held plus 2 new ones give a limit of 7.
    descriptions.push_back(Description{rounds.size(), t, !list.empty()});
  }
  taskManager->Render().Notify();
}

std::optional<MultiThreadDataManager::Description> MultiThreadDataManager::NextDescription() {
  std::lock_guard<std::mutex> guard(roundsLock);
  if (descriptions.empty()) return std::nullopt;
  const Description oldest = descriptions.front();
  descriptions.pop_front();
  return oldest;
}

void MultiThreadDataManager::DescriptionDone() {
  {
    std::lock_guard<std::mutex> guard(stateLock);
    if (outstanding > 0) --outstanding;
  }
  idle.notify_all();
}

void MultiThreadDataManager::ReportError(std::exception_ptr error, bool fatal) {
  {
    std::lock_guard<std::mutex> guard(stateLock);
    // The first fatal error stays latched; it must be copied here before the move below empties
    // `error`.
    if (fatal && !failure) failure = error;
    unraised.push_back(std::move(error));
  }
  idle.notify_all();
}

}  // namespace Tobra
