/*
 * Drives a match through intake, playback and seeking. SetMatchInfo hands descriptions to the
 * intake, whose calculator fills the timelines; Step walks these, firing events and moving
 * entities, and Update passes the result to the views and the clock. A seek from SetTime normally
 * waits for the next Step, where ApplySeek resets the state, replays events up to the target and
 * then notifies listeners. Init has to come first, since the teams do not exist before it, and a
 * running Step or Update also needs a factory chosen through SetEntityFactory.
 */
#include "match_engine/timeline/Match.h"

#include <chrono>
#include <cmath>
#include <stdexcept>

#include "match_engine/calc/MatchCalculator.h"
#include "match_engine/config/ExceptionMessage.h"
#include "match_engine/config/FieldConfig.h"
#include "match_engine/config/JsonWriter.h"
#include "match_engine/config/Log.h"
#include "match_engine/intake/DefaultDataManager.h"
#include "match_engine/intake/MultiThreadDataManager.h"

namespace Tobra {

namespace {

// The opening entry of both team statistics: element 0 is 0.5, element 4 is 1.
std::vector<float> OpeningStatistics() {
  std::vector<float> s(15, 0.0f);
  s[0] = 0.5f;
  s[4] = 1.0f;
  return s;
}

// Counts whole 100-nanosecond ticks, then scales them to milliseconds: 1,234,567 ns gives 12,345
// ticks and so 1.2345 ms.
float ElapsedMilliseconds(std::chrono::steady_clock::time_point start) {
  const auto ticks =
      std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start)
          .count() /
      100;
  return static_cast<float>(ticks) / 10000.0f;
}

// Holds the running flag false for a scope and restores it, also when the scope throws.
class RunningHeld {
 public:
  explicit RunningHeld(bool& flag) : flag(flag), saved(flag) { flag = false; }
  ~RunningHeld() { flag = saved; }
  RunningHeld(const RunningHeld&) = delete;
  RunningHeld& operator=(const RunningHeld&) = delete;

 private:
  bool& flag;
  bool saved;
};

}  // namespace

Match::Match() = default;
// The intake goes first: its round calculator unregisters itself from the match.
Match::~Match() { dataManager.reset(); }

// The mode is stored first because Guard reads it. The intake is made last: its worker threads may
// start at once, and by then the teams, generator and opening statistics must be in place.
void Match::Init(CalculationMode m) {
  mode = m;
  home = std::make_unique<Team>(this, TeamEnum::Home);
  away = std::make_unique<Team>(this, TeamEnum::Away);
  home->BuildGrids();
  away->BuildGrids();
  // A generator exists from the start, so no draw can meet a missing one; round 0 re-seeds it.
  random = Random(0);
  homeStatistics.Add(0, OpeningStatistics());
  awayStatistics.Add(0, OpeningStatistics());
  // The single-thread intake computes each description as it is handed over; the multi-thread
  // one on its worker threads, which start here. Both with a round calculator of this match.
  if (mode == CalculationMode::MultiThread) {
    SetDataManager(
        std::make_unique<MultiThreadDataManager>(*this, std::make_unique<MatchCalculator>(*this)));
  } else {
    SetDataManager(
        std::make_unique<DefaultDataManager>(*this, std::make_unique<MatchCalculator>(*this)));
  }
}

void Match::SetDataManager(std::unique_ptr<IDataManager> manager) {
  dataManager = std::move(manager);
}

void Match::SetMatchInfo(const std::string& matchInfo) {
  if (!dataManager) throw std::logic_error("The match has no data intake");
  const auto start = std::chrono::steady_clock::now();
  dataManager->SetDataCalculationCompleted(false);
  dataManager->SetData(matchInfo);
  Log::debug("TotalTimeCost: " + FloatText(ElapsedMilliseconds(start)) + "ms");
}

void Match::RequireFactory() const {
  if (!currentFactory) throw EngineError(ExceptionMessage::NO_ENTITYFACTORY);
}

void Match::Step(float deltaTime) {
  // Comes before the running test, so a worker's error reaches the host even while playback is
  // stopped.
  if (dataManager) dataManager->RaiseWorkerError();
  if (!running) return;
  RequireFactory();
  // Nothing further to play yet; a pending seek waits as well.
  if (time >= MaxValidTime()) return;
  if (settingTime) {
    ApplySeek();
    if (dataManager) dataManager->SetDataCalculationCompleted(true);
  }
  // These timelines hold one period per round, so they advance together; moving only some would
  // pair one round's events with another's commands. This precedes FiredEvent and the entity steps
  // because they read the current period.
  if (time >= CurrentPeriodMaxVlidTime()) {
    home->ToNextPeriod();
    away->ToNextPeriod();
    if (ball) ball->ToNextPeriod();
    ToNextPeriod();
    actionList.ToNextPeriod();
  }
  FiredEvent(time);
  const float d = deltaTime * FieldConfig::TIME_SCALE;
  if (animationOn) {
    home->Step(time, d);
    away->Step(time, d);
    if (ball) ball->Step(time, d);
  }
  // Advanced last, so the events and entities above all saw the start time. It also runs with
  // animation off: events keep firing while the entities stand still.
  time += d;
}

// Events on the match's own timeline get Process, DoEvent and Text in turn, but a seek repeats
// only Process. State that a seek must rebuild therefore belongs in Process.
void Match::FiredEvent(float t) {
  if (currentSortables) {
    const auto due = currentSortables->GetNextUntil(t);
    for (const auto& e : due) {
      e->Process(*this);
      e->DoEvent(*this);
      e->Text(*this);
    }
    // The models are switched once after the whole batch, so when several events toggle the
    // display the last setting wins. With no event due, a raised flag waits for a later call.
    if (!due.empty() && displayStateChanged) {
      if (animationOn) {
        DisplayModels();
      } else {
        IdleModels();
      }
      displayStateChanged = false;
    }
  }
  if (const auto& actions = actionList.CurrentSortables()) {
    for (const auto& e : actions->GetNextUntil(t)) {
      e->Process(*this);
      e->DoEvent(*this);
    }
  }
}

void Match::Update() {
  if (!running) return;
  RequireFactory();
  // At a period's end or with a seek pending, the views and the clock keep their last values until
  // a Step has changed the period or applied the seek.
  if (time >= CurrentPeriodMaxVlidTime() || settingTime) return;
  home->Update();
  away->Update();
  if (ball) ball->Update();
  timer.Update(time, timeRate);
}

void Match::SetTime(float t) {
  if (!std::isfinite(t)) return;
  timeToBeSet = FieldConfig::TIME_SCALE * t;
  if (skip) {
    // The skip flag serves one seek, so the following SetTime is deferred again. This path also
    // works while the match is stopped, as it bypasses the checks in Step.
    skip = false;
    ApplySeek();
  } else {
    settingTime = true;
  }
}

void Match::ApplySeek() {
  const float target = timeToBeSet;
  // The order matters. Without the reset first, replayed goals would add to the old score. The
  // position must be set before ExecuteEvent, which uses it as the limit within the current
  // period. Teams and ball are placed once the replay has rebuilt the match state.
  InitMatch();
  time = SetTime0(target);
  actionList.SetTime0(target);
  const std::vector<EventPeriod> before = GetSortableList();
  home->ResetModel();
  away->ResetModel();
  ExecuteEvent(before);
  timer.SetTime(target, timeRate);
  home->SetTime(target);
  away->SetTime(target);
  if (ball) ball->SetTime0(target);

  // Sent after the replay and the placement, so listeners that read the match back find it at the
  // target.
  channel.Notify(EventType::UpdateFormation, std::make_shared<EventArgs>(TeamEnum::Home));
  channel.Notify(EventType::UpdateFormation, std::make_shared<EventArgs>(TeamEnum::Away));
  channel.Notify(EventType::UpdateDuties, std::make_shared<EventArgs>(TeamEnum::Home));
  channel.Notify(EventType::UpdateDuties, std::make_shared<EventArgs>(TeamEnum::Away));
  channel.Notify(EventType::UpdatePlayerStatistics, nullptr);
  channel.Notify(EventType::UpdateStatistics, nullptr);
  channel.Notify(EventType::UpdateTactics, std::make_shared<EventArgs>(TeamEnum::Home));
  channel.Notify(EventType::UpdateTactics, std::make_shared<EventArgs>(TeamEnum::Away));
  channel.Notify(EventType::UpdateScore, std::make_shared<EventArgs>(TeamEnum::Home));
  channel.Notify(EventType::UpdateScore, std::make_shared<EventArgs>(TeamEnum::Away));
  settingTime = false;
}

void Match::ExecuteEvent(const std::vector<EventPeriod>& periods) {
  std::string events = "[";
  std::string texts = "[";
  // An event may supply no JSON or no text and then adds no entry, so equal indexes in the two
  // arrays need not mean the same event.
  auto replay = [&](const std::shared_ptr<Event>& e) {
    e->Process(*this);
    if (auto json = e->ToJsonString(*this)) {
      events += *json;
      events += ',';
    }
    if (auto text = e->ToTextString(*this)) {
      texts += *text;
      texts += ',';
    }
  };
  for (const EventPeriod& period : periods) {
    for (const auto& e : *period) replay(e);
  }
  if (currentSortables) {
    for (const auto& e : currentSortables->GetNextUntil(time)) replay(e);
  }
  if (displayStateChanged) {
    if (animationOn) {
      DisplayModels();
      channel.Notify(EventType::EntitiesShow, nullptr);
    } else {
      IdleModels();
      channel.Notify(EventType::EntitiesHide, nullptr);
    }
    displayStateChanged = false;
  }
  for (std::string* s : {&events, &texts}) {
    // The size test protects the opening bracket: an empty "[" becomes "[]", while "[a,b," loses
    // its last comma and becomes "[a,b]".
    if (s->size() > 1) s->pop_back();
    *s += ']';
  }
  textJson = std::move(texts);
  eventJson = std::move(events);
}

// Timelines, statistics, duties and the generator are not touched here, so a seek replays computed
// rounds instead of computing them again. Until round 0 has left its record, the teams are not
// re-initialised.
void Match::InitMatch() {
  if (initData) {
    home->Init(initData->home.get());
    away->Init(initData->away.get());
  }
  // Flags that events set during play start cleared, as at round 0.
  if (ball) ball->tail = false;
  displayStateChanged = false;
  FieldChanged = false;
  homeScore = 0;
  awayScore = 0;
  animationOn = true;
  animationInit = false;
  textJson.reset();
  eventJson.reset();
  homePenaltyScore.clear();
  awayPenaltyScore.clear();
  auto firstTwo = [](const std::vector<int>& sc) {
    // {3, 1, 4} gives {3, 1}, while {3} gives an empty list rather than a partial one.
    return sc.size() >= 2 ? std::vector<int>{sc[0], sc[1]} : std::vector<int>{};
  };
  homeSwitchCount = initData ? firstTwo(initData->homeSwitchCount) : std::vector<int>{};
  awaySwitchCount = initData ? firstTwo(initData->awaySwitchCount) : std::vector<int>{};
  InitTactics();
}

// Copying keeps changes to the live lists out of initData, which the next seek starts from again.
void Match::InitTactics() {
  homeTactics.clear();
  awayTactics.clear();
  if (!initData) return;
  for (const auto& t : initData->homeTactics) homeTactics.push_back(t);
  for (const auto& t : initData->awayTactics) awayTactics.push_back(t);
}

void Match::AddEntityFactory(const std::string& name, std::shared_ptr<EntityFactory> factory) {
  if (!entityFactories.emplace(name, std::move(factory)).second) {
    throw std::invalid_argument("An EntityFactory named \"" + name + "\" is already registered");
  }
}

void Match::SetEntityFactory(const std::string& name) {
  const auto it = entityFactories.find(name);
  if (it == entityFactories.end()) {
    throw EngineError(ExceptionMessage::NO_SPECIFIED_NO_ENTITYFACTORY + name);
  }
  // While the models are exchanged, a Step or Update called from model code returns early. An
  // unknown name has already thrown by now, leaving the current factory and models in place.
  RunningHeld held(running);
  currentFactory = it->second;
  BindModels();
  InitModels();
  if (animationOn) DisplayModels();
}

void Match::AddListener(EventType type, std::shared_ptr<MatchListener> listener) {
  channel.Attach(type, std::move(listener));
}

void Match::RemoveListener(EventType type, const std::shared_ptr<MatchListener>& listener) {
  channel.Detach(type, listener);
}

void Match::ShutDown() {
  if (dataManager) dataManager->ShutDown();
}

void Match::Destroy() {
  ShutDown();
  ReleaseModels();
}

void Match::ReleaseModels() {
  home->ReleaseModels();
  away->ReleaseModels();
  if (ball && ball->model) {
    ball->model->Destroy();
    ball->model.reset();
  }
}

void Match::PlayerStances(const std::vector<std::shared_ptr<Stance>>& stances) {
  if (calculator == nullptr) throw std::logic_error("The match has no round calculator");
  const auto start = std::chrono::steady_clock::now();
  home->ClearPeriods();
  away->ClearPeriods();
  if (ball) ball->ClearPeriods();
  ClearPeriods();
  // The action timeline is emptied too: a period left from an earlier preview would keep the
  // new one from ever being selected.
  actionList.ClearPeriods();
  calculator->SetCalStep(0);
  calculator->PlayStances(stances);
  // With the position and the period end both at 0, the next running Step finds 0 >= 0 and moves
  // the timelines on to the new period.
  time = 0;
  currentPeriodMaxVlidTime = 0;
  Log::debug(static_cast<float>(calculator->GetCalStep()) * FieldConfig::AI_STEP_TIME);
  Log::debug("TotalTimeCost: " + FloatText(ElapsedMilliseconds(start)) + "ms");
}

// Any value other than Home counts for the away side, as in GetScore; GetTeam and GetTheOtherTeam
// return nullptr for an unknown value instead.
void Match::AddScore(TeamEnum team) {
  if (team == TeamEnum::Home) {
    ++homeScore;
  } else {
    ++awayScore;
  }
}

Team* Match::GetTeam(TeamEnum team) const {
  if (team == TeamEnum::Home) return home.get();
  if (team == TeamEnum::Away) return away.get();
  return nullptr;
}

Team* Match::GetTheOtherTeam(TeamEnum team) const {
  if (team == TeamEnum::Home) return away.get();
  if (team == TeamEnum::Away) return home.get();
  return nullptr;
}

bool Match::MatchCalculationCompleted() const {
  return dataManager && dataManager->MatchCalculationCompleted();
}

bool Match::DataCalculationCompleted() const {
  return dataManager && dataManager->DataCalculationCompleted();
}

void Match::BindModels() {
  RequireFactory();
  home->BindModels(*currentFactory);
  away->BindModels(*currentFactory);
  if (ball) {
    if (ball->model) ball->model->Destroy();
    ball->model = currentFactory->CreateABallModel();
    if (ball->model) ball->model->SetBall(ball.get());
  }
}

void Match::InitModels() {
  home->InitModels();
  away->InitModels();
  if (ball && ball->model) ball->model->Init();
}

void Match::DisplayModels() {
  home->DisplayModels();
  away->DisplayModels();
  if (ball && ball->model) ball->model->Display();
}

void Match::IdleModels() {
  home->IdleModels();
  away->IdleModels();
  if (ball && ball->model) ball->model->Idle();
}

void Match::UpdateModels() {
  home->Update();
  away->Update();
  if (ball && ball->model) ball->model->Update();
}

// Unlike ReleaseModels, this leaves the ball's model attached, so a later BindModels or
// ReleaseModels calls Destroy on it again; a ball model has to tolerate the repeated call.
void Match::DestroyModels() {
  home->DestroyModels();
  away->DestroyModels();
  if (ball && ball->model) ball->model->Destroy();
}

}  // namespace Tobra
