#include <gtest/gtest.h>

#include <vector>

#include "match_engine/pitch/AreaConfig.h"
#include "match_engine/pitch/FieldRegions.h"
#include "match_engine/pitch/TacticsGrid.h"

namespace Tobra {
namespace {

using Ids = std::vector<int>;

TEST(TacticsGrid, HoldsTheRectanglesAndZeroOutsideTheTable) {
  const struct {
    int id;
    float minX, minY, maxX, maxY;
  } cases[] = {
      {0, 0, 0, 16.5f, 17.5f},
      {1, 0, 17.5f, 16.5f, 57.5f},
      {11, 16.5f, 32.5f, 55, 42.5f},
      {12, 55, 0, 74, 17.5f},
      {20, 55, 32.5f, 93.5f, 42.5f},
      {22, 93.5f, 17.5f, 110, 57.5f},
      {23, 93.5f, 57.5f, 110, 75},
      {24, 0, 0, 0, 0},
      {-1, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    const TacticsGrid g(c.id);
    EXPECT_EQ(g.minX, c.minX) << c.id;
    EXPECT_EQ(g.minY, c.minY) << c.id;
    EXPECT_EQ(g.maxX, c.maxX) << c.id;
    EXPECT_EQ(g.maxY, c.maxY) << c.id;
  }
}

TEST(TacticsGrid, RectanglesPairUpByPointMirror) {
  const int pairs[][2] = {{0, 23}, {1, 22}, {2, 21}, {3, 19}, {4, 18},  {5, 17},
                          {6, 16}, {7, 15}, {8, 14}, {9, 13}, {10, 12}, {11, 20}};
  for (const auto& p : pairs) {
    const TacticsGrid a(p[0]), b(p[1]);
    EXPECT_EQ(a.minX, 110 - b.maxX) << p[0];
    EXPECT_EQ(a.maxX, 110 - b.minX) << p[0];
    EXPECT_EQ(a.minY, 75 - b.maxY) << p[0];
    EXPECT_EQ(a.maxY, 75 - b.minY) << p[0];
  }
}

TEST(TacticsGrid, SupportAndDefendingZonesPerSlot) {
  // slot, then support (home atk, home def, away atk, away def), then defending zones likewise.
  const struct {
    int slot;
    int support[4];
    int defend[4];
  } cases[] = {
      {2, {1, 1, 22, 22}, {1, 1, 22, 22}},    {10, {12, 5, 10, 17}, {3, 3, 19, 19}},
      {14, {17, 10, 5, 12}, {8, 8, 14, 14}},  {21, {13, 6, 9, 16}, {4, 6, 18, 16}},
      {23, {16, 9, 6, 13}, {7, 9, 15, 13}},   {32, {20, 20, 11, 11}, {11, 11, 20, 20}},
      {34, {19, 17, 3, 5}, {10, 10, 12, 12}}, {42, {20, 20, 11, 11}, {11, 20, 20, 11}},
      {50, {14, 12, 8, 10}, {5, 12, 17, 10}}, {54, {19, 17, 3, 5}, {10, 17, 12, 5}},
      {0, {0, 0, 0, 0}, {0, 0, 0, 0}},        {5, {0, 0, 0, 0}, {0, 0, 0, 0}},
      {15, {0, 0, 0, 0}, {0, 0, 0, 0}},       {39, {0, 0, 0, 0}, {0, 0, 0, 0}},
      {55, {0, 0, 0, 0}, {0, 0, 0, 0}},       {60, {0, 0, 0, 0}, {0, 0, 0, 0}},
      {-1, {0, 0, 0, 0}, {0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    const bool sides[4][2] = {{true, true}, {true, false}, {false, true}, {false, false}};
    for (int s = 0; s < 4; ++s) {
      EXPECT_EQ(TacticsGrid::GetASurportGrid(c.slot, sides[s][0], sides[s][1]), c.support[s])
          << c.slot << " side " << s;
      EXPECT_EQ(TacticsGrid::GetADefendGrid(c.slot, sides[s][0], sides[s][1]), c.defend[s])
          << c.slot << " side " << s;
    }
  }
}

TEST(AreaConfig, LooksUpByStageAndMirrorsForTheOtherSide) {
  EXPECT_EQ(AtkAreaConfig::GetArea(52, Stage::Frontground, true), (Ids{52, 62}));
  EXPECT_EQ(AtkAreaConfig::GetArea(52, Stage::Frontground, false), (Ids{12, 2}));
  EXPECT_EQ(AtkAreaConfig::GetArea(52, Stage::Background, true), (Ids{42}));
  EXPECT_EQ(AtkAreaConfig::GetArea(52, Stage::Middleground, true), (Ids{52}));
  EXPECT_EQ(AtkAreaConfig::GetArea(33, Stage::Frontground, true), (Ids{42, 43, 53, 52}));
  EXPECT_EQ(AtkAreaConfig::GetArea(2, Stage::Frontground, false), (Ids{62, 52}));
  EXPECT_EQ(DefAreaConfig::GetArea(2, Stage::Background, false), (Ids{62, 62}));
  EXPECT_EQ(DefAreaConfig::GetArea(2, Stage::Background, true), (Ids{2, 2}));
  EXPECT_EQ(DefAreaConfig::GetArea(24, Stage::Frontground, false), (Ids{50, 50, 52, 60, 61, 62}));
  EXPECT_EQ(DefAreaConfig::GetArea(33, Stage::Frontground, false),
            (Ids{61, 51, 40, 42, 50, 52, 51, 60, 62}));
  EXPECT_EQ(DefAreaConfig::GetArea(34, Stage::Background, false),
            (Ids{30, 40, 31, 41, 60, 61, 62}));
  EXPECT_EQ(DefAreaConfig::GetArea(10, Stage::Middleground, true), (Ids{10, 10, 11, 12}));
}

TEST(AreaConfig, VoidStageReadsTheFrontgroundArrays) {
  for (int slot : {2, 10, 22, 34, 44, 53}) {
    for (bool home : {true, false}) {
      EXPECT_EQ(AtkAreaConfig::GetArea(slot, Stage::Void, home),
                AtkAreaConfig::GetArea(slot, Stage::Frontground, home));
      EXPECT_EQ(DefAreaConfig::GetArea(slot, Stage::Void, home),
                DefAreaConfig::GetArea(slot, Stage::Frontground, home));
    }
  }
}

TEST(AreaConfig, UnlistedSlotsGiveAnEmptyArea) {
  for (int slot : {0, 1, 3, 9, 15, 29, 55, 60, -1}) {
    for (bool home : {true, false}) {
      EXPECT_TRUE(AtkAreaConfig::GetArea(slot, Stage::Background, home).empty()) << slot;
      EXPECT_TRUE(DefAreaConfig::GetArea(slot, Stage::Background, home).empty()) << slot;
    }
  }
}

TEST(AreaConfig, EveryUsedSlotHasAllThreeStages) {
  for (int row = 1; row <= 5; ++row) {
    for (int column = 0; column <= 4; ++column) {
      for (Stage stage : {Stage::Background, Stage::Middleground, Stage::Frontground}) {
        EXPECT_FALSE(AtkAreaConfig::GetArea(row * 10 + column, stage, true).empty());
        EXPECT_FALSE(DefAreaConfig::GetArea(row * 10 + column, stage, false).empty());
      }
    }
  }
}

}  // namespace
}  // namespace Tobra
