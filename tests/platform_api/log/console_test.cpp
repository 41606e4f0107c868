// The engine console: subscription hands text, stack trace and kind; stderr echo; listeners that
// log or throw; lines from other threads.
#include "tests/platform_api/TestSupport.h"

#include <gtest/gtest.h>

#include <thread>

using namespace platform;
using testing_support::ConsoleCapture;

namespace {

TEST(ConsoleTest, ListenersGetTextStackTraceAndKind) {
  // The capture must be in place before the first Log, as it collects just the lines written
  // during its life.
  ConsoleCapture capture;
  Console::Log("plain");
  Console::LogWarning("careful");
  Console::LogError("broken");
  Console::LogAssert("assumption");
  // The second argument is the stack trace, which listeners receive apart from the text.
  Console::LogException("thrown", "at Thing.OnUpdate");
  Console::Write(LogKind::Log, "with trace", "frame 1\nframe 2");
  ASSERT_EQ(capture.lines.size(), 6u);
  const LogKind kinds[] = {LogKind::Log,    LogKind::Warning,   LogKind::Error,
                           LogKind::Assert, LogKind::Exception, LogKind::Log};
  const char* texts[] = {"plain", "careful", "broken", "assumption", "thrown", "with trace"};
  for (std::size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(capture.lines[i].kind, kinds[i]);
    EXPECT_EQ(capture.lines[i].text, texts[i]);
  }
  EXPECT_EQ(capture.lines[4].stack, "at Thing.OnUpdate");
  EXPECT_EQ(capture.lines[5].stack, "frame 1\nframe 2");
  EXPECT_STREQ(LogKindName(LogKind::Assert), "Assert");
  // The numbering scripts and logs see.
  EXPECT_EQ(static_cast<int>(LogKind::Error), 0);
  // The values are checked as plain numbers, so reordering the enumerators fails here.
  EXPECT_EQ(static_cast<int>(LogKind::Exception), 4);
}

TEST(ConsoleTest, LinesGoToStderrWithTheirKind) {
  ::testing::internal::CaptureStderr();
  // A plain log line is echoed bare, while warnings and errors are prefixed with the name of their
  // kind.
  Console::Log("info line");
  Console::LogWarning("warning line");
  Console::LogError("error line");
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(err, "info line\nWarning: warning line\nError: error line\n");

  Console::SetEcho(false);
  ::testing::internal::CaptureStderr();
  Console::LogError("quiet");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  // The echo setting belongs to the console, not to this test, so it is switched back on for
  // whatever runs next in the process.
  Console::SetEcho(true);
}

TEST(ConsoleTest, UnsubscribedListenerHearsNothingMore) {
  ConsoleCapture quiet;
  int heard = 0;
  const auto id =
      Console::Subscribe([&](const std::string&, const std::string&, LogKind) { ++heard; });
  Console::Log("one");
  // The listener writes to a local by reference, so it has to be unsubscribed before the test
  // returns.
  Console::Unsubscribe(id);
  Console::Log("two");
  EXPECT_EQ(heard, 1);
}

TEST(ConsoleTest, ListenerThatLogsOrThrowsDoesNotLoopOrEscape) {
  ConsoleCapture capture;
  int calls = 0;
  ConsoleSubscription echo([&](const std::string& text, const std::string&, LogKind) {
    ++calls;
    Console::Log("echo of " + text);  // written, not handed round again
    // Thrown after the nested log, so one call exercises both cases; the exception must not come
    // out of Console::Log below.
    throw std::runtime_error("listener failure");
  });
  Console::Log("original");
  EXPECT_EQ(calls, 1);
  // The other listener gets the original line alone: neither the echo written from inside a
  // listener nor a report of the exception is handed to it.
  ASSERT_EQ(capture.lines.size(), 1u);
  EXPECT_EQ(capture.lines[0].text, "original");
}

TEST(ConsoleTest, LinesFromOtherThreadsReachListeners) {
  ConsoleCapture capture;
  std::thread worker([] {
    for (int i = 0; i < 50; ++i) Console::Log("worker " + std::to_string(i));
  });
  for (int i = 0; i < 50; ++i) Console::Log("main " + std::to_string(i));
  // Joined before the lines are read, as the worker could otherwise still be adding to them.
  worker.join();
  // 50 lines from each thread. The count shows that none is lost when both log at once; their
  // order is left open because it varies from run to run.
  EXPECT_EQ(capture.lines.size(), 100u);
}

}  // namespace
