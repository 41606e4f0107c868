// Path splitting and folder listings (sorted by name, depth first).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/files/PathUtils.h"
#include "tests/app/AppWorld.h"
#include "tests/app/TempFolder.h"

namespace app {
namespace {

using Paths = std::vector<std::string>;

TEST(PathUtils, GetPathAndFile) {
  struct Case {
    const char* in;
    bool slash;
    const char* path;
    const char* file;
  };
  // The split is at the last separator, and backslashes count as separators and come out as
  // slashes. The flag decides whether the path keeps its final slash: "Localization/" or
  // "Localization". Without a separator the path is empty in either case, and no slash is made up.
  const Case cases[] = {
      {"Localization\\stancedata", true, "Localization/", "stancedata"},
      {"Localization\\stancedata", false, "Localization", "stancedata"},
      {"stancedata", true, "", "stancedata"},
      {"Prefabs/UI/Main/LoginView", true, "Prefabs/UI/Main/", "LoginView"},
      {"Prefabs/UI/", false, "Prefabs/UI", ""},
      {"/root", true, "/", "root"},
  };
  for (const Case& c : cases) {
    // The outputs start filled, so a row that expects an empty string fails if the call leaves the
    // old value in place.
    std::string path = "stale", file = "stale";
    PathUtils::GetPathAndFile(c.in, path, file, c.slash);
    EXPECT_EQ(path, c.path) << c.in;
    EXPECT_EQ(file, c.file) << c.in;
  }
}

// root/
//   b.txt, a.txt, a.txt.meta
//   sub2/ z.lua
//   sub1/ y.bytes, deep/ x.txt, x.txt.meta
class PathListing : public ::testing::Test {
 protected:
  // Names are created out of order, so sorted results must come from the listing. The .meta files
  // are there to be left out.
  void SetUp() override {
    for (const char* rel : {"b.txt", "a.txt", "a.txt.meta", "sub2/z.lua", "sub1/y.bytes",
                            "sub1/deep/x.txt", "sub1/deep/x.txt.meta"})
      m_tmp.Write(std::string("root/") + rel, rel);
    m_root = m_tmp / "root";
  }
  test::TempFolder m_tmp;
  std::string m_root;
};

TEST_F(PathListing, GetAllPathAndFiles) {
  const std::string r = m_root;
  EXPECT_EQ(PathUtils::GetAllPath(r, "", SearchOption::TopDirectoryOnly), (Paths{r}));
  // The starting folder is part of its own list, and each parent comes before its children: sub1,
  // sub1/deep, then sub2.
  EXPECT_EQ(PathUtils::GetAllPath(r, "", SearchOption::AllDirectories),
            (Paths{r, r + "/sub1", r + "/sub1/deep", r + "/sub2"}));
  // The prefix is put straight before the full path with no separator added, so callers must
  // supply their own slash.
  EXPECT_EQ(PathUtils::GetAllPath(r, "pre:", SearchOption::AllDirectories).back(),
            "pre:" + r + "/sub2");

  EXPECT_EQ(PathUtils::GetAllFiles(r, "", SearchOption::TopDirectoryOnly),
            (Paths{r + "/a.txt", r + "/b.txt"}));
  // A folder's files come before its subfolders, so y.bytes precedes deep/x.txt although "deep"
  // sorts before "y".
  EXPECT_EQ(PathUtils::GetAllFiles(r, "p/", SearchOption::AllDirectories),
            (Paths{"p/" + r + "/a.txt", "p/" + r + "/b.txt", "p/" + r + "/sub1/y.bytes",
                   "p/" + r + "/sub1/deep/x.txt", "p/" + r + "/sub2/z.lua"}));
  // A trailing slash on the folder does not double it.
  EXPECT_EQ(PathUtils::GetAllFiles(r + "/", "", SearchOption::TopDirectoryOnly).front(),
            r + "/a.txt");
}

TEST_F(PathListing, FileNames) {
  const std::string r = m_root;
  // The order is that of the full paths, not of the bare names, which is why x follows y.
  EXPECT_EQ(PathUtils::GetFileNameOnly(r, "", SearchOption::AllDirectories),
            (Paths{"a", "b", "y", "x", "z"}));
  EXPECT_EQ(PathUtils::GetFileNameWithPostfix(r, "UI/", SearchOption::TopDirectoryOnly),
            (Paths{"UI/a.txt", "UI/b.txt"}));
  // The flag says whether the extension stays; the folder part is kept either way.
  EXPECT_EQ(PathUtils::GetFullPathName(r, false, SearchOption::AllDirectories),
            (Paths{r + "/a", r + "/b", r + "/sub1/y", r + "/sub1/deep/x", r + "/sub2/z"}));
  EXPECT_EQ(PathUtils::GetFullPathName(r, true, SearchOption::TopDirectoryOnly),
            (Paths{r + "/a.txt", r + "/b.txt"}));
}

TEST_F(PathListing, ExistenceAndErrors) {
  EXPECT_TRUE(PathUtils::IsDirectory(m_root + "/sub1"));
  EXPECT_FALSE(PathUtils::IsDirectory(m_root + "/a.txt"));
  EXPECT_TRUE(PathUtils::IsFileExists(m_root + "/a.txt"));
  EXPECT_FALSE(PathUtils::IsFileExists(m_root + "/sub1"));
  EXPECT_TRUE(PathUtils::IsPersistentFileExists(m_root + "/sub2/z.lua"));
  EXPECT_FALSE(PathUtils::IsPersistentFileExists(m_root + "/none"));
  // The streaming check answers true for the same absent path that the persistent check has just
  // denied, so its result does not prove that a file is there.
  EXPECT_TRUE(PathUtils::IsStreamingFileExists(m_root + "/none"));

  PathUtils::CreateDirectory(m_root + "/new/inner");
  // The second call finds the folder in place and must not fail.
  PathUtils::CreateDirectory(m_root + "/new/inner");
  EXPECT_TRUE(PathUtils::IsDirectory(m_root + "/new/inner"));

  // A missing folder raises an error instead of giving an empty list.
  EXPECT_THROW(PathUtils::GetAllFiles(m_root + "/missing", "", SearchOption::AllDirectories),
               std::filesystem::filesystem_error);
}

TEST(PathUtils, FolderRewrites) {
  test::AppWorld w;
  const std::string data = w.Tmp() / "data";
  // The part up to the data folder is replaced by "Assets". The flag adds a final slash, and a
  // backslash after the data folder is turned into a slash. A path outside that folder comes back
  // unchanged.
  EXPECT_EQ(PathUtils::GetPathUnderAssets(data + "/Resources/UI", false), "Assets/Resources/UI");
  EXPECT_EQ(PathUtils::GetPathUnderAssets(data + "\\Lua", true), "Assets/Lua/");
  EXPECT_EQ(PathUtils::GetPathUnderAssets("elsewhere/x", false), "elsewhere/x");
  // A leading "Resources" is exchanged for "StreamingAssets"; a path without it stays as it is.
  EXPECT_EQ(PathUtils::ConvertToAssetBundlePath("Resources/Lua"), "StreamingAssets/Lua");
  EXPECT_EQ(PathUtils::ConvertToAssetBundlePath("Prefabs/UI"), "Prefabs/UI");
}

}  // namespace
}  // namespace app
