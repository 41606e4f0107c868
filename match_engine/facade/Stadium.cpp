/*
 * Locks the match and forwards the host's calls to it. Most operations take the match's guard for
 * their whole length, which keeps a worker's round from changing the match midway. SetMatchInfo,
 * Destroy and SetAnimationModel differ: they hand work to the intake or wait for its threads, and
 * so do that part without the guard. The preview calls at the end replace line-ups or play stances
 * on the same match.
 */
#include "match_engine/facade/Stadium.h"

#include <stdexcept>

#include "match_engine/config/FieldConfig.h"
#include "match_engine/config/FormationData.h"
#include "match_engine/intake/DefaultInterpreter.h"
#include "match_engine/intake/MultiThreadDataManager.h"

namespace Tobra {

Stadium::Stadium(CalculationMode mode) { match.Init(mode); }

void Stadium::SetStanceData(std::shared_ptr<StanceCollection> sc) {
  const auto guard = match.Guard();
  if (match.calculator == nullptr) throw std::logic_error("The match has no round calculator");
  match.calculator->SetStanceData(std::move(sc));
}

void Stadium::AddEntityFactory(const std::string& name,
                               std::shared_ptr<EntityFactory> entityFactory) {
  const auto guard = match.Guard();
  match.AddEntityFactory(name, std::move(entityFactory));
}

void Stadium::SetEntityFactory(const std::string& name) {
  const auto guard = match.Guard();
  match.SetEntityFactory(name);
}

void Stadium::AddListener(EventType type, std::shared_ptr<MatchListener> listener) {
  const auto guard = match.Guard();
  match.AddListener(type, std::move(listener));
}

void Stadium::RemoveListener(EventType type, const std::shared_ptr<MatchListener>& listener) {
  const auto guard = match.Guard();
  match.RemoveListener(type, listener);
}

void Stadium::SetMatchInfo(const std::string& matchInfo) {
  // The multi-thread intake guards itself; the single-thread one computes on this thread.
  match.SetMatchInfo(matchInfo);
}

void Stadium::Start() {
  const auto guard = match.Guard();
  match.Start();
}

void Stadium::Stop() {
  const auto guard = match.Guard();
  match.Stop();
}

void Stadium::Step(float deltaTime) {
  const auto guard = match.Guard();
  match.Step(deltaTime);
}

void Stadium::Update() {
  const auto guard = match.Guard();
  match.Update();
}

int Stadium::MatchSeed() const {
  const auto guard = match.Guard();
  // The pointer is tested and followed under one guard, so it cannot be replaced between the two.
  return match.initData ? match.initData->matchConfig.randomSeed : 0;
}

float Stadium::Time() const {
  const auto guard = match.Guard();
  return match.Time();
}

bool Stadium::FieldChanged() const {
  const auto guard = match.Guard();
  return match.FieldChanged;
}

int Stadium::GetScore(int team) const {
  const auto guard = match.Guard();
  return match.GetScore(team == 1 ? TeamEnum::Home : TeamEnum::Away);
}

std::string Stadium::Formation(int team) const {
  // The guard is a local, released only after the returned string has been built; the same holds
  // for the other text read-outs.
  const auto guard = match.Guard();
  return match.Formation(team);
}

std::string Stadium::GetPlayerStatus(int team, const std::vector<std::string>& playerIds) const {
  const auto guard = match.Guard();
  return match.PlayerStatus(team, playerIds);
}

std::string Stadium::Statistics() const {
  const auto guard = match.Guard();
  return match.Statistics();
}

std::string Stadium::PlayerStatistics() const {
  const auto guard = match.Guard();
  return match.PlayerStatus();
}

std::string Stadium::Tactics(int team) const {
  const auto guard = match.Guard();
  return match.Tactics(team);
}

std::string Stadium::Duties(int team) const {
  const auto guard = match.Guard();
  return match.Duties(team);
}

std::string Stadium::GetPenaltyScore() const {
  const auto guard = match.Guard();
  return match.GetPenaltyScore();
}

std::optional<std::string> Stadium::GetEvents() const {
  const auto guard = match.Guard();
  return match.GetEvents();
}

std::optional<std::string> Stadium::GetText() const {
  const auto guard = match.Guard();
  return match.GetText();
}

void Stadium::SetTime(float time) {
  const auto guard = match.Guard();
  match.SetTime(time);
}

void Stadium::Skip() {
  const auto guard = match.Guard();
  // Without a computed period there is no end to seek to: the match only stops.
  if (!match.Periods().empty()) {
    match.skip = true;
    // SetTime takes display seconds while the timeline's end is in match seconds, hence the
    // division: with a scale of 10, for instance, 5400 would become 540.
    match.SetTime(match.GetMaxTime() / FieldConfig::TIME_SCALE);
  }
  match.running = false;
}

void Stadium::Destroy() {
  // The worker threads end first, outside the guard: one may be waiting for it to finish its
  // round.
  match.ShutDown();
  const auto guard = match.Guard();
  // With the workers gone, no round can still be using the match while the models are dropped.
  match.ReleaseModels();
}

void Stadium::SetTeam(const std::string& data, bool isHome) {
  // Parsing comes first and needs no guard: a malformed text throws here, before anything in the
  // match is touched.
  const std::shared_ptr<TeamData> team = DefaultInterpreter::GenTeamData(data);
  const auto guard = match.Guard();
  Team* playback = isHome ? match.home.get() : match.away.get();
  // Both checks precede the first change, so a call that fails on them leaves the old line-up and
  // its models in place.
  if (playback == nullptr) throw std::logic_error("The match has no teams");
  if (match.calculator == nullptr) throw std::logic_error("The match has no round calculator");
  // The models go before the rebuild, because they are bound to the players that it replaces.
  playback->DestroyModels();
  // With the flag cleared, the next BindEvent binds models again, this time to the new players;
  // left set, it would skip the binding.
  match.SetAnimationInit(false);
  playback->InitInAnimationModel(*team);
  match.calculator->RenewTeam(isHome);
}

void Stadium::SetAnimationModel() {
  SetMatchInfo(FormationData::guidance);
  // The multi-thread intake computes the sample's round 0 on its own thread: the line-ups may
  // only replace the teams once it has.
  if (auto* intake = dynamic_cast<MultiThreadDataManager*>(match.DataManager())) {
    // The wait is made without the guard, since a worker needs the guard to finish its round and
    // the two would otherwise block each other.
    intake->WaitIdle();
    // An error met by a worker is raised here, before either line-up is replaced.
    intake->RaiseWorkerError();
  }
  SetHome(FormationData::f1);
  SetAway(FormationData::f1);
}

void Stadium::PlayStances(const std::vector<std::shared_ptr<Stance>>& stances) {
  const auto guard = match.Guard();
  match.PlayerStances(stances);
}

}  // namespace Tobra
