#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "match_engine/stance/StanceJson.h"

namespace Tobra {
namespace {

TEST(StancePositionText, RoundsTheExactFloatHalfToEven) {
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

TEST(StanceText, IntegersAndFloatsFromTheirTextForm) {
  const struct {
    const char* text;
    bool ok;
    int32_t value;
  } ints[] = {
      {"3", true, 3},
      {" 3 ", true, 3},
      {"+3", true, 3},
      {"-0", true, 0},
      {"-2147483648", true, INT32_MIN},
      {"2147483647", true, INT32_MAX},
      {"2147483648", false, 0},
      {"3.0", false, 0},
      {"1e2", false, 0},
      {"", false, 0},
      {"-", false, 0},
      {"0x10", false, 0},
  };
  for (const auto& c : ints) {
    int32_t v = -7;
    EXPECT_EQ(ParseInt32Text(c.text, v), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(v, c.value) << c.text;
    }
  }
  const struct {
    const char* text;
    bool ok;
    float value;
  } floats[] = {
      {"8.35", true, 8.35f}, {"1e1", true, 10},  {".5", true, 0.5f},    {"5.", true, 5},
      {"-0.5", true, -0.5f}, {" 2 ", true, 2},   {"1E-2", true, 0.01f}, {"nan", false, 0},
      {"inf", false, 0},     {"0x10", false, 0}, {"1e39", false, 0},    {"", false, 0},
      {".", false, 0},       {"1e", false, 0},   {"1,5", false, 0},
  };
  for (const auto& c : floats) {
    float v = -7;
    EXPECT_EQ(ParseFloatText(c.text, v), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(v, c.value) << c.text;
    }
  }
}

TEST(StanceJson, KeepsNumbersAsWritten) {
  const StanceJson root = StanceJson::Parse(R"({"a":[1,-2.50,1e3,"7",true,null],"a":{"b":{}}})");
  ASSERT_EQ(root.kind, StanceJson::Kind::Object);
  ASSERT_EQ(root.members.size(), 2u);
  const StanceJson& arr = root.members[0].second;
  ASSERT_EQ(arr.items.size(), 6u);
  EXPECT_EQ(arr.items[0].text, "1");
  EXPECT_EQ(arr.items[1].text, "-2.50");
  EXPECT_EQ(arr.items[2].text, "1e3");
  EXPECT_EQ(arr.items[3].kind, StanceJson::Kind::String);
  EXPECT_EQ(arr.items[4].kind, StanceJson::Kind::Boolean);
  EXPECT_EQ(arr.items[5].kind, StanceJson::Kind::Null);
  EXPECT_EQ(root.Find("a")->kind, StanceJson::Kind::Object);  // the last of a repeated key
  EXPECT_EQ(root.Find("z"), nullptr);
  EXPECT_EQ(StanceInt(arr.items[3], "x"), 7);
  EXPECT_THROW(StanceInt(arr.items[4], "x"), StanceDataError);
  EXPECT_THROW(StanceFloat(arr.items[5], "x"), StanceDataError);
  EXPECT_THROW(StanceJson::Parse("{\"a\":1} x"), StanceDataError);
  EXPECT_THROW(StanceJson::Parse(std::string(65, '[') + std::string(65, ']')), StanceDataError);
  EXPECT_NO_THROW(StanceJson::Parse(std::string(64, '[') + std::string(64, ']')));
}

}  // namespace
}  // namespace Tobra
