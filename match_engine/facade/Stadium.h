// The one public entry of the match engine. A match view owns one stadium from open to close; it
// forwards every operation to its match. Protocol: set the stance library, register and select a
// view factory, attach listeners, hand over descriptions, Start, then per fixed step Step and
// Update; seek with SetTime or Skip; Destroy at the end. Errors are raised to the caller.
// Every operation holds the match's guard, so in the multi-thread mode the host's calls never
// meet a round being computed; listeners are notified on the caller's thread only.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "match_engine/facade/CalculationMode.h"
#include "match_engine/timeline/Match.h"

namespace Tobra {

class Stadium {
 public:
  // Makes the match and its data intake; the multi-thread intake starts its worker threads here.
  explicit Stadium(CalculationMode mode);

  // Hands the stance library to the match's round calculator.
  void SetStanceData(std::shared_ptr<StanceCollection> sc);
  // Fails with std::invalid_argument when the name is registered already.
  void AddEntityFactory(const std::string& name, std::shared_ptr<EntityFactory> entityFactory);
  // Fails with EngineError "No specified EntityFactory named<name>" for an unknown name.
  void SetEntityFactory(const std::string& name);
  void AddListener(EventType type, std::shared_ptr<MatchListener> listener);
  void RemoveListener(EventType type, const std::shared_ptr<MatchListener>& listener);
  // Single-thread mode: returns once every round it could read has been computed. Multi-thread
  // mode: queues the description and returns at once; an error raised here then belongs to an
  // earlier description (one that failed to read: this one has been taken all the same; a round
  // that failed to compute: nothing is taken any more).
  void SetMatchInfo(const std::string& matchInfo);
  void Start();
  void Stop();
  // deltaTime in real seconds; fails with EngineError "No EntityFactory, ..." while running
  // without a selected factory, and first with any error a worker thread met since the last
  // Step or SetMatchInfo.
  void Step(float deltaTime);
  void Update();

  float Time() const;
  // The seed of the match's round 0 (0 before round 0 is computed), for viewers that draw
  // numbers of their own without touching the match's generator.
  int MatchSeed() const;
  bool FieldChanged() const;
  // 1: home goals; any other value: away goals.
  int GetScore(int team) const;
  bool DataCalculationCompleted() const { return match.DataCalculationCompleted(); }
  bool MatchCalculationCompleted() const { return match.MatchCalculationCompleted(); }
  std::string Formation(int team) const;
  // Fails with std::out_of_range for an id that is not a player of the team.
  std::string GetPlayerStatus(int team, const std::vector<std::string>& playerIds) const;
  std::string Statistics() const;
  std::string PlayerStatistics() const;
  std::string Tactics(int team) const;
  std::string Duties(int team) const;
  std::string GetPenaltyScore() const;
  // Copies: the match may change while the caller holds them.
  std::optional<std::string> GetEvents() const;
  std::optional<std::string> GetText() const;

  // Requests a seek to `time` display seconds after kick-off, applied by the next Step.
  void SetTime(float time);
  // Seeks at once to the end of the computed timeline and stops.
  void Skip();
  // Stops the data intake (the multi-thread intake's threads are stopped and waited for), then
  // destroys the view models. Not to be called from a listener of this stadium.
  void Destroy();

  // Preview: replaces the on-field line-up of one team with the players of a line-up text (a
  // player array as in round 0). The team's current models are destroyed, the team is rebuilt
  // on the field only (a pending seek is cancelled) and the round calculator gets a fresh team
  // calculator for it. A malformed text raises DescriptionError and changes nothing.
  void SetHome(const std::string& homeData) { SetTeam(homeData, true); }
  void SetAway(const std::string& awayData) { SetTeam(awayData, false); }
  // Loads the built-in sample: its round 0, then its line-up for both teams.
  void SetAnimationModel();
  // Stance preview: plays the stances as one period.
  void PlayStances(const std::vector<std::shared_ptr<Stance>>& stances);

  // The match itself; in the multi-thread mode hold its Guard() while using it.
  Match& GetMatch() { return match; }
  const Match& GetMatch() const { return match; }

 private:
  void SetTeam(const std::string& data, bool isHome);

  Match match;
};

}  // namespace Tobra
