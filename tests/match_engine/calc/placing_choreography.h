// A stand-in for the open-play and set-piece choreography: it only places every player on the
// pitch at a point of his slot (with one draw of jitter each, so the generator is exercised),
// puts the ball on the centre spot and lets a fixed number of steps pass. It records every call
// with the step and the kick-off flag it was made at.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "match_engine/calc/IRoundChoreography.h"
#include "match_engine/calc/MatchCalculator.h"
#include "match_engine/config/FieldConfig.h"
#include "match_engine/motion/MovementPrimitives.h"
#include "match_engine/stance/StanceCollection.h"

namespace Tobra::test {

class PlacingChoreography : public IRoundChoreography {
 public:
  struct Call {
    std::string what;
    int step;
    bool middleKickOff;
  };

  void Interpreter(StanceCollection*, MatchCalculator& mc, RoundData& round) override {
    Record("Interpreter", mc);
    while (!round.keyPlayers.empty()) round.keyPlayers.pop();
    PlaceAll(mc);
    if (during) during(mc, round);
    mc.SetCalStep(mc.calStep() + playSteps);
  }
  void MapDestToPlayers(MatchCalculator& mc, const Stance&) override {
    Record("MapDestToPlayers", mc);
  }
  void MapBaller(TeamCalculator& atkTeam, const Stance&) override {
    calls.push_back({"MapBaller", atkTeam.match->calStep(), atkTeam.middleKickOff});
    for (PlayerCalculator* p : atkTeam.Players()) {
      if (p->PosId() != 2) {
        atkTeam.currentBaller = p;
        break;
      }
    }
  }
  void InitMiddlePosition(MatchCalculator& mc, const Stance&) override {
    Record("InitMiddlePosition", mc);
    PlaceAll(mc);
  }
  void RenderStances(MatchCalculator& mc, const std::vector<std::shared_ptr<Stance>>& s) override {
    Record("RenderStances " + std::to_string(s.size()), mc);
    PlaceAll(mc);
    mc.SetCalStep(mc.calStep() + playSteps);
  }

  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const Call& c : calls) names.push_back(c.what);
    return names;
  }

  std::vector<Call> calls;
  // Steps a round's play lasts.
  int playSteps = 20;
  // Called while a round is played, after the placement: events of the play.
  std::function<void(MatchCalculator&, RoundData&)> during;

 private:
  void Record(const std::string& what, MatchCalculator& mc) {
    calls.push_back({what, mc.calStep(), mc.atkTeam != nullptr && mc.atkTeam->middleKickOff});
  }

  static void PlaceAll(MatchCalculator& mc) {
    for (TeamCalculator* team : {mc.home.get(), mc.away.get()}) {
      const bool home = team->TeamId() == TeamEnum::Home;
      for (PlayerCalculator* p : team->Players()) {
        const auto pos = p->Grid()->Pos();
        const double r = mc.GetRandom().NextDouble();
        CVector3 at(static_cast<float>(5 + pos[0] * 9 + r),
                    7.5f + 15.0f * static_cast<float>(pos[1]), 0);
        if (!home) at = CVector3(FieldConfig::FIELD_X - at.X(), FieldConfig::FIELD_Y - at.Y(), 0);
        const CVector3 face(home ? 1.0f : -1.0f, 0, 0);
        ActionStop::Act(*p, at, CVector3(), face, face, mc.TimeLine());
        p->step = mc.calStep();
        p->CalStatus(mc.TimeLine());
      }
    }
    auto ball = std::make_shared<Command>();
    ball->time = mc.TimeLine();
    ball->Position() = CVector3(55, 37.5f, 0);
    mc.ball->AddCommand(ball);
    mc.ballPosition = ball->Position();
  }
};

}  // namespace Tobra::test
