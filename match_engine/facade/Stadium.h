// The one public entry of the match engine. A match view owns one stadium from open to close; it
// forwards every operation to its match. Protocol: set the stance library, register and select a
// view factory, attach listeners, hand over descriptions, Start, then per fixed step Step and
// Update; seek with SetTime or Skip; Destroy at the end. Errors are raised to the caller.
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
  explicit Stadium(CalculationMode mode);

  // Hands the stance library to the match's round calculator.
  void SetStanceData(std::shared_ptr<StanceCollection> sc);
  // Fails with std::invalid_argument when the name is registered already.
  void AddEntityFactory(const std::string& name, std::shared_ptr<EntityFactory> entityFactory);
  // Fails with EngineError "No specified EntityFactory named<name>" for an unknown name.
  void SetEntityFactory(const std::string& name);
  void AddListener(EventType type, std::shared_ptr<MatchListener> listener);
  void RemoveListener(EventType type, const std::shared_ptr<MatchListener>& listener);
  void SetMatchInfo(const std::string& matchInfo);
  void Start() { match.Start(); }
  void Stop() { match.Stop(); }
  // deltaTime in real seconds; fails with EngineError "No EntityFactory, ..." while running
  // without a selected factory.
  void Step(float deltaTime) { match.Step(deltaTime); }
  void Update() { match.Update(); }

  float Time() const { return match.Time(); }
  bool FieldChanged() const { return match.FieldChanged; }
  // 1: home goals; any other value: away goals.
  int GetScore(int team) const;
  bool DataCalculationCompleted() const { return match.DataCalculationCompleted(); }
  bool MatchCalculationCompleted() const { return match.MatchCalculationCompleted(); }
  std::string Formation(int team) const { return match.Formation(team); }
  // Fails with std::out_of_range for an id that is not a player of the team.
  std::string GetPlayerStatus(int team, const std::vector<std::string>& playerIds) const {
    return match.PlayerStatus(team, playerIds);
  }
  std::string Statistics() const { return match.Statistics(); }
  std::string PlayerStatistics() const { return match.PlayerStatus(); }
  std::string Tactics(int team) const { return match.Tactics(team); }
  std::string Duties(int team) const { return match.Duties(team); }
  std::string GetPenaltyScore() const { return match.GetPenaltyScore(); }
  const std::optional<std::string>& GetEvents() const { return match.GetEvents(); }
  const std::optional<std::string>& GetText() const { return match.GetText(); }

  // Requests a seek to `time` display seconds after kick-off, applied by the next Step.
  void SetTime(float time) { match.SetTime(time); }
  // Seeks at once to the end of the computed timeline and stops.
  void Skip();
  void Destroy() { match.Destroy(); }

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

  Match& GetMatch() { return match; }
  const Match& GetMatch() const { return match; }

 private:
  void SetTeam(const std::string& data, bool isHome);

  Match match;
};

}  // namespace Tobra
