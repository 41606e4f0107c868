#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "match_engine/pitch/FieldRegions.h"

namespace Tobra {
namespace {

struct FakePlayer {
  int team;
  CVector3 position;
  BasicUnit<FakePlayer>* unit = nullptr;
  int GetTeamId() const { return team; }
  const CVector3& GetPosition() const { return position; }
  BasicUnit<FakePlayer>* GetUnit() const { return unit; }
  void SetUnit(BasicUnit<FakePlayer>* u) { unit = u; }
};

TEST(FieldRegions, RegionOfAPoint) {
  EXPECT_NEAR(FieldRegions::UNIT_X, 15.714286f, 1e-5);
  EXPECT_EQ(FieldRegions::UNIT_Y, 15);
  const struct {
    float x, y;
    int id;
  } cases[] = {
      {109.9f, 74.9f, 64},
      {0, 0, 0},
      {55, 37.5f, 32},
      {15.7f, 14.9f, 0},
      {15.72f, 15, 11},
      {-5, -5, 0},  // truncation toward zero keeps a point just off the pitch
                    // in region 0
      {110, 37.5f, 72},
      {-20, 10, -10},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FieldRegions::GetCurrentRegionId(c.x, c.y), c.id) << c.x << "," << c.y;
    EXPECT_EQ(FieldRegions::GetCurrentRegionId(CVector3(c.x, c.y, 3)), c.id);
  }
  EXPECT_FALSE(FieldRegions::IsRegionId(FieldRegions::GetCurrentRegionId(1e30f, 5)));
  EXPECT_FALSE(FieldRegions::IsRegionId(FieldRegions::GetCurrentRegionId(NAN, 5)));
}

TEST(FieldRegions, BoundsMirrorAndMiddlePoints) {
  const auto r = FieldRegions::GetRegion(32);
  EXPECT_FLOAT_EQ(r[0], 3 * 110.0f / 7);
  EXPECT_FLOAT_EQ(r[1], 4 * 110.0f / 7);
  EXPECT_EQ(r[2], 30);
  EXPECT_EQ(r[3], 45);

  EXPECT_EQ(FieldRegions::GetReverseId(0), 64);
  EXPECT_EQ(FieldRegions::GetReverseId(32), 32);
  EXPECT_EQ(FieldRegions::GetReverseId(14), 50);
  for (int c = 0; c < 7; ++c) {
    for (int row = 0; row < 5; ++row) {
      EXPECT_EQ(FieldRegions::GetReverseId(FieldRegions::GetReverseId(c * 10 + row)), c * 10 + row);
    }
  }

  const CVector3 centre = FieldRegions::GetRegionMiddlePoint(r);
  EXPECT_FLOAT_EQ(centre.X(), 3.5f * 110 / 7);
  EXPECT_EQ(centre.Y(), 37.5f);
  const std::vector<int> block{0, 11, 2};
  const CVector3 mid = FieldRegions::GetRegionMiddlePoint(block);
  EXPECT_FLOAT_EQ(mid.X(), 110.0f / 7);
  EXPECT_EQ(mid.Y(), 22.5f);
  EXPECT_EQ(mid.Z(), 0);
  EXPECT_EQ(FieldRegions::GetRegionMiddlePoint(std::vector<int>{}).X(), 0);
}

TEST(FieldRegions, AreaTestMirrorsForTheAwaySide) {
  const std::vector<int> corner{0};
  EXPECT_TRUE(FieldRegions::IsInArea(false, 109, 74, corner));
  EXPECT_FALSE(FieldRegions::IsInArea(false, 1, 1, corner));
  EXPECT_TRUE(FieldRegions::IsInArea(true, 1, 1, corner));
  EXPECT_TRUE(FieldRegions::IsInArea(true, 110.0f / 7, 15, corner));  // bounds included
  EXPECT_FALSE(FieldRegions::IsInArea(true, CVector3(50, 50, 0), corner));
  EXPECT_FALSE(FieldRegions::IsInArea(true, 1, 1, std::vector<int>{}));
}

TEST(Field, RegistersPlayersInTheirRegions) {
  BasicField<FakePlayer> field;
  for (int id : {0, 4, 10, 34, 60, 64}) {
    ASSERT_NE(field.GetUnit(id), nullptr);
    EXPECT_EQ(field.GetUnit(id)->Id(), id);
  }
  EXPECT_EQ(field.GetUnit(5), nullptr);
  EXPECT_EQ(field.GetUnit(70), nullptr);
  EXPECT_EQ(field.GetUnit(-1), nullptr);

  FakePlayer home{1, CVector3(55, 37.5f, 0)};
  FakePlayer away{2, CVector3(56, 38, 0)};
  field.UpdateUnit(home);
  field.UpdateUnit(away);
  auto* u32 = field.GetUnit(32);
  EXPECT_EQ(home.unit, u32);
  EXPECT_EQ(u32->Home(), std::vector<FakePlayer*>{&home});
  EXPECT_EQ(u32->Away(), std::vector<FakePlayer*>{&away});
  EXPECT_TRUE(field.HasTeammates(home, 32));
  EXPECT_FALSE(field.HasTeammates(home, 33));
  EXPECT_FALSE(field.HasTeammates(home, 99));

  // Same region: nothing changes; a move re-registers; off the grid leaves the region.
  field.UpdateUnit(home);
  EXPECT_EQ(u32->Home().size(), 1u);
  home.position = CVector3(100, 70, 0);
  field.UpdateUnit(home);
  EXPECT_TRUE(u32->Home().empty());
  EXPECT_EQ(home.unit, field.GetUnit(64));
  EXPECT_EQ(field.GetUnit(64)->Home(), std::vector<FakePlayer*>{&home});
  home.position = CVector3(120, 70, 0);
  field.UpdateUnit(home);
  EXPECT_EQ(home.unit, nullptr);
  EXPECT_TRUE(field.GetUnit(64)->Home().empty());
  home.position = CVector3(50, 80, 0);  // row 5 does not exist
  field.UpdateUnit(home);
  EXPECT_EQ(home.unit, nullptr);
}

}  // namespace
}  // namespace Tobra
