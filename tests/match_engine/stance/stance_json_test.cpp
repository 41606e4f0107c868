/*
 * Pins down the number rules beneath the stance text: how a position is written with at most one
 * decimal, and which JSON values are accepted as ints or floats. Failures are reported as
 * StanceDataError, in one case with the exact message.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "match_engine/stance/StanceJson.h"

namespace Tobra {
namespace {

TEST(StancePositionText, RoundsTheExactFloatHalfToEven) {
  // Rounding works on the value the float really holds. 8.25 is an exact tie and goes to the even
  // digit, 8.2, while 0.35f lies just under 0.35 and gives 0.3. A result of zero loses its minus
  // sign.
  const struct {
    float value;
    const char* text;
  } cases[] = {
      {8.25f, "8.2"},     {8.35f, "8.4"},     {0.25f, "0.2"},   {0.75f, "0.8"}, {0.35f, "0.3"},
      {22.5f, "22.5"},    {11, "11"},         {0, "0"},         {-0.04f, "0"},  {-0.0f, "0"},
      {109.95f, "109.9"}, {0.05f, "0.1"},     {-3.25f, "-3.2"}, {74.96f, "75"}, {110, "110"},
      {8.2f, "8.2"},      {1e7f, "10000000"},
  };
  for (const auto& c : cases) EXPECT_EQ(StancePositionText(c.value), c.text) << c.value;
  EXPECT_THROW(StancePositionText(NAN), StanceDataError);
  EXPECT_THROW(StancePositionText(INFINITY), StanceDataError);
}

TEST(StanceValues, NumbersAndNumericStringsReadFromTheirText) {
  const JsonValue root = ParseStanceJson(R"([1, -2.50, 1e3, "7", " 8.35 ", true, null, [], 3.0])");
  const auto& items = root.Items();
  EXPECT_EQ(StanceInt(items[0], "x"), 1);
  EXPECT_EQ(StanceFloat(items[1], "x"), -2.5f);
  EXPECT_EQ(StanceFloat(items[2], "x"), 1000.0f);
  EXPECT_EQ(StanceInt(items[3], "x"), 7);
  EXPECT_EQ(StanceFloat(items[4], "x"), 8.35f);
  // These are the entries true, null and [], which neither reader accepts.
  for (std::size_t bad : {5u, 6u, 7u}) {
    EXPECT_THROW(StanceInt(items[bad], "x"), StanceDataError) << bad;
    EXPECT_THROW(StanceFloat(items[bad], "x"), StanceDataError) << bad;
  }
  // A fraction or exponent is no id, and the message shows the text as written.
  EXPECT_THROW(StanceInt(items[2], "x"), StanceDataError);
  try {
    StanceInt(items[8], "placeholder \"atk\"");
    ADD_FAILURE() << "3.0 read as an integer";
  } catch (const StanceDataError& e) {
    EXPECT_STREQ(e.what(), "stance data: placeholder \"atk\" is not a 32-bit integer (\"3.0\")");
  }
  EXPECT_THROW(ParseStanceJson("{\"a\":1} x"), StanceDataError);
  // Nesting may go 64 levels deep; the 65th is refused.
  EXPECT_THROW(ParseStanceJson(std::string(65, '[') + std::string(65, ']')), StanceDataError);
  EXPECT_NO_THROW(ParseStanceJson(std::string(64, '[') + std::string(64, ']')));
}

}  // namespace
}  // namespace Tobra
