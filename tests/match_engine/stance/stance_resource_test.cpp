// The bundled stance library: it reads back to its own text, and it gives every phase the engine
// plays a usable, football-shaped line-up.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "match_engine/config/FieldConfig.h"
#include "match_engine/stance/StanceCollection.h"
#include "match_engine/stance/StanceValidation.h"

namespace Tobra {
namespace {

// Binary mode keeps the bytes as stored, which the exact text comparison needs. A file that can't
// be opened is reported with its path, and the empty text then makes Deserialize throw.
std::string ReadResource() {
  const std::string path = std::string(CLIENT_SOURCE_DIR) + "/content/Localization/stancedata.json";
  std::ifstream in(path, std::ios::binary);
  EXPECT_TRUE(in) << path;
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class StanceResource : public ::testing::Test {
 protected:
  // The library is parsed once for the whole suite. The tests share it and only read it, so their
  // order doesn't matter.
  static void SetUpTestSuite() {
    text = new std::string(ReadResource());
    library = new StanceCollection();
    library->Deserialize(*text);
  }
  static void TearDownTestSuite() {
    delete library;
    delete text;
  }
  static std::string* text;
  static StanceCollection* library;
};

// Plain pointers put off the reading until the suite is set up, instead of doing it during static
// initialisation.
std::string* StanceResource::text = nullptr;
StanceCollection* StanceResource::library = nullptr;

// Distance on the ground: Z is ignored.
float Dist(const CVector3& a, const CVector3& b) {
  return std::hypot(a.X() - b.X(), a.Y() - b.Y());
}

// The tens of the slot number give the line. Only the first role counts, and a placeholder without
// roles throws from at().
int Row(const PlaceholderPtr& pp) { return RoleToSlot(pp->GetRoles().at(0)) / 10; }

// With nobody on the asked side this is 0 / 0, a NaN, which fails whatever comparison it is used
// in.
float MeanX(const Stance& s, bool atk) {
  float sum = 0;
  int n = 0;
  for (const auto& pp : s.GetPlayers()) {
    if (pp->Atk() == atk) sum += pp->Pos().X(), ++n;
  }
  return sum / n;
}

// The bundled file must already be in the written form. A coordinate edited to 8.25 would come
// back as 8.2 and fail here.
TEST_F(StanceResource, ReadsBackToItsOwnText) { EXPECT_EQ(library->Serialize(), *text); }

TEST_F(StanceResource, ServesEveryStanceTheEngineLooksUp) {
  const auto problems = ValidateStanceLibrary(*library);
  for (const auto& p : problems) ADD_FAILURE() << p;
  for (const StanceKey& key : kRequiredStances) {
    const StancePtr s = library->GetStance(key.node, key.stanceId);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->Type(), key.node);
    // No goalkeeper placeholders: the renderer places both keepers itself.
    for (const auto& pp : s->GetPlayers()) {
      for (Role r : pp->GetRoles()) EXPECT_NE(r, Role::GK);
    }
  }
}

// The next new stance takes the maximum as its id, so an id at or above it could later be handed
// out a second time.
TEST_F(StanceResource, IdsStayBelowMaxStanceId) {
  for (const auto& node : library->Nodes()) {
    for (const StancePtr& s : node->Stances()) EXPECT_LT(s->StanceId(), library->MaxStanceId());
  }
}

TEST_F(StanceResource, PossibleCarriersAreAttackersNearTheBallZone) {
  for (const StanceKey& key : kRequiredStances) {
    const StancePtr s = library->GetStance(key.node, key.stanceId);
    ASSERT_FALSE(s->GetPossibleBallers().empty());
    const CVector3 zone = Utils::GetAGridCentrePoint(s->Type());
    // Compares addresses, so it catches one placeholder listed twice, not two that stand close
    // together.
    std::set<const PlayerPlaceholder*> seen;
    for (const auto& pp : s->GetPossibleBallers()) {
      EXPECT_TRUE(pp->Atk());
      EXPECT_TRUE(seen.insert(pp.get()).second) << "a carrier listed twice";
      EXPECT_LT(Dist(pp->Pos(), zone), 25) << key.node << "/" << key.stanceId;
    }
  }
}

TEST_F(StanceResource, NobodyIsStackedOnOneSpot) {
  for (const StanceKey& key : kRequiredStances) {
    const auto& p = library->GetStance(key.node, key.stanceId)->GetPlayers();
    for (size_t i = 0; i < p.size(); ++i) {
      for (size_t j = i + 1; j < p.size(); ++j) {
        // Opponents may stand closer together than team-mates, 2 against 3.5. Starting j at i + 1
        // checks each pair once.
        const float min = p[i]->Atk() == p[j]->Atk() ? 3.5f : 2.0f;
        EXPECT_GE(Dist(p[i]->Pos(), p[j]->Pos()), min)
            << key.node << "/" << key.stanceId << ": " << i << " and " << j;
      }
    }
  }
}

TEST_F(StanceResource, KickOffKeepsBothTeamsInTheirHalves) {
  const StancePtr s = library->GetStance(14, 127);
  const CVector3 centre(FieldConfig::FIELD_X / 2, FieldConfig::FIELD_Y / 2, 0);
  for (const auto& pp : s->GetPlayers()) {
    if (pp->Atk()) {
      EXPECT_LE(pp->Pos().X(), 54);
    } else {
      EXPECT_GE(pp->Pos().X(), 55);
      // 9.15 is the radius of the centre circle, which the defending side must stay out of at a
      // kick-off.
      EXPECT_GE(Dist(pp->Pos(), centre), 9.15f);
    }
  }
  // The attacker nearest the zone centre takes the kick-off: the centre forward, or with two
  // strikers one of them.
  const CVector3 zone = Utils::GetAGridCentrePoint(14);
  std::vector<std::pair<float, Role>> byDistance;
  for (const auto& pp : s->GetPlayers()) {
    if (pp->Atk()) byDistance.emplace_back(Dist(pp->Pos(), zone), pp->GetRoles()[0]);
  }
  // Pairs sort by distance first. After the centre forward, the next two must be the wider
  // strikers, in either order.
  std::sort(byDistance.begin(), byDistance.end());
  EXPECT_EQ(byDistance[0].second, Role::ST);
  const std::set<Role> strikers{Role::STL, Role::STR};
  EXPECT_TRUE(strikers.count(byDistance[1].second) && strikers.count(byDistance[2].second));
}

TEST_F(StanceResource, PhasesMoveUpThePitchAndDefendersStayGoalSide) {
  // The order matters, because the mean position is compared from one row to the next: the same
  // stage in the left, centre and right lanes, then the stages further up the pitch.
  const struct {
    int node, id;
    float minX, maxX;  // attacking block
  } phases[] = {
      {2, 3, 20, 62},   {12, 20, 20, 62}, {22, 9, 20, 62},  {3, 4, 30, 75},     {13, 22, 30, 75},
      {23, 10, 30, 75}, {14, 24, 42, 86}, {25, 12, 42, 86}, {18, 121, 75, 101},
  };
  float lastMean = 0;
  for (const auto& ph : phases) {
    const StancePtr s = library->GetStance(ph.node, ph.id);
    const CVector3 zone = Utils::GetAGridCentrePoint(ph.node);
    for (const auto& pp : s->GetPlayers()) {
      if (pp->Atk()) {
        EXPECT_GE(pp->Pos().X(), ph.minX) << ph.node << "/" << ph.id;
        EXPECT_LE(pp->Pos().X(), ph.maxX) << ph.node << "/" << ph.id;
      } else if (Row(pp) <= 2) {
        // The defending back two lines stand between the ball zone and their goal.
        EXPECT_GE(pp->Pos().X(), zone.X()) << ph.node << "/" << ph.id;
      }
    }
    // Each side keeps its lines in order: defence deepest, attack furthest up.
    for (bool atk : {true, false}) {
      // Indexed by line, 1 to 5, with entry 0 left out of the comparison below.
      float rowMean[6] = {};
      int count[6] = {};
      for (const auto& pp : s->GetPlayers()) {
        if (pp->Atk() == atk) rowMean[Row(pp)] += pp->Pos().X(), ++count[Row(pp)];
      }
      // Each line is compared with the one behind it. A line with no players divides 0 by 0, and
      // the NaN fails both comparisons, so each side must fill all five lines.
      for (int r = 2; r <= 5; ++r) {
        const float prev = rowMean[r - 1] / count[r - 1];
        const float cur = rowMean[r] / count[r];
        if (atk) {
          EXPECT_GT(cur, prev) << ph.node << "/" << ph.id << " row " << r;
        } else {
          EXPECT_LT(cur, prev) << ph.node << "/" << ph.id << " row " << r;
        }
      }
    }
    const float mean = MeanX(*s, true);
    // A phase may sit up to one unit behind the furthest mean so far. Keeping the maximum, not the
    // last value, stops small drops from adding up over several phases.
    EXPECT_GE(mean, lastMean - 1) << ph.node << "/" << ph.id;
    lastMean = std::max(lastMean, mean);
  }
  // In the last stage every attacker is within shooting range of the goal.
  const CVector3 goal(FieldConfig::FIELD_X, FieldConfig::FIELD_Y / 2, 0);
  for (const auto& pp : library->GetStance(18, 121)->GetPlayers()) {
    if (pp->Atk()) {
      EXPECT_LT(Dist(pp->Pos(), goal), 36);
    }
  }
}

TEST_F(StanceResource, TeamsLeanTowardTheBallLane) {
  // Build-up on the left, in the centre and on the right: the blocks shift across with the ball.
  auto meanY = [](const Stance& s, bool atk) {
    float sum = 0;
    int n = 0;
    for (const auto& pp : s.GetPlayers()) {
      if (pp->Atk() == atk) sum += pp->Pos().Y(), ++n;
    }
    return sum / n;
  };
  // Nodes 2, 12 and 22 share the same X and differ only in lane, with centres at Y 12.5, 37.5 and
  // 62.5. Both sides must shift, not just the one with the ball.
  for (bool atk : {true, false}) {
    const float l = meanY(*library->GetStance(2, 3), atk);
    const float c = meanY(*library->GetStance(12, 20), atk);
    const float r = meanY(*library->GetStance(22, 9), atk);
    EXPECT_LT(l, c);
    EXPECT_LT(c, r);
  }
}

}  // namespace
}  // namespace Tobra
