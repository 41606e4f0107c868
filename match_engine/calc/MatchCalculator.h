// The round calculator: turns the rounds of a match description into the match timeline, one
// period per round. Round 0 sets the match up (teams, ball, generator); every later round gets
// its instructions applied, its start pinned, its play choreographed, its end pinned, and its
// command and event lists handed to the playback side with the round's index and end time.
//
// Time is counted in calculation steps of AI_STEP_TIME timeline seconds, on one private clock:
// its time is the current step's time and stamps everything made at that step, except that the
// kick-off moves the time on by itself. The step carries over from round to round.
//
// It is also the maker of every timed event (MatchCalculatorEvents.cpp). Makers append to the
// round's lists in the order they are called and never sort; the events that pick a commentary
// text draw from the match generator when they are made, so the order of the calls is part of
// the match.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "match_engine/calc/IMatchCalculator.h"
#include "match_engine/calc/IRoundChoreography.h"
#include "match_engine/calc/LastStateConfig.h"
#include "match_engine/calc/TeamCalculator.h"
#include "match_engine/config/FieldConfig.h"
#include "match_engine/events/Event.h"
#include "match_engine/events/EventKinds.h"
#include "match_engine/facade/PlayerModel.h"
#include "match_engine/intake/IRoundCalculator.h"
#include "match_engine/intake/RoundData.h"
#include "match_engine/intake/TeamEnum.h"
#include "match_engine/math/CVector3.h"
#include "match_engine/motion/BallCalculator.h"
#include "match_engine/pitch/FieldRegions.h"
#include "match_engine/pitch/TacticsGrid.h"
#include "match_engine/timeline/CommandArena.h"
#include "match_engine/timeline/Random.h"
#include "match_engine/timeline/SortableList.h"

namespace Tobra {

class Match;
class StanceCollection;
class InjuryEvent;
class YellowEvent;
class RedEvent;
class DoubleYelloEvent;

class MatchCalculator : public IMatchCalculator, public IRoundCalculator {
 public:
  using EventList = std::shared_ptr<SortableList<Event>>;
  using VectorPtr = std::shared_ptr<CVector3>;

  // Registers itself as the match's calculator.
  explicit MatchCalculator(Match& match);
  ~MatchCalculator() override;
  MatchCalculator(const MatchCalculator&) = delete;
  MatchCalculator& operator=(const MatchCalculator&) = delete;

  // The open-play and set-piece choreography the rounds are played with.
  void SetChoreography(std::unique_ptr<IRoundChoreography> c) { choreography = std::move(c); }
  IRoundChoreography* Choreography() const { return choreography.get(); }

  // IRoundCalculator: round 0 sets the match up and answers false; any later round is
  // calculated onto the timeline and answers its last-round flag. A round that cannot be
  // choreographed throws DescriptionError naming the round, and none of it reaches the timeline.
  bool Render(const std::shared_ptr<RoundData>& round) override;

  // IMatchCalculator
  void SetStanceData(std::shared_ptr<StanceCollection> stances) override {
    sc = std::move(stances);
  }
  // The stance preview: the stances one after the other as period 1, home attacking.
  void PlayStances(const std::vector<std::shared_ptr<Stance>>& stances) override;
  int GetCalStep() const override { return clock.Step(); }
  void SetCalStep(int s) override { clock.SetStep(s); }
  void RenewTeam(bool isHome) override;

  // The steps of the round lifecycle.
  void InitMatch(const std::shared_ptr<RoundData>& round);
  void RenderMatch(const std::shared_ptr<RoundData>& round);
  void RenderCourse(RoundData& round);
  void Preprocess(RoundData& round);
  void ProcessCommand(RoundData& round);
  void ProcessTactics(const std::vector<Instruction>& list);
  void ProcessSwitch(const std::vector<Instruction>& list, int roundIndex);
  void ProcessDuty(const RoundData& round);
  void SetStartTime(const RoundData& round);
  void Finalprocess(const RoundData& round);
  void ProcessStatisticsData(const RoundData& round);
  // The new round's lists: events, action events and the command lists of every player on the
  // pitch and of the ball, all with period index `index`.
  void InitSortableList(int index);
  // Hands the round's lists to the playback side, each ended at the current time.
  void Transfer();
  void TransferTeam(TeamCalculator& team);

  // The clock under its other names: the calStep setter sets the step and its time together;
  // CalStep is the step's phase (step mod AI_STEP); the TimeLine setter changes the time alone.
  int calStep() const { return clock.Step(); }
  void calStep(int s) { clock.SetStep(s); }
  int CalStep() const { return clock.Phase(); }
  float TimeLine() const { return clock.Time(); }
  void TimeLine(float t) { clock.SetTime(t); }

  // The ball's position at the current step's time.
  void UpDateBallPosition();
  // The ball lies still at `at` from `time` on; it is the ball's position from now.
  void PlaceBall(const CVector3& at, float time);

  TeamCalculator* GetTeam(TeamEnum team) const;
  TeamCalculator* GetTheOtherTeam(TeamEnum team) const;
  void SetTeam(std::unique_ptr<TeamCalculator> team, bool isHome);
  // Reworks the round's key-player stack for a longer build-up (nothing in the round pipeline
  // calls it).
  void GenKeyPlayers(RoundData& round);

  // The kick-off line-up with the library's kick-off stance (node 14, stance 127).
  void InitMiddleKickPosition();
  // Places both teams for one penalty kick: data = [kicking team, shooter slot, ...]. The kicking
  // team becomes the attacking team.
  void InitPenaltyPosition(const std::array<int, 3>& data);

  // The match's generator, which every random choice of the calculation draws from.
  Random& GetRandom() const;
  // Index of the round being calculated (0 while round 0 is).
  int RoundIndex() const { return roundIndex; }
  // Rejects the round being calculated: throws DescriptionError naming the round and the cause.
  [[noreturn]] void Reject(const std::string& cause) const;

  Match& GetMatch() const { return match; }
  StanceCollection* GetStanceCollection() const { return sc.get(); }

  // Event makers. Without a time argument the stamp is the current TimeLine(); the clock is the
  // match clock at the stamp.
  // Period and presentation events.
  void BindModels();
  void DisplayModels(TeamEnum atk);
  void HideModels();
  void Ready();
  void MatchStart();
  // The later period starts show the clock rounded down to a whole hundred.
  void SecondHalfStart();
  void ExFirstHalfStart();
  void ExSecondHalfStart();
  void PenaltyStart();
  void FreeKickStart(TeamEnum team);
  void CornerStart(TeamEnum team);
  void AllinEvent(TeamEnum team);
  // Period ends: the match end shows the clock + 15, the second half + 60, the halves of extra
  // time + 15, the first half the clock.
  void MatchEnd();
  void FirstHalfEnd();
  void SecondHalfEnd();
  void ExFirstHalfEnd();
  void ExSecondHalfEnd();
  // Read-out and instruction events.
  void UpdateFormation(TeamEnum team);
  // Nothing for an empty list.
  void UpdateTactics(const std::vector<Instruction>& ins, TeamEnum team);
  void UpdateDuty(TeamEnum team);
  void UpdatePlayerStat();
  void UpdateTeamStat();
  void UpdatePlayerStatus(TeamEnum team, const std::vector<std::string>& players);
  // The switch event, then one slot change per player coming on.
  void Switch(const std::vector<std::string>& on, const std::vector<std::string>& off,
              const std::vector<int>& posId, TeamEnum team);
  // A slot change: stamp 0, no clock; it fires with the event filed before it.
  void Refine(const std::string& player, int posId, TeamEnum team);
  // Play events at the current step.
  void Skill(TeamEnum team, const std::string& skillid, const std::string& playerid);
  void Shine(TeamEnum team, const std::string& playerid, int shine, int color);
  void Tail(bool tail);
  void Highlight(TeamEnum team, const std::string& playerId);
  void MarkEvent(TeamEnum team, const std::string& playerId);
  void PenaltyRoundStart(int round);
  void PenaltyGoal(TeamEnum team, const std::string& shooter, const std::string& keeper, int round);
  void PenaltyFailed(TeamEnum team, const std::string& shooter, const std::string& keeper,
                     int round);
  void UpdatePenaltyScore();
  void Steal(TeamEnum team, const std::string& baller, const std::string& playerid);
  void Pass(TeamEnum team, const std::string& passer, const std::string& recver, PassType type);
  void Shoot(TeamEnum team, const std::string& shooter, ShootType type);
  // The goal, then the score update with the same stamp.
  void Goal(TeamEnum team, const std::string& shooter, const std::string& supporter,
            const std::string& keeper);
  void Save(TeamEnum team, const std::string& keeper);
  void ShootAside(TeamEnum team, const std::string& shooter, const std::string& keeper,
                  ShootAsideType type);
  void Break(TeamEnum team, const std::string& baller, const std::string& playerid);
  void Hurt(TeamEnum team, const std::string& playerId);
  // Appended and returned.
  std::shared_ptr<InjuryEvent> Injury(TeamEnum team, const std::string& playerId);
  void Foul(const std::string& playerId, const std::string& baller, TeamEnum team);
  // Made and returned, not appended.
  std::shared_ptr<YellowEvent> Yellow(TeamEnum team, const std::string& playerid);
  std::shared_ptr<RedEvent> Red(TeamEnum team, const std::string& playerid);
  std::shared_ptr<DoubleYelloEvent> DoubleYellow(TeamEnum team, const std::string& playerid);
  // Play events with an explicit stamp.
  void Pass(TeamEnum team, const std::string& passer, const std::string& recver, float time,
            PassType type);
  void Shoot(TeamEnum team, const std::string& shooter, float time, ShootType type);
  void Goal(TeamEnum team, const std::string& shooter, const std::string& supporter,
            const std::string& keeper, float t);
  void Save(TeamEnum team, const std::string& keeper, float time);
  void ShootAside(TeamEnum team, const std::string& shooter, const std::string& keeper,
                  ShootAsideType type, float time);
  void Break(TeamEnum team, const std::string& baller, const std::string& playerid, float time);
  void Steal(TeamEnum team, const std::string& baller, const std::string& playerid, float time);
  // Model action cues, on the action list, stamped `time`. The ball point (end point of a snap)
  // is copied; the cue keeps the other vectors it is handed.
  void PassActionEvent(float time, const std::string& playerId, TeamEnum teamId, PassTypeEnum type,
                       const CVector3& ballPoint, VectorPtr ballSpeed, float endTime,
                       VectorPtr endPos, VectorPtr endFace, VectorPtr endSpeed);
  void ShootActionEvent(float time, const std::string& playerId, TeamEnum teamId,
                        const CVector3& ballPoint, VectorPtr ballSpeed, float endTime,
                        VectorPtr endPos, VectorPtr endFace, VectorPtr endSpeed);
  void SaveActionEvent(float time, const std::string& playerId, TeamEnum teamId,
                       const CVector3& ballPoint, VectorPtr ballSpeed);
  void SnapActionEvent(float time, const std::string& playerId, TeamEnum teamId,
                       const CVector3& endPoint);
  void DribblingActionEvent(float time, const std::string& playerId, TeamEnum teamId,
                            VectorPtr ballPoint, VectorPtr speed);

  // Match-long state.
  Match& match;
  std::shared_ptr<StanceCollection> sc;
  std::unique_ptr<TeamCalculator> home;
  std::unique_ptr<TeamCalculator> away;
  std::unique_ptr<BallCalculator> ball;
  // The ball's position as the calculation left it; it carries over from round to round.
  CVector3 ballPosition;
  std::vector<TacticsGrid> tacticsGrids;
  Field field;
  LastStateConfig lastStateConfig;
  std::vector<std::vector<int>> homeTactics;
  std::vector<std::vector<int>> awayTactics;
  std::shared_ptr<RoundData> lastRound;

  // Round-scoped state, set anew where a round starts (StartRound, Preprocess); a possession
  // change inside the round swaps the two sides.
  TeamCalculator* atkTeam = nullptr;
  TeamCalculator* defTeam = nullptr;
  // The round's event lists.
  EventList events;
  EventList actionEvents;
  // Scratch values of the player actions: the carrier's remaining distance to its destination
  // and the step at which the last pass arrives.
  float ballerFromDest = 0;
  int actStep = 0;

 private:
  IRoundChoreography& RequireChoreography() const;
  // Resets the round-scoped values and opens the round's lists.
  void StartRound(int index);
  // Checks what the instructions and the sides of a round need before anything of it is
  // applied.
  void ValidateRound(const RoundData& round) const;
  // Checks that the key slots the choreography will read name players, once the round's
  // substitutions and slot changes are in place.
  void ValidateKeySlots(const RoundData& round) const;
  // The match clock at a timeline time.
  float Clock(float stamp) const;
  void Add(std::shared_ptr<Event> e);
  void AddAction(std::shared_ptr<Event> e);

  // The calculation step and the timeline time that stamps what is made at it.
  class StepClock {
   public:
    int Step() const { return step; }
    float Time() const { return time; }
    int Phase() const { return step % FieldConfig::AI_STEP; }
    // The step and its time together.
    void SetStep(int s) {
      step = s;
      time = static_cast<float>(s) * FieldConfig::AI_STEP_TIME;
    }
    // The time alone; the next SetStep brings it back onto the step grid.
    void SetTime(float t) { time = t; }

   private:
    int step = 0;
    float time = 0;
  };

  StepClock clock;
  std::unique_ptr<IRoundChoreography> choreography;
  int roundIndex = 0;
  // Where the commands of the match being computed are made; a new match starts a new one.
  CommandArena::Handle commandArena;
};

}  // namespace Tobra
