// The logging manager on the root object: the per-run file and its exact entries, the console
// levels, enabling, colours and lines from a worker thread.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <thread>

#include "tests/app/AppWorld.h"
#include "app/core/AppFacade.h"
#include "app/log/LogBehaviour.h"
#include "app/log/LogManager.h"

namespace app {
namespace {

using platform::LogKind;
using test::AppWorld;
using test::TempFolder;
using testing_support::ConsoleCapture;

const std::string kInf = "<color=green>[INF]信息</color>";
const std::string kWrn = "<color=yellow>[WRN]警告</color>";
const std::string kCri = "<color=red>[CRI]错误</color>";

// One file entry: three text lines and the line break the file actor adds.
std::string Entry(const std::string& tag, const std::string& text, const std::string& time) {
  // The bytes EF BC 9A are the full-width colon. The space before the final line break is part of
  // the format, and the exact comparisons depend on it.
  return tag + " (0) :  -  \xEF\xBC\x9A \n" + text + "\n" + time + " \n";
}

// Each test gets a fresh world and manager. The console capture is declared before the world, so
// it is built first and destroyed last and is in place for the world's whole life.
class LogManagerTest : public ::testing::Test {
 protected:
  LogManager* Log() { return AppFacade::Instance().LogMgr(); }
  void SetUp() override { AppFacade::Instance().AddManager<LogManager>(); }
  // Reads the file from disk while the manager still has it in use, so entries must be written out
  // at once and not held back until closing.
  std::string FileText() { return TempFolder::Read(Log()->FileActor()->Path()); }

  ConsoleCapture m_console;
  AppWorld m_w;
};

TEST_F(LogManagerTest, FileEntriesAreExact) {
  const std::string file = m_w.Persistent() + "/log_20240305_07_08_09.log";
  ASSERT_EQ(Log()->FileActor()->Path(), file);
  EXPECT_TRUE(std::filesystem::exists(file)) << "the persistent folder is made when missing";

  Log()->Log("info {0}");
  m_w.Clock().AdvanceTicks(1);  // 07:08:09.1234568: ffff truncates
  Log()->LogWarning("warn {0}", {1});
  // The clock now stands at 10.6234568 seconds. Cut to four digits that is 6234, as the last entry
  // expects.
  m_w.Clock().AdvanceSeconds(1.5);
  Log()->LogError("err {0} {1}", {std::string("a")});  // mismatch: written unformatted
  // The debug line must leave no trace: the comparison below covers the whole file, so an extra
  // entry would fail it.
  Log()->Processor().LOG_DBG("dropped");
  EXPECT_EQ(FileText(), Entry(kInf, "info {0}", "2024-03-05 07:08:09:1234") +
                            Entry(kWrn, "warn 1", "2024-03-05 07:08:09:1234") +
                            Entry(kCri, "err {0} {1}", "2024-03-05 07:08:10:6234"));
}

TEST_F(LogManagerTest, ConsoleLevelsAndColours) {
  Log()->Log("i");
  Log()->LogWarning("w");
  Log()->LogError("e");
  Log()->RedLog("r {0}", {2});
  // Without arguments the text is not treated as a format, so the braces come through unchanged.
  Log()->WhiteLog("{x}");
  // Level 6 has no tag, so the line starts directly with " (0)". It is still logged, and the call
  // returns true.
  EXPECT_EQ(Log()->Processor().Log(static_cast<ELogLevel>(6), 0, true, "six"), true);
  const std::string time = " \n2024-03-05 07:08:09:1234 ";
  ASSERT_EQ(m_console.lines.size(), 6u);
  EXPECT_TRUE(
      m_console.Has(kInf + " (0) :  -  \xEF\xBC\x9A \ni\n2024-03-05 07:08:09:1234 ", LogKind::Log));
  EXPECT_EQ(m_console.lines[1].kind, LogKind::Warning);
  EXPECT_EQ(m_console.lines[2].kind, LogKind::Error);
  EXPECT_EQ(m_console.lines[3].kind, LogKind::Log);
  EXPECT_NE(m_console.lines[3].text.find("\n<color=red>r 2</color>\n"), std::string::npos);
  EXPECT_NE(m_console.lines[4].text.find("\n<color=#FFFFFFFF>{x}</color>\n"), std::string::npos);
  EXPECT_EQ(m_console.lines[5].kind, LogKind::Error) << "an untagged line is an error";
  EXPECT_EQ(m_console.lines[5].text.substr(0, 8), " (0) :  ");
}

TEST_F(LogManagerTest, DisabledLogsNothingNotEvenPendingLines) {
  // The line is queued while logging is still on. Joining before the switch fixes that order.
  std::thread([&] { Log()->Log("from worker"); }).join();
  Log()->SetLogEnable(false);
  Log()->Log("main while off");
  Log()->ColorLog("red", "off too");
  EXPECT_TRUE(m_console.lines.empty());
  EXPECT_EQ(FileText(), "");
  Log()->SetLogEnable(true);
  Log()->Log("main");
  // The worker's line was held back while logging was off, not lost, and comes out before the line
  // that released it. Lines logged on the main thread in between are gone for good.
  EXPECT_EQ(FileText(), Entry(kInf, "from worker", "2024-03-05 07:08:09:1234") +
                            Entry(kInf, "main", "2024-03-05 07:08:09:1234"));
}

TEST_F(LogManagerTest, WorkerLinesComeFirstAtTheNextMainThreadCall) {
  std::thread worker([&] {
    Log()->Log("w1");
    Log()->LogError("w2");
  });
  // After the join both lines are queued and no other thread touches the console list, so it can
  // be read without a lock.
  worker.join();
  EXPECT_TRUE(m_console.lines.empty()) << "actors run only on the main thread";
  // This call on the main thread hands over the queue first, in the order w1, w2, and then its own
  // line.
  Log()->LogWarning("m");
  ASSERT_EQ(m_console.lines.size(), 3u);
  EXPECT_NE(m_console.lines[0].text.find("\nw1\n"), std::string::npos);
  EXPECT_NE(m_console.lines[1].text.find("\nw2\n"), std::string::npos);
  EXPECT_NE(m_console.lines[2].text.find("\nm\n"), std::string::npos);
}

TEST_F(LogManagerTest, ScreenActorShowsCriticalLinesThroughARegisteredBehaviour) {
  Log()->LogError("before");  // no behaviour registered: nothing shown
  LogBehaviour* screen = AppFacade::Instance().AddManager<LogBehaviour>();
  EXPECT_EQ(screen->FontSize(), 20);
  Log()->Log("info");
  // The empty text covers two things: an info line is not shown, and the earlier error is not
  // shown afterwards either.
  EXPECT_EQ(screen->ScreenText(), "");
  Log()->LogError("bad");
  EXPECT_NE(screen->ScreenText().find("\nbad\n"), std::string::npos);
  screen->SetEnable(false);
  // Switching off the behaviour reaches the manager through a frame, so the frame must run before
  // the flag is checked.
  m_w.Frame();
  EXPECT_FALSE(Log()->LogEnable()) << "the behaviour hands its flag to the manager each frame";
}

TEST_F(LogManagerTest, DestroyClosesTheFile) {
  // The path is fetched now because it is reached through the manager, which is null once it has
  // been removed.
  const std::string path = Log()->FileActor()->Path();
  Log()->Log("one");
  AppFacade::Instance().RemoveManager<LogManager>();
  m_w.Frame();
  EXPECT_EQ(TempFolder::Read(path), Entry(kInf, "one", "2024-03-05 07:08:09:1234"));
  EXPECT_EQ(AppFacade::Instance().LogMgr(), nullptr);
}

}  // namespace
}  // namespace app
