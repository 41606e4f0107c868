// Test doubles for playback: recording view models and listeners, scripted events, a data intake
// that lays hand-made periods onto the match, and helpers that build periods and line-ups.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "match_engine/facade/SilentModels.h"
#include "match_engine/intake/IDataManager.h"
#include "match_engine/timeline/Match.h"

namespace Tobra::test {

using Journal = std::vector<std::string>;

class RecordingPlayerModel : public SilentPlayerModel {
 public:
  RecordingPlayerModel(Journal& j, std::string name) : journal(j), name(std::move(name)) {}
  std::string Who() const {
    return player ? name + ":" + player->playerData.playerID : name + ":unbound";
  }
  void Init() override { journal.push_back("Init " + Who()); }
  void Display() override { journal.push_back("Display " + Who()); }
  void Idle() override { journal.push_back("Idle " + Who()); }
  void Update() override { journal.push_back("Update " + Who()); }
  void Destroy() override { journal.push_back("Destroy " + Who()); }
  void Skill(const std::string& id) override { journal.push_back("Skill " + id); }
  void Turn(float theta, float time, bool left) override {
    turns.push_back({theta, time, left});
    journal.push_back("Turn " + Who());
  }

  struct TurnCall {
    float theta;
    float time;
    bool left;
  };
  std::vector<TurnCall> turns;

 private:
  Journal& journal;
  std::string name;
};

class RecordingBallModel : public BallModel {
 public:
  RecordingBallModel(Journal& j, std::string name) : journal(j), name(std::move(name)) {}
  void Init() override { journal.push_back("Init " + name); }
  void Display() override { journal.push_back("Display " + name); }
  void Idle() override { journal.push_back("Idle " + name); }
  void Update() override { journal.push_back("Update " + name); }
  void Destroy() override { journal.push_back("Destroy " + name); }

 private:
  Journal& journal;
  std::string name;
};

// Names its models m1, m2, ... (b1, b2, ... for the ball) in creation order.
class RecordingFactory : public EntityFactory {
 public:
  explicit RecordingFactory(Journal& j) : journal(j) {}
  std::shared_ptr<PlayerModel> CreateAPlayerModel() override {
    auto m = std::make_shared<RecordingPlayerModel>(journal, "m" + std::to_string(++players));
    playerModels.push_back(m);
    return m;
  }
  std::shared_ptr<BallModel> CreateABallModel() override {
    return std::make_shared<RecordingBallModel>(journal, "b" + std::to_string(++balls));
  }
  std::vector<std::shared_ptr<RecordingPlayerModel>> playerModels;

 private:
  Journal& journal;
  int players = 0;
  int balls = 0;
};

class RecordingListener : public MatchListener {
 public:
  struct Heard {
    EventType type;
    std::shared_ptr<EventArgs> args;
  };
  void Notify(EventType type, const std::shared_ptr<EventArgs>& args) override {
    heard.push_back({type, args});
  }
  std::vector<Heard> heard;
};

// An event whose every slot is written to a journal. With a payload it notifies through the base
// DoEvent; as a commentary event its Text notifies the Text channel; its read-out forms are set
// by the test.
class ScriptedEvent : public Event {
 public:
  ScriptedEvent(Journal& j, std::string name, float t) : journal(j), name(std::move(name)) {
    time = t;
  }
  void Process(Match& match) override {
    journal.push_back("Process " + name);
    if (onProcess) onProcess(match);
  }
  void Text(Match& match) override {
    journal.push_back("Text " + name);
    if (commentary) match.channel.Notify(EventType::Text, args);
  }
  void DoEvent(Match& match) override {
    journal.push_back("DoEvent " + name);
    if (args) Event::DoEvent(match);
  }
  std::optional<std::string> ToJsonString(Match&) override { return json; }
  std::optional<std::string> ToTextString(Match&) override { return text; }

  std::function<void(Match&)> onProcess;
  bool commentary = false;
  std::optional<std::string> json;
  std::optional<std::string> text;

 private:
  Journal& journal;
  std::string name;
};

inline std::shared_ptr<ScriptedEvent> MakeEvent(Journal& j, std::string name, float time,
                                                std::optional<EventType> notifies = {}) {
  auto e = std::make_shared<ScriptedEvent>(j, std::move(name), time);
  if (notifies) {
    e->args = std::make_shared<EventArgs>();
    e->args->type = *notifies;
    e->args->time = time;
  }
  return e;
}

inline std::shared_ptr<SortableList<Event>> EventPeriod(
    int index, float end, const std::vector<std::shared_ptr<ScriptedEvent>>& events) {
  auto period = std::make_shared<SortableList<Event>>();
  period->SetIndex(index);
  period->SetEndTime(end);
  for (const auto& e : events) period->Add(e);
  return period;
}

inline std::shared_ptr<Command> MakeCommand(float time, CVector3 position, CVector3 turnTo = {}) {
  auto c = std::make_shared<Command>();
  c->time = time;
  c->Position() = position;
  c->TurnTo() = turnTo;
  return c;
}

inline std::shared_ptr<SortableList<Command>> CommandPeriod(
    int index, float end, const std::vector<std::shared_ptr<Command>>& commands = {}) {
  auto period = std::make_shared<SortableList<Command>>();
  period->SetIndex(index);
  period->SetEndTime(end);
  for (const auto& c : commands) period->Add(c);
  return period;
}

// Lays one round onto the match as the round calculator hands it over: an (empty unless given)
// command period for every player on the field and for the ball, then the event and action
// periods, all with the same index and end time.
inline void AddRound(Match& match, int index, float end,
                     const std::vector<std::shared_ptr<ScriptedEvent>>& events,
                     const std::vector<std::shared_ptr<ScriptedEvent>>& actions = {}) {
  for (Team* team : {match.Home(), match.Away()}) {
    for (Player* p : team->Players()) p->AddPeriod(CommandPeriod(index, end));
  }
  if (match.GetBall()) match.GetBall()->AddPeriod(CommandPeriod(index, end));
  match.AddPeriod(EventPeriod(index, end, events));
  match.actionList.AddPeriod(EventPeriod(index, end, actions));
}

// A round-0 record with `count` players a side on the field, ids h1.. and a1.., and one
// substitute each (h9x / a9x on bench place 60).
inline std::shared_ptr<RoundData> LineUps(int count) {
  auto round = std::make_shared<RoundData>();
  auto team = [count](const std::string& prefix) {
    auto t = std::make_shared<TeamData>();
    for (int i = 1; i <= count; ++i) {
      SPlayerData p;
      p.num = i;
      p.playerId = prefix + std::to_string(i);
      p.pos = {i == 1 ? 0 : 1 + (i - 2) / 5, i == 1 ? 2 : (i - 2) % 5};
      t->playersData.push_back(p);
    }
    SPlayerData sub;
    sub.num = 12;
    sub.playerId = prefix + "9x";
    sub.pos = {6, 0};
    t->subPlayersData.push_back(sub);
    return t;
  };
  round->home = team("h");
  round->away = team("a");
  round->homeSwitchCount = {3, 3, 9};
  round->awaySwitchCount = {2, 3};
  round->homeTactics = {{3}, {1, 2}};
  round->awayTactics = {{0}};
  return round;
}

// What the round calculator does with round 0 on the playback side: keeps the record, restarts
// the match from it, and gives it a ball.
inline void ApplyRoundZero(Match& match, std::shared_ptr<RoundData> round,
                           std::unique_ptr<IBallEvaluator> ground = nullptr) {
  match.initData = std::move(round);
  match.InitMatch();
  match.SetBall(std::make_unique<Ball>(&match, std::move(ground)));
}

// A data intake whose "computation" is a function of the test: it lays hand-made rounds onto the
// match for each description handed over.
class FakeIntake : public IDataManager {
 public:
  FakeIntake(Match& m, std::function<void(Match&, const std::string&)> compute)
      : match(m), compute(std::move(compute)) {}
  void SetData(const std::string& data) override {
    handedOver.push_back(data);
    compute(match, data);
    if (controlData >= 0) {
      DoSetTime();
    } else {
      dataCompleted = true;
    }
  }
  int RawDataCount() override { return 0; }
  std::optional<std::string> GetData() override { return std::nullopt; }
  bool MatchCalculationCompleted() override { return matchCompleted; }
  bool DataCalculationCompleted() override { return dataCompleted; }
  void SetMatchCalculationCompleted(bool flag) override { matchCompleted = flag; }
  void SetDataCalculationCompleted(bool flag) override { dataCompleted = flag; }
  void PushRoundData(std::shared_ptr<RoundData>) override {}
  int RoundDataCount() override { return 0; }
  void ShutDown() override { ++shutDowns; }
  void SetControlData(float t) override { controlData = t; }
  void DoSetTime() override {
    if (controlData >= 0) match.SetTime(controlData);
  }
  bool TimeToBeSet() override { return controlData >= 0; }
  std::shared_ptr<RoundData> PullRoundData() override { return nullptr; }

  std::vector<std::string> handedOver;
  bool matchCompleted = false;
  bool dataCompleted = false;
  float controlData = -1;
  int shutDowns = 0;

 private:
  Match& match;
  std::function<void(Match&, const std::string&)> compute;
};

}  // namespace Tobra::test
