#include "match_engine/pitch/Grid.h"

#include <gtest/gtest.h>

#include "match_engine/pitch/Role.h"

namespace Tobra {
namespace {

struct FakePlayer {
  void SetGrid(BasicGrid<FakePlayer>* g) { grid = g; }
  BasicGrid<FakePlayer>* grid = nullptr;
};

struct FakeCalculator {
  void SetGrid(BasicGridCalculator<FakeCalculator>* g) { grid = g; }
  BasicGridCalculator<FakeCalculator>* grid = nullptr;
};

TEST(GridNumbering, ConvertsBetweenSlotIdAndRowColumn) {
  EXPECT_EQ(Grid::ROW, 6);
  EXPECT_EQ(Grid::COL, 5);
  EXPECT_EQ(Grid::Int2PosId(52), (std::array<int, 2>{5, 2}));
  EXPECT_EQ(Grid::Int2PosId(2), (std::array<int, 2>{0, 2}));
  EXPECT_EQ(Grid::PosId2Int(0, 2), 2);
  EXPECT_EQ(Grid::PosId2Int(3, 4), 34);
}

TEST(RoleTable, MapsEveryRoleToItsSlot) {
  const struct {
    Role role;
    int slot;
  } cases[] = {
      {Role::GK, 2},
      {Role::DL, 10},
      {Role::DCL, 11},
      {Role::DC, 12},
      {Role::DCR, 13},
      {Role::DR, 14},
      {Role::WBL, 20},
      {Role::WBR, 24},
      {Role::DMCL, 21},
      {Role::DMC, 22},
      {Role::DMCR, 23},
      {Role::MC, 32},
      {Role::MCL, 31},
      {Role::MCR, 33},
      {Role::ML, 30},
      {Role::MR, 34},
      {Role::AMC, 42},
      {Role::AMCL, 41},
      {Role::AMCR, 43},
      {Role::AML, 40},
      {Role::AMR, 44},
      {Role::STL, 51},
      {Role::STR, 53},
      {Role::ST, 52},
      {Role::WFL, 50},
      {Role::WFR, 54},
      {Role::VOID, -1},
      {static_cast<Role>(-1), -1},
      {static_cast<Role>(99), -1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RoleToSlot(c.role), c.slot) << static_cast<int>(c.role);
    if (c.slot >= 0) {
      EXPECT_EQ(SlotToRole(c.slot), c.role);
    }
  }
  EXPECT_EQ(SlotToRole(0), Role::VOID);
  EXPECT_EQ(SlotToRole(60), Role::VOID);
}

TEST(Grid, SetsPositionAndLinksItsPlayerBothWays) {
  BasicGrid<FakePlayer> empty;
  EXPECT_EQ(empty.GetPosId(), 0);
  EXPECT_EQ(empty.Pos(), (std::array<int, 2>{0, 0}));

  BasicGrid<FakePlayer> slot(3, 4);
  EXPECT_EQ(slot.GetPosId(), 34);
  slot.SetPosId(std::array<int, 2>{5, 1});
  EXPECT_EQ(slot.GetPosId(), 51);
  EXPECT_EQ(slot.Pos(), (std::array<int, 2>{5, 1}));

  FakePlayer first, second;
  slot.SetPlayer(&first);
  EXPECT_EQ(slot.GetPlayer(), &first);
  EXPECT_EQ(first.grid, &slot);

  // A replacement re-points the slot only: the old player keeps its stale reference.
  slot.SetPlayer(&second);
  EXPECT_EQ(slot.GetPlayer(), &second);
  EXPECT_EQ(second.grid, &slot);
  EXPECT_EQ(first.grid, &slot);

  // Setting none leaves the previous player's reference as it was.
  slot.SetPlayer(nullptr);
  EXPECT_EQ(slot.GetPlayer(), nullptr);
  EXPECT_EQ(second.grid, &slot);

  slot.SetPlayer(&second);
  slot.RemovePlayer();
  EXPECT_EQ(slot.GetPlayer(), nullptr);
  EXPECT_EQ(second.grid, nullptr);
  slot.RemovePlayer();  // nothing to clear
  EXPECT_EQ(slot.GetPlayer(), nullptr);
}

TEST(Grid, GeneratesACalculatorForTheSameSlot) {
  BasicGrid<FakePlayer> slot(4, 3);
  auto calculator = slot.GenCalculator();
  EXPECT_EQ(calculator->PosId(), 43);
  EXPECT_EQ(calculator->Pos(), (std::array<int, 2>{4, 3}));
  EXPECT_EQ(calculator->GetPlayer(), nullptr);
}

TEST(GridCalculator, LinksItsPlayerBothWays) {
  BasicGridCalculator<FakeCalculator> slot;
  slot.SetPos(0, 2);
  EXPECT_EQ(slot.PosId(), 2);
  FakeCalculator a, b;
  slot.SetPlayer(&a);
  slot.SetPlayer(&b);
  EXPECT_EQ(a.grid, &slot);
  EXPECT_EQ(b.grid, &slot);
  slot.RemovePlayer();
  EXPECT_EQ(b.grid, nullptr);
  EXPECT_EQ(a.grid, &slot);
}

}  // namespace
}  // namespace Tobra

namespace Tobra {
namespace {

TEST(GridCalculator, KickOffPointsDrawTwiceOrThrice) {
  const float radius = 0.9f;
  const struct {
    int slot;
    bool kickoff;
    int draws;
  } cases[] = {{12, false, 2}, {12, true, 2}, {44, true, 2}, {52, true, 3},  {52, false, 3},
               {2, true, 3},   {2, false, 3}, {0, true, 2},  {60, false, 2}, {15, true, 2}};
  for (const auto& c : cases) {
    BasicGridCalculator<FakeCalculator> slot;
    slot.SetPos(c.slot / 10, c.slot % 10);
    Random random(1234);
    Random copy = random;
    const CVector3 p = slot.GetAMiddleKickOffPoint(c.kickoff, random);
    const double r1 = copy.NextDouble();
    const double r2 = copy.NextDouble();
    double r3 = 0;
    if (c.draws == 3) r3 = copy.NextDouble();
    EXPECT_EQ(random.NextDouble(), copy.NextDouble()) << c.slot << ": draw count";

    float x = 0, y = 0;
    switch (c.slot) {
      case 12:
        x = static_cast<float>(28 + r1 * radius);
        y = static_cast<float>(37 + r2 * radius);
        break;
      case 44:
        x = static_cast<float>(54 + r1 * radius);
        y = static_cast<float>(66 + r2 * radius);
        break;
      case 52:
        x = static_cast<float>(51 - 3 * r3);
        y = static_cast<float>(29 + r2 * radius);
        break;
      case 2:
        x = static_cast<float>(8 + 4 * r3);
        y = 37.5f;
        break;
      default:
        break;
    }
    if (!c.kickoff) {
      x = 110 - x;
      y = 75 - y;
    }
    EXPECT_EQ(p.X(), x) << c.slot;
    EXPECT_EQ(p.Y(), y) << c.slot;
    EXPECT_EQ(p.Z(), 0);
  }
  // Slot 12 for the other team lies near (82, 38) less the jitter.
  BasicGridCalculator<FakeCalculator> dc;
  dc.SetPos(1, 2);
  Random random(7);
  const CVector3 p = dc.GetAMiddleKickOffPoint(false, random);
  EXPECT_GT(p.X(), 82 - radius);
  EXPECT_LE(p.X(), 82);
  EXPECT_GT(p.Y(), 38 - radius);
  EXPECT_LE(p.Y(), 38);
}

}  // namespace
}  // namespace Tobra
