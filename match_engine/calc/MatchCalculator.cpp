#include "match_engine/calc/MatchCalculator.h"

#include <stdexcept>
#include <unordered_set>

#include "match_engine/config/EntityConfig.h"
#include "match_engine/config/FieldConfig.h"
#include "match_engine/motion/MovementPrimitives.h"
#include "match_engine/motion/PlayerCommands.h"
#include "match_engine/timeline/Match.h"

namespace Tobra {

namespace {

constexpr int KEEPER_SLOT = 2;

// A stop command at `position` facing and turning to `face`, then the player is brought up to
// the calculator's step.
void StopAndRefresh(MatchCalculator& mc, PlayerCalculator& p, const CVector3& position,
                    const CVector3& face) {
  ActionStop::Act(p, position, CVector3(), face, face, mc.timeLine);
  p.step = mc.step;
  p.CalStatus(mc.timeLine);
}

}  // namespace

MatchCalculator::MatchCalculator(Match& m) : match(m) {
  tacticsGrids.reserve(TacticsGrid::COUNT);
  for (int id = 0; id < TacticsGrid::COUNT; ++id) tacticsGrids.emplace_back(id);
  if (!match.playerEvaluator) match.playerEvaluator = std::make_shared<MotionEvaluator>();
}

MatchCalculator::~MatchCalculator() = default;

void MatchCalculator::SetCalStep(int s) {
  step = s;
  timeLine = static_cast<float>(s) * FieldConfig::AI_STEP_TIME;
}

int MatchCalculator::CalStep() const { return step % FieldConfig::AI_STEP; }

void MatchCalculator::UpDateBallPosition() {
  ballPosition = ball->GetPosition(static_cast<float>(step) * FieldConfig::AI_STEP_TIME);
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

void MatchCalculator::SetTeam(std::unique_ptr<TeamCalculator> team, bool isHome) {
  team->match = this;
  (isHome ? home : away) = std::move(team);
}

Random& MatchCalculator::GetRandom() const { return match.random; }

void MatchCalculator::Reject(const std::string& cause) const {
  throw std::runtime_error("Round " + std::to_string(roundIndex) + ": " + cause);
}

void MatchCalculator::InitPenaltyPosition(const std::array<int, 3>& data) {
  atkTeam = GetTeam(static_cast<TeamEnum>(data[0]));
  defTeam = GetTheOtherTeam(static_cast<TeamEnum>(data[0]));
  if (atkTeam == nullptr || defTeam == nullptr) {
    Reject("a penalty kick names team " + std::to_string(data[0]));
  }
  const CVector3 mark(11.86f, FieldConfig::FIELD_Y / 2, 0);
  const float runUp = EntityConfig::CONTROL_DIST + 0.5f * EntityConfig::PLAYER_ACCEL *
                                                       (5 * FieldConfig::AI_STEP_TIME) *
                                                       (5 * FieldConfig::AI_STEP_TIME);
  Random& random = GetRandom();

  const bool atkHome = atkTeam->TeamId() == TeamEnum::Home;
  float y = FieldConfig::FIELD_Y / 2;
  for (PlayerCalculator* p : atkTeam->Players()) {
    p->SetTimeLine(timeLine);
    if (p->PosId() == data[1]) {
      auto ballCommand = std::make_shared<Command>();
      ballCommand->time = timeLine;
      *ballCommand->position = mark;
      ball->AddCommand(ballCommand);
      ballPosition = mark;
      const double r = random.NextDouble();
      const CVector3 d = CVector3(1, 0, 0).RotateByDegree(static_cast<float>(r * 90 - 45));
      StopAndRefresh(*this, *p, mark + d * runUp, -d);
      atkTeam->currentBaller = p;
    } else if (p->PosId() == KEEPER_SLOT) {
      StopAndRefresh(*this, *p, CVector3(1, FieldConfig::FIELD_Y / 2 - 15, 0), CVector3(0, 1, 0));
    } else {
      y += atkHome ? 1.0f : -1.0f;
      const double r = random.NextDouble();
      StopAndRefresh(*this, *p, CVector3(static_cast<float>(55 - 0.5 + r), y, 0),
                     CVector3(-1, 0, 0));
    }
  }

  const bool defHome = defTeam->TeamId() == TeamEnum::Home;
  y = FieldConfig::FIELD_Y / 2;
  for (PlayerCalculator* p : defTeam->Players()) {
    p->SetTimeLine(timeLine);
    if (p->PosId() == KEEPER_SLOT) {
      StopAndRefresh(*this, *p, CVector3(0, FieldConfig::FIELD_Y / 2, 0), CVector3(1, 0, 0));
    } else {
      y += defHome ? 1.0f : -1.0f;
      const double r = random.NextDouble();
      StopAndRefresh(*this, *p, CVector3(static_cast<float>(55 - 0.5 + r), y, 0),
                     CVector3(-1, 0, 0));
    }
  }
}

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
    if (!list || list->Index() != events->Index() || !done.insert(p).second) return;
    list->SetEndTime(timeLine);
    playback->GetPlayerByPlayerId(p->PlayerId()).AddPeriod(list);
  };
  for (PlayerCalculator* p : team.Players()) hand(p);
  for (PlayerCalculator* p : team.Injury()) hand(p);
}

void MatchCalculator::Transfer() {
  TransferTeam(*home);
  TransferTeam(*away);
  if (match.ball == nullptr) throw std::logic_error("The match has no ball");
  ball->Commands()->SetEndTime(timeLine);
  match.ball->AddPeriod(ball->Commands());
  events->SetEndTime(timeLine);
  match.AddPeriod(events);
  actionEvents->SetEndTime(timeLine);
  match.actionList.AddPeriod(actionEvents);
}

}  // namespace Tobra
