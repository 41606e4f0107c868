// The match model and playback driver. The round calculator writes each round onto the timelines
// as one period: events on the match's own timeline and on its action timeline, movement commands
// on the timeline of every player and of the ball. Playback walks them at TIME_SCALE timeline
// seconds per real second, fires each event when its time is reached, lets every entity follow
// its commands, pushes the state into the view models and keeps the clock. A seek restarts the
// playback state from round 0 and replays every event up to the target without notifying anyone.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "match_engine/calc/IMatchCalculator.h"
#include "match_engine/events/Channel.h"
#include "match_engine/events/Event.h"
#include "match_engine/facade/CalculationMode.h"
#include "match_engine/facade/EntityFactory.h"
#include "match_engine/intake/IDataManager.h"
#include "match_engine/intake/RoundData.h"
#include "match_engine/intake/TeamEnum.h"
#include "match_engine/motion/PlayerCommands.h"
#include "match_engine/timeline/ActionList.h"
#include "match_engine/timeline/Ball.h"
#include "match_engine/timeline/BaseProcedural.h"
#include "match_engine/timeline/Evaluators.h"
#include "match_engine/timeline/MatchLock.h"
#include "match_engine/timeline/Random.h"
#include "match_engine/timeline/SortObject.h"
#include "match_engine/timeline/Team.h"
#include "match_engine/timeline/Timer.h"

namespace Tobra {

class Match : public BaseProcedural<Event> {
 public:
  using EventPeriod = std::shared_ptr<SortableList<Event>>;

  Match();
  ~Match() override;
  Match(const Match&) = delete;
  Match& operator=(const Match&) = delete;

  // Both teams, the generator (seed 0 until round 0 seeds it) and the opening statistics entry
  // of both teams at time 0.
  void Init(CalculationMode mode);
  // The data intake of the match's mode; the match owns it.
  void SetDataManager(std::unique_ptr<IDataManager> manager);
  IDataManager* DataManager() const { return dataManager.get(); }
  CalculationMode Mode() const { return mode; }
  // In the multi-thread mode the calculation thread appends to the timelines while the host
  // plays them back: whoever touches the match holds this for the whole call (the facade does
  // for every operation; the calculation thread for every round). Recursive, handed out in
  // request order. Holds nothing in the single-thread mode.
  std::unique_lock<MatchLock> Guard() const {
    if (mode != CalculationMode::MultiThread) return {};
    return std::unique_lock<MatchLock>(lock);
  }

  // Hands a description to the intake and logs the time its computation took (in the
  // multi-thread mode the hand-over only queues it, and raises an error a worker thread of the
  // intake met since the last Step or SetMatchInfo).
  void SetMatchInfo(const std::string& matchInfo);
  void Start() { running = true; }
  void Stop() { running = false; }
  // Advances playback by deltaTime real seconds: applies a pending seek, moves to the next
  // period, fires the due events and steps the entities, all at the step's start time. First
  // raises an error a worker thread of the intake met since the last Step or SetMatchInfo.
  void Step(float deltaTime);
  // Pushes the state into the view models and recomputes the clock.
  void Update();
  // Requests a seek to `time` display seconds, applied by the next step (at once while the skip
  // flag is set). A target that is not finite is ignored.
  void SetTime(float time);
  // Fires the events of the current periods due at `time`.
  void FiredEvent(float time);
  // Restarts the playback state from round 0.
  void InitMatch();
  // Restarts both tactics lists from copies of round 0's.
  void InitTactics();

  void AddEntityFactory(const std::string& name, std::shared_ptr<EntityFactory> entityFactory);
  void SetEntityFactory(const std::string& name);
  void AddListener(EventType type, std::shared_ptr<MatchListener> listener);
  void RemoveListener(EventType type, const std::shared_ptr<MatchListener>& listener);
  // Shuts the intake down, then destroys and drops the models of the players on the field and of
  // the ball.
  void Destroy();
  void ShutDown();
  // Destroys and drops the models of the players on the field and of the ball.
  void ReleaseModels();
  // Empties every timeline and lets the calculator choreograph the stances as one period.
  void PlayerStances(const std::vector<std::shared_ptr<Stance>>& stances);

  int GetScore(TeamEnum team) const { return team == TeamEnum::Home ? homeScore : awayScore; }
  void AddScore(TeamEnum team);
  Team* GetTeam(TeamEnum team) const;
  Team* GetTheOtherTeam(TeamEnum team) const;
  // Replaces the match's generator by one seeded with `seed`.
  void SetRandomSeed(int seed) { random = Random(seed); }

  void AnimationOn() { animationOn = true; }
  void AnimationOff() { animationOn = false; }
  bool DisplayStateChanged() const { return displayStateChanged; }
  void SetDisplayStateChanged(bool v) { displayStateChanged = v; }
  bool AnimationInit() const { return animationInit; }
  void SetAnimationInit(bool v) { animationInit = v; }
  Team* Home() const { return home.get(); }
  Team* Away() const { return away.get(); }
  Tobra::Ball* GetBall() const { return ball.get(); }
  void SetBall(std::unique_ptr<Tobra::Ball> b) { ball = std::move(b); }
  EntityFactory* CurrenFactory() const { return currentFactory.get(); }
  // The match clock in match seconds (not the timeline position).
  float Time() const { return timer.Time(); }
  bool MatchCalculationCompleted() const;
  bool DataCalculationCompleted() const;

  // Model passes: home team, away team, then the ball's model.
  void BindModels();
  void InitModels();
  void DisplayModels();
  void IdleModels();
  void UpdateModels();
  void DestroyModels();

  // Read-outs at the playback position; a team argument of 1 means home, any other away.
  // {"switchCount":[..],"players":[..]}: the team's two substitution counters and one player
  // object for every player it has read, in the order first read.
  std::string Formation(int team) const;
  // One player object per id, in the order given; an id the team has not read fails with
  // std::out_of_range.
  std::string PlayerStatus(int team, const std::vector<std::string>& playerIds) const;
  std::string Statistics() const;
  std::string PlayerStatus() const;
  std::string Tactics(int team) const;
  std::string Duties(int team) const;
  std::string GetPenaltyScore() const;
  // The replayed arrays of the last seek; none before the first one.
  const std::optional<std::string>& GetEvents() const { return eventJson; }
  const std::optional<std::string>& GetText() const { return textJson; }

  // Playback state.
  bool running = false;
  bool animationOn = true;
  bool animationInit = false;
  bool displayStateChanged = false;
  bool skip = false;
  ActionList actionList;
  bool settingTime = false;
  float timeToBeSet = 0;
  // Every random choice of this match draws from it (see Random.h for the evaluation rule).
  Random random{0};
  std::unique_ptr<Team> home;
  std::unique_ptr<Team> away;
  std::unique_ptr<Tobra::Ball> ball;
  std::map<std::string, std::shared_ptr<EntityFactory>> entityFactories;
  int homeScore = 0;
  int awayScore = 0;
  Channel channel;
  std::shared_ptr<EntityFactory> currentFactory;
  std::optional<std::string> textJson;
  std::optional<std::string> eventJson;
  std::unique_ptr<IDataManager> dataManager;
  // Made by the intake; it registers itself here.
  IMatchCalculator* calculator = nullptr;
  // Display seconds per match second, from round 0.
  float timeRate = 1;
  // The round-0 record, set once by the first round 0 computed.
  std::shared_ptr<RoundData> initData;
  // One entry per shoot-out kick: 0 not taken, 1 scored, 2 missed.
  std::vector<int> homePenaltyScore;
  std::vector<int> awayPenaltyScore;
  std::vector<std::vector<int>> homeTactics;
  std::vector<std::vector<int>> awayTactics;
  std::vector<int> homeSwitchCount;
  std::vector<int> awaySwitchCount;
  SortObject<std::vector<PlayerStatistics>> homePlayersStatistics;
  SortObject<std::vector<PlayerStatistics>> awayPlayersStatistics;
  SortObject<std::vector<float>> homeStatistics;
  SortObject<std::vector<float>> awayStatistics;
  SortObject<std::vector<std::vector<std::string>>> homeDuty;
  SortObject<std::vector<std::vector<std::string>>> awayDuty;
  // Playback position in timeline seconds.
  float time = 0;
  Timer timer;
  bool FieldChanged = false;
  // Moves the players from their commands: the movement primitives' evaluator, the one the
  // calculation side plans with.
  std::shared_ptr<const IPlayerEvaluator> playerEvaluator = std::make_shared<MotionEvaluator>();

 private:
  void ApplySeek();
  void ExecuteEvent(const std::vector<EventPeriod>& periods);
  void RequireFactory() const;

  CalculationMode mode = CalculationMode::SingleThread;
  mutable MatchLock lock;
};

}  // namespace Tobra
