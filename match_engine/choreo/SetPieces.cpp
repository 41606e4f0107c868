// The set pieces: free kicks, corners and the penalty shoot-out. They are scripted step by step
// rather than planned with stances. A free kick or corner places the ball, the kicker, both
// goalkeepers, the wall and supporters (free kick only) and a crowd of attacker-defender pairs in
// front of the goal, lets the kicker run up, plays up to two passes and the shot with the
// round's result, and lets the crowd drift toward the goal meanwhile. The shoot-out plays every
// kick of the round's list. Every random choice is drawn where it is made; the order of the
// calls below is the order of the draws.
#include <algorithm>
#include <string>

#include "match_engine/calc/MatchCalculator.h"
#include "match_engine/calc/PlayerCalculator.h"
#include "match_engine/calc/TeamCalculator.h"
#include "match_engine/choreo/AnimationInterpreter.h"
#include "match_engine/choreo/ChoreoMath.h"
#include "match_engine/choreo/PlayerActions.h"
#include "match_engine/config/EntityConfig.h"
#include "match_engine/config/FieldConfig.h"
#include "match_engine/motion/Ground.h"

namespace Tobra {

using namespace choreo;

namespace {

// How far the kicker stands from the ball: the ball-control distance plus what five steps of
// acceleration from a standstill cover.
constexpr float RUN_UP = EntityConfig::CONTROL_DIST + 0.5f * EntityConfig::PLAYER_ACCEL *
                                                          (5 * FieldConfig::AI_STEP_TIME) *
                                                          (5 * FieldConfig::AI_STEP_TIME);

using Players = std::vector<PlayerCalculator*>;

bool IsHome(const TeamCalculator& team) { return team.TeamId() == TeamEnum::Home; }

// Slot 2 must exist in the grid and hold a player. The dereference at the end relies on Reject not
// returning.
PlayerCalculator& RequireKeeper(const MatchCalculator& mc, const TeamCalculator& team) {
  PlayerCalculator* k = team.HasGrid(KEEPER_SLOT) ? team.GetPlayerByPosId(KEEPER_SLOT) : nullptr;
  if (k == nullptr) mc.Reject("team " + TeamText(team.TeamId()) + " has no goalkeeper in slot 2");
  return *k;
}

// Slots 0 and -1 count as no slot and are turned down before the grid is asked. `role` only words
// the message, so the caller can tell a kicker from a receiver or a penalty shooter.
PlayerCalculator& RequireAt(const MatchCalculator& mc, const TeamCalculator& team, int slot,
                            const char* role) {
  PlayerCalculator* p =
      slot != 0 && slot != -1 && team.HasGrid(slot) ? team.GetPlayerByPosId(slot) : nullptr;
  if (p == nullptr) {
    mc.Reject(std::string("the ") + role + " slot " + std::to_string(slot) + " of team " +
              TeamText(team.TeamId()) + " holds no player");
  }
  return *p;
}

// Erases by pointer identity and keeps the order of the rest; a player who is not in the list
// changes nothing. Order matters because later random picks go by index.
void Remove(Players& list, const PlayerCalculator* p) {
  list.erase(std::remove(list.begin(), list.end(), p), list.end());
}

// The player at index int(r * count) leaves the list.
PlayerCalculator* Pick(Players& list, double r) {
  // With three players, r = 0.5 gives int(1.5) = 1, the second player. The list must not be empty
  // and r must lie in [0, 1), or the index falls outside; callers check the size first.
  const auto i = static_cast<std::size_t>(r * static_cast<double>(list.size()));
  PlayerCalculator* p = list[i];
  list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
  return p;
}

// Kicker and receivers from the attacker slots of the key pairs. The stack's top is the pair
// the server listed last: one pair names the kicker alone, two the kicker and a receiver, more
// than two take the kicker and both receivers from the last three pairs.
struct KeyPlayers {
  PlayerCalculator* kicker = nullptr;
  Players receivers;
};

// Empties the round's stack, so it can run once per round. For pairs listed A, B, C, D the loop
// collects D, C, B; reversed, B kicks and C and then D receive.
KeyPlayers PopKeyPlayers(MatchCalculator& mc, RoundData& rd) {
  if (rd.keyPlayers.empty()) mc.Reject("a set piece needs at least one key pair");
  std::vector<int> lastFirst;
  while (!rd.keyPlayers.empty()) {
    // Pairs beyond the last three are still popped, but their slots are dropped unchecked.
    if (lastFirst.size() < 3) lastFirst.push_back(rd.keyPlayers.top()[0]);
    rd.keyPlayers.pop();
  }
  std::reverse(lastFirst.begin(), lastFirst.end());
  KeyPlayers keys;
  const TeamCalculator& atk = *mc.atkTeam;
  keys.kicker = &RequireAt(mc, atk, lastFirst[0], "kicker");
  for (std::size_t i = 1; i < lastFirst.size(); ++i) {
    keys.receivers.push_back(&RequireAt(mc, atk, lastFirst[i], "receiver"));
  }
  return keys;
}

// Any finish other than a goal or a save is played as a shot that misses.
ShootResult ResultOf(const RoundData& rd) {
  if (rd.finishedType == FinishedType::Goal) return ShootResult::Goal;
  if (rd.finishedType == FinishedType::Saved) return ShootResult::Saved;
  return ShootResult::ShootAside;
}

// Runs the kick on the shared step counter: 15 steps of waiting, 5 of run-up, the passes, then the
// shot. The crowd is animated last, because the step at which the shot ends is known only then;
// its players start again from startStep, so both happen at the same time on the pitch.
void Deliver(MatchCalculator& mc, const RoundData& rd, const KeyPlayers& keys,
             PlayerCalculator& keeper, const Players& atks, const Players& defs) {
  // The shot hands the ball to the keeper's side; the crowd still drifts toward his goal.
  const TeamCalculator& def = *mc.defTeam;
  PlayerCalculator& k = *keys.kicker;
  mc.calStep(mc.calStep() + 15);
  k.step = mc.calStep();
  ActFromState(k, ActionType::Jogging, k.face, mc.TimeLine());
  k.step += 5;
  mc.calStep(k.step);
  // The run-up must be evaluated before the stop is issued, since the stop starts from the
  // position and speed the kicker has reached.
  k.CalStatus(StepTime(k.step));
  const CVector3 toGoal = Direction(k.position, k.team->atkGoalPosition);
  ActionStop::Act(k, k.position, k.speed, toGoal, toGoal, StepTime(k.step));
  const int startStep = mc.calStep();

  PlayerCalculator* carrier = &k;
  for (PlayerCalculator* r : keys.receivers) {
    // The receiver's own step still lags behind. PassTo times his run from it and reads his
    // position, so both are brought up to the moment of the pass first.
    r->step = mc.calStep();
    r->CalStatus(mc.TimeLine());
    AnimationInterpreter::PassTo(mc, *carrier, *r);
    carrier = r;
  }
  // Set after the passes, because each of them moves the counter on; the keeper then starts on the
  // same step as the shooter.
  keeper.step = mc.calStep();
  keeper.CalStatus(StepTime(mc.calStep()));
  AnimationInterpreter::Shoot(mc, *carrier, keeper, rd);
  // The shot advanced the carrier's own step, not the shared one. Copying it over makes the crowd
  // drift until the shooter has come to rest.
  mc.calStep(carrier->step);
  AnimationInterpreter::PlayersMovement(mc, mc.calStep(), def, atks, defs, startStep);
}

// Who takes part in a free kick or corner: the key players, the defending keeper, and the
// players of both teams free to join the crowd.
struct SetPiece {
  KeyPlayers keys;
  PlayerCalculator* keeper = nullptr;
  Players atks;
  Players defs;
};

// The set-up both kinds share: `placeKicker` places the ball and the kicker, then both keepers
// take their places and the kick is marked. The kicker and the keepers are not free.
template <class PlaceKicker>
SetPiece SetUp(MatchCalculator& mc, RoundData& rd, PlaceKicker placeKicker) {
  // The order is binding: the lists are filled before anyone is removed, the ball is placed before
  // the keepers turn to face it, and the kicker's random draws come before the keepers'. Receivers
  // stay in `atks`, so that the supporters' or the crowd's placing gives them a position too.
  const TeamCalculator& atk = *mc.atkTeam;
  SetPiece sp;
  sp.keeper = &RequireKeeper(mc, *mc.defTeam);
  PlayerCalculator& atkKeeper = RequireKeeper(mc, atk);
  // These are the set piece's own lists; taking players out of them leaves the teams untouched.
  sp.atks = atk.Players();
  sp.defs = mc.defTeam->Players();
  sp.keys = PopKeyPlayers(mc, rd);
  placeKicker(*sp.keys.kicker);
  AnimationInterpreter::InitKeeperPos(mc);
  mc.MarkEvent(atk.TeamId(), sp.keys.kicker->PlayerId());
  Remove(sp.atks, &atkKeeper);
  Remove(sp.atks, sp.keys.kicker);
  Remove(sp.defs, sp.keeper);
  return sp;
}

// The crowd forms in front of the goal, then the kick is delivered.
void Play(MatchCalculator& mc, const RoundData& rd, SetPiece& sp) {
  // The crowd has to stand before delivery, because the passes start from the receivers'
  // positions.
  AnimationInterpreter::InitScramblePosition(mc, sp.atks, sp.defs);
  Deliver(mc, rd, sp.keys, *sp.keeper, sp.atks, sp.defs);
}

}  // namespace

// The wall and the supporters take their players out of the lists, and the crowd is formed from
// whoever is left. Starting from eleven a side, 9 free attackers lose 2 or 3 and 10 free defenders
// lose 3 or 4, which leaves 6 or 7 of each.
void AnimationInterpreter::FreeKick(MatchCalculator& mc, RoundData& rd) {
  SetPiece sp =
      SetUp(mc, rd, [&](PlayerCalculator& kicker) { InitFreeKickBallerPosition(mc, kicker); });
  InitWallPos(mc, *sp.keys.kicker, *sp.keeper, sp.defs);
  InitSupportPos(mc, *sp.keys.kicker, sp.atks);
  Play(mc, rd, sp);
}

// Without wall or supporters, all free players go into the crowd: 9 attackers and 10 defenders if
// both sides start with eleven.
void AnimationInterpreter::Corner(MatchCalculator& mc, RoundData& rd, bool left) {
  SetPiece sp =
      SetUp(mc, rd, [&](PlayerCalculator& kicker) { InitCornerKickPosition(mc, kicker, left); });
  Play(mc, rd, sp);
}

// The ball lies 25 to 35 from the goal line under attack, with y from 20 to 55. For a home kick,
// r1 = 0.5 and r2 = 0.2 put it at x = FIELD_X - 30, y = 27.
void AnimationInterpreter::InitFreeKickBallerPosition(MatchCalculator& mc,
                                                      PlayerCalculator& kicker) {
  Random& random = mc.GetRandom();
  const double r1 = random.NextDouble();
  const double r2 = random.NextDouble();
  const bool home = IsHome(*kicker.team);
  const float d = static_cast<float>(25 + 10 * r1);
  const float y = static_cast<float>(20 + 35 * r2);
  const CVector3 b(home ? FieldConfig::FIELD_X - d : d, y, 0);
  mc.PlaceBall(b, mc.TimeLine());
  const double r3 = random.NextDouble();
  // `u` points from the ball away from the goal under attack, turned by up to 45 degrees either
  // way. The kicker stands along it and faces -u, straight at the ball; r3 = 0.5 means no turn.
  const CVector3 u =
      CVector3(home ? -1.0f : 1.0f, 0, 0).RotateByDegree(static_cast<float>(90 * r3 - 45));
  StopAndRefreshAt(kicker, b + u * RUN_UP, -u, mc.TimeLine());
}

// The team decides the goal line (home attacks x = FIELD_X, away x = 0), and team and side
// together decide the end of it: `left` means y = 0 for home and y = FIELD_Y for away.
void AnimationInterpreter::InitCornerKickPosition(MatchCalculator& mc, PlayerCalculator& kicker,
                                                  bool left) {
  const bool home = IsHome(*kicker.team);
  const float x = home ? FieldConfig::FIELD_X : 0.0f;
  const float y = home == left ? 0.0f : FieldConfig::FIELD_Y;
  const CVector3 c(x, y, 0);
  mc.PlaceBall(c, mc.TimeLine());
  const double r = mc.GetRandom().NextDouble();
  // Points out of the pitch across the touchline, within 45 degrees, so the kicker starts outside
  // and runs in toward the ball.
  const CVector3 u =
      CVector3(0, c.Y() > 0 ? 1.0f : -1.0f, 0).RotateByDegree(static_cast<float>(90 * r - 45));
  StopAndRefreshAt(kicker, c + u * RUN_UP, -u, mc.TimeLine());
}

// The attacking keeper waits 5 to 8 off his own goal line, the defending one 1 off his, both at
// mid-width. The ball must already be placed, since both face it.
void AnimationInterpreter::InitKeeperPos(MatchCalculator& mc) {
  const double r = mc.GetRandom().NextDouble();
  PlayerCalculator& atkKeeper = RequireKeeper(mc, *mc.atkTeam);
  PlayerCalculator& defKeeper = RequireKeeper(mc, *mc.defTeam);
  const float out = static_cast<float>(5 + 3 * r);
  const CVector3 a(IsHome(*mc.atkTeam) ? out : FieldConfig::FIELD_X - out, FieldConfig::FIELD_Y / 2,
                   0);
  const CVector3 d(IsHome(*mc.defTeam) ? 1.0f : FieldConfig::FIELD_X - 1, FieldConfig::FIELD_Y / 2,
                   0);
  const CVector3 fa = Direction(a, mc.ballPosition);
  const CVector3 fd = Direction(d, mc.ballPosition);
  StopCommandAt(atkKeeper, a, fa, mc.TimeLine());
  StopCommandAt(defKeeper, d, fd, mc.TimeLine());
  // The wall is built on the line from the ball to the defending keeper, so his position has to be
  // current when this returns.
  atkKeeper.CalStatus(mc.TimeLine());
  defKeeper.CalStatus(mc.TimeLine());
}

// Builds the wall around a point 10 from the ball toward the keeper. The chosen defenders leave
// `defs`, which keeps them out of the crowd.
std::vector<PlayerCalculator*> AnimationInterpreter::InitWallPos(MatchCalculator& mc,
                                                                 PlayerCalculator&,
                                                                 PlayerCalculator& keeper,
                                                                 Players& defs) {
  Random& random = mc.GetRandom();
  const CVector3 w = mc.ballPosition + Direction(mc.ballPosition, keeper.position) * 10.0f;
  const int size = random.NextDouble() > 0.5 ? 3 : 4;
  // Checked before the first pick, because Pick on an empty list would read past its end.
  if (static_cast<int>(defs.size()) < size) {
    mc.Reject("the free kick's wall needs " + std::to_string(size) + " defenders of team " +
              TeamText(keeper.team->TeamId()) + " but " + std::to_string(defs.size()) +
              " are on the pitch");
  }
  Players wall;
  for (int i = 0; i < size; ++i) {
    PlayerCalculator* p = Pick(defs, random.NextDouble());
    // The men stand 1 apart along y, whatever the angle of the kick: offsets -1, 0 and 1, with a
    // fourth man at 2.
    const CVector3 at(w.X(), w.Y() + static_cast<float>(i - 1), 0);
    StopAndRefreshAt(*p, at, Direction(at, mc.ballPosition), mc.TimeLine());
    wall.push_back(p);
  }
  return wall;
}

// Places 2 or 3 attackers near the kicker and takes them out of `atks`. Each costs three draws in
// a fixed order: angle, x offset, then who it is.
std::vector<PlayerCalculator*> AnimationInterpreter::InitSupportPos(MatchCalculator& mc,
                                                                    PlayerCalculator& kicker,
                                                                    Players& atks) {
  Random& random = mc.GetRandom();
  const int count = random.NextDouble() > 0.5 ? 3 : 2;
  if (static_cast<int>(atks.size()) < count) {
    mc.Reject("the free kick needs " + std::to_string(count) + " supporters of team " +
              TeamText(kicker.team->TeamId()) + " but " + std::to_string(atks.size()) +
              " are free on the pitch");
  }
  Players support;
  for (int i = 0; i < count; ++i) {
    const double ra = random.NextDouble();
    CVector3 s =
        kicker.position + CVector3(1, 0, 0).RotateByDegree(static_cast<float>(360 * ra)) * 4.0f;
    const double rb = random.NextDouble();
    // Only the y of the point on the circle of radius 4 survives; x is drawn anew within 1 of the
    // kicker. An angle of 90 degrees with rb = 0.5 leaves the supporter level with him in x and 4
    // to the side.
    s.SetX(static_cast<float>(kicker.position.X() + 2 * rb - 1));
    PlayerCalculator* p = Pick(atks, random.NextDouble());
    StopAndRefreshAt(*p, s, Direction(s, p->team->atkGoalPosition), mc.TimeLine());
    support.push_back(p);
  }
  return support;
}

// Lines the crowd up in rows along y, one attacker and one defender to a row as long as both lists
// last.
void AnimationInterpreter::InitScramblePosition(MatchCalculator& mc, Players& atks, Players& defs) {
  Random& random = mc.GetRandom();
  const bool home = IsHome(*mc.atkTeam);
  // The longer list leads, with `defs` leading on a tie, so one loop over it reaches everybody in
  // both lists.
  Players& p = atks.size() > defs.size() ? atks : defs;
  Players& q = &p == &atks ? defs : atks;
  // Each call makes two draws, x before y. For a home attack, i = 3 and two draws of 0.5 give x =
  // FIELD_X - 11 and y = 36.
  auto place = [&](int i) {
    float x = static_cast<float>(10 + 2 * random.NextDouble());
    if (home) x = FieldConfig::FIELD_X - x;
    const float y = static_cast<float>(30 + 2 * i + (2 * random.NextDouble() - 1));
    return CVector3(x, y, 0);
  };
  for (std::size_t i = 0; i < p.size(); ++i) {
    const CVector3 at = place(static_cast<int>(i));
    const CVector3 face = Direction(at, mc.ballPosition);
    StopAndRefreshAt(*p[i], at, face, mc.TimeLine());
    // The partner gets his own spot in the same row but reuses the leader's facing; beyond the
    // shorter list the leader stands alone.
    if (i < q.size()) StopAndRefreshAt(*q[i], place(static_cast<int>(i)), face, mc.TimeLine());
  }
}

// The receiver is moved first and the ball is then aimed at where he will be, so that both arrive
// together after n steps. This holds if passer and receiver are on the same step when the call
// begins.
void AnimationInterpreter::PassTo(MatchCalculator& mc, PlayerCalculator& baller,
                                  PlayerCalculator& recver) {
  const float d = baller.position.Distance(recver.position);
  const bool lifted = !(d < 15);
  const int n = lifted ? 7 : 4;
  // The target is halfway to the goal, so the 7 below means he walks when within 14 of the goal
  // and jogs otherwise.
  const CVector3 target = recver.position + (recver.team->atkGoalPosition - recver.position) * 0.5f;
  ActFromState(recver,
               recver.position.Distance(target) < 7 ? ActionType::Walk : ActionType::Jogging,
               Direction(recver.position, target), StepTime(recver.step));
  recver.step += n;
  recver.CalStatus(StepTime(recver.step));
  CVector3 p = recver.position;
  // A lifted ball arrives at a height of 0.1 to 1.6. A short pass skips this draw, so the distance
  // also affects every later random choice.
  if (lifted) p.SetZ(static_cast<float>(1.5 * mc.GetRandom().NextDouble() + 0.1));
  const CVector3 v =
      Ground::CalculateSpeed(mc.ballPosition, p, static_cast<float>(n) * FieldConfig::AI_STEP_TIME);
  const float t = StepTime(baller.step);
  auto c = BallCommand(t, mc.ballPosition, v);
  const TeamEnum own = baller.team->TeamId();
  mc.Pass(own, baller.PlayerId(), recver.PlayerId(), t, PassType::ShortPass);
  // The passing cue is given only for a ball below height 1; one that arrived higher from a lifted
  // pass is played on without it. The cue starts PASS_TIME before the ball leaves and lasts until
  // 3 steps after.
  if (mc.ballPosition.Z() < 1) {
    const float start = t - EntityConfig::PASS_TIME;
    mc.PassActionEvent(start, baller.PlayerId(), own, PassTypeEnum::ShortPass, c->Position(),
                       std::make_shared<CVector3>(v), (t + 3 * FieldConfig::AI_STEP_TIME) - start,
                       std::make_shared<CVector3>(baller.position),
                       std::make_shared<CVector3>(baller.face),
                       std::make_shared<CVector3>(baller.speed));
  }
  mc.ball->AddCommand(c);
  mc.calStep(recver.step);
  // The next pass or the shot takes its starting point from here, so it must be the point the ball
  // was sent to.
  mc.ballPosition = p;
}

// The qualified name is needed: inside the class, plain Shoot would find this member instead of
// the free function.
void AnimationInterpreter::Shoot(MatchCalculator& mc, PlayerCalculator& baller,
                                 PlayerCalculator& keeper, const RoundData& rd) {
  choreo::Shoot(baller, mc, keeper, ResultOf(rd), "");
}

// Plays each player's whole drift before turning to the next, attackers first. His target, halfway
// to the goal, is fixed once at the start; every two steps a draw above 0.7 makes him stop,
// otherwise he walks.
void AnimationInterpreter::PlayersMovement(MatchCalculator& mc, int endStep,
                                           const TeamCalculator& def, const Players& atks,
                                           const Players& defs, int startStep) {
  Random& random = mc.GetRandom();
  for (const Players* list : {&atks, &defs}) {
    for (PlayerCalculator* p : *list) {
      p->step = startStep;
      p->CalStatus(StepTime(startStep));
      const CVector3 target = p->position + (def.defGoalPosition - p->position) * 0.5f;
      while (p->step < endStep) {
        const bool stands = random.NextDouble() > 0.7;
        ActFromState(*p, stands ? ActionType::Stop : ActionType::Walk,
                     Direction(p->position, target), StepTime(p->step));
        // The last stretch is cut so that nobody passes endStep: from 20 to 31 the choices fall at
        // 20, 22 and so on to 30, the last lasting one step.
        p->step = std::min(p->step + 2, endStep);
        p->CalStatus(StepTime(p->step));
      }
    }
  }
}

// Each entry holds the team, the shooter's slot and the outcome. The steps added here and in
// PenaltyGoal make 1 + 25 + 5 + 3 + 20 + 1 = 55 per kick.
void AnimationInterpreter::Penalty(MatchCalculator& mc, RoundData& rd) {
  if (!rd.penalty) return;
  int round = 0;
  const std::vector<std::array<int, 3>>& kicks = *rd.penalty;
  for (std::size_t i = 0; i < kicks.size(); ++i) {
    const std::array<int, 3>& data = kicks[i];
    const int kick = static_cast<int>(i) + 1;
    TeamCalculator* team = mc.GetTeam(static_cast<TeamEnum>(data[0]));
    if (team == nullptr)
      mc.Reject("penalty kick " + std::to_string(kick) + " names team " + std::to_string(data[0]));
    PlayerCalculator& shooter = RequireAt(mc, *team, data[1], "penalty shooter");
    // Called only for its check, so that a missing goalkeeper is reported before the kick is set
    // up.
    RequireKeeper(mc, *mc.GetTheOtherTeam(team->TeamId()));

    mc.calStep(mc.calStep() + 1);
    mc.InitPenaltyPosition(data);
    mc.DisplayModels(team->TeamId());
    // Two entries in a row form a round: kicks 1 and 2 are round 1, and kick 5 opens round (5 + 1)
    // / 2 = 3. An even kick keeps the number its predecessor set.
    if (kick % 2 == 1) {
      round = (kick + 1) / 2;
      mc.PenaltyRoundStart(round);
    }
    PlayerCalculator& s = shooter;
    // PenaltyGoal takes its shooter from currentBaller, so the kick goes on only if the set-up put
    // the named player there.
    if (mc.atkTeam->currentBaller != &s) {
      mc.Reject("the penalty shooter in slot " + std::to_string(data[1]) + " of team " +
                TeamText(team->TeamId()) + " is not on the pitch");
    }
    mc.calStep(mc.calStep() + 25);
    ActionJogging::Act(s, s.position, CVector3(), s.face, s.face, mc.TimeLine());
    mc.calStep(mc.calStep() + 5);
    const float t1 = mc.TimeLine();
    s.CalStatus(t1);
    // Shoot-out kicks go toward the goal at x = 0 for both teams, hence the fixed final facing.
    ActionStop::Act(s, s.position, s.speed, s.face, CVector3(-1, 0, 0), t1);
    mc.ShootActionEvent(
        t1 - EntityConfig::SHOOT_TIME, s.PlayerId(), team->TeamId(), mc.ballPosition,
        std::make_shared<CVector3>(s.face),
        (5 * FieldConfig::AI_STEP_TIME + EntityConfig::SHOOT_TIME) / FieldConfig::TIME_SCALE,
        std::make_shared<CVector3>(s.position), std::make_shared<CVector3>(s.face),
        std::make_shared<CVector3>(s.speed));
    PenaltyGoal(mc, data, round);
    mc.HideModels();
    mc.calStep(mc.calStep() + 1);
  }
}

// Extends the shot line y = k * x + b behind the goal line until it meets the net. From (10, 30)
// through (0, 32), k is -0.2 and b is 32, so a depth of 2 gives (-2, 32.4). Shooter and aim must
// differ in x.
CVector3 AnimationInterpreter::PenaltyNetPoint(const CVector3& shooter, const CVector3& aim) {
  const float goalX = 0;
  const float lowY = FieldConfig::FIELD_Y / 2 - FieldConfig::GOAL_LENGTH / 2;
  const float highY = FieldConfig::FIELD_Y / 2 + FieldConfig::GOAL_LENGTH / 2;
  const float k = (aim.Y() - shooter.Y()) / (aim.X() - shooter.X());
  const float b = aim.Y() - k * aim.X();
  float x = goalX - FieldConfig::GOAL_DEPTH;
  float y = b + k * x;
  // A line that leaves the goal before the back net ends in a side net. The low side is tried
  // first; if its crossing lies outside the goal's depth, the high side is taken.
  if (!(lowY < y && y < highY)) {
    x = (lowY - b) / k;
    y = lowY;
    if (!(goalX - FieldConfig::GOAL_DEPTH < x && x < goalX)) {
      x = (highY - b) / k;
      y = highY;
    }
  }
  return CVector3(x, y, 0);
}

// Expects the keeper in the defending team and the shooter as the attackers' current baller. The
// keeper's side is drawn without regard to the outcome; data[2] alone decides that, with 1 for a
// goal and any other value for a failure.
void AnimationInterpreter::PenaltyGoal(MatchCalculator& mc, const std::array<int, 3>& data,
                                       int round) {
  Random& random = mc.GetRandom();
  PlayerCalculator& g = RequireKeeper(mc, *mc.defTeam);
  PlayerCalculator* shooter = mc.atkTeam->currentBaller;
  if (shooter == nullptr) mc.Reject("a penalty kick has no shooter");
  PlayerCalculator& s = *shooter;
  g.step = mc.calStep();
  const float t0 = mc.TimeLine();
  g.CalStatus(t0);
  const bool left = random.NextDouble() > 0.5;
  ActFromState(g, left ? ActionType::SidewaysRunLeft : ActionType::SidewaysRunRight, g.face,
               StepTime(g.step));
  g.step += 3;
  g.CalStatus(StepTime(g.step));
  const TeamEnum team = s.team->TeamId();

  if (data[2] == 1) {
    const float lowY = FieldConfig::FIELD_Y / 2 - FieldConfig::GOAL_LENGTH / 2;
    // The aim stays at least 1 inside either post, which also keeps a level shot out of the
    // side-net division by k.
    const CVector3 aim(
        0, static_cast<float>(lowY + 1 + random.NextDouble() * (FieldConfig::GOAL_LENGTH - 2)), 0);
    CVector3 e = PenaltyNetPoint(s.position, aim);
    e.SetZ(static_cast<float>(FieldConfig::GOAL_HEIGHT * random.NextDouble()));
    const CVector3 v = Ground::CalculateSpeed(mc.ballPosition, e, 3 * FieldConfig::AI_STEP_TIME);
    mc.ball->AddCommand(BallCommand(mc.TimeLine(), mc.ballPosition, v));
    // In the net the ball turns back with 8 percent of its speed.
    mc.ball->AddCommand(BallCommand(StepTime(mc.calStep() + 3), e, v * -0.08f));
    mc.calStep(mc.calStep() + 3);
    mc.SnapActionEvent(t0, g.PlayerId(), g.team->TeamId(), g.position);
    mc.PenaltyGoal(team, s.PlayerId(), g.PlayerId(), round);
  } else {
    CVector3 p = g.position;
    p.SetZ(static_cast<float>(1.5 * random.NextDouble()));
    // The shared counter has not moved yet, so the flight lasts the 3 steps of the keeper's dive
    // and ends at his position. Moving the counter earlier would shorten it.
    const CVector3 v = Ground::CalculateSpeed(
        mc.ballPosition, p, static_cast<float>(g.step - mc.calStep()) * FieldConfig::AI_STEP_TIME);
    mc.SaveActionEvent(t0, g.PlayerId(), g.team->TeamId(), p, std::make_shared<CVector3>(v));
    mc.ball->AddCommand(BallCommand(mc.TimeLine(), mc.ballPosition, v));
    // The rebound turns back into the pitch: counter-clockwise after a dive to the left.
    const float turn = static_cast<float>(40 * random.NextDouble());
    mc.ball->AddCommand(
        BallCommand(StepTime(g.step), p, (g.speed * 1.1f).RotateByDegree(left ? turn : -turn)));
    mc.calStep(g.step);
    mc.PenaltyFailed(team, s.PlayerId(), g.PlayerId(), round);
  }
  // Both branches have by now advanced the counter to the ball's arrival and reported the result;
  // the score follows, then a pause of 20 steps.
  mc.UpdatePenaltyScore();
  ActFromState(g, ActionType::Stop, g.face, StepTime(g.step));
  mc.calStep(mc.calStep() + 20);
}

}  // namespace Tobra
