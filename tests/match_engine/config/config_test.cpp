/*
 * Pins the constants, embedded JSON texts and debug log format that the rest of the engine reads.
 * The constants are compared exactly, so a change in how one is computed shows even when only the
 * last bit moves. The formation texts are parsed first and compared as JSON values, which leaves
 * spacing and key order free but fixes the order inside arrays. The log test captures console
 * lines through a recording console that has to exist before anything is logged.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <numbers>
#include <vector>

#include "match_engine/config/EntityConfig.h"
#include "match_engine/config/ExceptionMessage.h"
#include "match_engine/config/FieldConfig.h"
#include "match_engine/config/FormationData.h"
#include "match_engine/config/Log.h"
#include "match_engine/config/PhysicalConfig.h"
#include "tests/match_engine/match_engine_test_support.h"

namespace Tobra {
namespace {

TEST(EngineConstantsTest, DerivedValuesAreSinglePrecision) {
  EXPECT_EQ(EntityConfig::CONTROL_DIST, 0.45f);
  EXPECT_EQ(EntityConfig::CONTROL_DIST, EntityConfig::BALL_RADIUS);
  EXPECT_EQ(EntityConfig::AV, 6.2831855f);
  // Dividing by 0.5 only doubles the float pi, so no second rounding occurs and exact equality
  // holds.
  EXPECT_EQ(EntityConfig::AV, std::numbers::pi_v<float> / 0.5f);
  EXPECT_EQ(EntityConfig::CLOSE_DOWN_DIST, 2.9f);
  EXPECT_EQ(EntityConfig::MAX_PLAYER_SPEED_2, 100.0f);
  EXPECT_EQ(FieldConfig::GOAL.X(), 110.0f);
  EXPECT_EQ(FieldConfig::GOAL.Y(), 37.5f);
  // D has to be the full-precision root of 0.15: a shortened 0.3873 squares to about 0.1500013 and
  // fails.
  EXPECT_EQ(PhysicalConfig::D * PhysicalConfig::D, 0.15f);
  EXPECT_STREQ(ExceptionMessage::NO_ENTITYFACTORY,
               "No EntityFactory, make sure you have set the EntityFactory");
  EXPECT_STREQ(ExceptionMessage::NO_SPECIFIED_NO_ENTITYFACTORY, "No specified EntityFactory named");
}

TEST(FormationDataTest, GuidanceIsARoundZeroDescription) {
  const auto rounds = nlohmann::json::parse(FormationData::guidance);
  ASSERT_TRUE(rounds.is_array());
  // A fatal check, because rounds[0] is read next.
  ASSERT_EQ(rounds.size(), 1u);
  const auto& r = rounds[0];
  EXPECT_EQ(r["id"], 21582);
  EXPECT_EQ(r["mty"], 202);
  EXPECT_EQ(r["ri"], 0);
  EXPECT_EQ(r["ct"], 0.0);
  EXPECT_EQ(r["mc"], nlohmann::json::parse(R"({"mp":0,"rt":15.0,"rd":300.0,"rs":11156462})"));

  const std::vector<int> slots{2, 10, 11, 13, 14, 30, 31, 33, 34, 51, 53};
  const std::vector<std::string> home{"88927",  "103809", "103830", "88930", "102867", "103834",
                                      "103836", "88932",  "95003",  "90975", "88937"};
  const std::vector<std::string> away{"102768", "102769", "102770", "102771", "102772", "102774",
                                      "102775", "102776", "102773", "102778", "102806"};
  const auto tactics = nlohmann::json::parse("[[3],[3],[0],[0],[3],[2],[2],[3],[1],[3],[0]]");
  for (const auto& [key, ids] : {std::pair{"h", home}, std::pair{"a", away}}) {
    SCOPED_TRACE(key);
    const auto& team = r[key];
    // Fatal as well: the loop indexes a const JSON array, where reading past the end is undefined.
    ASSERT_EQ(team["of"].size(), 11u);
    for (int i = 0; i < 11; ++i) {
      const auto& p = team["of"][i];
      EXPECT_EQ(p["n"], i + 1);
      EXPECT_EQ(p["id"], ids[i]);
      EXPECT_EQ(p["ps"], slots[i]);
      EXPECT_EQ(p["c"], 0);
      EXPECT_EQ(p["h"], 0);
      EXPECT_EQ(p["st"], 0);
    }
    EXPECT_TRUE(team["sb"].empty());
    EXPECT_EQ(team["ta"], tactics);
    EXPECT_EQ(team["sc"], nlohmann::json::parse("[3,3]"));
    // Duties: one group per player numbered 1, 8, 6, 9, 11.
    nlohmann::json duty = nlohmann::json::array();
    // Shirt numbers start at 1, hence n - 1. The inner braces make a one-element array, so home
    // begins [["88927"],["88932"],["103834"]].
    for (int n : {1, 8, 6, 9, 11}) duty.push_back({ids[n - 1]});
    EXPECT_EQ(r["d"][key], duty);
  }
  // f1 repeats the home lineup of guidance, so the two texts have to be edited together.
  EXPECT_EQ(nlohmann::json::parse(FormationData::f1), r["h"]["of"]);
}

TEST(LogTest, EveryArgumentIsFollowedByATab) {
  test::RecordingConsole console;
  Log::debug("TotalTimeCost: 12.5ms");
  Log::debug("a", 3, 0.25f, CVector3(1, 2, 3));
  ASSERT_EQ(console.lines.size(), 2u);
  EXPECT_EQ(console.lines[0], "TotalTimeCost: 12.5ms\t");
  EXPECT_EQ(console.lines[1], "a\t3\t0.25\tX:1,Y:2,Z:3\t");
}

}  // namespace
}  // namespace Tobra
