/*
 * Runs a match from its description and reports the results through callbacks. Each description
 * gets a new Stadium, which receives the stance data and match, is skipped forward, and is then
 * read for events, statistics and both formations.
 */
#include "match_view/EmptyEngineObj.h"

#include "match_view/EngineStart.h"
#include "platform_api/assets/ComponentFactories.h"
#include "platform_api/log/Console.h"

namespace matchview {

void EmptyEngineObj::OnCreate() {
  myStadium = std::make_unique<Tobra::Stadium>(Tobra::CalculationMode::SingleThread);
}

void EmptyEngineObj::SetMatchInfo(const std::string* matchData) {
  platform::Console::Log(matchData ? *matchData : std::string("null"));
  // A null description is logged but leaves the current stadium in place.
  if (matchData == nullptr) return;
  if (myStadium) myStadium->Destroy();
  myStadium = std::make_unique<Tobra::Stadium>(Tobra::CalculationMode::SingleThread);
  myStadium->SetStanceData(EngineStart::LoadStanceLibrary());
  myStadium->SetMatchInfo(*matchData);
  myStadium->Skip();
  if (getAllEventCb) {
    // Fires only when GetEvents yields something, while statistics are logged even without a
    // callback.
    if (auto events = myStadium->GetEvents()) getAllEventCb(*events);
  }
  const std::string statistics = myStadium->Statistics();
  platform::Console::Log(statistics);
  if (updateStatisticsCb) updateStatisticsCb(statistics);
  for (int team : {1, 2}) {
    const std::string formation = myStadium->Formation(team);
    if (updateFormationCb) updateFormationCb(36, formation, team);
  }
}

void EmptyEngineObj::RegisterFactory() {
  platform::ComponentFactories::RegisterType<EmptyEngineObj>("EmptyEngineObj", nullptr);
}

}  // namespace matchview
