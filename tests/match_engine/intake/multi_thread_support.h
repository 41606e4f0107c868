// Helpers for comparing the two calculation modes: a stadium set up with the placing
// choreography double, view models and a listener that journal everything playback does (and
// whether it happened on the test's thread), a whole-match dump, and a varied description.
#pragma once

#include <array>
#include <cctype>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "tests/match_engine/calc/lifecycle_support.h"
#include "tests/match_engine/calc/placing_choreography.h"
#include "tests/match_engine/intake/description_fixtures.h"
#include "match_engine/calc/MatchCalculator.h"
#include "match_engine/config/JsonWriter.h"
#include "match_engine/facade/BallModel.h"
#include "match_engine/facade/PlayerModel.h"
#include "match_engine/facade/Stadium.h"
#include "match_engine/intake/MultiThreadDataManager.h"
#include "match_engine/stance/StanceCollection.h"
#include "match_engine/timeline/Player.h"
#include "tests/match_engine/sample_match.h"

namespace Tobra::test {

using Journal = std::vector<std::string>;

inline std::string Text(const std::array<float, 3>& p) {
  return FloatText(p[0]) + "," + FloatText(p[1]) + "," + FloatText(p[2]);
}
inline std::string Text(const std::array<float, 2>& p) {
  return FloatText(p[0]) + "," + FloatText(p[1]);
}

// Notes on which thread it was called: everything a view sees must come on the host's thread.
struct ThreadCheck {
  std::thread::id host = std::this_thread::get_id();
  int foreign = 0;
  void Here() {
    if (std::this_thread::get_id() != host) ++foreign;
  }
};

class JournalPlayerModel : public PlayerModel {
 public:
  JournalPlayerModel(Journal& j, ThreadCheck& c) : journal(j), check(c) {}
  void Init() override { Note("Init"); }
  void Display() override { Note("Display"); }
  void Idle() override { Note("Idle"); }
  void Update() override { Note("Update " + Text(Position()) + " " + Text(FaceTo())); }
  void Destroy() override { Note("Destroy"); }
  void Skill(const std::string& id) override { Note("Skill " + id); }
  void Shine(int shine, int color) override {
    Note("Shine " + std::to_string(shine) + " " + std::to_string(color));
  }
  void Pass(PassTypeEnum type, float dt, Point3 ball, Point3 speed, float fin, Point2 pos,
            Point2 face, Point2 finSpeed) override {
    Note("Pass " + std::to_string(static_cast<int>(type)) + " " + FloatText(dt) + " " + Text(ball) +
         " " + Text(speed) + " " + FloatText(fin) + " " + Text(pos) + " " + Text(face) + " " +
         Text(finSpeed));
  }
  void Shoot(float dt, Point3 ball, Point3 speed, float fin, Point2 pos, Point2 face,
             Point2 finSpeed) override {
    Note("Shoot " + FloatText(dt) + " " + Text(ball) + " " + Text(speed) + " " + FloatText(fin) +
         " " + Text(pos) + " " + Text(face) + " " + Text(finSpeed));
  }
  void Save(float dt, Point3 ball, Point3 speed) override {
    Note("Save " + FloatText(dt) + " " + Text(ball) + " " + Text(speed));
  }
  void Snap(float dt, Point3 end) override { Note("Snap " + FloatText(dt) + " " + Text(end)); }
  void Dribbling(float dt, Point3 ball, Point3 speed) override {
    Note("Dribbling " + FloatText(dt) + " " + Text(ball) + " " + Text(speed));
  }
  void Turn(float theta, float time, bool left) override {
    Note("Turn " + FloatText(theta) + " " + FloatText(time) + (left ? " left" : " right"));
  }

 private:
  void Note(const std::string& what) {
    check.Here();
    journal.push_back((player ? GetPlayerID() : std::string("unbound")) + " " + what);
  }
  Journal& journal;
  ThreadCheck& check;
};

class JournalBallModel : public BallModel {
 public:
  JournalBallModel(Journal& j, ThreadCheck& c) : journal(j), check(c) {}
  void Init() override { Note("Init"); }
  void Display() override { Note("Display"); }
  void Idle() override { Note("Idle"); }
  void Update() override { Note("Update " + Text(Position()) + " " + Text(Velocity())); }
  void Destroy() override { Note("Destroy"); }

 private:
  void Note(const std::string& what) {
    check.Here();
    journal.push_back("ball " + what);
  }
  Journal& journal;
  ThreadCheck& check;
};

class JournalFactory : public EntityFactory {
 public:
  JournalFactory(Journal& j, ThreadCheck& c) : journal(j), check(c) {}
  std::shared_ptr<PlayerModel> CreateAPlayerModel() override {
    return std::make_shared<JournalPlayerModel>(journal, check);
  }
  std::shared_ptr<BallModel> CreateABallModel() override {
    return std::make_shared<JournalBallModel>(journal, check);
  }

 private:
  Journal& journal;
  ThreadCheck& check;
};

class JournalListener : public MatchListener {
 public:
  JournalListener(Journal& j, ThreadCheck& c) : journal(j), check(c) {}
  void Notify(EventType type, const std::shared_ptr<EventArgs>& args) override {
    check.Here();
    journal.push_back("heard " + std::to_string(static_cast<int>(type)) + " " +
                      (args ? args->ToString() : std::string("-")));
  }

 private:
  Journal& journal;
  ThreadCheck& check;
};

inline std::shared_ptr<StanceCollection> KickOffLibrary() {
  auto sc = std::make_shared<StanceCollection>();
  sc->SetMaxStanceId(127);
  sc->NewStance(14);
  return sc;
}

// Play of the choreography double: a pass with its action cue, a few steps, and a goal when
// the round ends in one, all drawing from the match generator.
inline void PlayTheRound(MatchCalculator& mc, RoundData& round) {
  const auto& attackers = mc.atkTeam->Players();
  const auto& defenders = mc.defTeam->Players();
  const std::string& passer = attackers[1]->PlayerId();
  const std::string& receiver = attackers[2]->PlayerId();
  mc.Pass(round.atk, passer, receiver, PassType::ShortPass);
  auto v = [](float x, float y, float z) { return std::make_shared<CVector3>(x, y, z); };
  mc.PassActionEvent(mc.TimeLine(), passer, round.atk, PassTypeEnum::ShortPass, mc.ballPosition,
                     v(3, 1, 0), 0.5f, v(40, 30, 0), v(1, 0, 0), v(0, 0, 0));
  mc.SetCalStep(mc.calStep() + 4 + static_cast<int>(mc.GetRandom().NextDouble() * 6));
  if (round.finishedType == FinishedType::Goal) {
    mc.Goal(round.atk, attackers.back()->PlayerId(), receiver, defenders.front()->PlayerId());
  }
}

enum class Choreo { Double, Engine };

// A stadium of one mode with a journalling factory selected and the journalling listener
// attached to every event type; it plays either with the choreography double (and a library of
// the kick-off stance alone) or with the engine's own choreography and the bundled library.
struct Side {
  explicit Side(CalculationMode mode, Choreo choreo = Choreo::Double) : stadium(mode) {
    if (choreo == Choreo::Engine) {
      stadium.SetStanceData(AuthoredStances());
    } else {
      stadium.SetStanceData(KickOffLibrary());
      const auto guard = stadium.GetMatch().Guard();
      auto* calculator = dynamic_cast<MatchCalculator*>(stadium.GetMatch().calculator);
      auto choreography = std::make_unique<PlacingChoreography>();
      choreography->during = PlayTheRound;
      calculator->SetChoreography(std::move(choreography));
    }
    stadium.AddEntityFactory("RuqFactory", std::make_shared<JournalFactory>(journal, check));
    stadium.SetEntityFactory("RuqFactory");
    listener = std::make_shared<JournalListener>(journal, check);
    for (int type = 0; type < 49; ++type) stadium.AddListener(EventType{type}, listener);
  }

  MultiThreadDataManager* Intake() {
    return dynamic_cast<MultiThreadDataManager*>(stadium.GetMatch().DataManager());
  }
  // Waits until the multi-thread intake has handled everything handed over.
  void Settle() {
    if (MultiThreadDataManager* intake = Intake()) {
      ASSERT_TRUE(intake->WaitIdle(std::chrono::seconds(60)));
    }
  }
  float PlaybackTime() {
    const auto guard = stadium.GetMatch().Guard();
    return stadium.GetMatch().time;
  }
  bool AtTheEnd() {
    const auto guard = stadium.GetMatch().Guard();
    const Match& m = stadium.GetMatch();
    return m.MaxValidTime() > 0 && m.time >= m.MaxValidTime();
  }
  // One fixed step of the host: Step, then Update.
  void Tick(float dt) {
    stadium.Step(dt);
    stadium.Update();
  }
  // Steps `count` times.
  void Play(int count, float dt) {
    for (int i = 0; i < count; ++i) Tick(dt);
  }
  // Steps until the whole match has been computed and played; while playback waits for the
  // calculation thread the host sleeps a little between steps.
  void PlayToTheEnd(float dt) {
    for (int i = 0; i < 1000000; ++i) {
      if (stadium.MatchCalculationCompleted() && stadium.DataCalculationCompleted() && AtTheEnd()) {
        return;
      }
      const float before = PlaybackTime();
      Tick(dt);
      if (PlaybackTime() == before) std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    FAIL() << "the match never reached its end";
  }

  Stadium stadium;
  Journal journal;
  ThreadCheck check;
  std::shared_ptr<JournalListener> listener;
};

// Everything a computed match holds: every event of both event timelines with its payload and
// every command of every player and of the ball.
inline std::string Dump(const Match& match) {
  std::string out;
  auto events = [&](const std::string& which, const auto& timeline) {
    for (const auto& period : timeline.Periods()) {
      out +=
          which + " " + std::to_string(period->Index()) + " " + FloatText(period->EndTime()) + "\n";
      for (const auto& e : *period) {
        out += Name(*e) + " " + FloatText(e->time);
        if (e->args) out += " " + e->args->ToString();
        out += "\n";
      }
    }
  };
  events("period", match);
  events("actions", match.actionList);
  auto commands = [&](const std::string& who, const Entity& entity) {
    for (const auto& period : entity.Periods()) {
      out += who + " " + std::to_string(period->Index()) + "\n";
      for (const auto& c : *period) {
        out += FloatText(c->time) + " " + std::to_string(static_cast<int>(c->actionType)) + " " +
               c->Position().ToString() + " " + c->TurnTo().ToString() + "\n";
      }
    }
  };
  for (Team* team : {match.home.get(), match.away.get()}) {
    for (Player* p : team->PlayersMap()) commands(p->GetPlayerData().playerID, *p);
  }
  if (match.GetBall()) commands("ball", *match.GetBall());
  return out;
}

// The read-outs a host takes after a skip.
inline std::string ReadOuts(const Stadium& s) {
  std::string out;
  out += "events " + s.GetEvents().value_or("none") + "\n";
  out += "texts " + s.GetText().value_or("none") + "\n";
  out += "score " + std::to_string(s.GetScore(1)) + ":" + std::to_string(s.GetScore(2)) + "\n";
  out += "clock " + FloatText(s.Time()) + "\n";
  out += "statistics " + s.Statistics() + "\n" + "players " + s.PlayerStatistics() + "\n";
  for (int team : {1, 2}) {
    out += "formation " + s.Formation(team) + "\n" + "tactics " + s.Tactics(team) + "\n" +
           "duties " + s.Duties(team) + "\n";
  }
  out += "penalties " + s.GetPenaltyScore() + "\n";
  return out;
}

// Round 0 and `count` rounds of play: both sides attack, a corner and a free kick, half time
// after the fourth round, a substitution in the fifth, goals and other endings, the last round
// ending the match.
inline std::vector<Json> VariedRounds(int count = 10, float ct = -1) {
  std::vector<Json> rounds = {RoundZero(ct)};
  for (int i = 1; i <= count; ++i) {
    Json r = PlayRound(i, i == count ? 1 : 0);
    r["t"] = i % 3 == 0 ? 2 : 1;
    r["fw"] = std::array{2, 0, 3, 4, 1}[i % 5];  // goals, steals, saves, shots wide, rescues
    if (i == 3) r["rt"] = 1;
    if (i == 6) r["rt"] = 2;
    if (i == 4) r["ft"] = 1;
    if (i == 5) {
      r["c"] = Json::array({Json{{"t", 0}, {"d", Json::array({60, "h8"})}, {"tm", 1}},
                            Json{{"t", 0}, {"d", Json::array({33, "h12"})}, {"tm", 1}}});
    }
    rounds.push_back(r);
  }
  return rounds;
}

// The description text up to (not including) round `index`, closed as an array: the rounds
// exactly as written, one per line as the sample files have them.
inline std::string TextBefore(const std::string& text, int index) {
  const std::size_t at = text.find("\n {\"ri\":" + std::to_string(index) + ",");
  if (at == std::string::npos) throw std::invalid_argument("no round " + std::to_string(index));
  std::string head = text.substr(0, at);
  while (!head.empty() &&
         (head.back() == ',' || std::isspace(static_cast<unsigned char>(head.back())))) {
    head.pop_back();
  }
  return head + "\n]";
}

// The first `n` elements of `rounds` as one description.
inline std::string Prefix(const std::vector<Json>& rounds, std::size_t n) {
  return Description(std::vector<Json>(rounds.begin(), rounds.begin() + n));
}

}  // namespace Tobra::test
