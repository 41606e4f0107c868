/*
 * Drives the calculation of a match round by round. Render sends round 0 to InitMatch and later
 * rounds to RenderMatch, which checks the round, opens fresh lists, applies instructions, lets the
 * choreography fill the lists, pins the end and hands everything over in Transfer. The steps share
 * one clock, the attacking and defending side pointers and the match generator, so their order
 * decides both the time stamps and the random draws. Switches are checked before anything is
 * applied, key slots only afterwards, because the switches can change who holds a slot.
 */
#include "match_engine/calc/MatchCalculator.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <unordered_set>

#include "match_engine/calc/PlayerMoves.h"
#include "match_engine/choreo/RoundChoreography.h"
#include "match_engine/config/EntityConfig.h"
#include "match_engine/config/FieldConfig.h"
#include "match_engine/config/PositionConfig.h"
#include "match_engine/intake/JsonValue.h"
#include "match_engine/motion/Ground.h"
#include "match_engine/motion/MovementPrimitives.h"
#include "match_engine/motion/StepGeometry.h"
#include "match_engine/stance/StanceCollection.h"
#include "match_engine/timeline/Match.h"

namespace Tobra {

namespace {

// Switch instructions name a bench place (60 and above) for the player going off.
constexpr int BENCH_SLOT = 60;
// The error text in InitMiddleKickPosition spells out this node and the stance below it as
// literals, so a change here has to be made there too.
constexpr int KICK_OFF_NODE = 14;
constexpr int KICK_OFF_STANCE = 127;

// The text C# gives an enum value: its name, or the number when it has none.
std::string TeamName(TeamEnum team) {
  if (team == TeamEnum::Home) return "Home";
  if (team == TeamEnum::Away) return "Away";
  return TeamText(team);
}

bool IsPeriodEnd(RoundFinishedType ft) {
  return ft == RoundFinishedType::FirstHalf || ft == RoundFinishedType::SecondHalf ||
         ft == RoundFinishedType::ExFirstHalf || ft == RoundFinishedType::ExSecondHalf;
}

bool IsSetPiece(RoundType type) {
  return type == RoundType::LeftCorner || type == RoundType::RightCorner ||
         type == RoundType::FreeKick;
}

// The slot and player id of a switch instruction, read through their texts.
struct SwitchData {
  int slot = 0;
  std::string id;
};

}  // namespace

// Grids are built in id order, so the index of a grid in the vector is the id it was made with.
MatchCalculator::MatchCalculator(Match& m)
    : match(m), choreography(std::make_unique<RoundChoreography>()) {
  tacticsGrids.reserve(TacticsGrid::COUNT);
  for (int id = 0; id < TacticsGrid::COUNT; ++id) tacticsGrids.emplace_back(id);
  match.calculator = this;
}

// The pointer is cleared only while it still names this object; a calculator registered later on
// the same match keeps its place.
MatchCalculator::~MatchCalculator() {
  if (match.calculator == this) match.calculator = nullptr;
}

void MatchCalculator::UpDateBallPosition() {
  ballPosition = ball->GetPosition(StepTime(calStep()));
}

// The cached position changes at once, even when the command is stamped with a later time.
void MatchCalculator::PlaceBall(const CVector3& at, float time) {
  ball->AddCommand(BallCommand(time, at));
  ballPosition = at;
}

TeamCalculator* MatchCalculator::GetTeam(TeamEnum team) const {
  if (team == TeamEnum::Home) return home.get();
  if (team == TeamEnum::Away) return away.get();
  return nullptr;
}

TeamCalculator* MatchCalculator::GetTheOtherTeam(TeamEnum team) const {
  if (team == TeamEnum::Home) return away.get();
  if (team == TeamEnum::Away) return home.get();
  return nullptr;
}

// The side's previous calculator is destroyed here, while atkTeam and defTeam are plain pointers
// that this does not update. Preprocess looks them up again for each round. The team handed in
// must not be null.
void MatchCalculator::SetTeam(std::unique_ptr<TeamCalculator> team, bool isHome) {
  team->match = this;
  (isHome ? home : away) = std::move(team);
}

void MatchCalculator::RenewTeam(bool isHome) {
  Team* team = isHome ? match.home.get() : match.away.get();
  if (team == nullptr) throw std::logic_error("The match has no teams");
  SetTeam(team->GenCalculator(*this), isHome);
}

Random& MatchCalculator::GetRandom() const { return match.random; }

void MatchCalculator::Reject(const std::string& cause) const {
  throw DescriptionError("Round " + std::to_string(roundIndex) +
                         " cannot be choreographed: " + cause);
}

IRoundChoreography& MatchCalculator::RequireChoreography() const {
  if (!choreography) throw std::logic_error("The round calculator has no choreography");
  return *choreography;
}

bool MatchCalculator::Render(const std::shared_ptr<RoundData>& round) {
  if (round->roundIndex == 0) {
    // The timeline starts anew: the old match's commands free their arena as they go.
    commandArena.Renew();
    const CommandArena::Scope scope(commandArena);
    InitMatch(round);
    return false;
  }
  const CommandArena::Scope scope(commandArena);
  RenderMatch(round);
  // Set only after rendering, because SetStartTime reads here how the round before ended. A round
  // that throws is not recorded, so the next one still follows its predecessor.
  lastRound = round;
  return round->lastRound;
}

// Round 0 keeps initData if the match already has it, and then the timing comes from there, while
// the duties, tactics and random seed still come from the round handed in.
void MatchCalculator::InitMatch(const std::shared_ptr<RoundData>& round) {
  roundIndex = 0;
  const MatchConfig& config = (match.initData ? *match.initData : *round).matchConfig;
  // Checked before any state changes, since the time rate below divides by the round duration.
  if (!(config.roundTime > 0) || !(config.roundDuring > 0)) {
    Reject("the round time and the round duration must be positive");
  }
  if (!match.initData) match.initData = round;
  match.InitMatch();
  // Timeline seconds per second of match clock: a round time of 60 over a duration of 30 gives 2.
  match.timeRate = match.initData->matchConfig.roundTime / match.initData->matchConfig.roundDuring;
  home = match.home->GenCalculator(*this);
  away = match.away->GenCalculator(*this);
  if (round->homeDuty) match.homeDuty.Add(0, *round->homeDuty);
  if (round->awayDuty) match.awayDuty.Add(0, *round->awayDuty);
  match.SetBall(std::make_unique<Ball>(&match, std::make_unique<Ground>()));
  ball = std::make_unique<BallCalculator>();
  match.SetRandomSeed(round->matchConfig.randomSeed);
  homeTactics = round->homeTactics;
  awayTactics = round->awayTactics;
}

// ValidateRound runs before StartRound, so a round with bad sides or switches is turned away while
// the previous lists and the clock are untouched.
void MatchCalculator::RenderMatch(const std::shared_ptr<RoundData>& round) {
  roundIndex = round->roundIndex;
  if (roundIndex < 0) Reject("its index is negative");
  if (!home || !away || !ball || !match.initData) Reject("it comes before round 0");
  ValidateRound(*round);
  StartRound(roundIndex);
  RenderCourse(*round);
  // Comes last so that an exception from an earlier step leaves before the round's lists are
  // handed over.
  Transfer();
}

void MatchCalculator::RenderCourse(RoundData& round) {
  IRoundChoreography& c = RequireChoreography();
  Preprocess(round);
  ValidateKeySlots(round);
  c.Interpreter(sc.get(), *this, round);
  Finalprocess(round);
}

// The sides are looked up first because SetStartTime writes to atkTeam. Instructions and duties
// come before it and therefore carry the time at which the previous round stopped, ahead of any
// opening pause.
void MatchCalculator::Preprocess(RoundData& round) {
  atkTeam = GetTeam(round.atk);
  defTeam = GetTeam(round.def);
  ProcessCommand(round);
  ProcessDuty(round);
  SetStartTime(round);
}

// Sorts the instructions into groups, so all tactics are applied before the first switch however
// they were mixed in the round. Inside a group the given order is kept.
void MatchCalculator::ProcessCommand(RoundData& round) {
  if (!round.instructions) return;
  bool homeSwitched = false;
  bool awaySwitched = false;
  std::vector<Instruction> tactics;
  std::vector<Instruction> switches;
  for (const Instruction& ins : *round.instructions) {
    const bool isSwitch = ins.type == InstructionType::Switch;
    if (ins.team == TeamEnum::Home) {
      homeSwitched = homeSwitched || isSwitch;
    } else {
      awaySwitched = awaySwitched || isSwitch;
    }
    if (ins.type == InstructionType::Tactics) {
      tactics.push_back(ins);
    } else if (isSwitch) {
      switches.push_back(ins);
    } else {
      // Filed for completeness; nothing reads it.
      const std::string key = TeamName(ins.team) + (ins.data.empty() ? "" : ins.data[0].Text());
      if (!round.instructionsDic) round.instructionsDic.emplace();
      auto& dic = *round.instructionsDic;
      // A linear search over a sequence of pairs keeps the keys in order of first appearance. A
      // home instruction whose first data text is 7 is filed under Home7; one without data is
      // filed under Home.
      auto it = std::find_if(dic.begin(), dic.end(), [&](const auto& e) { return e.first == key; });
      if (it == dic.end()) {
        dic.emplace_back(key, std::vector<Instruction>{});
        it = dic.end() - 1;
      }
      it->second.push_back(ins);
    }
  }
  ProcessTactics(tactics);
  ProcessSwitch(switches, round.roundIndex);
  // Waits until all switches are done, so a side gets one formation event however many of its
  // players moved.
  if (homeSwitched) UpdateFormation(TeamEnum::Home);
  if (awaySwitched) UpdateFormation(TeamEnum::Away);
}

// The home list is passed on first, which puts its event ahead of the away one whatever the order
// of the instructions.
void MatchCalculator::ProcessTactics(const std::vector<Instruction>& list) {
  std::vector<Instruction> homeList;
  std::vector<Instruction> awayList;
  for (const Instruction& ins : list)
    (ins.team == TeamEnum::Home ? homeList : awayList).push_back(ins);
  UpdateTactics(homeList, TeamEnum::Home);
  UpdateTactics(awayList, TeamEnum::Away);
}

namespace {

// The parse result is not tested because ValidateRound has already rejected switches with missing
// entries or a slot that is no whole number.
SwitchData ReadSwitch(const Instruction& ins) {
  SwitchData d;
  ParseWholeNumberText(ins.data.at(0).Text(), d.slot);
  d.id = ins.data.at(1).Text();
  return d;
}

}  // namespace

// Plain slot changes are applied while the list is read; substitutions are collected and paired
// afterwards. The slot-change events therefore precede the switch events of the round, even if the
// instructions came the other way round.
void MatchCalculator::ProcessSwitch(const std::vector<Instruction>& list, int index) {
  if (list.empty()) return;
  struct Stacks {
    std::vector<SwitchData> goingOff;
    std::vector<SwitchData> comingOn;
  };
  Stacks homeStacks;
  Stacks awayStacks;
  for (const Instruction& ins : list) {
    TeamCalculator& team = *GetTeam(ins.team);
    Stacks& stacks = team.TeamId() == TeamEnum::Home ? homeStacks : awayStacks;
    const SwitchData d = ReadSwitch(ins);
    if (d.slot >= BENCH_SLOT) {
      stacks.goingOff.push_back(d);
      continue;
    }
    // Id 0 stands for no player. It leaves the pointer null and so takes the slot-change branch,
    // as do players who are already on the pitch, injured or sent off.
    const PlayerCalculator* p = d.id == "0" ? nullptr : team.GetPlayerByPlayerId(d.id);
    if (p != nullptr && !team.IsOnPitch(*p) && !team.IsInjured(*p) && !p->sendOff) {
      stacks.comingOn.push_back(d);
    } else {
      team.RedefinePlayer(d.id, d.slot);
      Refine(d.id, d.slot, ins.team);
    }
  }
  for (TeamEnum side : {TeamEnum::Home, TeamEnum::Away}) {
    Stacks& stacks = side == TeamEnum::Home ? homeStacks : awayStacks;
    TeamCalculator& team = *GetTeam(side);
    std::vector<std::string> on;
    std::vector<std::string> off;
    std::vector<int> slots;
    // Both stacks are last in, first out: the pairs are taken last first.
    while (!stacks.comingOn.empty()) {
      // With A then B coming on and X then Y going off, B replaces Y first and A then replaces X.
      const SwitchData in = stacks.comingOn.back();
      stacks.comingOn.pop_back();
      // Calling back on an empty vector is undefined, so this relies on ValidateRound having
      // rejected a side that brings on more players than it takes off. Surplus players going off
      // stay unpaired.
      const SwitchData out = stacks.goingOff.back();
      stacks.goingOff.pop_back();
      team.Switch(in.id, out.id, index);
      on.push_back(in.id);
      off.push_back(out.id);
      slots.push_back(in.slot);
      // The slot comes from the incoming player's own instruction, so he need not take the place
      // of the player he replaces.
      team.RedefinePlayer(in.id, in.slot);
    }
    if (!on.empty()) Switch(on, off, slots, side);
  }
}

void MatchCalculator::ProcessDuty(const RoundData& round) {
  if (round.homeDuty) {
    match.homeDuty.Add(TimeLine(), *round.homeDuty);
    UpdateDuty(TeamEnum::Home);
  }
  if (round.awayDuty) {
    match.awayDuty.Add(TimeLine(), *round.awayDuty);
    UpdateDuty(TeamEnum::Away);
  }
}

// Picks the opening mainly by how the previous round ended. Round 1 and the period starts return
// early and so skip the random pause, the set-piece events and the all-in events; only a round
// after normal play reaches the bottom.
void MatchCalculator::SetStartTime(const RoundData& round) {
  // Rounds count from 1, so with a duration of 60 round 3 starts at 120 on the match clock.
  const float clockStart =
      match.initData->matchConfig.roundDuring * static_cast<float>(round.roundIndex - 1);
  atkTeam->currentBaller = nullptr;
  atkTeam->middleKickOff = false;
  const bool runningUnlessPenalty = round.roundType != RoundType::Penalty;
  auto clockPoint = [&](bool running) { match.timer.AddTime(TimeLine(), clockStart, running); };
  auto kickOff = [&]() { atkTeam->middleKickOff = true; };

  // The line-up is placed before the clock moves on five steps, unlike the later kick-offs, which
  // move first. The calls below append events, so their order is the order in the event list.
  if (round.roundIndex == 1) {
    InitMiddleKickPosition();
    BindModels();
    Ready();
    DisplayModels(round.atk);
    SetCalStep(calStep() + 5);
    clockPoint(runningUnlessPenalty);
    MatchStart();
    kickOff();
    return;
  }
  const RoundFinishedType previous =
      lastRound ? lastRound->roundFinishedType : RoundFinishedType::Normal;
  switch (previous) {
    case RoundFinishedType::FirstHalf:
      SetCalStep(calStep() + 5);
      InitMiddleKickPosition();
      DisplayModels(round.atk);
      clockPoint(runningUnlessPenalty);
      SecondHalfStart();
      kickOff();
      return;
    // The second half can lead to a shoot-out or to extra time. The shoot-out starts five steps
    // on; extra time adds its clock point there too but lines up another five steps later.
    case RoundFinishedType::SecondHalf:
      SetCalStep(calStep() + 5);
      clockPoint(runningUnlessPenalty);
      if (round.roundType == RoundType::Penalty) {
        PenaltyStart();
        return;
      }
      SetCalStep(calStep() + 5);
      InitMiddleKickPosition();
      DisplayModels(round.atk);
      ExFirstHalfStart();
      kickOff();
      return;
    case RoundFinishedType::ExFirstHalf:
      SetCalStep(calStep() + 5);
      InitMiddleKickPosition();
      DisplayModels(round.atk);
      clockPoint(true);
      ExSecondHalfStart();
      kickOff();
      return;
    case RoundFinishedType::ExSecondHalf:
      SetCalStep(calStep() + 5);
      // The clock point is added as stopped whatever the round type, since a shoot-out follows.
      clockPoint(false);
      PenaltyStart();
      return;
    default:
      break;
  }
  // Filed before the pause below, so the set-piece event is stamped at the start of that pause.
  if (round.roundType == RoundType::LeftCorner || round.roundType == RoundType::RightCorner) {
    CornerStart(round.atk);
  } else if (round.roundType == RoundType::FreeKick) {
    FreeKickStart(round.atk);
  }
  // A pause of 10 to 39 steps after a round of play.
  const double r = GetRandom().NextDouble();
  // A draw of 0.5 gives 10 + 15 = 25 steps. Each round on this path takes exactly one draw here;
  // adding or dropping one would shift the later draws of the match.
  SetCalStep(calStep() + 10 + static_cast<int>(r * 30));
  if (round.hAllIn == 1) AllinEvent(TeamEnum::Home);
  if (round.aAllIn == 1) AllinEvent(TeamEnum::Away);
  DisplayModels(round.atk);
}

// Needs atkTeam, so the sides must be set before it is called. The stance is mapped to the players
// and the ball carrier before the choreography places anyone.
void MatchCalculator::InitMiddleKickPosition() {
  if (!sc) throw std::logic_error("The round calculator has no stance library");
  const StancePtr stance = sc->GetStance(KICK_OFF_NODE, KICK_OFF_STANCE);
  if (!stance) throw std::logic_error("The stance library has no kick-off stance (14, 127)");
  IRoundChoreography& c = RequireChoreography();
  c.MapDestToPlayers(*this, *stance);
  c.MapBaller(*atkTeam, *stance);
  c.InitMiddlePosition(*this, *stance);
}

void MatchCalculator::Finalprocess(const RoundData& round) {
  // Statistics and the hiding of the models are stamped where play stopped, before the clock jumps
  // to the end mark.
  ProcessStatisticsData(round);
  HideModels();
  const RoundFinishedType ft = round.roundFinishedType;
  // The final round and the last round of a period get ten extra seconds. With a round time of 10,
  // round 3 closing the first half counts 10 + 30 = 40 before the conversion to steps.
  const float x = round.lastRound || IsPeriodEnd(ft) ? 10.0f : 0.0f;
  // Single precision throughout, the division before the multiplication: the end mark must be
  // the same step on every machine.
  const float roundTime = match.initData->matchConfig.roundTime;
  const float mark = (x + roundTime * static_cast<float>(round.roundIndex)) /
                     FieldConfig::AI_STEP_TIME * FieldConfig::TIME_SCALE;
  // The negated comparison also rejects NaN. Converting a float too large for int is undefined,
  // and the margin of 20 leaves room for the steps added below.
  if (!(mark < static_cast<float>(std::numeric_limits<int>::max() - 20))) {
    Reject("its end lies beyond the timeline");
  }
  const int a = static_cast<int>(mark) + 10;
  // The clock never moves back. With a at 610, play that stopped at step 500 ends at 610, while
  // play that ran on to step 650 ends at 660.
  SetCalStep(a > calStep() ? a : calStep() + 10);
  // The last-round flag is tested first, so a final round that also closes a half files only the
  // match end.
  if (round.lastRound) {
    MatchEnd();
  } else if (ft == RoundFinishedType::FirstHalf) {
    FirstHalfEnd();
  } else if (ft == RoundFinishedType::SecondHalf) {
    SecondHalfEnd();
  } else if (ft == RoundFinishedType::ExFirstHalf) {
    ExFirstHalfEnd();
  } else if (ft == RoundFinishedType::ExSecondHalf) {
    ExSecondHalfEnd();
  }
  // Puts the lists' end time one step after the end event and starts the next round from there.
  SetCalStep(calStep() + 1);
}

// The figures are stored before the two update events are filed with the same stamp.
void MatchCalculator::ProcessStatisticsData(const RoundData& round) {
  match.homeStatistics.Add(TimeLine(), round.homeStatistics);
  match.awayStatistics.Add(TimeLine(), round.awayStatistics);
  match.homePlayersStatistics.Add(TimeLine(), round.homePlayersStatistics);
  match.awayPlayersStatistics.Add(TimeLine(), round.awayPlayersStatistics);
  UpdatePlayerStat();
  UpdateTeamStat();
}

// Bypasses Preprocess and Finalprocess, so there is no opening pause, no statistics and no end
// mark: the period ends wherever the choreography leaves the clock. Round 0 or an equivalent setup
// must have supplied both sides and the ball.
void MatchCalculator::PlayStances(const std::vector<std::shared_ptr<Stance>>& stances) {
  if (!home || !away || !ball) throw std::logic_error("The stance preview needs both line-ups");
  IRoundChoreography& c = RequireChoreography();
  roundIndex = 1;
  atkTeam = home.get();
  defTeam = away.get();
  InitSortableList(1);
  BindModels();
  DisplayModels(TeamEnum::Home);
  c.RenderStances(*this, stances);
  Transfer();
}

void MatchCalculator::GenKeyPlayers(RoundData& round) { Utils::GenKeyPlayers(*this, round); }

void MatchCalculator::ValidateRound(const RoundData& round) const {
  if (round.atk != TeamEnum::Home && round.atk != TeamEnum::Away) {
    Reject("the attacking team is " + TeamText(round.atk) + "; it must be 1 or 2");
  }
  if (round.def != TeamEnum::Home && round.def != TeamEnum::Away) {
    Reject("the defending team is " + TeamText(round.def) + "; it must be 1 or 2");
  }
  if (!round.instructions) return;
  // Indexed directly by the team value 1 or 2; element 0 stays unused.
  int comingOn[3] = {0, 0, 0};
  int goingOff[3] = {0, 0, 0};
  for (const Instruction& ins : *round.instructions) {
    if (ins.type != InstructionType::Switch) continue;
    const TeamCalculator* team = GetTeam(ins.team);
    if (team == nullptr) Reject("a switch instruction names team " + TeamText(ins.team));
    if (ins.data.size() < 2) Reject("a switch instruction needs a slot and a player id");
    SwitchData d;
    if (!ParseWholeNumberText(ins.data[0].Text(), d.slot)) {
      Reject("the switch slot " + ins.data[0].Text() + " is not a whole number");
    }
    d.id = ins.data[1].Text();
    const PlayerCalculator* p = team->GetPlayerByPlayerId(d.id);
    const int side = static_cast<int>(ins.team);
    // Id 0 is accepted with a formation slot, where it names nobody, but is refused below with a
    // bench place.
    if (d.id != "0" && p == nullptr) {
      Reject("team " + TeamText(ins.team) + " has no player " + d.id);
    }
    if (d.slot >= BENCH_SLOT) {
      if (d.id == "0") Reject("a switch instruction takes off player 0");
      ++goingOff[side];
      continue;
    }
    if (!team->HasGrid(d.slot)) {
      Reject("switch slot " + std::to_string(d.slot) + " is no formation slot");
    }
    // This must stay the same test as in ProcessSwitch, or the counts would no longer match the
    // pairs formed there.
    if (p != nullptr && !team->IsOnPitch(*p) && !team->IsInjured(*p) && !p->sendOff) {
      ++comingOn[side];
    }
  }
  // Three on and two off is rejected. Two on and three off passes, and the player listed first as
  // going off is left without a partner.
  for (int side = 1; side <= 2; ++side) {
    if (comingOn[side] > goingOff[side]) {
      Reject("team " + std::to_string(side) + " brings on " + std::to_string(comingOn[side]) +
             " players but takes off " + std::to_string(goingOff[side]));
    }
  }
}

void MatchCalculator::ValidateKeySlots(const RoundData& round) const {
  auto slotText = [](const TeamCalculator& team, int slot) {
    return "slot " + std::to_string(slot) + " of team " + TeamText(team.TeamId());
  };
  // The grid is tested before the lookup, so a number that is no slot never reaches
  // GetPlayerByPosId.
  auto requirePlayer = [&](const TeamCalculator& team, int slot, const char* role) {
    if (!team.HasGrid(slot) || team.GetPlayerByPosId(slot) == nullptr) {
      Reject(std::string("the ") + role + " " + slotText(team, slot) + " holds no player");
    }
  };
  // Each kick names its own team, so shooters are looked up there and not in the attacking side.
  // Without a kick list there is nothing to check.
  if (round.roundType == RoundType::Penalty) {
    if (!round.penalty) return;
    for (const auto& kick : *round.penalty) {
      const TeamCalculator* team = GetTeam(static_cast<TeamEnum>(kick[0]));
      if (team == nullptr) Reject("a penalty kick names team " + std::to_string(kick[0]));
      requirePlayer(*team, kick[1], "penalty shooter");
    }
    return;
  }
  // Works on a copy, because reading a stack means popping it and the choreography still needs the
  // round's own pairs.
  std::stack<std::array<int, 2>> pairs = round.keyPlayers;
  // A set piece uses the attackers of the last three pairs only.
  const bool setPiece = IsSetPiece(round.roundType);
  // The top of the stack is the pair pushed last. Of five pairs, a set piece has three checked and
  // open play all five.
  for (int taken = 0; !pairs.empty() && (!setPiece || taken < 3); ++taken) {
    const auto pair = pairs.top();
    pairs.pop();
    requirePlayer(*atkTeam, pair[0], "key attacker");
    // An empty defender slot names nobody, as 0 and -1 do; an id that is no slot at all names
    // nothing that can be looked up.
    if (!setPiece && pair[1] != 0 && pair[1] != -1 && !defTeam->HasGrid(pair[1])) {
      Reject("the key defender " + slotText(*defTeam, pair[1]) + " is no formation slot");
    }
  }
}

// The goal attacked lies at x = 0. Outfield players get one random draw each in list order, and so
// does the shooter, so the order of the player lists affects where everybody stands.
void MatchCalculator::InitPenaltyPosition(const std::array<int, 3>& data) {
  atkTeam = GetTeam(static_cast<TeamEnum>(data[0]));
  defTeam = GetTheOtherTeam(static_cast<TeamEnum>(data[0]));
  if (atkTeam == nullptr || defTeam == nullptr) {
    Reject("a penalty kick names team " + std::to_string(data[0]));
  }
  const CVector3 mark(11.86f, FieldConfig::FIELD_Y / 2, 0);
  // Control distance plus half the acceleration times time squared, which is the way covered from
  // rest in five steps.
  const float runUp = EntityConfig::CONTROL_DIST + 0.5f * EntityConfig::PLAYER_ACCEL *
                                                       (5 * FieldConfig::AI_STEP_TIME) *
                                                       (5 * FieldConfig::AI_STEP_TIME);
  Random& random = GetRandom();

  const bool atkHome = atkTeam->TeamId() == TeamEnum::Home;
  float y = FieldConfig::FIELD_Y / 2;
  for (PlayerCalculator* p : atkTeam->Players()) {
    p->SetTimeLine(TimeLine());
    // Tested before the keeper slot, so a keeper who takes the kick stands at the ball and not
    // beside the goal.
    if (p->PosId() == data[1]) {
      PlaceBall(mark, TimeLine());
      const double r = random.NextDouble();
      // The angle runs from -45 to 45 degrees. A draw of 0.5 gives 0, which puts the shooter
      // straight behind the ball; facing -d turns him towards it.
      const CVector3 d = CVector3(1, 0, 0).RotateByDegree(static_cast<float>(r * 90 - 45));
      StopAtCurrentStep(*this, *p, mark + d * runUp, -d);
      atkTeam->currentBaller = p;
    } else if (p->PosId() == KEEPER_SLOT) {
      StopAtCurrentStep(*this, *p, CVector3(1, FieldConfig::FIELD_Y / 2 - 15, 0),
                        CVector3(0, 1, 0));
    } else {
      // The home side lines up from the middle towards larger y and the away side towards smaller
      // y, one unit apart, so the two rows do not overlap. The draw spreads x between 54.5 and
      // 55.5.
      y += atkHome ? 1.0f : -1.0f;
      const double r = random.NextDouble();
      StopAtCurrentStep(*this, *p, CVector3(static_cast<float>(55 - 0.5 + r), y, 0),
                        CVector3(-1, 0, 0));
    }
  }

  const bool defHome = defTeam->TeamId() == TeamEnum::Home;
  y = FieldConfig::FIELD_Y / 2;
  for (PlayerCalculator* p : defTeam->Players()) {
    p->SetTimeLine(TimeLine());
    if (p->PosId() == KEEPER_SLOT) {
      StopAtCurrentStep(*this, *p, CVector3(0, FieldConfig::FIELD_Y / 2, 0), CVector3(1, 0, 0));
    } else {
      y += defHome ? 1.0f : -1.0f;
      const double r = random.NextDouble();
      StopAtCurrentStep(*this, *p, CVector3(static_cast<float>(55 - 0.5 + r), y, 0),
                        CVector3(-1, 0, 0));
    }
  }
}

// The sides stay null from here until Preprocess looks them up.
void MatchCalculator::StartRound(int index) {
  atkTeam = nullptr;
  defTeam = nullptr;
  ballerFromDest = 0;
  actStep = 0;
  InitSortableList(index);
}

// New lists are made instead of clearing the old ones, because the playback side holds the
// previous round's lists through shared pointers. The common index is what TransferTeam later uses
// to recognise lists of this round.
void MatchCalculator::InitSortableList(int index) {
  events = std::make_shared<SortableList<Event>>();
  events->SetIndex(index);
  actionEvents = std::make_shared<SortableList<Event>>();
  actionEvents->SetIndex(index);
  home->InitCommandList(index);
  away->InitCommandList(index);
  ball->InitCommandList(index);
}

void MatchCalculator::TransferTeam(TeamCalculator& team) {
  Team* playback = match.GetTeam(team.TeamId());
  if (playback == nullptr) throw std::logic_error("The match has no such team");
  // Each player once (an injured starter is on both lists), and only a list of this round (an
  // injured substitute never opened one).
  std::unordered_set<const PlayerCalculator*> done;
  auto hand = [&](PlayerCalculator* p) {
    const auto& list = p->Commands();
    // A list left over from an earlier round has another index and is skipped, which keeps it from
    // being ended and handed over a second time.
    if (!list || list->Index() != events->Index() || !done.insert(p).second) return;
    list->SetEndTime(TimeLine());
    list->ShrinkToFit();
    playback->GetPlayerByPlayerId(p->PlayerId()).AddPeriod(list);
  };
  for (PlayerCalculator* p : team.Players()) hand(p);
  for (PlayerCalculator* p : team.Injury()) hand(p);
}

// The clock stays put throughout, so all lists of the period end at the same time. The ball and
// event lists must have been opened by InitSortableList.
void MatchCalculator::Transfer() {
  TransferTeam(*home);
  TransferTeam(*away);
  if (match.ball == nullptr) throw std::logic_error("The match has no ball");
  ball->Commands()->SetEndTime(TimeLine());
  ball->Commands()->ShrinkToFit();
  match.ball->AddPeriod(ball->Commands());
  events->SetEndTime(TimeLine());
  match.AddPeriod(events);
  actionEvents->SetEndTime(TimeLine());
  match.actionList.AddPeriod(actionEvents);
}

}  // namespace Tobra
