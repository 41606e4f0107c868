// Each stance is a 5 x 5 block per side, one placeholder per outfield role, in the rows and
// columns of the formation grid (row 1 defence .. row 5 attack, column 0 left .. 4 right), so any
// line-up finds its shape in it. The attacking block moves up the pitch from phase to phase; the
// defending block either stands goal-side of its direct opponents or, at the kick-off and in the
// final phase, in lines of its own. Both lean toward the lane of the ball zone.
#include "tools/stancegen/StanceLayout.h"

#include <algorithm>
#include <cmath>

#include "match_engine/config/FieldConfig.h"
#include "match_engine/stance/StanceValidation.h"

namespace stancegen {

using Tobra::Role;
using Tobra::StanceCollection;
using Tobra::StancePtr;

namespace {

using Rows = float[5];
using Offsets = float[5][5];

constexpr Role kRoles[5][5] = {
    {Role::DL, Role::DCL, Role::DC, Role::DCR, Role::DR},
    {Role::WBL, Role::DMCL, Role::DMC, Role::DMCR, Role::WBR},
    {Role::ML, Role::MCL, Role::MC, Role::MCR, Role::MR},
    {Role::AML, Role::AMCL, Role::AMC, Role::AMCR, Role::AMR},
    {Role::WFL, Role::STL, Role::ST, Role::STR, Role::WFR},
};

// Lateral offsets from the centre line, attacking view (negative = the team's left, y < 37.5).
constexpr Offsets kOpenPlayOffsets = {
    {-27, -10, 0, 10, 27}, {-29, -11, 0, 11, 29}, {-28, -12, 0, 12, 28},
    {-26, -11, 0, 11, 26}, {-25, -7, 0, 7, 25},
};
// Kick-off: the two strikers close beside the centre forward, nearer the spot than the
// attacking midfielder.
constexpr Offsets kKickOffOffsets = {
    {-27, -10, 0, 10, 27}, {-29, -11, 0, 11, 29}, {-28, -12, 0, 12, 28},
    {-26, -11, 0, 11, 26}, {-25, -5, 0, 5, 25},
};
// Around the box: wing-backs overlap wide, wide midfielders tuck in, forwards close together.
constexpr Offsets kFinalOffsets = {
    {-18, -8, 0, 8, 18}, {-26, -9, 0, 9, 26}, {-19, -11, 0, 11, 19},
    {-25, -8, 0, 8, 25}, {-14, -5, 0, 5, 14},
};
constexpr Offsets kFinalDefOffsets = {
    {-13, -4.5f, 0, 4.5f, 13}, {-17, -6, 0, 6, 17}, {-21, -7, 0, 7, 21},
    {-23, -5, 0, 5, 23},       {-20, -6, 0, 6, 20},
};

enum class Defence { GoalSide, Lines };

struct Shape {
  int node;
  int id;
  Rows attRows;  // x of each attacking row
  const Offsets* attOffsets;
  float attWidth;     // scale of the attacking offsets
  Rows attWide;       // x added to columns 0 and 4
  Rows attCentre;     // x added to column 2
  int advanceColumn;  // ball-side column whose back rows push on, or -1
  Defence defence;
  // GoalSide: x gap to the direct opponent per defending row, and the share of the way toward
  // the centre line that a defender stands inside him.
  Rows gaps;
  float inside;
  // Lines: rows, offsets (the defending team's own view), width and tweaks.
  Rows defRows;
  const Offsets* defOffsets;
  float defWidth;
  Rows defWide;
  Rows defCentre;
};

constexpr Rows kOpenWide = {4, 5, 2, 0, -2};
constexpr Rows kOpenCentre = {-1, 0, 0, 0, 1};
constexpr Rows kAdvance = {5, 3, 1.5f, 0, 0};
constexpr Rows kGoalSideGaps = {8, 4.5f, 4.5f, 4.5f, 4.5f};
constexpr float kAttLean = 0.15f;  // share of the ball lane's offset from the centre line
constexpr float kDefLean = 0.3f;

Shape OpenPlay(int node, int id, const Rows& rows, int advanceColumn) {
  Shape s{};
  s.node = node;
  s.id = id;
  std::copy(rows, rows + 5, s.attRows);
  s.attOffsets = &kOpenPlayOffsets;
  s.attWidth = 0.95f;
  std::copy(kOpenWide, kOpenWide + 5, s.attWide);
  std::copy(kOpenCentre, kOpenCentre + 5, s.attCentre);
  s.advanceColumn = advanceColumn;
  s.defence = Defence::GoalSide;
  std::copy(kGoalSideGaps, kGoalSideGaps + 5, s.gaps);
  s.inside = 0.25f;
  return s;
}

std::vector<Shape> Shapes() {
  std::vector<Shape> shapes;
  // Build-up, deep in the own half (ball in band 2).
  constexpr Rows buildUp = {24, 32, 41, 50, 59};
  shapes.push_back(OpenPlay(2, 3, buildUp, 0));
  shapes.push_back(OpenPlay(12, 20, buildUp, -1));
  shapes.push_back(OpenPlay(22, 9, buildUp, 4));
  // Into midfield.
  constexpr Rows middle = {35, 44, 53, 62, 71};
  shapes.push_back(OpenPlay(3, 4, middle, 0));
  shapes.push_back(OpenPlay(13, 22, middle, -1));
  shapes.push_back(OpenPlay(23, 10, middle, 4));
  // Into the opponent's half.
  constexpr Rows advanced = {46, 56, 65, 74, 83};
  shapes.push_back(OpenPlay(14, 24, advanced, -1));
  shapes.push_back(OpenPlay(25, 12, advanced, 4));

  // The last stage: everybody within shooting reach, the defence packed in front of its goal.
  Shape final{};
  final.node = 18;
  final.id = 121;
  const Rows finalRows = {80, 85, 90, 94.5f, 99.5f};
  std::copy(finalRows, finalRows + 5, final.attRows);
  final.attOffsets = &kFinalOffsets;
  final.attWidth = 1;
  const Rows finalWide = {0, 3, 0, -1, -2};
  std::copy(finalWide, finalWide + 5, final.attWide);
  std::copy(kOpenCentre, kOpenCentre + 5, final.attCentre);
  final.advanceColumn = -1;
  final.defence = Defence::Lines;
  const Rows finalDefRows = {103.5f, 97, 92.5f, 87.5f, 82.5f};
  std::copy(finalDefRows, finalDefRows + 5, final.defRows);
  final.defOffsets = &kFinalDefOffsets;
  final.defWidth = 1;
  const Rows finalDefWide = {-1.5f, -1, 0, 0, 0};
  const Rows finalDefCentre = {0.5f, 0, 0, 0, -1};
  std::copy(finalDefWide, finalDefWide + 5, final.defWide);
  std::copy(finalDefCentre, finalDefCentre + 5, final.defCentre);
  shapes.push_back(final);

  // Kick-off: both teams in their own halves, the defending side outside the centre circle. The
  // centre forward stands nearest the zone-14 centre and takes the kick-off.
  Shape kickOff{};
  kickOff.node = 14;
  kickOff.id = 127;
  const Rows koRows = {20, 28, 35.5f, 42, 53};
  std::copy(koRows, koRows + 5, kickOff.attRows);
  kickOff.attOffsets = &kKickOffOffsets;
  kickOff.attWidth = 0.95f;
  std::copy(kOpenWide, kOpenWide + 5, kickOff.attWide);
  std::copy(kOpenCentre, kOpenCentre + 5, kickOff.attCentre);
  kickOff.advanceColumn = -1;
  kickOff.defence = Defence::Lines;
  const Rows koDefRows = {88.5f, 82, 76, 70.5f, 65};
  std::copy(koDefRows, koDefRows + 5, kickOff.defRows);
  kickOff.defOffsets = &kOpenPlayOffsets;
  kickOff.defWidth = 0.9f;
  const Rows koDefWide = {-1, -2, -1, 0, -4};
  std::copy(koDefWide, koDefWide + 5, kickOff.defWide);
  shapes.push_back(kickOff);
  return shapes;
}

// Positions are authored to a tenth of a metre, the precision of the resource.
float Tenth(float v) { return static_cast<float>(std::round(static_cast<double>(v) * 10) / 10); }

struct Spot {
  float x;
  float y;
};

void Place(const Shape& s, Spot att[5][5], Spot def[5][5]) {
  const Tobra::CVector3 zone = Tobra::Utils::GetAGridCentrePoint(s.node);
  const float mid = Tobra::FieldConfig::FIELD_Y / 2;
  const float attShift = (zone.Y() - mid) * kAttLean;
  const float defShift = (zone.Y() - mid) * kDefLean;
  for (int r = 0; r < 5; ++r) {
    for (int c = 0; c < 5; ++c) {
      float x = s.attRows[r];
      if (c == 0 || c == 4) x += s.attWide[r];
      if (c == 2) x += s.attCentre[r];
      if (c == s.advanceColumn) x += kAdvance[r];
      att[r][c] = {x, mid + (*s.attOffsets)[r][c] * s.attWidth + attShift};
    }
  }
  for (int r = 0; r < 5; ++r) {
    for (int c = 0; c < 5; ++c) {
      if (s.defence == Defence::GoalSide) {
        // Row r, column c faces the attacker of row 4 - r, column 4 - c (the left back meets the
        // right winger), goal-side of him and a little inside.
        const Spot& o = att[4 - r][4 - c];
        def[r][c] = {std::min(o.x + s.gaps[r], 105.5f), o.y + (mid + defShift - o.y) * s.inside};
      } else {
        float x = s.defRows[r];
        if (c == 0 || c == 4) x += s.defWide[r];
        if (c == 2) x += s.defCentre[r];
        // The defending team's left is y = FIELD_Y in the stance frame.
        def[r][c] = {x, mid - (*s.defOffsets)[r][c] * s.defWidth + defShift};
      }
    }
  }
}

float Distance(const Tobra::CVector3& a, const Tobra::CVector3& b) {
  const float dx = a.X() - b.X();
  const float dy = a.Y() - b.Y();
  return std::sqrt(dx * dx + dy * dy);
}

}  // namespace

void BuildLibrary(StanceCollection& library) {
  int maxId = 0;
  for (const Shape& shape : Shapes()) {
    Spot att[5][5];
    Spot def[5][5];
    Place(shape, att, def);
    auto stance = std::make_shared<Tobra::Stance>(shape.id);
    stance->SetType(shape.node);
    for (int r = 0; r < 5; ++r) {
      for (int c = 0; c < 5; ++c) {
        stance->AddPlayerPlaceHolder(true, {Tenth(att[r][c].x), Tenth(att[r][c].y)})
            ->AddRole(kRoles[r][c]);
      }
    }
    for (int r = 0; r < 5; ++r) {
      for (int c = 0; c < 5; ++c) {
        stance->AddPlayerPlaceHolder(false, {Tenth(def[r][c].x), Tenth(def[r][c].y)})
            ->AddRole(kRoles[r][c]);
      }
    }
    // The attackers nearest the ball zone may carry the ball.
    const Tobra::CVector3 zone = Tobra::Utils::GetAGridCentrePoint(shape.node);
    std::vector<Tobra::PlaceholderPtr> attackers;
    for (const auto& pp : stance->GetPlayers()) {
      if (pp->Atk()) attackers.push_back(pp);
    }
    std::stable_sort(attackers.begin(), attackers.end(), [&](const auto& a, const auto& b) {
      return Distance(a->Pos(), zone) < Distance(b->Pos(), zone);
    });
    for (size_t i = 0; i < 4 && i < attackers.size(); ++i) stance->AddPossibleBaller(attackers[i]);
    library.GetNode(shape.node).AddStance(stance);
    maxId = std::max(maxId, shape.id);
  }
  library.SetMaxStanceId(maxId + 1);
}

std::vector<std::string> CheckAuthoringRules(const StanceCollection& library) {
  std::vector<std::string> problems = Tobra::ValidateStanceLibrary(library);
  const float mid = Tobra::FieldConfig::FIELD_X / 2;
  for (const auto& node : library.Nodes()) {
    for (const StancePtr& stance : node->Stances()) {
      const std::string name = "stance (" + std::to_string(stance->Type()) + ", " +
                               std::to_string(stance->StanceId()) + ")";
      if (stance->StanceId() >= library.MaxStanceId()) {
        problems.push_back(name + ": id not below maxStanceId");
      }
      const auto& players = stance->GetPlayers();
      for (size_t i = 0; i < players.size(); ++i) {
        for (size_t j = i + 1; j < players.size(); ++j) {
          const bool sameSide = players[i]->Atk() == players[j]->Atk();
          const float min = sameSide ? kMinSpacingSameSide : kMinSpacingOtherSide;
          if (Distance(players[i]->Pos(), players[j]->Pos()) < min) {
            problems.push_back(name + ": placeholders " + std::to_string(i) + " and " +
                               std::to_string(j) + " stand closer than " + std::to_string(min) +
                               " m");
          }
        }
      }
      const Tobra::CVector3 zone = Tobra::Utils::GetAGridCentrePoint(stance->Type());
      // The defending back two lines stand between the ball zone and their goal.
      for (size_t i = 0; i < players.size(); ++i) {
        const auto& pp = players[i];
        const bool backLines =
            !pp->GetRoles().empty() && Tobra::RoleToSlot(pp->GetRoles()[0]) / 10 <= 2;
        if (!pp->Atk() && backLines && pp->Pos().X() < zone.X()) {
          problems.push_back(name + ": defending placeholder " + std::to_string(i) +
                             " stands behind the ball zone");
        }
      }
      if (stance->Type() == 14 && stance->StanceId() == 127) {
        const Tobra::CVector3 centre(mid, Tobra::FieldConfig::FIELD_Y / 2, 0);
        for (size_t i = 0; i < players.size(); ++i) {
          const auto& pp = players[i];
          if (pp->Atk() && pp->Pos().X() > mid - 1) {
            problems.push_back(name + ": attacker " + std::to_string(i) + " outside its own half");
          }
          if (!pp->Atk() &&
              (pp->Pos().X() < mid + 1 || Distance(pp->Pos(), centre) < 9.15f + 0.3f)) {
            problems.push_back(name + ": defender " + std::to_string(i) +
                               " in the other half or the centre circle");
          }
        }
      }
    }
  }
  return problems;
}

}  // namespace stancegen
