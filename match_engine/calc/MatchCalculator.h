// The round calculator: turns the rounds of a match description into the match timeline, one
// period per round. Round 0 sets the match up (teams, ball, generator); every later round gets
// its instructions applied, its start pinned, its play choreographed, its end pinned, and its
// command and event lists handed to the playback side with the round's index and end time.
//
// Time is counted in calculation steps of AI_STEP_TIME timeline seconds; `timeLine` is always
// the current step's time and stamps everything made at that step. The step carries over from
// round to round.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "match_engine/calc/IMatchCalculator.h"
#include "match_engine/calc/IRoundChoreography.h"
#include "match_engine/calc/LastStateConfig.h"
#include "match_engine/calc/TeamCalculator.h"
#include "match_engine/events/Event.h"
#include "match_engine/intake/RoundData.h"
#include "match_engine/intake/TeamEnum.h"
#include "match_engine/math/CVector3.h"
#include "match_engine/motion/BallCalculator.h"
#include "match_engine/pitch/FieldRegions.h"
#include "match_engine/pitch/TacticsGrid.h"
#include "match_engine/timeline/Random.h"
#include "match_engine/timeline/SortableList.h"

namespace Tobra {

class Match;
class StanceCollection;

class MatchCalculator {
 public:
  using EventList = std::shared_ptr<SortableList<Event>>;

  // Gives the match its player evaluator.
  explicit MatchCalculator(Match& match);
  ~MatchCalculator();
  MatchCalculator(const MatchCalculator&) = delete;
  MatchCalculator& operator=(const MatchCalculator&) = delete;

  // The open-play and set-piece choreography the rounds are played with.
  void SetChoreography(std::unique_ptr<IRoundChoreography> c) { choreography = std::move(c); }
  IRoundChoreography* Choreography() const { return choreography.get(); }

  void SetStanceData(std::shared_ptr<StanceCollection> stances) { sc = std::move(stances); }
  int GetCalStep() const { return step; }
  void SetCalStep(int s);

  // Step accessors: the calStep setter sets the step and its time together; CalStep is the
  // step's phase (step mod AI_STEP); the TimeLine setter changes the time alone.
  int calStep() const { return step; }
  void calStep(int s) { SetCalStep(s); }
  int CalStep() const;
  float TimeLine() const { return timeLine; }
  void TimeLine(float t) { timeLine = t; }

  // The ball's position at the current step's time.
  void UpDateBallPosition();

  TeamCalculator* GetTeam(TeamEnum team) const;
  TeamCalculator* GetTheOtherTeam(TeamEnum team) const;
  void SetTeam(std::unique_ptr<TeamCalculator> team, bool isHome);

  // Places both teams for one penalty kick: data = [kicking team, shooter slot, ...].
  void InitPenaltyPosition(const std::array<int, 3>& data);

  // The new round's lists: events, action events and the command lists of every player on the
  // pitch and of the ball, all with period index `index`.
  void InitSortableList(int index);
  // Hands the round's lists to the playback side, each ended at the current time.
  void Transfer();
  void TransferTeam(TeamCalculator& team);

  // The match's generator, which every random choice of the calculation draws from.
  Random& GetRandom() const;
  // Index of the round being calculated (0 before round 1).
  int RoundIndex() const { return roundIndex; }
  // Rejects the round being calculated: throws an error naming the round and the cause.
  [[noreturn]] void Reject(const std::string& cause) const;

  Match& GetMatch() const { return match; }
  StanceCollection* GetStanceCollection() const { return sc.get(); }

  int step = 0;
  float timeLine = 0;
  Match& match;
  std::shared_ptr<StanceCollection> sc;
  std::unique_ptr<TeamCalculator> home;
  std::unique_ptr<TeamCalculator> away;
  TeamCalculator* atkTeam = nullptr;
  TeamCalculator* defTeam = nullptr;
  std::unique_ptr<BallCalculator> ball;
  CVector3 ballPosition;
  std::vector<TacticsGrid> tacticsGrids;
  Field field;
  LastStateConfig lastStateConfig;
  std::vector<std::vector<int>> homeTactics;
  std::vector<std::vector<int>> awayTactics;
  EventList events;
  EventList actionEvents;
  std::shared_ptr<RoundData> lastRound;
  // Scratch values of the player actions: the carrier's remaining distance to its destination
  // and the step at which the last pass arrives.
  float ballerFromDest = 0;
  int actStep = 0;

 private:
  std::unique_ptr<IRoundChoreography> choreography;
  int roundIndex = 0;
};

}  // namespace Tobra
