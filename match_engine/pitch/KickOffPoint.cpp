#include "match_engine/pitch/KickOffPoint.h"

#include "match_engine/config/EntityConfig.h"
#include "match_engine/config/FieldConfig.h"

namespace Tobra {

namespace {

struct Point {
  float x, y;
};

// Rows 1..5, columns 0..4, for the team taking the kick-off; slot 52's x is drawn instead.
constexpr Point kTable[5][5] = {
    {{35, 17}, {31, 27}, {28, 37}, {31, 47}, {35, 58}},
    {{40, 13}, {40, 25}, {32, 37}, {40, 50}, {40, 62}},
    {{46, 10}, {46, 18}, {38, 37}, {46, 57}, {46, 65}},
    {{54, 9}, {47, 30}, {44, 37}, {47, 45}, {54, 66}},
    {{54, 20}, {54, 27}, {0, 29}, {54, 48}, {54, 55}},
};

}  // namespace

CVector3 MiddleKickOffPoint(int posId, bool kickoff, Random& random) {
  // Each expression holding a draw is evaluated in double and narrowed when stored.
  const double r1 = random.NextDouble();
  const double r2 = random.NextDouble();
  const double radius = EntityConfig::PLAYER_RADIUS;
  CVector3 point(0, 0, 0);
  const int row = posId / 10;
  const int column = posId % 10;
  if (posId >= 10 && posId <= 54 && column <= 4) {
    const Point& p = kTable[row - 1][column];
    if (posId == 52) {
      const double r3 = random.NextDouble();
      point.SetX(static_cast<float>(51 - 3 * r3));
    } else {
      point.SetX(static_cast<float>(p.x + r1 * radius));
    }
    point.SetY(static_cast<float>(p.y + r2 * radius));
  } else if (posId == 2) {
    const double r3 = random.NextDouble();
    point.SetX(static_cast<float>(8 + 4 * r3));
    point.SetY(FieldConfig::FIELD_Y / 2);
  }
  if (!kickoff) {
    point.SetX(FieldConfig::FIELD_X - point.X());
    point.SetY(FieldConfig::FIELD_Y - point.Y());
  }
  return point;
}

}  // namespace Tobra
