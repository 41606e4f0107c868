// Team-calculator picks, tests and line-ups the round pipeline does not call: the key players of
// the back and front lines, random and nearest supporters, pass lanes and targets, players
// leaving the pitch, and the kick-off line-ups with the kick-off itself.
//
// Expressions that mix a draw (a double) with float state are evaluated in double and narrowed
// to float when stored, as everywhere in the calculation.
#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "match_engine/calc/MatchCalculator.h"
#include "match_engine/calc/TeamCalculator.h"
#include "match_engine/calc/PlayerMoves.h"
#include "match_engine/config/EntityConfig.h"
#include "match_engine/config/FieldConfig.h"
#include "match_engine/config/PositionConfig.h"
#include "match_engine/motion/StepGeometry.h"
#include "match_engine/pitch/TacticsGrid.h"

namespace Tobra {

namespace {

// Bounds the draws of GetARecver, which unlike PickRandom settles for its last pick instead of
// rejecting the round.
constexpr int RECVER_TRIES = 5;
// Grid distances beyond this bound are never nearest.
constexpr int CLOSEST_BOUND = 10;
// The opening of a lane nothing obstructs, and of one blocked by an opponent close to the
// carrier (radians).
constexpr float OPEN_LANE = 5;
// Small but above 0, so a crowded lane loses to a more open one yet its supporter can still be
// chosen when nothing better exists.
constexpr float CROWDED_LANE = 0.05f;
constexpr float CROWDED_DIST = 2;
// Opponents behind the carrier (cosine <= 0) farther than this do not obstruct a lane.
constexpr float BEHIND_DIST = 4;

// Needs a player in a slot, so callers test Grid() first. Different slots can share a sum: [1,3]
// and [2,2] both give 4 and count as distance 0.
int GridSum(const PlayerCalculator& p) { return p.Grid()->Pos()[0] + p.Grid()->Pos()[1]; }

// A missing baller is treated as a wrong order of calls and throws, while round data that cannot
// be played goes through Reject. Checking the slot as well makes GridSum usable on the result.
const PlayerCalculator& RequireBaller(const PlayerCalculator* baller, const char* operation) {
  if (baller == nullptr || baller->Grid() == nullptr) {
    throw std::logic_error(std::string(operation) + " needs a current baller in a slot");
  }
  return *baller;
}

}  // namespace

// Draws until ok accepts a player, so accepted players are equally likely but the number of draws
// varies. none_of is true for an empty list, so an empty team is rejected before the list is
// indexed. The body is in this source file, so only code here can instantiate the template.
template <class Ok>
PlayerCalculator* TeamCalculator::PickRandom(Ok ok, const char* what) {
  if (std::none_of(players.begin(), players.end(), ok)) {
    match->Reject(std::string("no ") + what + " to pick for team " + TeamText(teamId));
  }
  for (int tries = 0; tries < MAX_PICK_TRIES; ++tries) {
    const double r = NextDouble();
    PlayerCalculator* p = players[static_cast<size_t>(static_cast<double>(players.size()) * r)];
    if (ok(p)) return p;
  }
  match->Reject(std::string("no ") + what + " found for team " + TeamText(teamId) + " in " +
                std::to_string(MAX_PICK_TRIES) + " picks");
}

// Takes a snapshot: the pointers do not follow later slot changes or substitutions, so this has to
// be called again after them.
void TeamCalculator::InitKeyDefender() {
  leftDefender = GetPlayerByPosId(10);
  rightDefender = GetPlayerByPosId(14);
  leftCenterDefender = GetPlayerByPosId(11);
  rightCenterDefender = GetPlayerByPosId(13);
}

void TeamCalculator::InitKeySurpporter() {
  rightSupporter = GetPlayerByPosId(34);
  leftSupporter = GetPlayerByPosId(30);
  lstSupporter = GetPlayerByPosId(51);
  rstSupporter = GetPlayerByPosId(53);
}

// The empty answer for a role without a slot depends on RoleToSlot giving -1 or 0; another id that
// names no slot throws.
PlayerCalculator* TeamCalculator::GetPlayerByRole(Role role) const {
  return GetPlayerByPosId(RoleToSlot(role));
}

std::vector<PlayerCalculator*> TeamCalculator::GetPlayers(const PlayerCalculator* exception,
                                                          std::span<const int> pos) const {
  std::vector<PlayerCalculator*> result;
  for (int slot : pos) {
    // With a null exception nobody is left out by identity, and the result may be empty, so
    // callers must test it before indexing.
    PlayerCalculator* p = GetPlayerByPosId(slot);
    if (p != nullptr && p != exception && p->CanMove()) result.push_back(p);
  }
  return result;
}

PlayerCalculator* TeamCalculator::GetARandomPlayer() {
  return PickRandom(
      [](const PlayerCalculator* p) { return p->PosId() != KEEPER_SLOT && p->PosId() < 30; },
      "back player");
}

// Without a current baller only the keeper is excluded.
PlayerCalculator* TeamCalculator::GetARandomSurpporter() {
  return PickRandom(
      [this](const PlayerCalculator* p) { return p->PosId() != KEEPER_SLOT && p != currentBaller; },
      "supporter");
}

// The stage has no influence on the pick. A draw that hits the given player is repeated, so one to
// five draws are used; a team consisting only of that player returns him after all five.
PlayerCalculator* TeamCalculator::GetARecver(const PlayerCalculator* player, Stage) {
  if (players.empty()) return nullptr;
  PlayerCalculator* pick = nullptr;
  for (int tries = 0; tries < RECVER_TRIES; ++tries) {
    pick = players[static_cast<size_t>(static_cast<double>(players.size()) * NextDouble())];
    if (pick != player) break;
  }
  return pick;
}

void TeamCalculator::GetAClosestSurpporter() {
  const int ballerSum = GridSum(RequireBaller(currentBaller, "GetAClosestSurpporter"));
  int best = CLOSEST_BOUND;
  std::vector<PlayerCalculator*> nearest;
  for (PlayerCalculator* p : players) {
    if (p->PosId() == KEEPER_SLOT || p == currentBaller || p->Grid() == nullptr) continue;
    const int d = std::abs(GridSum(*p) - ballerSum);
    // A strictly nearer player discards those collected so far, and an equal one joins them. For a
    // baller with sum 4 and mates with sums 7, 3 and 5, the distances 3, 1 and 1 leave the last
    // two to the draw. A distance of exactly CLOSEST_BOUND still counts.
    if (d < best) {
      best = d;
      nearest.assign(1, p);
    } else if (d == best) {
      nearest.push_back(p);
    }
  }
  // No draw is made when nobody qualifies, and objectBaller is then cleared rather than left at
  // its old value.
  objectBaller =
      nearest.empty()
          ? nullptr
          : nearest[static_cast<size_t>(static_cast<double>(nearest.size()) * NextDouble())];
}

void TeamCalculator::UpdatePlayerClosestToBall(bool atk) {
  const TeamCalculator* other = match->GetTheOtherTeam(teamId);
  const PlayerCalculator* carrier = other != nullptr ? other->currentBaller : nullptr;
  PlayerCalculator* closest = nullptr;
  if (atk && carrier != nullptr && carrier->Grid() != nullptr) {
    const int carrierSum = GridSum(*carrier);
    int best = std::numeric_limits<int>::max();
    for (PlayerCalculator* p : players) {
      if (p->Grid() == nullptr) continue;
      // Seen from the other side, row r becomes 6 - r and column c becomes 4 - c, so the mirrored
      // sum is 10 minus the carrier's. A carrier at [5,2] has sum 7, so a player at [1,2], sum 3,
      // is at distance 0. The keeper is not skipped here, and on a tie the earlier player in the
      // list stays.
      const int d = std::abs(10 - carrierSum - GridSum(*p));
      if (d < best) {
        best = d;
        closest = p;
      }
    }
  } else {
    float best = std::numeric_limits<float>::max();
    for (PlayerCalculator* p : players) {
      if (p->PosId() == KEEPER_SLOT) continue;
      const float d = p->position.Distance2(match->ballPosition);
      if (d < best) {
        best = d;
        closest = p;
      }
    }
  }
  playerClosestToBall = closest;
}

bool TeamCalculator::IsInShootPrepareArea(float x, float y) const {
  constexpr float DEEPER = 15;
  constexpr float WIDER = 10;
  const bool home = teamId == TeamEnum::Home;
  // Home attacks toward high x, so its area grows by lowering minX; away attacks toward x = 0 and
  // raises maxX. The bounds changed are those of a local object.
  TacticsGrid area(home ? 22 : 1);
  if (home) {
    area.minX -= DEEPER;
  } else {
    area.maxX += DEEPER;
  }
  area.minY -= WIDER;
  area.maxY += WIDER;
  return x >= area.minX && x <= area.maxX && y >= area.minY && y <= area.maxY;
}

bool TeamCalculator::IsClosestThanOhters(const CVector3& pos, const CVector3& point) const {
  const float d = pos.Distance(point);
  // The strict comparison means a player at the same distance, including one standing at pos
  // himself, does not count against it. An empty team gives true.
  return std::none_of(players.begin(), players.end(),
                      [&](const PlayerCalculator* p) { return p->position.Distance(point) < d; });
}

bool TeamCalculator::CanPassDirectly(const CVector3& ballerPos, const CVector3& recverPos) const {
  const CVector3 line = recverPos - ballerPos;
  const float length = line.VectorMag();
  // Without this the next line would divide by zero.
  if (length == 0) return false;
  const CVector3 dir = line * (1 / length);
  for (const PlayerCalculator* p : players) {
    const CVector3 v = p->position - ballerPos;
    const float projection = v * dir;
    const float lateral = (v - dir * projection).VectorMag();
    // The cone opens from the passer: an opponent 10 m along the line blocks within 10 /
    // INTER_DIST_C m to either side, one 5 m along within half that. For an opponent behind the
    // passer the projection is negative, so the lateral test fails and he never blocks; one level
    // with the receiver or beyond him does not either.
    if (projection < length && lateral < projection / FieldConfig::INTER_DIST_C) return false;
  }
  return true;
}

float TeamCalculator::GetASurpporter() {
  const PlayerCalculator& baller = RequireBaller(currentBaller, "GetASurpporter");
  const int ballerSum = GridSum(baller);

  std::vector<PlayerCalculator*> candidates;
  for (int row = 1; row < GridNumbering::ROW; ++row) {
    // The forward rows are searched only while at most three mates have been found, and the check
    // runs between rows, so a row once begun is scanned to its end.
    if (row > 3 && candidates.size() > 3) break;
    for (int column = 0; column < GridNumbering::COL; ++column) {
      if (row >= 3 && (column == 0 || column == GridNumbering::COL - 1)) continue;
      PlayerCalculator* p = OccupantAt(row, column);
      if (p != nullptr && p != &baller) candidates.push_back(p);
    }
  }

  // Wide players count one step farther away.
  auto gridDistance = [&](const PlayerCalculator& p) {
    // The extra step is added to the mate's sum before the difference is taken: with the baller at
    // sum 4, a mate at [2,4] gives |4 - 7| = 3 and misses the first pass.
    const int column = p.Grid()->Pos()[1];
    const int wide = column == 0 || column == GridNumbering::COL - 1 ? 1 : 0;
    return std::abs(ballerSum - (GridSum(p) + wide));
  };
  std::vector<PlayerCalculator*> shortlist;
  // The first pass, at threshold 2, takes every mate that close. Later passes widen the limit by
  // one and stop as soon as two are listed, so distant mates only fill a shortage. Erasing a
  // chosen candidate keeps him from being listed again.
  for (int threshold = 2; threshold <= 10; ++threshold) {
    for (auto it = candidates.begin(); it != candidates.end();) {
      if (threshold >= 3 && shortlist.size() > 1) break;
      if (gridDistance(**it) <= threshold) {
        shortlist.push_back(*it);
        it = candidates.erase(it);
      } else {
        ++it;
      }
    }
  }

  const TeamCalculator* other = match->GetTheOtherTeam(teamId);
  const float time = StepTime(baller.step);
  float bestAngle = 0;
  PlayerCalculator* best = nullptr;
  for (PlayerCalculator* s : shortlist) {
    // The lane runs to where the supporter will be at the time of the baller's step, while baller
    // and opponents are taken at their current positions.
    const CVector3 target = s->GetPosition(time);
    const CVector3 lane = Direction(baller.position, target);
    const float laneLength = baller.position.Distance(target);
    float opening = OPEN_LANE;
    for (const PlayerCalculator* o : other->Players()) {
      if (o->PosId() == KEEPER_SLOT) continue;
      const float d = baller.position.Distance(o->position);
      if (d >= laneLength) continue;
      const CVector3 toOpponent = Direction(baller.position, o->position);
      if (toOpponent * lane <= 0 && d > BEHIND_DIST) continue;
      const float angle = d < CROWDED_DIST ? CROWDED_LANE : Angle(toOpponent, lane);
      // The narrowest angle decides: opponents at 0.9 and 0.4 radians leave an opening of 0.4. A
      // real angle is at most about 3.14, so OPEN_LANE, at 5, beats every obstructed lane.
      opening = std::min(opening, angle);
    }
    // The null test accepts the first supporter whatever his opening. The strict comparison then
    // keeps the earlier of two equal ones, which makes the order of the shortlist matter.
    if (best == nullptr || opening > bestAngle) {
      best = s;
      bestAngle = opening;
    }
  }
  // objectBaller keeps its previous value in this case.
  if (best == nullptr) return 0;
  objectBaller = best;
  return bestAngle;
}

CVector3 TeamCalculator::GetARecverPoint(const PlayerCalculator& baller,
                                         const PlayerCalculator& recver) {
  if (!recver.CurrentCommand()) {
    throw std::logic_error("Player " + recver.PlayerId() + " has no command");
  }
  const float forward = teamId == TeamEnum::Home ? 1.0f : -1.0f;
  CVector3 target = recver.position;
  target.SetX(target.X() + recver.CurrentCommand()->Speed().X());
  // The base for every later choice: the receiver's x after adding his current speed in x.
  // Stepping back past it means there is no open lane ahead of him.
  const float ledFrom = target.X();
  const auto pos = GridNumbering::Int2PosId(recver.PosId());
  double lead = 2;
  // Only receivers in rows 0 to 2 and columns 1 to 3 use a draw here, for a lead between 2 and 4
  // m; the others keep exactly 2 m and leave the generator alone.
  if (pos[0] >= 0 && pos[0] <= 2 && pos[1] >= 1 && pos[1] <= 3) lead = 2 + 2 * NextDouble();
  // Always starts again from ledFrom, so calling it a second time undoes the steps back. With
  // ledFrom 50 and lead 2, home aims at 52 and away at 48, unless the margin clamps it.
  auto ledX = [&](float margin) {
    float x = static_cast<float>(ledFrom + lead * forward);
    if (x > FieldConfig::FIELD_X - margin) x = FieldConfig::FIELD_X - margin;
    if (x < margin) x = margin;
    return x;
  };
  target.SetX(ledX(3));

  const TeamCalculator* other = match->GetTheOtherTeam(teamId);
  // Steps back 1 m per failed test. For home with ledFrom 50 and a first target of 52, the points
  // 52, 51 and 50 are tested; 49 lies behind, so the fallback below runs once and leaves the loop.
  while (!other->CanPassDirectly(baller.position, target)) {
    target.SetX(target.X() - forward);
    const bool behind = forward > 0 ? target.X() < ledFrom : target.X() > ledFrom;
    if (!behind) continue;
    // No open lane ahead of the receiver: back to the lead, short of where an opponent would be
    // first to the ball, lofted. The step back ends at the pitch margin.
    constexpr float MARGIN = 5;
    target.SetX(ledX(MARGIN));
    auto opponentFirst = [&] {
      const float own = recver.position.Distance(target);
      return std::any_of(
          other->Players().begin(), other->Players().end(),
          [&](const PlayerCalculator* o) { return o->position.Distance(target) < own; });
    };
    while (opponentFirst()) {
      // The step is checked before it is stored, so the target never passes the margin, and the
      // loop ends even if an opponent stays nearer all the way.
      const float next = target.X() - forward;
      if (next < MARGIN || next > FieldConfig::FIELD_X - MARGIN) break;
      target.SetX(next);
    }
    // Gives a height from 0.1 up to 1.6 m. This draw happens only in the fallback, so the number
    // of draws depends on where the opponents stand.
    target.SetZ(static_cast<float>(0.1 + 1.5 * NextDouble()));
    break;
  }
  return target;
}

// All slots are checked without stopping at the first match, because a slot may still name a
// player whose own reference points elsewhere. The player himself stays owned by playersMap and
// can still be found by id.
void TeamCalculator::LeavePitch(PlayerCalculator& player) {
  const auto it = std::find(players.begin(), players.end(), &player);
  if (it != players.end()) players.erase(it);
  for (const auto& grid : grids) {
    if (grid->GetPlayer() == &player) grid->RemovePlayer();
  }
  player.SetGrid(nullptr);
}

void TeamCalculator::FieldOff(const std::string& playerId) {
  PlayerCalculator& p = RequirePlayer(playerId);
  LeavePitch(p);
  // Keeps the injured list free of duplicates, which matters because Switch erases only one entry.
  if (!IsInjured(p)) injury.push_back(&p);
  p.SetCantMove(true);
}

void TeamCalculator::SendOff(const std::string& playerId) {
  PlayerCalculator& p = RequirePlayer(playerId);
  LeavePitch(p);
  // From here on RedefinePlayer ignores him, so a later slot change cannot bring him back onto the
  // pitch.
  p.sendOff = true;
}

// Follows a single transit step rather than the whole chain of GetAPlayerAround. The first player
// found need not be movable, but a transit player must be. A draw is used only when there is a
// transit candidate.
int TeamCalculator::GetAPlayerAround1(const std::array<int, 2>& current) {
  for (int row = 1; row < GridNumbering::ROW; ++row) {
    for (int column = 0; column < GridNumbering::COL; ++column) {
      const std::array<int, 2> at{row, column};
      if (at == current || OccupantAt(row, column) == nullptr) continue;
      const int transit = GetATransitPlayer(at, current);
      return transit != 0 ? transit : GridNumbering::PosId2Int(row, column);
    }
  }
  return 0;
}

void TeamCalculator::InitMiddleKickoffPosition(bool atk) {
  const bool home = teamId == TeamEnum::Home;
  // This part must run before the loop: it places the ball the others turn to face and sets the
  // kick-off flag that keeps the taker on the centre spot. The taker faces his own goal, so Init
  // must have set defGoalPosition.
  if (atk) {
    const CVector3 centre(FieldConfig::FIELD_X / 2, FieldConfig::FIELD_Y / 2, 0);
    match->PlaceBall(centre, match->TimeLine());
    PlayerCalculator* kicker = GetAMiddleKicker();
    if (kicker == nullptr) match->Reject("team " + TeamText(teamId) + " has nobody to kick off");
    StopAtCurrentStep(*match, *kicker, centre, Direction(centre, defGoalPosition));
    kicker->SetKickoff(true);
    currentBaller = kicker;
    objectBaller = GetAMiddleRecver(kicker);
  }
  for (PlayerCalculator* p : players) {
    // The kick-off taker stays on the ball.
    if (p->Kickoff()) {
      p->SetKickoff(false);
      continue;
    }
    double x = 0;
    double y = 0;
    if (p->PosId() == KEEPER_SLOT) {
      x = 5;
      y = FieldConfig::FIELD_Y / 2 - 1 + 2 * NextDouble();
    } else {
      const auto [row, column] = GridNumbering::Int2PosId(p->PosId());
      // Worked out as for home and mirrored below for away. Slot [3,2] gets x = MIDDLE_BASE_X + 8
      // and y from 36.5 to 38.5. Slot [1,1] gets x = MIDDLE_BASE_X + 3 and y from 25.5 to 27.5,
      // including the 4 m shift toward the middle.
      x = FieldConfig::MIDDLE_BASE_X + (row - 1) * 4 + std::abs(2 - column) * 3;
      y = 7.5 + 15 * column - 1 + 2 * NextDouble();
      if (column == 1) y += 4;
      if (column == 3) y -= 4;
    }
    CVector3 point(static_cast<float>(x), static_cast<float>(y), 0);
    if (!home) {
      point.SetX(FieldConfig::FIELD_X - point.X());
      point.SetY(FieldConfig::FIELD_Y - point.Y());
    }
    StopAtCurrentStep(*match, *p, point, Direction(point, match->ballPosition));
  }
}

// Takes any occupant, movable or not. With only columns 0 and 3 filled in the front row it returns
// column 0, while InitMiddleKickoffKickerPosition would try column 3 first.
PlayerCalculator* TeamCalculator::GetAMiddleKicker() const {
  for (int row = GridNumbering::ROW - 1; row >= 0; --row) {
    for (int column : {2, 1, 0, 3, 4}) {
      if (PlayerCalculator* p = OccupantAt(row, column)) return p;
    }
  }
  return nullptr;
}

PlayerCalculator* TeamCalculator::GetAMiddleRecver(const PlayerCalculator* kicker) {
  std::vector<PlayerCalculator*> candidates;
  for (PlayerCalculator* p : players) {
    if (p->PosId() != KEEPER_SLOT && p != kicker) candidates.push_back(p);
  }
  // The keeper fallback uses no draw and may itself be null when his slot is empty.
  if (candidates.empty()) return GetPlayerByPosId(KEEPER_SLOT);
  return candidates[static_cast<size_t>(static_cast<double>(candidates.size()) * NextDouble())];
}

// Expects InitMiddleKickoffKickerPosition to have run for the team taking the kick-off. Its flag
// spares the taker from being moved off the ball, and is cleared here so that it serves one
// line-up only.
void TeamCalculator::InitMiddleKickoffPosition(float time, bool home) {
  for (PlayerCalculator* p : players) {
    if (p->Kickoff()) {
      p->SetKickoff(false);
      continue;
    }
    const CVector3 point = GetGrid(p->PosId()).GetAMiddleKickOffPoint(home, match->GetRandom());
    p->SetTimeLine(time);
    StopCommandAt(*p, point, p->face, time);
  }
}

void TeamCalculator::InitGateBallKickoffPosition(float time, bool home) {
  for (PlayerCalculator* p : players) {
    CVector3 point = GetGrid(p->PosId()).GetAMiddleKickOffPoint(home, match->GetRandom());
    if (p->PosId() != KEEPER_SLOT) {
      point.SetX(point.X() + (home ? 3.0f : -3.0f));
      // The jitter is up to 2 m either way, so home players end 1 to 5 m further forward and away
      // players the same in the other direction. Sideways it is up to 5 m. The x draw comes before
      // the y draw, and swapping them would change the positions.
      point.SetX(static_cast<float>(point.X() + 4 * NextDouble() - 2));
      point.SetY(static_cast<float>(point.Y() + 10 * NextDouble() - 5));
    }
    p->SetTimeLine(time);
    StopCommandAt(*p, point, p->face, time);
  }
}

void TeamCalculator::InitMiddleKickoffKickerPosition(float time) {
  for (int row = GridNumbering::ROW - 1; row >= 0; --row) {
    for (int column : {2, 1, 3, 0, 4}) {
      PlayerCalculator* p = MovableAt(row, column);
      if (p == nullptr) continue;
      // Just behind the ball on the centre spot, facing it.
      const CVector3 spot(FieldConfig::FIELD_X / 2,
                          FieldConfig::FIELD_Y / 2 + EntityConfig::CONTROL_DIST, 0);
      const CVector3 face(0, -1, 0);
      p->SetTimeLine(time);
      StopCommandAt(*p, spot, face, time);
      // Read and cleared by the timed InitMiddleKickoffPosition, which must therefore come after
      // this call.
      p->SetKickoff(true);
      currentBaller = p;
      return;
    }
  }
  match->Reject("team " + TeamText(teamId) + " has nobody to kick off");
}

void TeamCalculator::MiddlKickoff() {
  // The reference is bound to the player, not to the currentBaller pointer, so it still names the
  // kicker when the pass is made and after currentBaller moves on.
  const PlayerCalculator& baller = RequireBaller(currentBaller, "MiddlKickoff");
  // The clock advances before the pass, so the pass is made at the new time.
  match->TimeLine(match->TimeLine() + 1);
  const auto candidates = GetPlayers(&baller, PositionConfig::MIDDLEKICKOFF);
  PlayerCalculator* recver =
      candidates.empty()
          ? GetPlayerByPosId(KEEPER_SLOT)
          : candidates[static_cast<size_t>(static_cast<double>(candidates.size()) * NextDouble())];
  if (recver == nullptr) match->Reject("team " + TeamText(teamId) + " has nobody to kick off to");
  match->Pass(teamId, baller.PlayerId(), recver->PlayerId(), PassType::ShortPass);
  currentBaller = recver;
  // The kick's direction and strength are drawn and not used.
  NextDouble();
  // Both draws must stay, since removing them would shift every later draw of the match.
  NextDouble();
}

}  // namespace Tobra
