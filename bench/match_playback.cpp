// Cost of one fixed playback step (Match.Step then Match.Update) over a full computed timeline:
// 22 players and a ball with a command every calculation step or two, timeline events with
// notifications and commentary, and model-action cues, as the round calculator lays them out.
// The budget is 0.1% of a 1/60 s frame: 16.7 us per step.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "match_engine/config/FieldConfig.h"
#include "match_engine/facade/SilentModels.h"
#include "match_engine/facade/Stadium.h"

namespace {

using namespace Tobra;

constexpr float kStep = 1.0f / 60.0f;
constexpr int kRounds = 30;
// Timeline seconds per round: 15 display seconds.
constexpr float kRoundLength = 15.0f * FieldConfig::TIME_SCALE;

// Straight-line motion from the command's start at its speed.
class LinearEvaluator : public IPlayerEvaluator {
 public:
  void ExeStep(const Command& c, CVector3& position, CVector3& speed, CVector3& face,
               float time) const override {
    const float dt = time - c.time;
    position = c.Position() + c.Speed() * dt;
    speed = c.Speed();
    face = c.TurnTo();
  }
};

// A ball under gravity from the command's launch.
class FlightEvaluator : public IBallEvaluator {
 public:
  void CalculatePosition(const Command& c, CVector3& position, CVector3& speed,
                         float deltaTime) override {
    position = c.Position() + c.Speed() * deltaTime;
    position.SetZ(c.Position().Z() + c.Speed().Z() * deltaTime - 4.9f * deltaTime * deltaTime);
    if (position.Z() < 0) position.SetZ(0);
    speed = c.Speed();
  }
};

// View models that read what a 2D token reads every step.
class TokenModel : public SilentPlayerModel {
 public:
  void Update() override {
    const CVector3& p = player->Position();
    benchmark::DoNotOptimize(p.X() + p.Y() + player->face.X());
  }
  void Turn(float theta, float time, bool left) override {
    benchmark::DoNotOptimize(theta + time + (left ? 1.0f : 0.0f));
  }
};

class BallToken : public SilentBallModel {
 public:
  void Update() override { benchmark::DoNotOptimize(ball->Position().Z()); }
};

// A commentary event: notifies its type, then the Text channel; both read-out forms.
class CommentaryEvent : public Event {
 public:
  CommentaryEvent(EventType type, float t, int textId) {
    time = t;
    args = std::make_shared<EventArgs>(TeamEnum::Home);
    args->type = type;
    args->time = t;
    args->playerIds = std::vector<std::string>{"h3", "a7"};
    args->args = {textId};
  }
  void Process(Match&) override {}
  void Text(Match& match) override { match.channel.Notify(EventType::Text, args); }
  std::optional<std::string> ToJsonString(Match&) override { return args->ToString(); }
  std::optional<std::string> ToTextString(Match&) override { return args->ToString(); }
};

// A cue on the action list for one player's model.
class CueEvent : public Event {
 public:
  CueEvent(float t, Player* p) : player(p) { time = t; }
  void Process(Match&) override {
    if (player->model) player->model->Save(0.3125f, {1, 2, 3}, {4, 5, 6});
  }
  void Text(Match&) override {}
  void DoEvent(Match&) override {}

 private:
  Player* player;
};

// Counts the notifications, as a view's relay would receive them.
class CountingListener : public MatchListener {
 public:
  void Notify(EventType, const std::shared_ptr<EventArgs>& args) override {
    benchmark::DoNotOptimize(args.get());
    ++count;
  }
  long count = 0;
};

std::shared_ptr<RoundData> RoundZero() {
  auto round = std::make_shared<RoundData>();
  for (const char* side : {"h", "a"}) {
    auto team = std::make_shared<TeamData>();
    for (int i = 1; i <= 11; ++i) {
      SPlayerData p;
      p.num = i;
      p.playerId = side + std::to_string(i);
      team->playersData.push_back(p);
    }
    (side[0] == 'h' ? round->home : round->away) = team;
  }
  return round;
}

std::shared_ptr<Command> MoveCommand(float t, float x, float y, float vx, float vy) {
  auto c = std::make_shared<Command>();
  c->time = t;
  c->Position() = CVector3(x, y, 0);
  c->Speed() = CVector3(vx, vy, 0);
  c->TurnTo() = CVector3(vx, vy, 0).Normalize();
  return c;
}

// Lays kRounds rounds onto the match as the round calculator hands them over.
void BuildTimeline(Match& match) {
  match.initData = RoundZero();
  match.InitMatch();
  match.SetBall(std::make_unique<Ball>(&match, std::make_unique<FlightEvaluator>()));
  match.playerEvaluator = std::make_shared<LinearEvaluator>();
  for (int r = 1; r <= kRounds; ++r) {
    const float start = (r - 1) * kRoundLength;
    const float end = r * kRoundLength;
    int n = 0;
    for (Team* team : {match.Home(), match.Away()}) {
      for (Player* p : team->Players()) {
        auto period = std::make_shared<SortableList<Command>>();
        period->SetIndex(r);
        period->SetEndTime(end);
        ++n;
        // A command every other calculation step.
        for (float t = start; t < end; t += 2 * FieldConfig::AI_STEP_TIME) {
          period->Add(MoveCommand(t, 10.0f + n * 4, 5.0f + n * 3, (n % 5) - 2.0f, (n % 3) - 1.0f));
        }
        p->AddPeriod(period);
      }
    }
    auto ballPeriod = std::make_shared<SortableList<Command>>();
    ballPeriod->SetIndex(r);
    ballPeriod->SetEndTime(end);
    for (float t = start; t < end; t += FieldConfig::AI_STEP_TIME) {
      auto c = MoveCommand(t, 55, 37.5f, 6, -2);
      c->Speed().SetZ(3);
      ballPeriod->Add(c);
    }
    match.GetBall()->AddPeriod(ballPeriod);

    auto events = std::make_shared<SortableList<Event>>();
    events->SetIndex(r);
    events->SetEndTime(end);
    auto actions = std::make_shared<SortableList<Event>>();
    actions->SetIndex(r);
    actions->SetEndTime(end);
    for (int k = 0; k < 24; ++k) {
      const float t = start + k * 1.0f;
      events->Add(std::make_shared<CommentaryEvent>(EventType::Pass, t, 100000 + k));
      actions->Add(std::make_shared<CueEvent>(t + 0.5f, match.Home()->Players()[k % 11]));
    }
    match.AddPeriod(events);
    match.actionList.AddPeriod(actions);
  }
}

void BM_MatchStepAndUpdate(benchmark::State& state) {
  Stadium stadium(CalculationMode::SingleThread);
  Match& match = stadium.GetMatch();
  BuildTimeline(match);
  auto listener = std::make_shared<CountingListener>();
  for (EventType t : {EventType::Text, EventType::Pass}) stadium.AddListener(t, listener);
  stadium.AddEntityFactory("RuqFactory",
                           std::make_shared<SilentEntityFactory<TokenModel, BallToken>>());
  stadium.SetEntityFactory("RuqFactory");
  stadium.Start();

  long steps = 0;
  for (auto _ : state) {
    if (match.time >= match.MaxValidTime()) {
      state.PauseTiming();
      // Back to the kick-off: restart and rebind, as a seek to 0 followed by the bind event does.
      match.skip = true;
      stadium.SetTime(0);
      match.BindModels();
      match.running = true;
      state.ResumeTiming();
    }
    stadium.Step(kStep);
    stadium.Update();
    ++steps;
  }
  state.counters["notifications_per_step"] =
      benchmark::Counter(static_cast<double>(listener->count) / static_cast<double>(steps));
  state.SetItemsProcessed(steps);
}
BENCHMARK(BM_MatchStepAndUpdate);

}  // namespace
