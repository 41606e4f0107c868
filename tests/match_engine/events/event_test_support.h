// Fixtures for the event tests: a match restarted from a small round 0, a view model that writes
// every hook call as a line of text, and the firing order of the match timeline.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "tests/match_engine/playback_fixtures.h"
#include "match_engine/config/JsonWriter.h"
#include "match_engine/timeline/Match.h"

namespace Tobra::test {

inline std::string Floats(const float* v, size_t n) {
  std::string s = "[";
  for (size_t i = 0; i < n; ++i) {
    if (i) s += ',';
    s += FloatText(v[i]);
  }
  return s + "]";
}
template <size_t N>
std::string Floats(const std::array<float, N>& v) {
  return Floats(v.data(), N);
}

// Lays one round of real events onto the match, as the round calculator hands it over: empty
// command periods for the players on the field and the ball, the events and the action cues.
inline void LayRound(Match& match, int index, float end,
                     const std::vector<std::shared_ptr<Event>>& events,
                     const std::vector<std::shared_ptr<Event>>& actions = {}) {
  for (Team* team : {match.Home(), match.Away()}) {
    for (Player* p : team->Players()) p->AddPeriod(CommandPeriod(index, end));
  }
  if (match.GetBall()) match.GetBall()->AddPeriod(CommandPeriod(index, end));
  for (auto [timeline, list] :
       {std::pair{static_cast<BaseProcedural<Event>*>(&match), &events},
        std::pair{static_cast<BaseProcedural<Event>*>(&match.actionList), &actions}}) {
    auto period = std::make_shared<SortableList<Event>>();
    period->SetIndex(index);
    period->SetEndTime(end);
    for (const auto& e : *list) period->Add(e);
    timeline->AddPeriod(period);
  }
}

// Writes each hook call as "<hook> <player id> <arguments>", floats in the engine's text form.
class HookModel : public PlayerModel {
 public:
  explicit HookModel(Journal& j) : journal(j) {}
  std::string Id() const { return player ? player->playerData.playerID : "unbound"; }
  void Init() override { journal.push_back("Init " + Id()); }
  void Display() override { journal.push_back("Display " + Id()); }
  void Idle() override { journal.push_back("Idle " + Id()); }
  void Update() override {}
  void Destroy() override { journal.push_back("Destroy " + Id()); }
  void Skill(const std::string& id) override { journal.push_back("Skill " + Id() + " " + id); }
  void Shine(int shine, int color) override {
    journal.push_back("Shine " + Id() + " " + std::to_string(shine) + " " + std::to_string(color));
  }
  void Pass(PassTypeEnum type, float deltaTime, Point3 ballPoint, Point3 ballSpeed, float finTime,
            Point2 finPos, Point2 finFace, Point2 finSpeed) override {
    journal.push_back("Pass " + Id() + " " + std::to_string(static_cast<int>(type)) + " " +
                      FloatText(deltaTime) + " " + Floats(ballPoint) + " " + Floats(ballSpeed) +
                      " " + FloatText(finTime) + " " + Floats(finPos) + " " + Floats(finFace) +
                      " " + Floats(finSpeed));
  }
  void Shoot(float deltaTime, Point3 ballPoint, Point3 ballSpeed, float finTime, Point2 finPos,
             Point2 finFace, Point2 finSpeed) override {
    journal.push_back("Shoot " + Id() + " " + FloatText(deltaTime) + " " + Floats(ballPoint) + " " +
                      Floats(ballSpeed) + " " + FloatText(finTime) + " " + Floats(finPos) + " " +
                      Floats(finFace) + " " + Floats(finSpeed));
  }
  void Save(float deltaTime, Point3 ballPoint, Point3 ballSpeed) override {
    journal.push_back("Save " + Id() + " " + FloatText(deltaTime) + " " + Floats(ballPoint) + " " +
                      Floats(ballSpeed));
  }
  void Snap(float deltaTime, Point3 endPoint) override {
    journal.push_back("Snap " + Id() + " " + FloatText(deltaTime) + " " + Floats(endPoint));
  }
  void Dribbling(float deltaTime, Point3 ballPoint, Point3 speed) override {
    journal.push_back("Dribbling " + Id() + " " + FloatText(deltaTime) + " " + Floats(ballPoint) +
                      " " + Floats(speed));
  }
  void Turn(float, float, bool) override {}

 private:
  Journal& journal;
};

class HookFactory : public EntityFactory {
 public:
  explicit HookFactory(Journal& j) : journal(j) {}
  std::shared_ptr<PlayerModel> CreateAPlayerModel() override {
    return std::make_shared<HookModel>(journal);
  }
  std::shared_ptr<BallModel> CreateABallModel() override {
    return std::make_shared<RecordingBallModel>(journal, "ball");
  }

 private:
  Journal& journal;
};

// A match restarted from LineUps(count): players h1..hN and a1..aN on the field, h9x and a9x on
// the bench, and a ball. With a factory selected every player on the field has a HookModel.
class EventFixture {
 public:
  explicit EventFixture(int count = 11) {
    match.Init(CalculationMode::SingleThread);
    ApplyRoundZero(match, LineUps(count));
    listener = std::make_shared<RecordingListener>();
    for (int t = 0; t < kEventTypeCount; ++t)
      match.AddListener(static_cast<EventType>(t), listener);
  }

  void SelectFactory() {
    match.AddEntityFactory("hooks", std::make_shared<HookFactory>(journal));
    match.SetEntityFactory("hooks");
    journal.clear();
  }

  // What the match does with an event of its timeline when playback reaches it.
  void Fire(Event& e) {
    e.Process(match);
    e.DoEvent(match);
    e.Text(match);
  }

  // The types heard so far, as numbers.
  std::vector<int> Heard() const {
    std::vector<int> types;
    for (const auto& h : listener->heard) types.push_back(static_cast<int>(h.type));
    return types;
  }

  Player& HomePlayer(const std::string& id) { return match.Home()->GetPlayerByPlayerId(id); }
  Player& AwayPlayer(const std::string& id) { return match.Away()->GetPlayerByPlayerId(id); }

  Match match;
  Journal journal;
  std::shared_ptr<RecordingListener> listener;
};

}  // namespace Tobra::test
