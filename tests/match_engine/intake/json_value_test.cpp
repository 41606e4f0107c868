// The JSON tree that keeps numbers as written, and the text-form parsers behind its value kinds.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "match_engine/intake/JsonValue.h"

namespace Tobra {
namespace {

TEST(JsonValueText, IntegersAndFloatsFromTheirTextForm) {
  const struct {
    const char* text;
    bool ok;
    int value;
  } ints[] = {
      {"3", true, 3},
      {" 3 ", true, 3},
      {"+3", true, 3},
      {"-0", true, 0},
      {"-2147483648", true, INT_MIN},
      {"2147483647", true, INT_MAX},
      {"2147483648", false, 0},
      {"3.0", false, 0},
      {"1e2", false, 0},
      {"", false, 0},
      {"-", false, 0},
      {"0x10", false, 0},
  };
  for (const auto& c : ints) {
    int v = -7;
    EXPECT_EQ(ParseWholeNumberText(c.text, v), c.ok) << c.text;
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
      {".", false, 0},       {"1e", false, 0},   {"1,5", false, 0},     {"1e-50", true, 0},
  };
  for (const auto& c : floats) {
    float v = -7;
    EXPECT_EQ(ParseDecimalNumberText(c.text, v), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(v, c.value) << c.text;
    }
  }
}

TEST(JsonValueTree, KeepsNumbersAsWritten) {
  const JsonValue root = JsonValue::Parse(R"({"a":[1,-2.50,1e3,"7",true,null],"a":{"b":{}}})", "t");
  ASSERT_TRUE(root.IsObject());
  ASSERT_EQ(root.Members().size(), 2u);
  const auto& items = root.Members()[0].second.Items();
  ASSERT_EQ(items.size(), 6u);
  EXPECT_EQ(items[0].Raw(), "1");
  EXPECT_EQ(items[0].GetKind(), JsonValue::Kind::Integer);
  EXPECT_EQ(items[1].Raw(), "-2.50");
  EXPECT_EQ(items[1].GetKind(), JsonValue::Kind::Float);
  EXPECT_EQ(items[2].Raw(), "1e3");
  EXPECT_EQ(items[3].GetKind(), JsonValue::Kind::String);
  EXPECT_EQ(items[4].GetKind(), JsonValue::Kind::Boolean);
  EXPECT_EQ(items[5].GetKind(), JsonValue::Kind::Null);
  EXPECT_TRUE(root.Find("a")->IsObject());  // the last of a repeated key
  EXPECT_EQ(root.Find("z"), nullptr);

  JsonValue out = JsonValue::MakeString("kept");
  std::string error;
  EXPECT_FALSE(JsonValue::TryParse("{\"a\":[1,} x", out, error));
  EXPECT_NE(error.find("near \"a[1]\""), std::string::npos) << error;
  EXPECT_EQ(out.Raw(), "kept");
  EXPECT_FALSE(JsonValue::TryParse(std::string(65, '[') + std::string(65, ']'), out, error));
  EXPECT_TRUE(JsonValue::TryParse(std::string(64, '[') + std::string(64, ']'), out, error));
  EXPECT_THROW(JsonValue::Parse("{\"a\":1} x", "t"), DescriptionError);
}

}  // namespace
}  // namespace Tobra
