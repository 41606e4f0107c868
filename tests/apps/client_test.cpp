// The headless client's command line, run as the real executable.
#include "app/assets/ArchivePacker.h"
#include "tests/common/RunCommand.h"
#include "tests/common/TempDir.h"
#include "tests/common/ToolData.h"
#include "tests/network/net/FakeGameServer.h"
#include "platform_api/assets/Texture2D.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <set>
#include <string>
#include <thread>

namespace {

using RunResult = testing_support::CommandResult;  // output: stdout and stderr together

// Runs the client in `workingFolder` (default: the source tree).
RunResult RunClient(const std::string& args, const std::string& workingFolder = CLIENT_SOURCE_DIR) {
  // The paths stand in single quotes so that spaces survive the shell. The arguments go in bare
  // for the shell to split, so a caller has to quote the paths inside them. Standard error is
  // joined to the output, which lets the tests look for messages in one string.
  return testing_support::RunCommand("cd '" + workingFolder +
                                     "' && '" CLIENT_BINARY_DIR "/apps/client' " + args + " 2>&1");
}

// Each test gets a temporary folder of its own, so logs and state of one run are not seen by
// another test.
class ClientTest : public ::testing::Test {
 protected:
  testing_support::TempDir dir;
  // Only names the folder. The client creates it, so a test that wants a file in it beforehand
  // must create it first.
  std::string Persistent() const { return "--persistent '" + (dir / "persistent").string() + "'"; }
};

TEST_F(ClientTest, HelpDescribesEveryOption) {
  const RunResult r = RunClient("--help");
  EXPECT_EQ(r.exitCode, 0);
  for (const char* option :
       {"--frames", "--fps", "--real-time", "--data", "--streaming", "--persistent", "--audio-out",
        "--network", "--screen-out", "--screen-every"}) {
    // Prints the option's name on failure, since the loop would otherwise not tell which one is
    // missing.
    EXPECT_NE(r.output.find(option), std::string::npos) << option;
  }
  EXPECT_EQ(RunClient("-h").exitCode, 0);
}

TEST_F(ClientTest, RunsTheGivenFramesInSimulatedTime) {
  // 90 frames at 30 per second make 3.000 s of game time. Without --real-time the run does not
  // wait for the clock, so long runs stay quick.
  const RunResult r = RunClient("--frames 90 --fps 30 " + Persistent());
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("90 frames, 3.000 s game time"), std::string::npos) << r.output;
  EXPECT_TRUE(std::filesystem::is_directory(dir / "persistent"));  // created when missing
}

TEST_F(ClientTest, RunsInRealTimeWithFolderOptions) {
  // Both folders have to exist, because the client refuses a missing data or streaming folder.
  std::filesystem::create_directories(dir / "data");
  std::filesystem::create_directories(dir / "packaged");
  // Uses both ways to write a value, "--frames=3" and "--data <folder>". At 200 frames per second,
  // three frames take only 15 ms of real time.
  const RunResult r =
      RunClient("--frames=3 --fps=200 --real-time --data '" + (dir / "data").string() +
                "' --streaming '" + (dir / "packaged").string() + "' " + Persistent());
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("3 frames"), std::string::npos) << r.output;
}

TEST_F(ClientTest, ZeroFramesIsAValidRun) {
  // Zero is accepted as a count, while the test below shows that a negative one is refused.
  const RunResult r = RunClient("--frames 0 " + Persistent());
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("0 frames"), std::string::npos);
}

TEST_F(ClientTest, BadArgumentsFailWithAClearMessage) {
  // A plain file where a folder would be needed: "file.txt/sub" cannot be created by anyone,
  // whatever the user's rights.
  std::ofstream(dir / "file.txt") << "x";
  struct Case {
    std::string args;
    std::string message;
  };
  // Each entry pairs an argument with a part of its message. "12x" shows that a number with
  // trailing characters is not cut to 12, and "--data=" that an empty value counts as missing.
  const Case cases[] = {
      {"--frames", "option --frames needs a value"},
      {"--frames abc", "--frames needs a whole number"},
      {"--frames -4", "--frames needs a whole number"},
      {"--frames 12x", "--frames needs a whole number"},
      {"--fps 0", "--fps needs a frame rate from 1 to 1000"},
      {"--fps 5000", "--fps needs a frame rate from 1 to 1000"},
      {"--real-time=yes", "option --real-time takes no value"},
      {"--speed 2", "unknown option '--speed'"},
      {"frames", "unknown option 'frames'"},
      {"--data '" + (dir / "missing").string() + "'", "data folder not found"},
      {"--streaming '" + (dir / "missing").string() + "'", "streaming folder not found"},
      {"--persistent '" + (dir / "file.txt" / "sub").string() + "'",
       "persistent folder cannot be created"},
      {"--data=", "option --data needs a folder"},
      {"--audio-out=", "option --audio-out needs a file"},
      {"--network sometimes", "--network needs auto, reachable or unreachable"},
  };
  for (const Case& c : cases) {
    // Only the case that tests --persistent begins with it and brings its own value. All others
    // get the usual folder, so that the one bad argument is the only cause of failure.
    const RunResult r =
        RunClient(c.args + " " + (c.args.find("--persistent") == 0 ? "" : Persistent()));
    // Exit code 2 stands for a bad argument. A start-up that fails later gives 1, so the two can
    // be told apart.
    EXPECT_EQ(r.exitCode, 2) << c.args;
    EXPECT_NE(r.output.find(c.message), std::string::npos) << c.args << "\n" << r.output;
    EXPECT_NE(r.output.find("--help"), std::string::npos) << c.args;
  }
}

TEST_F(ClientTest, MixesTheSoundIntoAWavFileWhenAsked) {
  const std::filesystem::path wav = dir / "out.wav";
  const RunResult r =
      RunClient("--frames 30 --fps 30 --audio-out '" + wav.string() + "' " + Persistent());
  EXPECT_EQ(r.exitCode, 0) << r.output;
  // A header of 44 bytes and one second of 16-bit stereo at 44100 frames per second.
  ASSERT_TRUE(std::filesystem::exists(wav));
  // 30 frames at 30 per second are one second, and each sound frame takes two channels of two
  // bytes: 44 + 44100 * 4 = 176444 bytes. The equality also proves that no frame of sound is lost
  // or added at the end.
  EXPECT_EQ(std::filesystem::file_size(wav), 44u + 44100u * 4u);

  // The parent folder is missing and is not created for the file, unlike the persistent folder.
  const RunResult bad = RunClient("--frames 1 --audio-out '" +
                                  (dir / "missing" / "out.wav").string() + "' " + Persistent());
  EXPECT_EQ(bad.exitCode, 2);
  EXPECT_NE(bad.output.find("the audio output file cannot be written"), std::string::npos)
      << bad.output;
}

TEST_F(ClientTest, WritesTheDrawnScreenEveryKFramesAndAtTheLast) {
  const std::filesystem::path out = dir / "screen";
  // With 45 frames and a step of 20 the pictures fall on frames 20 and 40, and the last frame adds
  // 45: three in all.
  const RunResult r = RunClient("--frames 45 --screen-every 20 --screen-out '" + out.string() +
                                "' " + Persistent());
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("3 screen pictures in"), std::string::npos) << r.output;
  for (const char* name : {"frame-20.png", "frame-40.png", "frame-45.png"}) {
    EXPECT_TRUE(std::filesystem::exists(out / name)) << name;
  }
  std::ifstream in(out / "frame-45.png", std::ios::binary);
  // The extra parentheses around the first iterator are needed. Without them the line would
  // declare a function instead of reading the file.
  const std::vector<std::uint8_t> png((std::istreambuf_iterator<char>(in)),
                                      std::istreambuf_iterator<char>());
  // Makes sure that the byte read next exists. In a PNG the colour type is at offset 25, after the
  // signature, the chunk's head, width, height and bit depth.
  ASSERT_GT(png.size(), 26u);
  EXPECT_EQ(png[25], 2);  // RGB
  auto picture = platform::Texture2D::DecodePng(png);
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->Width(), 1080);
  EXPECT_EQ(picture->Height(), 2160);
  // The sample's main menu over the update screen: its background, its title and its button with
  // their Chinese labels, and nothing of the update screen's status line (the screen's centre).
  const std::uint32_t background = picture->GetPixel(4, 4);
  // A pixel holds red in its top byte, then green at bit 16 and blue at bit 8. For 0x11223344 a
  // shift of 16 gives 0x22.
  const auto channel = [](std::uint32_t rgba, int shift) { return (rgba >> shift) & 0xFF; };
  EXPECT_GT(channel(background, 16), channel(background, 24)) << std::hex << background;  // green
  EXPECT_GT(channel(background, 16), channel(background, 8)) << std::hex << background;
  // A point on the button but beside its label, so the colour read is the button's own.
  const std::uint32_t button = picture->GetPixel(400, 1280);
  EXPECT_GT(channel(button, 8), 150u) << std::hex << button;  // blue
  // Counts the nearly white pixels of a rectangle, with x1 and y1 excluded. All three channels
  // must be above 200, which leaves out the green background and the blue button.
  const auto whiteIn = [&](int x0, int x1, int y0, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        const std::uint32_t c = picture->GetPixel(x, y);
        n += channel(c, 24) > 200 && channel(c, 16) > 200 && channel(c, 8) > 200 ? 1 : 0;
      }
    return n;
  };
  // The area is 480 by 80, or 38400 pixels. More than 200 white ones show that text was drawn
  // there without tying the test to exact glyph shapes.
  EXPECT_GT(whiteIn(300, 780, 740, 820), 200);    // the title
  EXPECT_GT(whiteIn(390, 690, 1240, 1320), 200);  // the button's label
  int foreign = 0;
  // This band spans the full width and contains the centre row, 1080. A single pixel that differs
  // from the background would mean that something of the update screen still shows through.
  for (int y = 1000; y < 1160; ++y)
    for (int x = 0; x < 1080; ++x) foreign += picture->GetPixel(x, y) != background ? 1 : 0;
  EXPECT_EQ(foreign, 0);

  // The step has to be at least 1, and 0 is refused as a bad argument before anything runs.
  const RunResult bad = RunClient("--frames 1 --screen-every 0 " + Persistent());
  EXPECT_EQ(bad.exitCode, 2);
  EXPECT_NE(bad.output.find("--screen-every needs"), std::string::npos) << bad.output;
}

// The log file the run wrote into the persistent folder ("log_<date>_<time>.log").
std::string ReadRunLog(const std::filesystem::path& persistent) {
  // With the error code a missing folder does not throw: the loop simply has no entries and the
  // result is empty.
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(persistent, ec)) {
    const std::string name = e.path().filename().string();
    // The date and time in the name are not known beforehand, so the file is found by its prefix
    // and extension. The first match is returned and the order of a folder is not defined, so the
    // folder should hold the log of one run only.
    if (name.rfind("log_", 0) == 0 && e.path().extension() == ".log") {
      std::ifstream in(e.path(), std::ios::binary);
      return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
  }
  // An empty text stands for "no log", which one test expects and the others rule out before they
  // search it.
  return {};
}

// The lines of `log` in the given order, each after the one before.
void ExpectLinesInOrder(const std::string& log, std::initializer_list<const char*> lines) {
  std::size_t at = 0;
  for (const char* line : lines) {
    // The search starts where the last line was found and not at the beginning, and this is what
    // checks the order.
    const std::size_t found = log.find(line, at);
    EXPECT_NE(found, std::string::npos) << line << "\n" << log.substr(0, 4000);
    // A line that is missing leaves the position alone, so the lines after it are still checked
    // and reported. The position is the start of the match, so the same line listed twice would be
    // satisfied by one occurrence.
    if (found != std::string::npos) at = found;
  }
}

TEST_F(ClientTest, RunsTheSampleContent) {
  // The network state is forced, so the result does not depend on the machine the test runs on.
  const RunResult r = RunClient("--frames 90 --network reachable " + Persistent());
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("90 frames"), std::string::npos) << r.output;
  const std::string log = ReadRunLog(dir / "persistent");
  ASSERT_FALSE(log.empty()) << r.output;
  // Start-up handed the configuration to the scripts, ran Main, then Update every frame.
  // Update logs its first three frames, then one frame a second.
  ExpectLinesInOrder(log, {"Main: 欢迎, configuration entries 3\n", "Update: frame 1, 0.0333 s\n",
                           "Update: frame 3, 0.0333 s\n", "Update: frame 30, 0.0333 s\n",
                           "Update: frame 60, 0.0333 s\n"});
  // Frames just outside the logged ones. The comma is part of the text, since "Update: frame 4"
  // alone would also match frame 40 or 400.
  for (const char* quiet : {"Update: frame 4,", "Update: frame 29,", "Update: frame 31,"}) {
    EXPECT_EQ(log.find(quiet), std::string::npos) << quiet;
  }
  // The configuration table was installed for the scripts.
  EXPECT_TRUE(std::filesystem::is_regular_file(dir / "persistent" / "common.table"));
}

// The main menu the sample script opens through the helper table (LoadText, SendMessageCommand,
// FindChild, PlayButtonAudio), after one message sent through the "pb" module and back.
TEST_F(ClientTest, TheSampleScriptOpensTheMainMenu) {
  const RunResult r = RunClient("--frames 90 --network reachable " + Persistent());
  ASSERT_EQ(r.exitCode, 0) << r.output;
  const std::string log = ReadRunLog(dir / "persistent");
  ASSERT_FALSE(log.empty()) << r.output;
  // The order is the point: the window is awake before the script reads its labels, and it starts
  // only after the sound was played but before the first Update.
  ExpectLinesInOrder(log, {"Main: 欢迎, configuration entries 3\n", "Main: language entries 3\n",
                           "pb: club.Squad round trip ok\n", "MainMenuView: awake\n",
                           "Main: window MainMenuView shows 俱乐部经理 / 开始游戏\n",
                           "Main: played sound 1\n", "MainMenuView: started as MainMenuView\n",
                           "Update: frame 1, 0.0333 s\n", "Update: frame 60, 0.0333 s\n"});
  // Neither tag may appear anywhere in the log, so a script error that leaves the expected lines
  // intact still fails the test.
  EXPECT_EQ(log.find("[CRI]"), std::string::npos) << log.substr(0, 4000);
  EXPECT_EQ(log.find("[WRN]"), std::string::npos) << log.substr(0, 4000);
}

// The sample script opens the match window after the main menu and plays the league match in 2D
// to the final whistle, with the score the match report gives, then the cup match headless.
TEST_F(ClientTest, TheSampleScriptPlaysTheLeagueMatch) {
  // At the default rate, 0.0333 s a frame, 9000 frames are 300 s of game time, enough for the
  // league match and the headless one after it.
  const RunResult r = RunClient("--frames 9000 --network reachable " + Persistent());
  ASSERT_EQ(r.exitCode, 0) << r.output;
  const std::string log = ReadRunLog(dir / "persistent");
  ASSERT_FALSE(log.empty()) << r.output;
  ExpectLinesInOrder(
      log, {"Main: window MainMenuView shows", "Match: playing matches/league-match\n",
            "Match: event 1 team 0\n", "Match: clock 10\n", "Match: score 1-0\n",
            "Match: score 1-1\n", "Match: score 2-1\n", "Match: event 2 team 0\n",
            "Match: over 2-1\n", "Match: headless events ", "Match: headless statistics ",
            "Match: headless formation 36 team 1\n", "Match: headless formation 36 team 2\n"});
  // The report tool computes the same match on its own, which gives a second source for the score.
  const RunResult report =
      testing_support::RunCommand("'" CLIENT_BINARY_DIR "/apps/match-report' '" CLIENT_SOURCE_DIR
                                  "/content/matches/league-match.json' 2>&1");
  ASSERT_EQ(report.exitCode, 0) << report.output;
  // The final score the script logs is the one the report computes for the same description.
  const std::size_t at = report.output.find("\"score\":[");
  // Without this stop the position would be npos and the cut below would read from a wrong place.
  ASSERT_NE(at, std::string::npos) << report.output;
  // The searched text is 9 characters long, so this takes what lies between the brackets, for
  // example "2,1".
  const std::string pair = report.output.substr(at + 9, report.output.find(']', at) - at - 9);
  // Joins the two numbers the way the script logs them: "2,1" becomes "Match: over 2-1".
  EXPECT_NE(log.find("Match: over " + pair.substr(0, pair.find(',')) + "-" +
                     pair.substr(pair.find(',') + 1) + "\n"),
            std::string::npos)
      << pair;
  EXPECT_EQ(log.find("[CRI]"), std::string::npos) << log.substr(0, 4000);
  EXPECT_EQ(log.find("[WRN]"), std::string::npos) << log.substr(0, 4000);
}

// A run's match lines up to the final whistle ("Match: over"): the scores in order, and the
// events of the types a 2D view hears, sorted (the stage hands out events of one moment in the
// order its entities reach them, and also hears the types the 2D view never does).
struct MatchRecord {
  // Kept in the order they were logged, with the "Match: over" line as the last entry.
  std::vector<std::string> scores;
  std::vector<std::string> events;
};
MatchRecord ReadMatch(const std::string& log) {
  // Event types that only the 3D stage reports. They are dropped from both runs, so that the lists
  // can be equal.
  static const std::set<int> kNot2D = {21, 23, 24, 25, 29, 30, 32, 33, 34, 43, 44, 46, 48};
  MatchRecord out;
  std::size_t at = 0;
  while ((at = log.find("Match: ", at)) != std::string::npos) {
    // If the last line has no line break, this is npos. The line then runs to the end of the text,
    // and the next search from npos ends the loop.
    const std::size_t end = log.find('\n', at);
    const std::string line = log.substr(at, end - at);
    at = end;
    if (line.rfind("Match: score ", 0) == 0 || line.rfind("Match: over ", 0) == 0)
      out.scores.push_back(line);
    // "Match: event " has 13 characters, so the number starts there, and stoi stops at the space
    // behind it: "Match: event 2 team 0" gives 2.
    if (line.rfind("Match: event ", 0) == 0 && !kNot2D.count(std::stoi(line.substr(13))))
      out.events.push_back(line);
    // The headless match comes after this line, and nothing of it may enter the record.
    if (line.rfind("Match: over ", 0) == 0) break;
  }
  // Sorting removes the order within one moment, which differs between the views, but keeps how
  // often each event occurred.
  std::sort(out.events.begin(), out.events.end());
  return out;
}

// "matchView=3d" plays the same match on the 3D stage: the same events and scores as in 2D.
TEST_F(ClientTest, TheSampleMatchOnThe3DStageMatchesThe2DRun) {
  const RunResult flat = RunClient("--frames 9000 --network reachable " + Persistent());
  ASSERT_EQ(flat.exitCode, 0) << flat.output;
  const MatchRecord flatMatch = ReadMatch(ReadRunLog(dir / "persistent"));
  // Stops here when the 2D run is incomplete, since two equally short records would otherwise
  // compare as equal.
  ASSERT_EQ(flatMatch.scores.size(), 4u);  // 1-0, 1-1, 2-1, over

  // A second folder keeps the two logs apart, because ReadRunLog returns whichever log it finds
  // first.
  const std::filesystem::path stage = dir / "stage";
  std::filesystem::create_directories(stage);
  // Unpacks the bundled table, adds one line and packs it again into the folder the client will
  // use. The parentheses put both outputs into the same pipe.
  const RunResult table = testing_support::RunCommand(
      "(gunzip -c '" CLIENT_SOURCE_DIR "/content/common.table'; echo matchView=3d) | gzip -n > '" +
      (stage / "common.table").string() + "'");
  // The exit code of a pipe is that of its last command, so this mainly shows that the table was
  // packed and written.
  ASSERT_EQ(table.exitCode, 0) << table.output;
  // Gets 600 frames more than the flat run, and must also reach the last line of the headless
  // match.
  const RunResult r =
      RunClient("--frames 9600 --network reachable --persistent '" + stage.string() + "'");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  const std::string log = ReadRunLog(stage);
  ExpectLinesInOrder(log, {"Match: 3D stage 3DEngine\n", "Match: playing matches/league-match\n",
                           "Match: over 2-1\n", "Match: headless formation 36 team 2\n"});
  const MatchRecord stageMatch = ReadMatch(log);
  // The final "over" line is part of this list, so the result is compared along with every goal.
  EXPECT_EQ(stageMatch.scores, flatMatch.scores);
  EXPECT_EQ(stageMatch.events, flatMatch.events);
  EXPECT_EQ(log.find("[CRI]"), std::string::npos) << log.substr(0, 4000);
}

TEST_F(ClientTest, AnUnreachableNetworkWaitsAtTheRetryDialog) {
  const RunResult r = RunClient("--frames 150 --network unreachable " + Persistent());
  // Waiting at the dialog is a normal end of a run, not a failure: the exit code stays 0 although
  // no script ever ran.
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("NotReachable"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("Patching State  is:--------- Network_Error_Retry"), std::string::npos)
      << r.output;
  EXPECT_EQ(r.output.find("Update: frame"), std::string::npos);
  EXPECT_TRUE(ReadRunLog(dir / "persistent").empty());  // start-up, and the log manager, never came
}

// Without --data the client finds the bundled content above its own folder, from any working
// folder, and the scripts start.
TEST_F(ClientTest, FindsTheBundledDataFromAnotherWorkingFolder) {
  // An empty folder as the working folder, so that no path relative to it can lead to the content
  // by chance.
  std::filesystem::create_directories(dir / "elsewhere");
  const RunResult r =
      RunClient("--frames 30 --network reachable " + Persistent(), (dir / "elsewhere").string());
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(ReadRunLog(dir / "persistent").find("Main: 欢迎, configuration entries 3\n"),
            std::string::npos);
  EXPECT_TRUE(std::filesystem::is_regular_file(dir / "persistent" / "common.table"));
}

TEST_F(ClientTest, HelpNamesTheFramesStartUpTakes) {
  const RunResult help = RunClient("--help");
  EXPECT_NE(help.output.find("Start-up takes 10 frames before the scripts' Main runs"),
            std::string::npos)
      << help.output;
  // The figure holds: nine frames run no script, the tenth calls Main.
  for (const int frames : {9, 10}) {
    // A fresh folder for each pass. In a shared one the log of the nine-frame run could be read
    // for the ten-frame run.
    testing_support::TempDir run;
    const RunResult r =
        RunClient("--frames " + std::to_string(frames) + " --network reachable --persistent '" +
                  run.Path().string() + "'");
    // Ending too early to reach Main is not an error by itself, so both runs exit with 0.
    EXPECT_EQ(r.exitCode, 0) << r.output;
    // Compares two truths: the line must be absent after 9 frames and present after 10. Adding a
    // frame to start-up breaks this, and the figure in the help text then has to change with it.
    EXPECT_EQ(ReadRunLog(run.Path()).find("Main: 欢迎") != std::string::npos, frames == 10)
        << frames << " frames\n"
        << r.output;
  }
}

// A content tree: the bundled content, with Lua/Main.lua replaced when `mainScript` is given,
// packed by the packer (plain when asked) into <dir>/<name>-packed.
std::filesystem::path PackContent(const std::filesystem::path& dir, const std::string& name,
                                  bool bPlain, const std::string& mainScript = {}) {
  const std::filesystem::path data = dir / name;
  // The copy throws when a file is already there, so a name can be used only once in the same
  // folder.
  std::filesystem::copy(std::filesystem::path(CLIENT_SOURCE_DIR) / "content", data,
                        std::filesystem::copy_options::recursive);
  // The stream is a temporary and closes at the end of this statement, so the script is complete
  // on disk before the packer reads it.
  if (!mainScript.empty()) std::ofstream(data / "Lua" / "Main.lua", std::ios::trunc) << mainScript;
  app::PackOptions o;
  o.strSourceDir = data.string();
  o.strOutDir = (dir / (name + "-packed")).string();
  o.bPlain = bPlain;
  std::string error;
  // A failed packing is reported here but does not stop the caller, whose run then fails as well.
  EXPECT_TRUE(app::ArchivePacker::Pack(o, nullptr, &error)) << error;
  // Returns the unpacked tree. Callers build the packed folder's path themselves by adding
  // "-packed" to the name.
  return data;
}

TEST_F(ClientTest, AStartThatDoesNotReachMainFails) {
  struct Case {
    const char* label;
    bool plain;
    const char* mainScript;
    const char* reason;
  };
  // The first case keeps the bundled script, as its text is empty, and fails because the client
  // expects an enciphered archive. The second is packed properly but defines only Update.
  const Case cases[] = {
      {"script archive packed plain", true, "", "lua.ab cannot be deciphered"},
      {"Main missing", false, "require \"TableConfig\"\nfunction Update() end\n",
       "The script function Main is missing"},
  };
  for (const Case& c : cases) {
    // Each case needs its own name, since the content, packed and state folders are all derived
    // from it.
    const std::string name = c.plain ? "plain" : "nomain";
    const std::filesystem::path data = PackContent(dir.Path(), name, c.plain, c.mainScript);
    const RunResult r = RunClient("--frames 30 --network reachable --data '" + data.string() +
                                  "' --streaming '" + (dir / (name + "-packed")).string() +
                                  "' --persistent '" + (dir / (name + "-state")).string() + "'");
    // The code is 1 here, against 2 for bad arguments: the command line was right but the content
    // could not start.
    EXPECT_EQ(r.exitCode, 1) << c.label << "\n" << r.output;
    const std::string line = "client: start-up did not reach the scripts: ";
    const std::size_t at = r.output.find(line);
    ASSERT_NE(at, std::string::npos) << c.label << "\n" << r.output;
    // Cut at the line break, so the reason has to stand in the same line and not just somewhere in
    // the output.
    const std::string said = r.output.substr(at, r.output.find('\n', at) - at);
    EXPECT_NE(said.find(c.reason), std::string::npos) << c.label << ": " << said;
    // Searching again from just behind the first hit shows that the failure is reported once, not
    // in every frame.
    EXPECT_EQ(r.output.find(line, at + 1), std::string::npos) << "one line";
  }
  // The same packing enciphered runs: exit 0.
  const std::filesystem::path data = PackContent(dir.Path(), "sound", false);
  const RunResult ok =
      RunClient("--frames 30 --network reachable --data '" + data.string() + "' --streaming '" +
                (dir / "sound-packed").string() + "' " + Persistent());
  EXPECT_EQ(ok.exitCode, 0) << ok.output;
  EXPECT_EQ(ok.output.find("did not reach"), std::string::npos) << ok.output;
}

TEST_F(ClientTest, SaysWhenDataRunsWithTheBuildsPackedContent) {
  const std::string data = std::string(CLIENT_SOURCE_DIR) + "/content";
  // Data is given without --streaming, so the client falls back to the build's packed content. A
  // user who edited the data would not see the change, which is why it has to say so.
  const RunResult r = RunClient("--frames 1 --data '" + data + "' " + Persistent());
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("client: using the build's packed content " CLIENT_BINARY_DIR
                          "/content; pack " +
                          data + " with tools/pack and pass --streaming to run its own"),
            std::string::npos)
      << r.output;
  // The folder is the same as the one used above, but now it is given explicitly. The note depends
  // on the missing option and not on the path.
  const RunResult own = RunClient("--frames 1 --data '" + data + "' --streaming '" +
                                  CLIENT_BINARY_DIR + "/content' " + Persistent());
  EXPECT_EQ(own.output.find("using the build's packed content"), std::string::npos) << own.output;
}

// With a game server in the configuration table the sample connects once the main menu is open,
// sends its packet and logs what comes back and when the server closes.
TEST_F(ClientTest, TheSampleTalksToTheGameServerInItsConfiguration) {
  net::test::FakeGameServer server;
  // Created here because the table is written into it before the client starts.
  std::filesystem::create_directories(dir / "persistent");
  const std::string table =
      "welcome=欢迎\nmain_menu=Menu/MainMenuView\nlanguage=zh_cn\n"
      "gameServer=127.0.0.1:" +
      std::to_string(server.Port()) + "\n";
  // The client reads its table gzipped, so the text is packed before it is written. A table
  // already in the persistent folder is used by the run, which is how the server's address gets
  // in.
  const std::vector<std::uint8_t> packed = testing_support::GzipTool(testing_support::Bytes(table));
  std::ofstream(dir / "persistent" / "common.table", std::ios::binary)
      .write(reinterpret_cast<const char*>(packed.data()),
             static_cast<std::streamsize>(packed.size()));
  std::string hello;
  // The server needs its own thread, because RunClient blocks until the client has ended. On an
  // early return `hello` stays empty and the comparison below fails instead of the test hanging.
  std::thread serve([&] {
    if (!server.Accept(20000)) return;
    const auto& frames = server.Frames(1, 20000);
    if (frames.empty()) return;
    hello = std::to_string(frames[0].header) + " " + frames[0].text;
    server.SendFrame(1002, testing_support::Bytes("welcome"));
    // Leaves the client some frames, about nine at 30 per second, between the packet and the
    // close, so that both are seen one after the other.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    server.CloseClient();
  });
  // Real time is needed here: the server answers by the wall clock, and simulated frames would be
  // over before it could. 120 frames at 30 per second give it 4 s.
  const RunResult r =
      RunClient("--real-time --fps 30 --frames 120 --network reachable " + Persistent());
  // The thread writes `hello`, so it must have ended before the test reads it. The join also has
  // to come before any ASSERT that could leave the test early.
  serve.join();
  ASSERT_EQ(r.exitCode, 0) << r.output;
  // The client sends id 1001 with the top bit set: 2147483648 + 1001 = 2147484649. The server's
  // reply 1002 goes out without that bit.
  EXPECT_EQ(hello, std::to_string(0x80000000u | 1001u) + " hello");
  const std::string log = ReadRunLog(dir / "persistent");
  // Four entries, one for each line of the table written above, against three in the bundled one.
  // This proves that the client read the prepared table.
  ExpectLinesInOrder(log, {"Main: 欢迎, configuration entries 4\n", "Net: connected\n",
                           "Net: packet 1002 welcome\n", "Net: closed\n"});
}

TEST_F(ClientTest, InputReplayProblemsNameTheLine) {
  // Writes a replay file and returns the option that names it, with a space on both sides so that
  // it can stand between other arguments.
  const auto file = [this](const char* name, const char* text) {
    std::ofstream(dir / name) << text;
    return " --input '" + (dir / name).string() + "' ";
  };
  struct Case {
    std::string args;
    std::string message;
  };
  // The files are written while this list is being built. The first fails on reading, as its
  // second line has no action. The second is well formed and fails only when the object is looked
  // up in frame 3. The last names a file that was never written.
  const Case cases[] = {
      {file("bad.jsonl",
            "{\"frame\": 0, \"key\": {\"name\": \"Escape\", \"down\": true}}\n{\"frame\": 1}\n"),
       "line 2: needs exactly one of"},
      {file("missing.jsonl", "{\"frame\": 3, \"click\": \"UIRoot/NoSuchButton\"}\n"),
       "line 1: no object \"UIRoot/NoSuchButton\" at frame 3"},
      {" --input '" + (dir / "absent.jsonl").string() + "' ", "cannot read"},
  };
  for (const Case& c : cases) {
    const RunResult r = RunClient("--frames 60" + c.args + Persistent());
    // Replay problems count as bad arguments and give 2, even when they show up in the middle of a
    // run.
    EXPECT_EQ(r.exitCode, 2) << c.args << "\n" << r.output;
    EXPECT_NE(r.output.find("client: --input"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find(c.message), std::string::npos) << c.args << "\n" << r.output;
  }
  // The missing object stops the run at its frame.
  const RunResult r = RunClient("--frames 60" + cases[1].args + Persistent());
  EXPECT_NE(r.output.find("client: 3 frames"), std::string::npos) << r.output;
}

// The update screen's retry button, clicked by its label: the network check runs again.
TEST_F(ClientTest, TheUpdateScreensButtonsAnswerInjectedClicks) {
  // Frame 150 is late enough: the test of the unreachable network finds the dialog open within 150
  // frames.
  std::ofstream(dir / "retry.jsonl") << "{\"frame\": 150, \"clickText\": \"重 试\"}\n";
  const std::string retrying = "Patching State  is:--------- Network_Error_Retry";
  const RunResult r = RunClient("--frames 300 --network unreachable --input '" +
                                (dir / "retry.jsonl").string() + "' " + Persistent());
  EXPECT_EQ(r.exitCode, 0) << r.output;
  const auto first = r.output.find(retrying);
  ASSERT_NE(first, std::string::npos) << r.output;
  // The state is logged each time the check fails, so a second occurrence shows that the click
  // really started a new check.
  EXPECT_NE(r.output.find(retrying, first + 1), std::string::npos) << "no second check\n"
                                                                   << r.output;
  // Without the click the screen waits at the dialog.
  const RunResult idle = RunClient("--frames 300 --network unreachable " + Persistent());
  const auto once = idle.output.find(retrying);
  ASSERT_NE(once, std::string::npos) << idle.output;
  // The same run without the click logs the state once. This rules out that the client tries again
  // by itself and makes the check above pass.
  EXPECT_EQ(idle.output.find(retrying, once + 1), std::string::npos) << idle.output;
}

}  // namespace
