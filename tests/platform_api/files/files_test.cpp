// Folders, the packaged-file read and the preferences store on real files.
#include "tests/common/TempDir.h"
#include "tests/platform_api/TestSupport.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace platform;
using testing_support::ConsoleCapture;
using testing_support::TempDir;
using testing_support::TestWorldOptions;

namespace {

// Runs the path check, the packaged-file read and the preferences store on real files in temporary
// folders. The preferences tests usually change values through one Prefs object and open a second
// one on the same file, which shows what reached the disk and not just memory. Failures are seen
// through return values and captured console lines, so each capture is created before the code
// that may log.
void WriteFile(const std::filesystem::path& p, const std::string& text) {
  std::filesystem::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << text;
}

std::string ReadFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(FoldersTest, SafeRelativePaths) {
  struct Case {
    const char* path;
    bool safe;
  };
  // Any ".." component is refused, even in "a/b/../c", which would stay inside. Backslashes count
  // as separators too, while "..a" is an ordinary name.
  const Case cases[] = {
      {"Lua/main.lua", true}, {"a", true}, {"a/b/../c", false}, {"..", false},   {"../x", false},
      {"/etc/passwd", false}, {"", false}, {"a\\..\\b", false}, {"..a/b", true}, {"a/./b", true},
  };
  for (const Case& c : cases) EXPECT_EQ(IsSafeRelativePath(c.path), c.safe) << c.path;
  // The length is passed so that the zero byte is part of the path.
  EXPECT_FALSE(IsSafeRelativePath(std::string_view("a\0b", 3)));
}

TEST(FoldersTest, ReadsPackagedFilesInsideTheStreamingFolderOnly) {
  ConsoleCapture console;
  TempDir dir;
  Folders folders;
  folders.streaming = dir / "streaming";
  const std::string bytes("\x00\x01zip\xff", 6);
  WriteFile(folders.streaming / "Lua" / "lua.zip", bytes);
  // The file really exists, so the refusal below cannot be a plain "not found".
  WriteFile(dir / "secret.txt", "secret");

  auto got = ReadPackagedFile(folders, "Lua/lua.zip");
  ASSERT_TRUE(got.has_value());
  EXPECT_EQ(std::string(got->begin(), got->end()), bytes);
  EXPECT_FALSE(ReadPackagedFile(folders, "../secret.txt").has_value());
  EXPECT_FALSE(ReadPackagedFile(folders, "missing.bin").has_value());
  EXPECT_FALSE(ReadPackagedFile(folders, "Lua").has_value());  // a folder
  // One line for each of the three failed reads and none for the good one.
  EXPECT_EQ(console.lines.size(), 3u);
}

TEST(PrefsTest, RoundTripThroughTheFile) {
  TempDir dir;
  const auto file = dir / "persistent" / "prefs.json";
  {
    Prefs prefs(file);
    EXPECT_FALSE(prefs.HasKey("sound"));
    EXPECT_EQ(prefs.GetInt("sound", 7), 7);
    prefs.SetInt("sound", 1);
    prefs.SetFloat("volume", 0.75f);
    prefs.SetString("DefaultLanguage", "zh_cn");
    prefs.SetString("reBeginTime", "");
    // Written as a subtraction because 2147483648 does not fit in an int literal.
    prefs.SetInt("big", -2147483647 - 1);
    EXPECT_TRUE(prefs.LastSaveOk());
  }
  Prefs again(file);  // written through: nothing needs an explicit save
  EXPECT_EQ(again.GetInt("sound"), 1);
  EXPECT_FLOAT_EQ(again.GetFloat("volume"), 0.75f);
  EXPECT_EQ(again.GetString("DefaultLanguage"), "zh_cn");
  EXPECT_TRUE(again.HasKey("reBeginTime"));
  // A stored empty string is a value, so the default is not used.
  EXPECT_EQ(again.GetString("reBeginTime", "x"), "");
  EXPECT_EQ(again.GetInt("big"), -2147483647 - 1);

  // Another type under the key reads as the default.
  EXPECT_EQ(again.GetInt("volume", -1), -1);
  // Numbers are not converted either: the int 1 read as a float gives the default.
  EXPECT_EQ(again.GetFloat("sound", -1.0f), -1.0f);
  EXPECT_EQ(again.GetString("sound", "none"), "none");

  again.DeleteKey("sound");
  // A fresh object reads the file, so this shows the deletion was saved at once.
  EXPECT_FALSE(Prefs(file).HasKey("sound"));
  again.DeleteAll();
  Prefs cleared(file);
  EXPECT_FALSE(cleared.HasKey("volume"));
  EXPECT_FALSE(cleared.HasKey("DefaultLanguage"));
}

TEST(PrefsTest, MalformedFileIsSetAsideNotLost) {
  ConsoleCapture console;
  TempDir dir;
  const auto file = dir / "prefs.json";
  WriteFile(file, "{ not json");
  Prefs prefs(file);
  EXPECT_TRUE(console.Contains("malformed"));
  EXPECT_FALSE(prefs.HasKey("x"));
  EXPECT_EQ(ReadFile(file), "{ not json");  // untouched until the first change
  // The first change moves the unreadable text to the ".corrupt" file before new content is
  // written.
  prefs.SetInt("x", 3);
  EXPECT_EQ(ReadFile(dir / "prefs.json.corrupt"), "{ not json");
  EXPECT_EQ(Prefs(file).GetInt("x"), 3);
}

TEST(PrefsTest, RefusesValuesJsonCannotHold) {
  ConsoleCapture console;
  TempDir dir;
  Prefs prefs(dir / "prefs.json");
  prefs.SetString("ok", "fine");
  // These two bytes are not valid UTF-8, and JSON has no NaN. Each is refused with one console
  // line, and the valid key before them survives.
  prefs.SetString("bad", std::string("\xff\xfe", 2));
  prefs.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
  EXPECT_FALSE(prefs.HasKey("bad"));
  EXPECT_FALSE(prefs.HasKey("nan"));
  EXPECT_EQ(console.lines.size(), 2u);
  EXPECT_EQ(Prefs(dir / "prefs.json").GetString("ok"), "fine");
}

TEST(PrefsTest, UnwritableFolderIsReportedAndValuesStayInMemory) {
  ConsoleCapture console;
  TempDir dir;
  // A regular file where the parent folder should be makes saving fail whatever the user's
  // permissions.
  WriteFile(dir / "blocker", "a file where the folder should be");
  Prefs prefs(dir / "blocker" / "prefs.json");
  prefs.SetInt("x", 5);
  EXPECT_FALSE(prefs.LastSaveOk());
  // A failed save does not undo the change in memory.
  EXPECT_EQ(prefs.GetInt("x"), 5);
  EXPECT_FALSE(console.lines.empty());
}

TEST(PrefsTest, WorldKeepsPrefsInItsPersistentFolder) {
  TempDir dir;
  WorldOptions opts = TestWorldOptions();
  opts.folders.persistent = dir / "one";
  World world(opts);
  world.GetPrefs().SetString("isAutoLogin", "1");
  EXPECT_TRUE(std::filesystem::exists(dir / "one" / "prefs.json"));
  Folders other = world.GetFolders();
  other.persistent = dir / "two";
  // Changing the folders switches the world to the store in the new place; values from the old one
  // are not carried over.
  world.SetFolders(other);
  EXPECT_FALSE(world.GetPrefs().HasKey("isAutoLogin"));
  EXPECT_EQ(world.GetPrefs().File(), dir / "two" / "prefs.json");
}

}  // namespace
