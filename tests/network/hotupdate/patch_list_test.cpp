// The update protocol's records: the version triple's order and text form, the manifests (reading,
// diff, writing, entry update, malformed texts) and the update service's reply.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tests/app/AppWorld.h"
#include "tests/common/TempDir.h"
#include "network/hotupdate/PatchList.h"
#include "network/hotupdate/PatchVersion.h"

namespace net {
namespace {

// Both digests are 32 lower-case hex digits, the form an entry must have to be accepted; their
// values differ, so swapping one for the other marks a file as changed.
constexpr const char* kMd5A = "0123456789abcdef0123456789abcdef";
constexpr const char* kMd5B = "fedcba9876543210fedcba9876543210";

// The assets text is spliced in raw between the braces: the caller supplies the commas, and an
// empty string gives an empty object.
std::string Manifest(const std::string& assets) {
  return R"({"largeVersion":"1.2","smallVersion":3,"productVersion":"1.0.0","assets":{)" + assets +
         "}}";
}
// The size goes in without quotes, so a caller can pass a number, a quoted string or an invalid
// value. The name is raw JSON too, so a backslash in it must already be escaped.
std::string Entry(const std::string& name, const std::string& md5, const std::string& size) {
  return "\"" + name + "\":{\"md5\":\"" + md5 + "\",\"size\":" + size + "}";
}

TEST(PatchVersion, OrderTextFormAndManifestForm) {
  // The sign says which side is newer, the magnitude which part decided: 1 for the large version,
  // 2 for the small one. The third part and the product version don't count, hence 0 in the first
  // row. "7" ties with "0.0" because a large version without a second part weighs 0, so 9 against
  // 1 decides and gives 2.
  const struct {
    PatchVersion a, b;
    int order;
  } kOrders[] = {
      {{"1.2.9", 5, "x"}, {"1.2.0", 5, "y"}, 0}, {{"1.2", 6, ""}, {"1.2.3", 5, ""}, 2},
      {{"1.2", 4, ""}, {"1.2.3", 5, ""}, -2},    {{"1.3", 0, ""}, {"1.2", 99, ""}, 1},
      {{"0.9", 500, ""}, {"1.0", 0, ""}, -1},    {{"7", 9, ""}, {"0.0", 1, ""}, 2},
  };
  for (const auto& c : kOrders) EXPECT_EQ(c.a.Compare(c.b), c.order) << c.a.ToString();

  // The small version takes the place of the third part, and the parts are printed as numbers:
  // "1.02.9" with 7 becomes "1.2.7".
  const std::pair<PatchVersion, std::string> kTexts[] = {
      {{"1.02.9", 7, ""}, "1.2.7"}, {{"7", 4, ""}, "7.4"}, {{"3.4", 0, ""}, "3.4.0"}};
  for (const auto& [v, text] : kTexts) EXPECT_EQ(v.ToString(), text);
  EXPECT_EQ(PatchVersion::Transform("7"), 0);
  // 2 * 1000000 + 5 * 1000 = 2005000; the third part adds nothing.
  EXPECT_EQ(PatchVersion::Transform("2.5.1"), 2005000);

  const PatchVersion empty = PatchVersion::FromManifest("");
  EXPECT_EQ(empty.LargeVersion(), "0.0.0");
  EXPECT_EQ(empty.ProductVersion(), "0.0.0");
  // Empty text gives the "0.0.0" defaults, but an object lacking the key leaves the large version
  // empty. A small version written as a string is still read as a number.
  const PatchVersion partial = PatchVersion::FromManifest(R"({"smallVersion":"12"})");
  EXPECT_EQ(partial.LargeVersion(), "");
  EXPECT_EQ(partial.SmallVersion(), 12);
  const PatchVersion v("1.2.3", 4, "9.9");
  EXPECT_EQ(v.SaveStream(), R"({"largeVersion":"1.2.3","smallVersion":4,"productVersion":"9.9"})");
  // Compare ignores the product version, so this round trip vouches only for the large and small
  // versions.
  EXPECT_EQ(PatchVersion::FromManifest(v.SaveStream()).Compare(v), 0);

  // One rule broken per value: a single part, a part that is no number, a negative second part, a
  // negative small version.
  for (const PatchVersion& bad : {PatchVersion("1", 0, ""), PatchVersion("a.b", 0, ""),
                                  PatchVersion("1.-2", 0, ""), PatchVersion("1.2", -1, "")})
    EXPECT_FALSE(bad.IsWellFormed()) << bad.LargeVersion();
  EXPECT_TRUE(PatchVersion("1.2.x", 0, "").IsWellFormed()) << "the third part names nothing";
}

TEST(PatchList, ReadingIsLenientWhereTheFormatSaysSo) {
  PatchList list;
  EXPECT_EQ(list.Init(""), 0.0f);
  EXPECT_EQ(list.Version()->ToString(), "0.0.0");
  EXPECT_TRUE(list.PatchDataList().empty());
  EXPECT_FALSE(list.Malformed());

  EXPECT_EQ(list.Init(R"({"largeVersion":"2.1","smallVersion":4})"), 0.0f);
  EXPECT_EQ(list.Version()->ToString(), "2.1.4");
  EXPECT_EQ(list.Version()->ProductVersion(), "0.0.0");

  // 1048576 + 524288 bytes make 1.5 MB, the value Init returns. The second size is a quoted number
  // and still counts; the entry with an empty name and the null one are skipped without making the
  // manifest malformed.
  const float mb = list.Init(Manifest(Entry("Lua/a.zip", kMd5A, "1048576") + "," +
                                      Entry("b\\\\c.zip", kMd5B, "\"524288\"") +
                                      ",\"\":{\"md5\":\"x\",\"size\":1},\"n\":null"));
  EXPECT_FALSE(list.Malformed()) << list.Error();
  EXPECT_FLOAT_EQ(mb, 1.5f);
  ASSERT_EQ(list.PatchDataList().size(), 2u);
  EXPECT_EQ(list.PatchDataList()[0].Name(), "Lua/a.zip");
  EXPECT_EQ(list.PatchDataList()[1].Name(), "b/c.zip") << "a backslash reads as a slash";
  EXPECT_EQ(list.PatchDataList()[1].Size(), 524288);
  EXPECT_EQ(list.PatchDataList()[0].Version().get(), list.Version().get()) << "shared triple";

  // Read again: only what the new text gives; a repeated name, the last counts.
  list.Init(Manifest(Entry("x", kMd5A, "1") + "," + Entry("x", kMd5B, "2")));
  ASSERT_EQ(list.PatchDataList().size(), 1u);
  EXPECT_EQ(list.PatchDataList()[0].MD5(), kMd5B);
}

TEST(PatchList, MalformedManifests) {
  const std::pair<const char*, std::string> kCases[] = {
      {"not JSON", "{oops"},
      {"absolute name", Manifest(Entry("/etc/x", kMd5A, "1"))},
      {"parent part", Manifest(Entry("a/../../x", kMd5A, "1"))},
      {"drive prefix", Manifest(Entry("C:x", kMd5A, "1"))},
      {"short md5", Manifest(Entry("a", "abc", "1"))},
      {"non-hex md5", Manifest(Entry("a", "0123456789abcdef0123456789abcdeg", "1"))},
      {"negative size", Manifest(Entry("a", kMd5A, "-1"))},
      {"size as words", Manifest(Entry("a", kMd5A, "\"ten\""))},
      {"no size", Manifest("\"a\":{\"md5\":\"" + std::string(kMd5A) + "\"}")},
  };
  for (const auto& [note, text] : kCases) {
    PatchList list;
    list.Init(text);
    EXPECT_TRUE(list.Malformed()) << note;
    EXPECT_TRUE(list.PatchDataList().empty()) << note;
  }
  // Two dots are refused only as a whole path part; inside a longer part they are ordinary
  // characters.
  EXPECT_EQ(SafeEntryName("a/..b/c..").value_or(""), "a/..b/c..");
  // The explicit length 3 keeps the NUL inside the string; built from the bare literal it would
  // end after "a" and be a valid name.
  EXPECT_FALSE(SafeEntryName(std::string("a\0b", 3)).has_value());
}

TEST(PatchList, DiffWritingAndUpdate) {
  testing_support::ConsoleCapture console;
  testing_support::TempDir tmp;
  PatchList local;
  PatchList server;
  server.Init(Manifest(Entry("one", kMd5A, "1048576") + "," + Entry("two", kMd5B, "1048576") + "," +
                       Entry("three", kMd5A, "524288")));
  // Starts at a value no sum of sizes can give, so the check below shows that Compare wrote it. A
  // list never read lacks every entry, so all three are due, in the server's order: 1 + 1 + 0.5
  // MB.
  float mb = -1;
  EXPECT_EQ(local.Compare(server, mb), (std::vector<std::string>{"one", "two", "three"}));
  EXPECT_FLOAT_EQ(mb, 2.5f);

  const std::string upper = "0123456789ABCDEF0123456789ABCDEF";
  local.Init(R"({"largeVersion":"1.1","smallVersion":1,"productVersion":"p","assets":{)" +
             Entry("one", kMd5A, "1048576") + "," + Entry("two", upper, "1") + "," +
             Entry("local-only", kMd5B, "9") + "}}");
  // "one" has equal digests and drops out, and "local-only" is not reported. The total uses the
  // server's sizes: 1 MB for "two", though the local entry says 1 byte, plus 0.5 MB for "three".
  EXPECT_EQ(local.Compare(server, mb), (std::vector<std::string>{"two", "three"}))
      << "a digest differing in letter case is fetched again";
  EXPECT_FLOAT_EQ(mb, 1.5f);

  const std::string path = (tmp / "sub/project.manifest").string();
  // Init from text is given no path, so the file Update writes to is set by hand; InitFromFile
  // records it itself.
  local.m_strFileName = path;
  local.Update("two", *server.Find("two"));
  auto logged = [&](const std::string& fragment) {
    for (const auto& l : console.lines)
      if (l.text.find(fragment) != std::string::npos) return true;
    return false;
  };
  EXPECT_TRUE(logged("Patch List Update: " + path));
  std::ifstream in(path);
  std::stringstream ss;
  ss << in.rdbuf();
  EXPECT_EQ(ss.str(), R"({"largeVersion":"1.1","smallVersion":1,"productVersion":"p","assets":{)" +
                          Entry("one", kMd5A, "1048576") + "," + Entry("two", kMd5B, "1048576") +
                          "," + Entry("local-only", kMd5B, "9") + "}}")
      << "the local triple kept, the entry replaced in place";

  PatchList reread;
  reread.InitFromFile(path);
  EXPECT_EQ(reread.m_strFileName, path);
  EXPECT_EQ(reread.PatchDataList().size(), 3u);
  // The triples still differ, 1.1 against 1.2, but the diff goes by entries alone, so only the
  // file not yet updated remains.
  EXPECT_EQ(reread.Compare(server, mb), (std::vector<std::string>{"three"}));

  PatchList missing;
  EXPECT_EQ(missing.InitFromFile((tmp / "none").string()), 0.0f);
  EXPECT_TRUE(missing.PatchDataList().empty());

  PatchList never;  // no Init: no triple
  never.Save((tmp / "never.manifest").string());
  // Without a triple, Save logs a message and creates no file.
  EXPECT_FALSE(std::ifstream(tmp / "never.manifest").good());
  EXPECT_TRUE(logged("Json Data is null"));
}

TEST(PatchServerData, ReplyReading) {
  PatchServerData d;
  ASSERT_TRUE(d.Init(R"({"code":200,"data":{"noticeDesc":null,"serverStatus":1,"version":"1.3",
      "has":0,"url":"u","updateDesc":"d","hasPkg":1,"pkgUrl":"http://p/","pkgVer":"12",
      "delta":"7","updateSize":3,"producVer":"2.0"}})"));
  EXPECT_EQ(d.Code(), 200);
  EXPECT_EQ(d.NoticeDesc(), "");
  EXPECT_EQ(d.ServerStatus(), 1);
  EXPECT_EQ(d.Version(), "1.3");
  EXPECT_EQ(d.HasPkg(), 1);
  EXPECT_EQ(d.PkgUrl(), "http://p/");
  EXPECT_EQ(d.PkgVer(), 12);
  EXPECT_EQ(d.UpdateSize(), "3") << "a number gives its text";
  EXPECT_EQ(d.ProducVer(), "2.0");

  // The same object is read again, so the earlier values can show through. Init returns true even
  // for code 500, so a caller has to look at Code() as well.
  ASSERT_TRUE(d.Init(R"({"code":500,"data":{"version":"9.9"}})"));
  EXPECT_EQ(d.Code(), 500);
  EXPECT_EQ(d.Version(), "1.3") << "only code changes";
  EXPECT_EQ(d.PkgVer(), 12);

  EXPECT_FALSE(d.Init("not json"));
  // A reply with code 200 but no data object counts as a failed read.
  EXPECT_FALSE(d.Init(R"({"code":200})"));
  EXPECT_EQ(PatchServerData::IntJson(nlohmann::json::parse(R"({"a":"x1"})"), "a"), 0);
  EXPECT_EQ(PatchServerData::IntJson(nlohmann::json::parse(R"({"a":12})"), "a"), 12);
  EXPECT_EQ(PatchServerData::StringJson(nlohmann::json::parse(R"({"a":12})"), "b"), "");
}

}  // namespace
}  // namespace net
