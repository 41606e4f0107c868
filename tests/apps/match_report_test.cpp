// The match report tool, run as the real executable: its arguments, its failures and where it
// finds the stance library.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "tests/common/TempDir.h"

namespace {

namespace fs = std::filesystem;

// The exit code starts at -1, which no normal exit can produce, so a run that never ended normally
// cannot pass for an expected status.
struct RunResult {
  int exitCode = -1;
  std::string out;
  std::string err;
};

// A file that cannot be opened reads as an empty string rather than an error. Binary mode keeps
// every byte, which the exact comparisons of reports and timelines rely on.
std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Missing parent folders are created and an existing file is replaced. The stream is a temporary,
// so the text is flushed and closed when the statement ends, before a following Run can read it.
void WriteFile(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

// Inside single quotes the shell takes spaces and $ literally. The path itself must hold no single
// quote, since that would end the quoting early.
std::string Quote(const fs::path& p) { return "'" + p.string() + "'"; }

const fs::path kSource = CLIENT_SOURCE_DIR;
// Built from kSource, so it must stay below it: globals of one source file are initialised in the
// order they are written.
const fs::path kSamples = kSource / "content" / "matches";

// The report without its last line, the computation time: everything else must repeat exactly.
std::string WithoutComputeTime(const std::string& report) {
  // Searching from the end finds the last occurrence of the key. If the key is absent, rfind gives
  // npos and the whole text is kept, so a malformed output still differs from a complete report.
  return report.substr(0, report.rfind("\"computeMs\":"));
}

// Matches keep the order of the report, so index 0 is the earliest listed event of that type. The
// events are copied and may outlive the report. A missing "events" or "type" key throws, which
// fails the test.
std::vector<nlohmann::json> EventsOfType(const nlohmann::json& report, int type) {
  std::vector<nlohmann::json> found;
  for (const auto& e : report.at("events")) {
    if (e.at("type") == type) found.push_back(e);
  }
  return found;
}

// Event types of the report's "events".
constexpr int kMatchStart = 1, kMatchEnd = 2, kPenaltyStart = 13, kPenaltyRoundStart = 14,
              kPenaltyGoal = 16, kPenaltyFailed = 17, kSwitch = 19, kGoal = 28, kShootAside = 30,
              kSteal = 33, kSave = 34;

// GoogleTest builds a new fixture object for each test, so each test has its own dir and files
// written by one are not shared with another.
class MatchReportTest : public ::testing::Test {
 protected:
  // Runs the tool in `cwd` (the repository root by default), stdout and stderr kept apart.
  RunResult Run(const std::string& args, const fs::path& cwd = kSource) {
    // Every Run in a test reuses these two files, so their text is read into the result before
    // returning. The redirection happens after the cd, so dir has to be an absolute path.
    const fs::path out = dir / "stdout.txt";
    const fs::path err = dir / "stderr.txt";
    // The arguments go to the shell as they are, so one string can carry several of them; callers
    // must wrap paths in Quote. CLIENT_BINARY_DIR has to be a string literal, because it is joined
    // to its neighbours at compile time.
    const std::string command = "cd " + Quote(cwd) +
                                " && '" CLIENT_BINARY_DIR "/apps/match-report' " + args + " >" +
                                Quote(out) + " 2>" + Quote(err);
    // system returns a wait status, not the exit code, hence the macros below. A tool killed by a
    // signal shows up as -1 or as the shell's 128 plus the signal number, neither of which equals
    // the 0, 1 or 2 the tests expect.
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
    // The marker depends on the layout of smoke.json: each round on its own line, indented by one
    // space, with no space after the colon.
    const std::size_t end = smoke.find("\n {\"ri\":1");
    // An EXPECT, because the ASSERT macros return without a value and cannot be used in a function
    // that returns a path.
    EXPECT_NE(end, std::string::npos);
    const fs::path file = dir / "round0.json";
    // For "[\n {A},\n {\"ri\":1" end is the newline after the comma and end - 1 the comma, so "[\n
    // {A}" remains and the added bracket closes the array again.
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

// Status 2 is for a wrong command line, status 1 for input that cannot be used. The test creates
// neither a.json nor b.json, so the argument error has to win over a missing file.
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
    // Each usage error must also point the user to the help.
    EXPECT_NE(r.err.find("--help"), std::string::npos) << c.args;
    EXPECT_TRUE(r.out.empty()) << c.args;
  }
}

// Each case breaks one thing and leaves the rest usable, so the message can be tied to its cause.
TEST_F(MatchReportTest, UnusableInputExitsWithStatus1AndSaysWhy) {
  WriteFile(dir / "broken.json", "[{\"ri\":0,");
  // Valid JSON this time, so the failure comes from the content of round 0 and not from the
  // parser.
  WriteFile(dir / "no-config.json", "[{\"ri\":0,\"ct\":-1}]");
  WriteFile(dir / "stances-broken.json", "{\"maxStanceId\":");
  // This library parses but holds no nodes, which separates the "cannot serve a match" check from
  // the "cannot be read" one of the truncated file above.
  WriteFile(dir / "stances-empty.json", "{\"maxStanceId\":0,\"nodes\":[]}");
  // A folder with a file's name: the path exists, so it must be told apart from a missing file.
  fs::create_directories(dir / "folder.json");
  // A match that computes without errors, so the failures in the cases using it come from the
  // option that follows.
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
    // rfind with position 0 can match only at the start, so this checks that the message begins
    // with the tool's name.
    EXPECT_EQ(r.err.rfind("match-report: ", 0), 0u) << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << c.args << "\n" << r.err;
    // Standard output stays empty on failure, even when only the timeline cannot be written, so a
    // reader of the output never gets a report from a failed run.
    EXPECT_TRUE(r.out.empty()) << c.args;
  }
  // The table holds one message per case; this second run checks that the message also names the
  // absent key.
  const RunResult noConfig = Run(Quote(dir / "no-config.json"));
  EXPECT_NE(noConfig.err.find("\"mc\""), std::string::npos) << noConfig.err;
}

// Without --stances the tool takes content/Localization/stancedata.json from the current folder
// and otherwise from above its own folder, so it works from the repository root, from a build
// tree and from anywhere else.
TEST_F(MatchReportTest, FindsTheBundledStanceLibrary) {
  // This match always fails, but only after the stance library has been loaded. Seeing the "end of
  // the match" message therefore proves that the library was found, without needing a full match.
  const std::string roundZero = Quote(RoundZeroOnly());
  const std::string reachedTheMatch = "does not reach the end of the match";

  fs::create_directories(dir / "elsewhere");
  // The build folder is wrapped in fs::path because a braced list in a range-for needs elements of
  // one type.
  for (const fs::path& cwd : {kSource, fs::path(CLIENT_BINARY_DIR), dir / "elsewhere"}) {
    const RunResult r = Run(roundZero, cwd);
    EXPECT_EQ(r.exitCode, 1) << cwd;
    EXPECT_NE(r.err.find(reachedTheMatch), std::string::npos) << cwd << "\n" << r.err;
  }

  // An unreadable library in the current folder must be reported, not skipped in favour of the
  // bundled one. The relative path in the message shows which of the two was tried.
  WriteFile(dir / "own" / "content" / "Localization" / "stancedata.json", "not a library");
  const RunResult own = Run(roundZero, dir / "own");
  EXPECT_EQ(own.exitCode, 1);
  EXPECT_NE(own.err.find("the stance library content/Localization/stancedata.json cannot be read"),
            std::string::npos)
      << own.err;
}

TEST_F(MatchReportTest, SmokeMatchReportsEveryPartInOrder) {
  const RunResult r = Run(Quote(kSamples / "smoke.json"));
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_TRUE(r.err.empty()) << r.err;
  // ordered_json keeps the keys as they were written; plain json sorts them, and the order check
  // below would then mean nothing.
  const auto report = nlohmann::ordered_json::parse(r.out);
  std::vector<std::string> keys;
  for (const auto& [key, value] : report.items()) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{"events", "texts", "statistics", "playerStatistics",
                                            "formations", "tactics", "duties", "penaltyScore",
                                            "score", "computeMs"}));

  EXPECT_EQ(report.at("score"), nlohmann::json::array({1, 0}));
  const auto& events = report.at("events");
  // A fatal check, since front and back are undefined on an empty array.
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.front().at("type"), kMatchStart);
  EXPECT_EQ(events.back().at("type"), kMatchEnd);
  const auto goals = EventsOfType(report, kGoal);
  ASSERT_EQ(goals.size(), 1u);
  EXPECT_EQ(goals[0].at("team"), 1);
  EXPECT_EQ(goals[0].at("players").at(0), "7110");  // the left striker, slot 51
  EXPECT_FALSE(report.at("texts").empty());

  // The expected tactics are read from round 0 of the sample itself, so they need no second copy
  // here.
  const nlohmann::json description = nlohmann::json::parse(ReadFile(kSamples / "smoke.json"));
  for (const auto& [team, key] : {std::pair{"home", "h"}, std::pair{"away", "a"}}) {
    SCOPED_TRACE(team);
    EXPECT_EQ(report.at("statistics").at(team).size(), 15u);
    EXPECT_EQ(report.at("playerStatistics").at(team).size(), 11u);
    EXPECT_EQ(report.at("formations").at(team).at("players").size(), 11u);
    EXPECT_EQ(report.at("tactics").at(team), description.at(0).at(key).at("ta"));
    // This match has neither new duties nor a shoot-out, and the report must then give empty
    // arrays, not leave the keys out.
    EXPECT_EQ(report.at("duties").at(team), nlohmann::json::array());
    EXPECT_EQ(report.at("penaltyScore").at(team), nlohmann::json::array());
  }
  EXPECT_TRUE(report.at("computeMs").is_number());
  EXPECT_GE(report.at("computeMs").get<double>(), 0.0);

  const RunResult again = Run(Quote(kSamples / "smoke.json"));
  EXPECT_EQ(WithoutComputeTime(again.out), WithoutComputeTime(r.out));
}

// The league match plays out as its description decided: goals, saves, shots wide, steals and
// clearances, substitutions, the tactics change and the new duties.
TEST_F(MatchReportTest, LeagueMatchReportFollowsItsDescription) {
  const RunResult r = Run(Quote(kSamples / "league-match.json"));
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const auto report = nlohmann::json::parse(r.out);
  EXPECT_EQ(report.at("score"), nlohmann::json::array({2, 1}));

  std::vector<std::string> scorers;
  // Goals are listed in report order. The ids starting with 3 are home players and 4209 is an away
  // player, which agrees with the score of 2-1.
  for (const auto& goal : EventsOfType(report, kGoal)) scorers.push_back(goal.at("players").at(0));
  EXPECT_EQ(scorers, (std::vector<std::string>{"3110", "4209", "3109"}));
  EXPECT_EQ(EventsOfType(report, kSave).size(), 3u);
  EXPECT_EQ(EventsOfType(report, kShootAside).size(), 4u);
  EXPECT_EQ(EventsOfType(report, kSteal).size(), 8u);  // six won in play, two cleared
  const auto switches = EventsOfType(report, kSwitch);
  // Fatal, because the next line reads the second entry.
  ASSERT_EQ(switches.size(), 3u);
  EXPECT_EQ(switches[1].at("players"), nlohmann::json::array({"4215", "4214", "4207", "4208"}));

  const nlohmann::json description =
      nlohmann::json::parse(ReadFile(kSamples / "league-match.json"));
  // The statistics must equal those stored in the last round, which are taken as they stand and
  // not summed over the rounds.
  const nlohmann::json& last = description.back();
  EXPECT_EQ(report.at("statistics").at("home"), last.at("ts").at("h"));
  EXPECT_EQ(report.at("statistics").at("away"), last.at("ts").at("a"));
  EXPECT_EQ(report.at("playerStatistics").at("away").size(), last.at("ps").at("a").size());
  for (const char* team : {"home", "away"}) {
    const auto& formation = report.at("formations").at(team);
    EXPECT_EQ(formation.at("switchCount"), nlohmann::json::array({3, 1})) << team;
    EXPECT_EQ(formation.at("players").size(), 16u) << team;
  }
  // Keyed by player id, so the checks do not depend on the order of the players. 4208 and 4214
  // both appear in the second switch above and must end with different statuses.
  std::map<std::string, int> awayStatus;
  for (const auto& p : report.at("formations").at("away").at("players")) {
    awayStatus[p.at("playerId")] = p.at("status");
  }
  EXPECT_EQ(awayStatus.at("4208"), 3);
  EXPECT_EQ(awayStatus.at("4214"), 0);
  EXPECT_EQ(report.at("tactics").at("away").at(0), nlohmann::json::array({4}));
  EXPECT_EQ(report.at("tactics").at("home").at(0), nlohmann::json::array({3}));
  EXPECT_EQ(report.at("duties").at("away").at(1), nlohmann::json::array({"4214"}));
}

// The cup match: a corner goal (slot 52) and a free-kick goal (slot 33) make 1-1 after extra
// time; the shoot-out's ten kicks are played in five rounds and its score is kept kick by kick.
TEST_F(MatchReportTest, CupMatchReportPlaysItsSetPiecesAndTheShootOut) {
  const RunResult r = Run(Quote(kSamples / "cup-shootout.json"));
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const auto report = nlohmann::json::parse(r.out);
  // Shoot-out goals have their own event type and count neither in the score nor among the kGoal
  // events, so both stay at two goals.
  EXPECT_EQ(report.at("score"), nlohmann::json::array({1, 1}));
  std::vector<std::string> scorers;
  for (const auto& goal : EventsOfType(report, kGoal)) scorers.push_back(goal.at("players").at(0));
  EXPECT_EQ(scorers, (std::vector<std::string>{"5309", "6407"}));
  EXPECT_EQ(EventsOfType(report, kPenaltyStart).size(), 1u);
  EXPECT_EQ(EventsOfType(report, kPenaltyRoundStart).size(), 5u);
  EXPECT_EQ(EventsOfType(report, kPenaltyGoal).size(), 7u);
  EXPECT_EQ(EventsOfType(report, kPenaltyFailed).size(), 3u);
  // Each entry is one kick, 1 for a goal and 2 for a failure. Home has four 1s and away three,
  // making the 7 goals above; the single 2 at home and two away make the 3 failures.
  EXPECT_EQ(report.at("penaltyScore").at("home"), nlohmann::json::array({1, 1, 2, 1, 1}));
  EXPECT_EQ(report.at("penaltyScore").at("away"), nlohmann::json::array({1, 2, 1, 1, 2}));
  EXPECT_EQ(report.at("events").back().at("type"), kMatchEnd);
}

// Every 0.2 timeline seconds: the 22 players on the pitch and the ball, inside the pitch; the
// playback leaves the report as it is.
TEST_F(MatchReportTest, TimelineSamplesThePlayersAndTheBall) {
  const fs::path csv = dir / "smoke.csv";
  const RunResult r = Run(Quote(kSamples / "smoke.json") + " --timeline " + Quote(csv));
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(WithoutComputeTime(r.out), WithoutComputeTime(Run(Quote(kSamples / "smoke.json")).out));

  std::istringstream lines(ReadFile(csv));
  std::string line;
  ASSERT_TRUE(std::getline(lines, line));
  EXPECT_EQ(line, "time,entity,x,y,z");
  std::map<long, std::vector<std::string>> entitiesAt;  // by step
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    std::string time, entity, x, y, z;
    std::getline(fields, time, ',');
    std::getline(fields, entity, ',');
    std::getline(fields, x, ',');
    std::getline(fields, y, ',');
    std::getline(fields, z, ',');
    const double t = std::stod(time);
    // Rounding is needed because the division is inexact: 0.6 / 0.2 gives slightly less than 3,
    // and truncation would put that row in step 2. The next check then rejects times that lie off
    // the 0.2 grid.
    const long step = std::lround(t / 0.2);
    EXPECT_NEAR(t, step * 0.2, 1e-4) << line;
    entitiesAt[step].push_back(entity);
    // The ball is left out, since it may leave the pitch and rise above the ground, while players
    // must stay at height 0.
    if (entity != "ball") {
      EXPECT_TRUE(std::stod(x) > -3 && std::stod(x) < 113 && std::stod(y) > -3 && std::stod(y) < 78)
          << line;
      EXPECT_EQ(std::stod(z), 0.0) << line;
    }
  }
  // More than 100 steps means over 20 seconds of timeline. It is fatal because begin and rbegin
  // below need a filled map.
  ASSERT_GT(entitiesAt.size(), 100u);
  EXPECT_EQ(entitiesAt.begin()->first, 0);
  // Steps are distinct and start at 0, so the last one equals the count minus one only without
  // gaps: steps 0, 1, 3 would give 3 against 2.
  EXPECT_EQ(entitiesAt.rbegin()->first, static_cast<long>(entitiesAt.size()) - 1) << "no gap";
  for (const auto& [step, entities] : entitiesAt) {
    // 11 home players, 11 away players and the ball. The file order within a step is fixed: home
    // at 0 to 10, away from 11, the ball last at 22.
    ASSERT_EQ(entities.size(), 23u) << step;
    EXPECT_EQ(entities.front(), "home:7101") << step;
    EXPECT_EQ(entities[11], "away:8201") << step;
    EXPECT_EQ(entities.back(), "ball") << step;
  }
}

// --threads computes in the engine's multi-thread mode: the same report and timeline, the same
// failures.
TEST_F(MatchReportTest, ThreadsGiveTheSameReportTimelineAndFailures) {
  EXPECT_NE(Run("--help").out.find("--threads"), std::string::npos);
  for (const char* sample : {"league-match.json", "cup-shootout.json", "smoke.json"}) {
    // The run without the option is the reference, so this test needs no expected values of its
    // own.
    const RunResult single = Run(Quote(kSamples / sample));
    const RunResult threaded = Run(Quote(kSamples / sample) + " --threads");
    ASSERT_EQ(threaded.exitCode, 0) << sample << "\n" << threaded.err;
    EXPECT_TRUE(threaded.err.empty()) << threaded.err;
    EXPECT_EQ(WithoutComputeTime(threaded.out), WithoutComputeTime(single.out)) << sample;
  }

  const fs::path single = dir / "single.csv";
  const fs::path threaded = dir / "threaded.csv";
  ASSERT_EQ(Run(Quote(kSamples / "smoke.json") + " --timeline " + Quote(single)).exitCode, 0);
  // Here the option comes before the file, so it must not take the path that follows as its value.
  ASSERT_EQ(Run("--threads " + Quote(kSamples / "smoke.json") + " --timeline " + Quote(threaded))
                .exitCode,
            0);
  // Without this, two missing or empty files would compare as equal.
  EXPECT_GT(ReadFile(single).size(), 1000u);
  // EXPECT_TRUE instead of EXPECT_EQ keeps a mismatch from printing both timelines in full.
  EXPECT_TRUE(ReadFile(threaded) == ReadFile(single));

  WriteFile(dir / "broken.json", "[{\"ri\":0,");
  WriteFile(dir / "no-config.json", "[{\"ri\":0,\"ct\":-1}]");
  for (const fs::path& file : {dir / "broken.json", dir / "no-config.json", RoundZeroOnly()}) {
    const RunResult expected = Run(Quote(file));
    const RunResult r = Run(Quote(file) + " --threads");
    EXPECT_EQ(r.exitCode, 1) << file;
    // The whole error text is compared, so failure messages must not contain anything that varies
    // between runs or modes.
    EXPECT_EQ(r.err, expected.err) << file;
    EXPECT_TRUE(r.out.empty()) << file;
  }
  // --threads is a plain switch: giving it a value is a usage error with status 2, reported
  // although the test creates no a.json.
  const RunResult valued = Run("a.json --threads=2");
  EXPECT_EQ(valued.exitCode, 2);
  EXPECT_NE(valued.err.find("option --threads takes no value"), std::string::npos) << valued.err;
}

}  // namespace
