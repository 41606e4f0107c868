// The JSON tree that keeps numbers as written, and the text-form parsers behind its value kinds.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "match_engine/intake/JsonValue.h"
#include "tests/match_engine/sample_match.h"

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

// Kind, text and children, recursively; the first difference as a path, or empty when equal.
std::string TreeDifference(const JsonValue& a, const JsonValue& b, const std::string& at = "$") {
  if (a.GetKind() != b.GetKind()) return at + ": kind";
  if (a.Raw() != b.Raw()) return at + ": \"" + a.Raw() + "\" vs \"" + b.Raw() + "\"";
  if (a.Items().size() != b.Items().size()) return at + ": item count";
  for (std::size_t i = 0; i < a.Items().size(); ++i) {
    std::string d = TreeDifference(a.Items()[i], b.Items()[i], at + "[" + std::to_string(i) + "]");
    if (!d.empty()) return d;
  }
  if (a.Members().size() != b.Members().size()) return at + ": member count";
  for (std::size_t i = 0; i < a.Members().size(); ++i) {
    const auto& [ka, va] = a.Members()[i];
    const auto& [kb, vb] = b.Members()[i];
    if (ka != kb) return at + ": key \"" + ka + "\" vs \"" + kb + "\"";
    std::string d = TreeDifference(va, vb, at + "." + ka);
    if (!d.empty()) return d;
  }
  return "";
}

TEST(JsonValueTree, TheQuickReaderGivesTheFullReadersTreeOrDeclines) {
  enum Quick { Takes, Declines };
  const struct {
    const char* text;
    Quick quick;
  } cases[] = {
      {R"({"a":[1,-2.50,1e3,"7",true,null],"a":{"b":{}}})", Takes},
      {" \t\r\n[ 1 , [ ] , { } , \"\" ] \n", Takes},
      {R"("a\"b\\c\/d\be\ff\ng\rh\ti")", Takes},
      {"-0", Takes},
      {"[0,-0,-0.0,0.5e-7,1E+2,123456789012345678,-123456789012345678]", Takes},
      {"[1.25e99,-7e-99]", Takes},
      {"{\"\":{\"\":[]}}", Takes},
      {"false", Takes},
      // Left to the full reader: code point escapes, non-ASCII, long integers and exponents,
      // and everything the full reader rejects.
      {R"("\u00e9")", Declines},
      {"\"\xc3\xa9\"", Declines},
      {"\xef\xbb\xbf[1]", Declines},
      {"1234567890123456789", Declines},
      {"-99999999999999999999", Declines},
      {"1e999", Declines},
      {"[1e-400]", Declines},
      {"", Declines},
      {"  ", Declines},
      {"[1,]", Declines},
      {"{\"a\" 1}", Declines},
      {"{\"a\":1,}", Declines},
      {"[01]", Declines},
      {"[1.]", Declines},
      {"[.5]", Declines},
      {"[-]", Declines},
      {"[1e]", Declines},
      {"tru", Declines},
      {"nul", Declines},
      {"[\"a\x01\"]", Declines},
      {"[\"unterminated]", Declines},
      {R"(["\x"])", Declines},
      {"[1] 2", Declines},
      {"[1] /* c */", Declines},
      {"{'a':1}", Declines},
  };
  for (const auto& c : cases) {
    JsonValue full;
    std::string error;
    const bool fullTakes = detail::ReadAnyJson(c.text, full, error);
    JsonValue quick;
    const bool quickTakes = detail::ReadPlainJson(c.text, quick);
    EXPECT_EQ(quickTakes, c.quick == Takes) << c.text;
    if (!quickTakes) continue;
    ASSERT_TRUE(fullTakes) << c.text << ": " << error;
    EXPECT_EQ(TreeDifference(quick, full), "") << c.text;
  }
  // Nesting: the quick reader declines where the full reader stops.
  for (std::size_t depth : {JsonValue::MAX_DEPTH, JsonValue::MAX_DEPTH + 1}) {
    const std::string text = std::string(depth, '[') + std::string(depth, ']');
    JsonValue full;
    JsonValue quick;
    std::string error;
    EXPECT_EQ(detail::ReadPlainJson(text, quick), detail::ReadAnyJson(text, full, error)) << depth;
  }
}

TEST(JsonValueTree, TheBundledDescriptionsAndStanceLibraryTakeTheQuickReader) {
  for (const char* file :
       {"content/matches/league-match.json", "content/matches/smoke.json",
        "content/matches/cup-shootout.json", "content/Localization/stancedata.json"}) {
    const std::string text = test::SourceFile(file);
    ASSERT_FALSE(text.empty()) << file;
    JsonValue quick;
    JsonValue full;
    std::string error;
    ASSERT_TRUE(detail::ReadPlainJson(text, quick)) << file;
    ASSERT_TRUE(detail::ReadAnyJson(text, full, error)) << file << ": " << error;
    EXPECT_EQ(TreeDifference(quick, full), "") << file;
  }
}

}  // namespace
}  // namespace Tobra
