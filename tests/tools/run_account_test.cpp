// scripts/run-account.awk, the account ./run.sh prints of a client run: warnings and errors,
// info lines without the per-frame ones, and the console lines that are not log entries.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/common/RunCommand.h"
#include "tests/common/TempDir.h"

namespace {

namespace fs = std::filesystem;

// Feeds made-up log and console files to the awk script and checks the account it prints. Entry
// builds the text of one log entry, the tests write such entries and plain lines into two files,
// and Account runs the script with the log as first argument and the console as second. A failing
// exit code is recorded there, but the output is still returned, so the later checks run as well.
std::string Account(const fs::path& log, const fs::path& console) {
  const std::string command = "awk -f '" CLIENT_SOURCE_DIR "/scripts/run-account.awk' '" +
                              log.string() + "' '" + console.string() + "' 2>&1";
  const testing_support::CommandResult r = testing_support::RunCommand(command);
  EXPECT_EQ(r.exitCode, 0) << r.output;
  return r.output;
}

// A log entry as the log manager writes it.
std::string Entry(const std::string& level, const std::string& text) {
  // The text stands between a header line and a time line, so an entry with one line of text takes
  // three lines and a stack traceback takes more.
  return "<color=green>[" + level + "]\xE4\xBF\xA1\xE6\x81\xAF</color> (0) :  -  \xEF\xBC\x9A \n" +
         text + "\n2026-12-29 10:00:00:1234 \n";
}

TEST(RunAccount, ListsProblemsInfoLinesAndConsoleOnlyLines) {
  testing_support::TempDir dir;
  const fs::path log = dir / "log_1.log";
  const fs::path console = dir / "console.txt";
  {
    // The inner blocks close each stream, so the files are complete on disk before awk reads them.
    std::ofstream out(log, std::ios::binary);
    out << Entry("INF", "Main: welcome") << Entry("INF", "Update: frame 1, 0.0333 s")
        << Entry("WRN", "Main: no language table x") << Entry("INF", "Update: frame 30, 0.0333 s")
        << Entry("CRI", "[string \"Main\"]:3: boom\nstack traceback:\n\tMain:3")
        << Entry("INF", "lua.ab");
  }
  {
    // The console repeats two log entries among its own lines; these must drop out, as must the
    // empty line.
    std::ofstream out(console, std::ios::binary);
    out << "NotReachable\n"
        << Entry("INF", "Main: welcome") << "cannot create Menu/NoSuchView\n"
        << Entry("WRN", "Main: no language table x") << "\n"
        << "kObj is Null!\n";
  }
  const std::string account = Account(log, console);
  const char* const expected =
      "entries, 2 of them the per-frame \"Update: frame\" lines)\n"
      "console: ";
  // Six entries are written to the log. Two are frame lines, one is a warning and one an error,
  // which leaves the two info lines listed below.
  EXPECT_NE(account.find("(6 " + std::string(expected)), std::string::npos) << account;
  // From this heading on the account is compared as a whole, so an extra, lost or reordered line
  // fails.
  const std::string body = account.substr(account.find("warnings and errors:"));
  EXPECT_EQ(body,
            "warnings and errors:\n"
            "  [WRN] Main: no language table x\n"
            "  [CRI] [string \"Main\"]:3: boom\n"
            "    stack traceback:\n"
            "    \tMain:3\n"
            "info lines (scripts and client), without the per-frame ones:\n"
            "  Main: welcome\n"
            "  lua.ab\n"
            "engine console lines (not in the log):\n"
            "  NotReachable\n"
            "  cannot create Menu/NoSuchView\n"
            "  kObj is Null!\n");
}

TEST(RunAccount, EmptyFilesGiveAnEmptyAccount) {
  testing_support::TempDir dir;
  // An empty first file gives awk no records at all, so the console holds the first line it reads.
  // That line must still be listed as console text and not counted as a log entry.
  std::ofstream(dir / "log.log").close();
  std::ofstream(dir / "console.txt") << "only the console\n";
  const std::string account = Account(dir / "log.log", dir / "console.txt");
  EXPECT_NE(account.find("(0 entries, 0 of them"), std::string::npos) << account;
  EXPECT_NE(account.find("warnings and errors:\n  (none)\n"), std::string::npos) << account;
  EXPECT_NE(account.find("not in the log):\n  only the console\n"), std::string::npos) << account;
}

}  // namespace
