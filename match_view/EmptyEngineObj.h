// The headless runner: computes a whole match without a view and hands the scripts the list of
// all events, the team statistics and both formations, all within one SetMatchInfo call.
#pragma once

#include <memory>
#include <string>

#include "match_engine/facade/Dispath.h"
#include "match_engine/facade/Stadium.h"
#include "platform_api/scene/Component.h"

namespace matchview {

class EmptyEngineObj : public platform::Component {
 public:
  Tobra::DispathEvent getAllEventCb;
  Tobra::DispathEvent updateStatisticsCb;
  Tobra::DispathMatchEvent updateFormationCb;

  // Null: only the log line. Otherwise a fresh facade computes the description (an earlier one
  // would report its own match again: the reader skips rounds it has seen), seeks to the end and
  // delivers events, statistics, formation 1, formation 2. Engine errors reach the caller.
  void SetMatchInfo(const std::string* matchData);

  Tobra::Stadium* GetStadium() const { return myStadium.get(); }

  static void RegisterFactory();

 protected:
  void OnCreate() override;

 private:
  std::unique_ptr<Tobra::Stadium> myStadium;
};

}  // namespace matchview
