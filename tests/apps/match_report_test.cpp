// The match report tool, run as the real executable: its arguments, its failures and where it
// finds the stance library.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "common/TempDir.h"

namespace {

namespace fs = std::filesystem;

struct RunResult {
  int exitCode = -1;
  std::string out;
  std::string err;
};

std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void WriteFile(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

std::string Quote(const fs::path& p) { return "'" + p.string() + "'"; }

const fs::path kSource = CLIENT_SOURCE_DIR;
const fs::path kSamples = kSource / "content" / "matches";

class MatchReportTest : public ::testing::Test {
 protected:
  // Runs the tool in `cwd` (the repository root by default), stdout and stderr kept apart.
  RunResult Run(const std::string& args, const fs::path& cwd = kSource) {
    const fs::path out = dir / "stdout.txt";
    const fs::path err = dir / "stderr.txt";
    const std::string command = "cd " + Quote(cwd) +
                                " && '" CLIENT_BINARY_DIR "/apps/match-report' " + args + " >" +
                                Quote(out) + " 2>" + Quote(err);
    const int status = std::system(command.c_str());
    RunResult r;
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = ReadFile(out);
    r.err = ReadFile(err);
    return r;
  }

  // Round 0 of the smoke match alone: it reads and computes, but the match has no last round.
  fs::path RoundZeroOnly() {
    const std::string smoke = ReadFile(kSamples / "smoke.json");
    const std::size_t end = smoke.find("\n {\"ri\":1");
    EXPECT_NE(end, std::string::npos);
    const fs::path file = dir / "round0.json";
    WriteFile(file, smoke.substr(0, end - 1) + "\n]\n");  // drops the comma before round 1
    return file;
  }

  testing_support::TempDir dir;
};

TEST_F(MatchReportTest, HelpDescribesTheOptionsAndTheOutput) {
  for (const char* flag : {"--help", "-h"}) {
    const RunResult r = Run(flag);
    EXPECT_EQ(r.exitCode, 0) << flag;
    for (const char* text : {"--stances", "--timeline", "content/Localization/stancedata.json",
                             "time,entity,x,y,z", "\"computeMs\"", "Exit status"}) {
      EXPECT_NE(r.out.find(text), std::string::npos) << text;
    }
  }
}

TEST_F(MatchReportTest, WrongArgumentsExitWithStatus2) {
  struct Case {
    std::string args;
    std::string message;
  };
  const Case cases[] = {
      {"", "a match description file is needed"},
      {"--stances", "option --stances needs a file"},
      {"a.json --timeline=", "option --timeline needs a file"},
      {"a.json b.json", "one match description at a time: 'a.json' and 'b.json'"},
      {"--speed 2 a.json", "unknown option '--speed'"},
      {"--help=yes", "option --help takes no value"},
  };
  for (const Case& c : cases) {
    const RunResult r = Run(c.args);
    EXPECT_EQ(r.exitCode, 2) << c.args;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << c.args << "\n" << r.err;
    EXPECT_NE(r.err.find("--help"), std::string::npos) << c.args;
    EXPECT_TRUE(r.out.empty()) << c.args;
  }
}

TEST_F(MatchReportTest, UnusableInputExitsWithStatus1AndSaysWhy) {
  WriteFile(dir / "broken.json", "[{\"ri\":0,");
  WriteFile(dir / "no-config.json", "[{\"ri\":0,\"ct\":-1}]");
  WriteFile(dir / "stances-broken.json", "{\"maxStanceId\":");
  WriteFile(dir / "stances-empty.json", "{\"maxStanceId\":0,\"nodes\":[]}");
  fs::create_directories(dir / "folder.json");
  const std::string smoke = Quote(kSamples / "smoke.json");
  struct Case {
    std::string args;
    std::string message;
  };
  const Case cases[] = {
      {Quote(dir / "missing.json"),
       "cannot read the match description " + (dir / "missing.json").string() + ": no such file"},
      {Quote(dir / "folder.json"),
       "match description " + (dir / "folder.json").string() + ": not a file"},
      {Quote(dir / "broken.json"),
       "the engine rejected the description: The match description is not valid JSON"},
      {Quote(dir / "no-config.json"), "the engine rejected the description: Round 0"},
      {Quote(RoundZeroOnly()),
       "does not reach the end of the match: no round marked as the last one (\"e\": 1) was "
       "computed (1 rounds read)"},
      {smoke + " --stances " + Quote(dir / "none.json"), "cannot read the stance library"},
      {smoke + " --stances " + Quote(dir / "stances-broken.json"),
       "stances-broken.json cannot be read: "},
      {smoke + " --stances " + Quote(dir / "stances-empty.json"),
       "stances-empty.json cannot serve a match: stance (2, 3) is missing (and 9 more problems)"},
      {smoke + " --timeline " + Quote(dir / "missing" / "t.csv"), "cannot write the timeline"},
  };
  for (const Case& c : cases) {
    const RunResult r = Run(c.args);
    EXPECT_EQ(r.exitCode, 1) << c.args;
    EXPECT_EQ(r.err.rfind("match-report: ", 0), 0u) << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << c.args << "\n" << r.err;
    EXPECT_TRUE(r.out.empty()) << c.args;
  }
  const RunResult noConfig = Run(Quote(dir / "no-config.json"));
  EXPECT_NE(noConfig.err.find("\"mc\""), std::string::npos) << noConfig.err;
}

// Without --stances the tool takes content/Localization/stancedata.json from the current folder
// and otherwise from above its own folder, so it works from the repository root, from a build
// tree and from anywhere else.
TEST_F(MatchReportTest, FindsTheBundledStanceLibrary) {
  const std::string roundZero = Quote(RoundZeroOnly());
  const std::string reachedTheMatch = "does not reach the end of the match";

  fs::create_directories(dir / "elsewhere");
  for (const fs::path& cwd : {kSource, fs::path(CLIENT_BINARY_DIR), dir / "elsewhere"}) {
    const RunResult r = Run(roundZero, cwd);
    EXPECT_EQ(r.exitCode, 1) << cwd;
    EXPECT_NE(r.err.find(reachedTheMatch), std::string::npos) << cwd << "\n" << r.err;
  }

  WriteFile(dir / "own" / "content" / "Localization" / "stancedata.json", "not a library");
  const RunResult own = Run(roundZero, dir / "own");
  EXPECT_EQ(own.exitCode, 1);
  EXPECT_NE(own.err.find("the stance library content/Localization/stancedata.json cannot be read"),
            std::string::npos)
      << own.err;
}

}  // namespace
