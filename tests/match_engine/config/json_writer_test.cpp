/*
 * Checks the text that the JSON writer produces, from single floats and strings up to nested
 * containers. The float cases fix where plain notation gives way to exponent form and how ties
 * round, the writer cases fix commas, escaping and the errors for badly nested calls.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>

#include "match_engine/config/JsonWriter.h"

namespace Tobra {
namespace {

// Plain notation covers values that round to at least 0.0001 and below 10000000; others take an
// exponent of at least two digits. Trailing zeros are dropped and negative zero loses its sign.
TEST(FloatTextTest, GeneralFormWithSevenSignificantDigits) {
  struct Case {
    float value;
    const char* text;
  } cases[] = {
      {0.5f, "0.5"},
      {1.0f, "1"},
      {3.0f, "3"},
      {12.5f, "12.5"},
      {12.6f, "12.6"},
      {0.1f, "0.1"},
      {1.0f / 3.0f, "0.3333333"},
      {0.3333333f, "0.3333333"},
      {-1.5f, "-1.5"},
      {100.0f, "100"},
      {300.0f, "300"},
      {123456.78f, "123456.8"},
      {1234567.0f, "1234567"},
      {9999999.0f, "9999999"},
      {0.0001f, "0.0001"},
      {0.00012345678f, "0.0001234568"},
      {0.00001f, "1E-05"},
      {-0.00001f, "-1E-05"},
      {0.000012345f, "1.2345E-05"},
      {10000000.0f, "1E+07"},
      {12345678.0f, "1.234568E+07"},
      {FLT_MAX, "3.402823E+38"},
      {std::numeric_limits<float>::denorm_min(), "1.401298E-45"},
      {0.0f, "0"},
      {-0.0f, "0"},
      {std::nanf(""), "NaN"},
      {std::numeric_limits<float>::infinity(), "Infinity"},
      {-std::numeric_limits<float>::infinity(), "-Infinity"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FloatText(c.value), c.text) << "value " << c.value;
  }
}

TEST(FloatTextTest, RoundingDecidesTheForm) {
  // The float nearest 0.0001 lies just below it; rounded to seven digits it is 0.0001 again.
  EXPECT_LT(static_cast<double>(0.0001f), 0.0001);
  EXPECT_EQ(FloatText(0.0001f), "0.0001");
  // The next float down stays below 0.0001 at seven digits.
  EXPECT_EQ(FloatText(std::nextafter(0.0001f, 0.0f)), "9.999999E-05");
  // The float below a million keeps its seventh digit; 12345675 ties and rounds to even.
  EXPECT_EQ(FloatText(999999.9375f), "999999.9");
  // Seven digits leave 1.234567|5, an exact tie, and the odd 7 moves up to 8.
  EXPECT_EQ(FloatText(12345675.0f), "1.234568E+07");
  // Here the kept digit 6 is already even, so the tie goes down; rounding halves up would give
  // 1.234567E+07.
  EXPECT_EQ(FloatText(12345665.0f), "1.234566E+07");
  // Floats of this size are 1 apart, so the literal itself already becomes 10000000 before
  // FloatText sees it.
  EXPECT_EQ(FloatText(9999999.5f), "1E+07");
  EXPECT_EQ(FloatText(std::nextafter(1.0f, 0.0f)), "0.9999999");
}

// Covers the places where a comma could go wrong: after a key, in an empty array, between nested
// arrays and before a key that follows a closed container.
TEST(JsonWriterTest, SeparatorsOnlyBetweenElements) {
  JsonWriter w;
  w.BeginObject()
      .Key("home")
      .BeginArray()
      .Float(0.5f)
      .Int(0)
      .Int(-3)
      .EndArray()
      .Key("away")
      .BeginArray()
      .EndArray()
      .Key("ids")
      .BeginArray()
      .BeginArray()
      .String("88927")
      .EndArray()
      .BeginArray()
      .String("1")
      .String("2")
      .EndArray()
      .EndArray()
      .Key("raw")
      .Raw("{\"a\":1}")
      .EndObject();
  EXPECT_EQ(w.Text(), R"({"home":[0.5,0,-3],"away":[],"ids":[["88927"],["1","2"]],"raw":{"a":1}})");
}

TEST(JsonWriterTest, TextsAreEscapedOnlyWhereJsonRequires) {
  std::string out;
  AppendJsonString(out, "102768");
  EXPECT_EQ(out, "\"102768\"");
  out.clear();
  AppendJsonString(out, "a\"b\\c\nd\x01\xc3\xa9/");
  EXPECT_EQ(out, "\"a\\\"b\\\\c\\nd\\u0001\xc3\xa9/\"");
}

TEST(JsonWriterTest, UnbalancedContainersAreRejected) {
  JsonWriter w;
  EXPECT_THROW(w.EndArray(), std::logic_error);
  // The failed EndArray leaves the writer usable. Here the object is open, but its key still waits
  // for a value, so closing it is refused too.
  w.BeginObject().Key("k");
  EXPECT_THROW(w.EndObject(), std::logic_error);
}

}  // namespace
}  // namespace Tobra
