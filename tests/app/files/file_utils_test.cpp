// Folder trees, names, text files and encodings in a temporary folder.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/files/FileUtils.h"
#include "app/files/PathUtils.h"
#include "tests/app/AppWorld.h"
#include "tests/app/TempFolder.h"

namespace fs = std::filesystem;

namespace app {
namespace {

using Paths = std::vector<std::string>;
using test::TempFolder;

// The rows pin where a name is cut. The split is at the last dot of the whole string, so
// "dir.v2/file" gives "dir" and "v2/file" even though that dot belongs to the folder. With no dot
// both calls return the input unchanged, so a caller cannot tell a missing extension from a name
// equal to its extension by the result alone.
TEST(FileUtils, Names) {
  struct Case {
    const char* name;
    const char* removed;
    const char* expand;
    const char* file;
  };
  const Case cases[] = {
      {"a.b.c", "a.b", "c", "a.b.c"},
      {"noext", "noext", "noext", "noext"},
      {"dir/file.txt", "dir/file", "txt", "file.txt"},
      {"dir.v2/file", "dir", "v2/file", "file"},
      {"trailing/", "trailing/", "trailing/", ""},
      {".hidden", "", "hidden", ".hidden"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FileUtils::RemoveExpandName(c.name), c.removed) << c.name;
    EXPECT_EQ(FileUtils::GetExpandName(c.name), c.expand) << c.name;
    EXPECT_EQ(FileUtils::GetFileNameByPath(c.name), c.file) << c.name;
    // Both file name getters run on the same rows, so a change to one that is not made in the
    // other shows up here.
    EXPECT_EQ(FileUtils::GetFileNameBySring(c.name), c.file) << c.name;
  }
}

// The filter has three states. No value passes any name, an empty list passes names without an
// extension, and a filled list needs an exact match. The match is case sensitive and needs the
// dot, so "atxt" does not count as a "txt" file.
TEST(FileUtils, ExpandFilter) {
  using Ext = FileUtils::Extensions;
  struct Case {
    const char* name;
    Ext exts;
    bool pass;
  };
  const Case cases[] = {
      {"a.txt", std::nullopt, true},
      {"noext", std::nullopt, true},
      {"noext", Ext(std::vector<std::string>{}), true},
      {"a.txt", Ext(std::vector<std::string>{}), false},
      {"a.txt", Ext({"lua", "txt"}), true},
      {"a.txt", Ext({"lua"}), false},
      {"atxt", Ext({"txt"}), false},
      {"a.TXT", Ext({"txt"}), false},
  };
  for (const Case& c : cases) EXPECT_EQ(FileUtils::ExpandFilter(c.name, c.exts), c.pass) << c.name;
}

// The files are written out of order, so the expected lists prove sorting by the walk itself. A
// folder's own files come before those of its subfolders: b.lua, then s1/d.lua, s1/t/f.lua and
// s2/c.lua.
TEST(FileUtils, WalksVisitSortedDepthFirst) {
  TempFolder tmp;
  for (const char* rel :
       {"r/b.lua", "r/a.txt", "r/s2/c.lua", "r/s1/d.lua", "r/s1.x/e", "r/s1/t/f.lua"})
    tmp.Write(rel, "x");
  const std::string r = tmp / "r";
  EXPECT_EQ(FileUtils::GetAllFileNamesByPath(r, std::vector<std::string>{"lua"}),
            (Paths{r + "/b.lua", r + "/s1/d.lua", r + "/s1/t/f.lua", r + "/s2/c.lua"}));
  // The empty list selects the one file without an extension. Its folder s1.x has a dot, so a
  // filter that looked at the folder part of the path would lose this file.
  EXPECT_EQ(FileUtils::GetAllFileNamesByPath(r, std::vector<std::string>{}),
            (Paths{r + "/s1.x/e"}));
  EXPECT_EQ(FileUtils::GetAllFileNamesByPath(r, std::nullopt).size(), 6u);

  // The handler fails on one file; the walk goes on.
  Paths seen;
  FileUtils::RecursionFileExecute(r, std::string("lua"), [&](const std::string& p) {
    seen.push_back(p);
    // The path is recorded before the throw, so the failing file is in the list as well. The two
    // files after it prove that the exception ended neither its folder nor the walk.
    if (p == r + "/s1/d.lua") throw std::runtime_error("bad file");
  });
  EXPECT_EQ(seen, (Paths{r + "/b.lua", r + "/s1/d.lua", r + "/s1/t/f.lua", r + "/s2/c.lua"}));
  seen.clear();
  FileUtils::RecursionFileExecute(r, std::nullopt,
                                  [&](const std::string& p) { seen.push_back(p); });
  EXPECT_EQ(seen.size(), 6u);
}

TEST(FileUtils, ReplaceFileSwapsTheWholeContentOrNothing) {
  TempFolder tmp;
  // Neither a nor b exists yet, so the call has to make the parent folders itself.
  EXPECT_TRUE(FileUtils::ReplaceFile(tmp / "a/b/manifest", "first"));
  EXPECT_EQ(TempFolder::Read(tmp / "a/b/manifest"), "first");
  EXPECT_TRUE(FileUtils::ReplaceFile(tmp / "a/b/manifest", "second"));
  EXPECT_EQ(TempFolder::Read(tmp / "a/b/manifest"), "second");
  // The .part name beside the target must be gone after a successful replace, or later listings of
  // the folder would pick it up.
  EXPECT_FALSE(std::filesystem::exists(tmp / "a/b/manifest.part"));
  // A folder in the way: refused, nothing left beside it.
  std::filesystem::create_directories(tmp / "dir");
  EXPECT_FALSE(FileUtils::ReplaceFile(tmp / "dir", "x"));
  EXPECT_TRUE(std::filesystem::is_directory(tmp / "dir"));
  EXPECT_FALSE(std::filesystem::exists(tmp / "dir.part"));
}

TEST(FileUtils, CopyMoveDeleteTrees) {
  TempFolder tmp;
  // Each file holds its own relative path as content, so the reads below show which source file a
  // copy or move came from.
  for (const char* rel : {"src/a.txt", "src/sub/b.txt", "src/sub/deeper/c.txt"})
    tmp.Write(rel, rel);
  fs::create_directories(tmp / "src/empty");

  FileUtils::CopyDirectory(tmp / "src", tmp / "dst/copy");
  EXPECT_EQ(TempFolder::Read(tmp / "dst/copy/sub/deeper/c.txt"), "src/sub/deeper/c.txt");
  // An empty folder has no file that would bring it along, so this catches a copy that creates
  // folders just for the files in them.
  EXPECT_TRUE(PathUtils::IsDirectory(tmp / "dst/copy/empty"));
  // Copying onto existing files fails; the safe copy skips them and copies what is new.
  EXPECT_THROW(FileUtils::CopyDirectory(tmp / "src", tmp / "dst/copy"), fs::filesystem_error);
  tmp.Write("src/new.txt", "new");
  // The target now differs from the source, which tells skipping from overwriting: "changed" must
  // survive while new.txt, present just in the source, must arrive.
  tmp.Write("dst/copy/a.txt", "changed");
  FileUtils::SafeCopyDirectory(tmp / "src", tmp / "dst/copy");
  EXPECT_EQ(TempFolder::Read(tmp / "dst/copy/new.txt"), "new");
  EXPECT_EQ(TempFolder::Read(tmp / "dst/copy/a.txt"), "changed");

  FileUtils::MoveDirectory(tmp / "dst/copy", tmp / "moved");
  EXPECT_FALSE(PathUtils::IsDirectory(tmp / "dst/copy"));
  EXPECT_EQ(TempFolder::Read(tmp / "moved/sub/b.txt"), "src/sub/b.txt");
  FileUtils::MoveDirectory(tmp / "nothing", tmp / "elsewhere");  // missing source: nothing
  EXPECT_FALSE(fs::exists(tmp / "elsewhere"));
  // The target folder still exists here, and a move must refuse it instead of merging into it.
  EXPECT_THROW(FileUtils::MoveDirectory(tmp / "moved", tmp / "src"), fs::filesystem_error);

  // Deleting empties the folder but keeps the folder itself. The strict form throws when the
  // folder is missing, while the safe form below returns quietly.
  FileUtils::DeleteDirectory(tmp / "moved");
  EXPECT_TRUE(PathUtils::IsDirectory(tmp / "moved"));
  EXPECT_TRUE(fs::is_empty(tmp / "moved"));
  EXPECT_THROW(FileUtils::DeleteDirectory(tmp / "missing"), fs::filesystem_error);

  FileUtils::SafeDeleteDirectory(tmp / "src");
  EXPECT_TRUE(fs::is_empty(tmp / "src"));
  FileUtils::SafeDeleteDirectory(tmp / "missing");  // nothing to do, no failure
}

// Makes one file undeletable: a read-only parent folder for ordinary users; for root, which
// ignores folder permissions, the immutable flag where the file system supports it.
class Undeletable {
 public:
  // Tries to lock the file and records the outcome instead of throwing when the flag is refused.
  // Callers must ask Ok() first, because on a file system without the flag the file stays
  // deletable.
  explicit Undeletable(const std::string& file)
      : m_file(file), m_dir(fs::path(file).parent_path()) {
    if (::geteuid() != 0) {
      // Removing a directory entry needs write permission on the folder, not on the file. This
      // therefore protects the file's siblings too, unlike the flag used for root.
      fs::permissions(m_dir, fs::perms::owner_write, fs::perm_options::remove);
      m_ok = true;
      m_byPerms = true;
      return;
    }
    int fd = ::open(file.c_str(), O_RDONLY);
    if (fd < 0) return;
    int flags = 0;
    // The current flags are read first and one bit is added, because the set call replaces the
    // whole set and would otherwise clear the others.
    if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
      flags |= FS_IMMUTABLE_FL;
      m_ok = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
  }
  // Undoes exactly what the constructor did. Without it the temporary folder could not be removed
  // afterwards, so the object must be destroyed before the TempFolder that holds the file.
  ~Undeletable() {
    // A failed lock changed nothing, so there is nothing to restore.
    if (!m_ok) return;
    if (m_byPerms) {
      fs::permissions(m_dir, fs::perms::owner_write, fs::perm_options::add);
      return;
    }
    int fd = ::open(m_file.c_str(), O_RDONLY);
    int flags = 0;
    if (fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
      // Clears the one bit and keeps the other flags as they were read.
      flags &= ~FS_IMMUTABLE_FL;
      ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
    }
    if (fd >= 0) ::close(fd);
  }
  bool Ok() const { return m_ok; }

 private:
  std::string m_file;
  fs::path m_dir;
  bool m_ok = false;
  // Remembers which of the two ways was used, so that the destructor reverses the right one.
  bool m_byPerms = false;
};

TEST(FileUtils, SafeDeleteLeavesWhatCannotBeDeleted) {
  TempFolder tmp;
  for (const char* rel : {"p/a.txt", "p/z.txt", "p/sub/locked/keep.txt", "p/sub/locked/other.txt",
                          "p/sub/free/x.txt", "p/sub2/y.txt"})
    tmp.Write(rel, "x");
  {
    // The inner block ends the lock before the remaining tree is listed and before tmp cleans up.
    // Skipping returns from the test body, which still runs both destructors.
    Undeletable lock(tmp / "p/sub/locked/keep.txt");
    if (!lock.Ok()) GTEST_SKIP() << "cannot make a file undeletable here";
    FileUtils::SafeDeleteDirectory(tmp / "p");
    EXPECT_TRUE(fs::exists(tmp / "p/sub/locked/keep.txt"));
    // The strict delete must throw on the same tree that the safe one has just passed over without
    // an exception.
    EXPECT_THROW(FileUtils::DeleteDirectory(tmp / "p"), fs::filesystem_error);
  }
  // Everything else went; the folders on the way to the locked file stay.
  std::vector<std::string> left;
  for (const auto& e : fs::recursive_directory_iterator(tmp / "p"))
    left.push_back(fs::relative(e.path(), tmp / "p").string());
  // Directory iterators give no fixed order, so the list is sorted before it is compared.
  std::sort(left.begin(), left.end());
  // The same user check as in Undeletable decides the expected result. With the folder read-only,
  // other.txt stays beside keep.txt; with the flag on one file, other.txt goes.
  bool byPerms = ::geteuid() != 0;
  if (byPerms)  // the locked folder's own entries could not be removed at all
    EXPECT_EQ(left, (Paths{"sub", "sub/locked", "sub/locked/keep.txt", "sub/locked/other.txt"}));
  else
    EXPECT_EQ(left, (Paths{"sub", "sub/locked", "sub/locked/keep.txt"}));
}

TEST(FileUtils, TextFilesAndEncodings) {
  TempFolder tmp;
  const std::string path = tmp / "deep/folder/text.txt";
  FileUtils::WriteStringByFile(path, "héllo");
  EXPECT_EQ(TempFolder::Read(path), "h\xC3\xA9llo") << "UTF-8 without a byte-order mark";
  EXPECT_EQ(FileUtils::ReadStringByFile(path), "héllo");
  // The length is passed because the text starts with a zero byte; built from a plain C string it
  // would be empty.
  FileUtils::CreateFile(path, std::string("\x00\x01", 2));
  EXPECT_EQ(TempFolder::Read(path), std::string("\x00\x01", 2)) << "replaced";

  struct Case {
    std::string bytes;
    TextEncoding detected;
    std::string text;
  };
  // The byte-order mark literal is split from "bom" because a hex escape takes in all hex digits
  // that follow, and b is one. In the last two rows each invalid byte turns into one U+FFFD, so E9
  // 74 E9 becomes a replacement mark, t and another replacement mark.
  const Case cases[] = {
      {"plain", TextEncoding::UTF8, "plain"},
      {"\xEF\xBB\xBF"
       "bom",
       TextEncoding::UTF8, "bom"},
      {std::string("\xFE\xFF\x00\x41\x00\xE9", 6), TextEncoding::UTF16BE, "Aé"},
      {std::string("\xFF\xFE\x41\x00\xE9\x00", 6), TextEncoding::UTF16LE, "Aé"},
      {std::string("\xFF\xFE\x42\x00", 4), TextEncoding::Default,
       std::string("\xFF\xFE\x42\x00", 4)},
      {"\xE9t\xE9", TextEncoding::Default, "\xEF\xBF\xBDt\xEF\xBF\xBD"},
      {"\xC3", TextEncoding::Default, "\xEF\xBF\xBD"},
  };
  for (const Case& c : cases) {
    std::string file = tmp.Write("enc.bin", c.bytes);
    EXPECT_EQ(FileUtils::GetEncodingType(file), c.detected) << c.text;
    // The stream overload gets the same bytes as the file overload and must reach the same answer.
    std::istringstream stream(c.bytes);
    EXPECT_EQ(FileUtils::GetEncodingType(stream), c.detected) << c.text;
    FileUtils::ConvertFileEncoding(file, tmp / "out.txt", TextEncoding::UTF16LE);
    // The expected bytes come from EncodeText, whose own output is checked byte by byte in the
    // encoding tests.
    EXPECT_EQ(TempFolder::Read(tmp / "out.txt"), EncodeText(c.text, TextEncoding::UTF16LE))
        << c.text;
  }
  EXPECT_THROW(FileUtils::GetEncodingType(tmp / "missing"), fs::filesystem_error);

  // An empty destination writes back to the source.
  std::string file = tmp.Write("back.txt", "Aé");
  // The source has no mark and is read as UTF-8. In big-endian form A becomes 00 41 and é becomes
  // 00 E9, after the mark FE FF, which makes six bytes.
  FileUtils::ConvertFileEncoding(file, "", TextEncoding::UTF16BE);
  EXPECT_EQ(TempFolder::Read(file), std::string("\xFE\xFF\x00\x41\x00\xE9", 6));
  // Reading gives the text back without being told the encoding, so the reader has to follow the
  // mark that the conversion wrote.
  EXPECT_EQ(FileUtils::ReadStringByFile(file), "Aé");

  FileUtils::DeleteFile(file);
  EXPECT_FALSE(fs::exists(file));
}

TEST(FileUtils, ConsoleTexts) {
  testing_support::ConsoleCapture console;
  TempFolder tmp;
  using platform::LogKind;
  const std::string missing = tmp / "missing.txt";
  // A missing file gives an empty string and a console line, so from the return value alone it
  // looks like an empty file.
  EXPECT_EQ(FileUtils::ReadStringByFile(missing), "");
  EXPECT_TRUE(console.Has("path dont exists ! : " + missing, LogKind::Log));
  FileUtils::DeleteFile(missing);
  EXPECT_TRUE(console.Has("File:[" + missing + "] dont exists", LogKind::Log));

  // A file where a folder should be: creating below it fails and is reported, not raised.
  tmp.Write("blocker", "x");
  // Clearing first makes the count of one below apply to this call alone.
  console.Clear();
  FileUtils::CreateFile(tmp / "blocker/inner.txt", "data");
  ASSERT_EQ(console.lines.size(), 1u);
  EXPECT_EQ(console.lines[0].kind, LogKind::Error);
  // A match at position 0 makes this a prefix check. The text after the line break is left open.
  EXPECT_EQ(console.lines[0].text.rfind("File Create Fail! \n", 0), 0u);
  EXPECT_FALSE(fs::exists(tmp / "blocker/inner.txt"));

  tmp.Write("walk/a.lua", "x");
  console.Clear();
  FileUtils::RecursionFileExecute(tmp / "walk", std::string("lua"),
                                  [](const std::string&) { throw std::runtime_error("bad"); });
  ASSERT_EQ(console.lines.size(), 1u);
  // The report has to carry both the path of the file and the message of the exception, since the
  // walk swallows the exception itself.
  EXPECT_EQ(console.lines[0].text,
            "RecursionFileExecute Error :" + (tmp / "walk/a.lua") + " Exception:bad");
  EXPECT_EQ(console.lines[0].kind, LogKind::Error);
}

}  // namespace
}  // namespace app
