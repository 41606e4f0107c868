#include "match_engine/facade/Stadium.h"

#include <stdexcept>

#include "match_engine/config/FieldConfig.h"
#include "match_engine/config/FormationData.h"
#include "match_engine/intake/DefaultInterpreter.h"

namespace Tobra {

Stadium::Stadium(CalculationMode mode) { match.Init(mode); }

void Stadium::SetStanceData(std::shared_ptr<StanceCollection> sc) {
  if (match.calculator == nullptr) throw std::logic_error("The match has no round calculator");
  match.calculator->SetStanceData(std::move(sc));
}

void Stadium::AddEntityFactory(const std::string& name,
                               std::shared_ptr<EntityFactory> entityFactory) {
  match.AddEntityFactory(name, std::move(entityFactory));
}

void Stadium::SetEntityFactory(const std::string& name) { match.SetEntityFactory(name); }

void Stadium::AddListener(EventType type, std::shared_ptr<MatchListener> listener) {
  match.AddListener(type, std::move(listener));
}

void Stadium::RemoveListener(EventType type, const std::shared_ptr<MatchListener>& listener) {
  match.RemoveListener(type, listener);
}

void Stadium::SetMatchInfo(const std::string& matchInfo) { match.SetMatchInfo(matchInfo); }

int Stadium::GetScore(int team) const {
  return match.GetScore(team == 1 ? TeamEnum::Home : TeamEnum::Away);
}

void Stadium::Skip() {
  // Without a computed period there is no end to seek to: the match only stops.
  if (!match.Periods().empty()) {
    match.skip = true;
    match.SetTime(match.GetMaxTime() / FieldConfig::TIME_SCALE);
  }
  match.running = false;
}

void Stadium::SetTeam(const std::string& data, bool isHome) {
  const std::shared_ptr<TeamData> team = DefaultInterpreter::GenTeamData(data);
  Team* playback = isHome ? match.home.get() : match.away.get();
  if (playback == nullptr) throw std::logic_error("The match has no teams");
  if (match.calculator == nullptr) throw std::logic_error("The match has no round calculator");
  playback->DestroyModels();
  match.SetAnimationInit(false);
  playback->InitInAnimationModel(*team);
  match.calculator->RenewTeam(isHome);
}

void Stadium::SetAnimationModel() {
  SetMatchInfo(FormationData::guidance);
  SetHome(FormationData::f1);
  SetAway(FormationData::f1);
}

void Stadium::PlayStances(const std::vector<std::shared_ptr<Stance>>& stances) {
  match.PlayerStances(stances);
}

}  // namespace Tobra
