// Parsers of the comma-separated, JSON and localisation tables, the parse utilities, and the
// readers with their fallbacks, as tables of cases.
#include <gtest/gtest.h>

#include "tests/app/AppWorld.h"
#include "app/core/AppFacade.h"
#include "app/tables/CSVTable.h"
#include "app/tables/DataManager.h"
#include "app/tables/DataUtil.h"
#include "app/tables/JsonTable.h"
#include "app/tables/JsonUtils.h"
#include "app/tables/LanguageManager.h"
#include "app/tables/LanguageTable.h"

namespace app {
namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

// Copies entries in the map's own iteration order, so comparing the result with a Pairs literal
// checks order as well as content.
template <class Map>
Pairs Flatten(const Map& m) {
  Pairs out;
  for (const auto& [k, v] : m) out.emplace_back(k, v);
  return out;
}

// Rows as "key: col=value col=value".
std::vector<std::string> Rows(const Table& t) {
  // Rows and columns keep the table's iteration order, which is how the "document order" case of
  // JsonTable can tell b before a from a before b.
  std::vector<std::string> out;
  for (const auto& [key, row] : t.ItemList()) {
    std::string line = key + ":";
    for (const auto& [col, value] : row) line += " " + col + "=" + value;
    out.push_back(line);
  }
  return out;
}

TEST(CSVTable, Parsing) {
  struct Case {
    const char* name;
    std::string content;
    std::vector<std::string> rows;
  };
  const Case cases[] = {
      {"plain", "id,name\nkey,text\n1,one\n2,two", {"1: id=1 name=one", "2: id=2 name=two"}},
      {"carriage returns", "id,name\r\ndesc\r\n1,one\r\n", {"1: id=1 name=one"}},
      {"empty lines stay lines",
       "id,name\n\n\n1,one\n\n2,two",
       {"1: id=1 name=one", "2: id=2 name=two"}},
      {"fewer fields skip the row", "a,b,c\nd\n1,2\n3,4,5", {"3: a=3 b=4 c=5"}},
      {"extra fields are ignored", "a,b\nd\n1,2,3,4", {"1: a=1 b=2"}},
      {"no trimming, no quoting", "a,b\nd\n x ,\"y,z\"", {" x : a= x  b=\"y"}},
      {"line 1 is never a row", "a,b\n1,2,3\n", {}},
      {"empty content", "", {}},
      {"one column keeps empty keys", "k\nd\n\nx", {": k=", "x: k=x"}},
      {"first of repeated keys wins", "k,v\nd\n1,first\n1,second", {"1: k=1 v=first"}},
  };
  for (const Case& c : cases) {
    testing_support::ConsoleCapture console;
    CSVTable t;
    // Building succeeds even for empty content or when no row results, unlike LanguageTable, which
    // reports failure for empty text.
    EXPECT_TRUE(t.BuildTable(c.content)) << c.name;
    EXPECT_EQ(Rows(t), c.rows) << c.name;
  }
}

TEST(CSVTable, LookupsAndVectors) {
  CSVTable t;
  ASSERT_TRUE(t.BuildTable("id,pos,flat\nd\nr,1 2 3,1 2\ns,x 2 3,4"));
  EXPECT_EQ(t.GetValue("r", "flat"), "1 2");
  // An unknown column and an unknown row both give an answer that tests as false, so callers can
  // tell a missing cell from a stored text.
  EXPECT_FALSE(t.GetValue("r", "nope"));
  EXPECT_FALSE(t.GetValue("nope", "id"));
  EXPECT_EQ(t.GetItem("nope"), nullptr);
  // Must stop the test on null, because the next line dereferences the row.
  ASSERT_NE(t.GetItem("r"), nullptr);
  EXPECT_EQ(*t.GetItem("r")->Find("pos"), "1 2 3");
  // Row r has pos "1 2 3" and flat "1 2"; row s has pos "x 2 3". Only a cell with exactly three
  // numbers gives a vector, and one bad part turns the whole result to zero rather than just its
  // own component.
  struct Case {
    const char* key;
    const char* col;
    platform::Vector3 v;
  } cases[] = {
      {"r", "pos", {1, 2, 3}},     {"r", "flat", {0, 0, 0}},  // two parts
      {"s", "pos", {0, 0, 0}},                                // not a number: the neutral answer
      {"r", "missing", {0, 0, 0}}, {"missing", "pos", {0, 0, 0}},
  };
  for (const auto& c : cases) EXPECT_EQ(t.GetVector3(c.key, c.col), c.v) << c.key << "." << c.col;
}

TEST(JsonTable, Parsing) {
  struct Case {
    const char* name;
    std::string content;
    bool ok;
    std::vector<std::string> rows;
  };
  // A null member is left out of its row, while inside an array both null and "" become the word
  // null, so the items keep their positions. Array items are joined by single blanks, and an empty
  // array gives an empty text. In "row not an object" row a is well formed, yet the failure at b
  // leaves the table with no rows at all.
  const Case cases[] = {
      {"document order",
       R"({"b": {"z": "1", "a": 2}, "a": {"k": "v"}})",
       true,
       {"b: z=1 a=2", "a: k=v"}},
      {"value forms",
       R"({"r": {"s": "text", "i": -7, "f": 0.5, "big": 1e21, "t": true, "n": null, "o": {"x": 1}}})",
       true,
       {R"(r: s=text i=-7 f=0.5 big=1E+21 t=true o={"x":1})"}},
      {"arrays",
       R"({"r": {"a": [1, "two", null, "", 3.25], "e": []}})",
       true,
       {"r: a=1 two null null 3.25 e="}},
      {"empty object", "{}", true, {}},
      {"not an object", "[1, 2]", false, {}},
      {"row not an object", R"({"a": {"k": 1}, "b": 5})", false, {}},
      {"not json", "{oops", false, {}},
  };
  for (const Case& c : cases) {
    testing_support::ConsoleCapture console;
    JsonTable t;
    EXPECT_EQ(t.BuildTable(c.content), c.ok) << c.name;
    EXPECT_EQ(Rows(t), c.rows) << c.name;
  }
  JsonTable t;
  // The array is stored as "1.5 2 3", the same blank-separated form a CSV cell uses, so GetVector3
  // reads both kinds of table.
  ASSERT_TRUE(t.BuildTable(R"({"p": {"v": [1.5, 2, 3]}})"));
  EXPECT_EQ(t.GetVector3("p", "v"), (platform::Vector3{1.5f, 2, 3}));
}

TEST(LanguageTable, Parsing) {
  struct Case {
    const char* name;
    std::string content;
    bool ok;
    Pairs data;
  };
  // A line counts only if "==" splits it into exactly two parts, either of which may be empty. The
  // comment sign works only as the very first character. Text of nothing but line breaks fails to
  // build, whereas lines of blanks build an empty table. In the values a typed backslash-n becomes
  // a real line break; of two backslashes before the n, the first stays. A bracketed word becomes
  // an opening colour tag without a check that it is a valid colour, as red_1 shows, but blanks,
  // hyphens or nothing between the brackets leave the text as it was.
  const Case cases[] = {
      {"plain", "a==one\nb==two", true, {{"a", "one"}, {"b", "two"}}},
      {"two separators are ignored", "a==b==c\nd==e", true, {{"d", "e"}}},
      {"ends with the separator", "a==", true, {{"a", ""}}},
      {"starts with the separator", "==x", true, {{"", "x"}}},
      {"no separator", "just text", true, {}},
      {"the first key wins", "k==first\nk==second", true, {{"k", "first"}}},
      {"comments", "#k==no\n k==yes", true, {{" k", "yes"}}},
      {"blanks are kept", " a == b ", true, {{" a ", " b "}}},
      {"carriage returns", "a==1\r\n\r\nb==2\r\n", true, {{"a", "1"}, {"b", "2"}}},
      {"only line breaks", "\n\r\n\n", false, {}},
      {"empty", "", false, {}},
      {"lines of blanks", "   \n  ", true, {}},
      {"stored line breaks", R"(a==one\ntwo\\n)", true, {{"a", "one\ntwo\\\n"}}},
      {"colour tags",
       "a==[ff0000]red[-] and [00ff00]green[-]",
       true,
       {{"a", "<color=#ff0000>red</color> and <color=#00ff00>green</color>"}}},
      {"closing tag alone", "a==x[-]y", true, {{"a", "x</color>y"}}},
      {"not a tag", "a==[] [a b] [x-y] [-x] [", true, {{"a", "[] [a b] [x-y] [-x] ["}}},
      {"word tag", "a==[red_1]x", true, {{"a", "<color=#red_1>x"}}},
      {"tags of other scripts",
       "a==[\xe7\xba\xa2]x[\xef\xbc\x8c]",
       true,
       {{"a", "<color=#\xe7\xba\xa2>x[\xef\xbc\x8c]"}}},
      {"tag made by a line break", R"(a==[ab\n])", true, {{"a", "[ab\n]"}}},
  };
  for (const Case& c : cases) {
    LanguageTable t;
    EXPECT_EQ(t.BuildTable(c.content), c.ok) << c.name;
    EXPECT_EQ(Flatten(t.GetData()), c.data) << c.name;
  }
  LanguageTable t;
  ASSERT_TRUE(t.BuildTable("k==v"));
  EXPECT_EQ(t.GetValue("k"), "v");
  // A missing key reads as "", the same answer as a key stored with an empty value.
  EXPECT_EQ(t.GetValue("missing"), "");
}

TEST(DataUtil, Parsing) {
  struct VCase {
    const char* text;
    char sep;
    // Four parts are rejected just like two, so surplus numbers are not cut off as surplus CSV
    // fields are.
    platform::Vector3 v;
  } vcases[] = {
      {"1 2 3", ' ', {1, 2, 3}},           {"1 2", ' ', {0, 0, 0}},   {"1 2 3 4", ' ', {0, 0, 0}},
      {"1.5,-2,3e1", ',', {1.5f, -2, 30}}, {"a 2 3", ' ', {0, 0, 0}}, {"", ' ', {0, 0, 0}},
  };
  for (const auto& c : vcases) EXPECT_EQ(DataUtil::GetVector3(c.text, c.sep), c.v) << c.text;
  struct BCase {
    const char* text;
    // The text must parse as a whole number, blanks around it allowed, and any value but 0 is
    // true. Thus "-3" is true, while "1.5" and "yes" are false.
    bool b;
  } bcases[] = {{"1", true},    {"0", false}, {"-3", true},  {" 2 ", true},
                {"yes", false}, {"", false},  {"1.5", false}};
  for (const auto& c : bcases) EXPECT_EQ(DataUtil::GetBoolean(c.text), c.b) << c.text;
  DataColor col;
  // Channels are divided by 255, so 51 gives 0.2; with three parts alpha becomes 1.
  DataUtil::GetColor("255,0,51", ',', col);
  EXPECT_FLOAT_EQ(col.r, 1);
  EXPECT_FLOAT_EQ(col.g, 0);
  EXPECT_FLOAT_EQ(col.b, 0.2f);
  EXPECT_FLOAT_EQ(col.a, 1) << "an opaque colour";
  // Too few parts overwrite the colour from the call above with the fallback, 210 / 255 or about
  // 0.82, in alpha too.
  DataUtil::GetColor("1,2", ',', col);
  EXPECT_FLOAT_EQ(col.r, 210 / 255.0f);
  EXPECT_FLOAT_EQ(col.a, 210 / 255.0f);
}

TEST(JsonUtils, MembersWithDefaults) {
  const nlohmann::json data = nlohmann::json::parse(
      R"({"i": 12, "s": "34", "bad": "x1", "f": 2.5, "n": null, "t": "text", "b": true, "big": 99999999999})");
  // IntJson takes whole numbers and texts that parse as one; 2.5, true and 99999999999, which is
  // beyond a 32-bit int, give the default. StringJson turns those same values into text and uses
  // its default just for null and missing members.
  struct Case {
    const char* key;
    int i;
    std::string s;
  } cases[] = {
      {"i", 12, "12"},   {"s", 34, "34"},   {"bad", -1, "x1"},
      {"f", -1, "2.5"},  {"n", -1, "dflt"}, {"missing", -1, "dflt"},
      {"t", -1, "text"}, {"b", -1, "true"}, {"big", -1, "99999999999"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(JsonUtils::IntJson(data, c.key, -1), c.i) << c.key;
    EXPECT_EQ(JsonUtils::StringJson(data, c.key, "dflt"), c.s) << c.key;
  }
  EXPECT_EQ(JsonUtils::IntJson(nlohmann::json::array(), "i", 5), 5);
}

class LanguageReaders : public ::testing::Test {
 protected:
  // Paths here carry the file extension, while the readers are given the path without it.
  void Resource(const std::string& path, const std::string& text) {
    world.Tmp().Write("data/Resources/" + path, text);
  }
  // Declared before the world, so it is constructed first and destroyed last.
  testing_support::ConsoleCapture console;
  test::AppWorld world;
};

TEST_F(LanguageReaders, TheManagerLoadsSavesAndFallsBack) {
  Resource("Localization/zh_cn.txt", "hello==你好");
  Resource("Localization/match_zh_cn.txt", "goal==进球");
  Resource("Localization/en.txt", "hello==hi");
  Resource("Localization/match_en.txt", "goal==goal!");
  Resource("Localization/fr.txt", "hello==salut");  // no match table
  // Adding the component already loads the tables; no further call is needed. With no saved
  // preference it picks zh_cn and saves that choice.
  LanguageManager* mgr = world.Root()->AddComponent<LanguageManager>();
  EXPECT_EQ(mgr->GetCurrentLanguage(), "zh_cn");
  EXPECT_EQ(mgr->GetString("hello"), "你好");
  EXPECT_EQ(world.World().GetPrefs().GetString("DefaultLanguage"), "zh_cn");

  mgr->SetLanguage("en");
  EXPECT_EQ(mgr->GetCurrentLanguage(), "en");
  EXPECT_EQ(mgr->GetString("hello"), "hi");
  EXPECT_EQ(mgr->GetMatchString("goal"), "goal!");
  EXPECT_EQ(mgr->GetString("missing"), "");
  EXPECT_EQ(world.World().GetPrefs().GetString("DefaultLanguage"), "en");

  // Empties the capture so that the error found below must come from the switch to fr.
  console.Clear();
  mgr->SetLanguage("fr");  // its match table is missing
  // A failed switch goes to zh_cn, not back to en, which was current before. The preference still
  // says en.
  EXPECT_EQ(mgr->GetCurrentLanguage(), "zh_cn");
  EXPECT_EQ(mgr->GetString("hello"), "你好");
  EXPECT_EQ(world.World().GetPrefs().GetString("DefaultLanguage"), "en")
      << "the fallback is not saved";
  EXPECT_TRUE(console.Has("Read Table Error ,No This Table: Localization/match_fr",
                          platform::LogKind::Error));

  mgr->SetLanguage("../../etc");  // a language that is no plain name reads as missing
  EXPECT_EQ(mgr->GetCurrentLanguage(), "zh_cn");
}

TEST_F(LanguageReaders, StartsWithTheSavedLanguage) {
  Resource("Localization/en.txt", "hello==hi");
  Resource("Localization/match_en.txt", "goal==goal!");
  // Has to be set before the component is added, since the language is chosen at that moment.
  world.World().GetPrefs().SetString("DefaultLanguage", "en");
  LanguageManager* mgr = world.Root()->AddComponent<LanguageManager>();
  EXPECT_EQ(mgr->GetCurrentLanguage(), "en");
  EXPECT_EQ(mgr->GetString("hello"), "hi");
}

TEST_F(LanguageReaders, NoTablesAtAll) {
  LanguageManager* mgr = world.Root()->AddComponent<LanguageManager>();
  // The language name stays set even though no table could be loaded, so a name alone does not
  // prove that GameTable() is non-null.
  EXPECT_EQ(mgr->GetCurrentLanguage(), "zh_cn");
  EXPECT_EQ(mgr->GetString("x"), "");
  EXPECT_EQ(mgr->GameTable(), nullptr);
  // This file exists, but text of only line breaks makes BuildTable return false.
  Resource("Localization/empty.txt", "\n\n");
  EXPECT_EQ(mgr->ReadLanguageTable("Localization/empty"), nullptr)
      << "a build that fails gives null";
}

TEST_F(LanguageReaders, TheEditorVariantReadsPackagedTextsQuietly) {
  Resource("Localization/zh_cn.txt", "k==v");
  Resource("Localization/match_zh_cn.txt", "m==w");
  console.Clear();
  LanguageManagerEditor& editor = LanguageManagerEditor::Instance();
  // The editor variant is a shared instance that is loaded by calling Init(), not by being added
  // to an object.
  editor.Init();
  EXPECT_EQ(editor.GetString("k"), "v");
  EXPECT_EQ(editor.GetMatchString("m"), "w");
  EXPECT_EQ(editor.ReadLanguageTable("Localization/none"), nullptr);
  // Covers the failed read above as well: the manager logs an error for a missing table, this
  // variant logs nothing.
  EXPECT_TRUE(console.lines.empty());
}

TEST_F(LanguageReaders, DataManagerReadsCommaSeparatedTables) {
  Resource("Tables/Common/items.csv", "id,name\ndesc\n7,ball");
  DataManager* data = AppFacade::Instance().AddManager<DataManager>();
  std::shared_ptr<Table> t = data->ReadCSVTable("Tables/Common/items");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->GetValue("7", "name"), "ball");
  EXPECT_EQ(data->ReadCSVTable("Tables/Common/none"), nullptr);
  EXPECT_TRUE(
      console.Has("Read Table Error ,No This Table: Tables/Common/none", platform::LogKind::Error));
}

}  // namespace
}  // namespace app
