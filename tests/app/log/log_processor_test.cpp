// The log pipeline: level mask and tags, exact line composition, formatting, actor order and
// lines from other threads.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/log/LogProcessor.h"

namespace app {
namespace {

// Sends lines through a LogProcessor and compares the text that reaches its actors. The fixture
// registers one RecordingActor that writes into a shared journal, and a postfix with constant
// text, so whole lines can be compared byte for byte. An actor puts its own name before the text,
// so a single journal shows both the order of the lines and the order of the actors. Tests clear
// the journal between steps, because it only grows.
class RecordingActor : public ILogActor {
 public:
  RecordingActor(std::string name, std::vector<std::string>* journal)
      : m_name(std::move(name)), m_journal(journal) {}
  bool Log(const std::string& strText) override {
    m_journal->push_back(m_name + "|" + strText);
    return true;
  }
  std::string GetName() const override { return m_name; }

 private:
  std::string m_name;
  // Borrowed: the vector must outlive the last Log() call on this actor.
  std::vector<std::string>* m_journal;
};

class FixedPostfix : public ILogPostfix {
 public:
  // Line() and the byte check in LevelsTagsAndExactLines repeat this text, so all three change
  // together.
  std::string GetLogPostfix() override { return "2024-03-05 07:08:09:0123 "; }
};

class LogProcessorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_proc.Init();
    m_proc.SetUserLogPostfix(std::make_shared<FixedPostfix>());
    m_proc.RegisterLogActor(std::make_shared<RecordingActor>("one", &m_journal));
  }
  static std::string Line(const std::string& tag, const std::string& text) {
    return tag + " (0) : " + " - " + " \xEF\xBC\x9A \n" + text + "\n2024-03-05 07:08:09:0123 ";
  }
  LogProcessor m_proc;
  std::vector<std::string> m_journal;
};

TEST_F(LogProcessorTest, LevelsTagsAndExactLines) {
  struct Case {
    // A plain number, so that a bit combination such as 6 can stand in the table; the call casts
    // it.
    unsigned level;
    bool written;
    std::string tag;
  };
  const Case cases[] = {
      {ELL_BEGIN, false, ""},
      {ELL_DBG, false, "[DBG]"},
      {ELL_INF, true, "<color=green>[INF]信息</color>"},
      {ELL_WRN, true, "<color=yellow>[WRN]警告</color>"},
      {ELL_CRI, true, "<color=red>[CRI]错误</color>"},
      {6, true, ""},          // shares bits with the mask, no tag of its own
      {ELL_COUNT, true, ""},  // 9 = CRI | DBG
  };
  for (const Case& c : cases) {
    m_journal.clear();
    EXPECT_EQ(m_proc.Log(static_cast<ELogLevel>(c.level), 0, true, "text"), c.written) << c.level;
    if (c.written) {
      // Stops here on an empty journal, since the next check reads element 0.
      ASSERT_EQ(m_journal.size(), 1u);
      EXPECT_EQ(m_journal[0], "one|" + Line(c.tag, "text")) << c.level;
    } else {
      EXPECT_TRUE(m_journal.empty());
    }
  }
  // The exact bytes of one entry: tag, blank, "(0) : ", " - ", blank, U+FF1A, blank, newline ...
  m_journal.clear();
  m_proc.LOG_INF("x");
  EXPECT_EQ(m_journal[0],
            "one|<color=green>[INF]\xE4\xBF\xA1\xE6\x81\xAF</color> (0) :  -  \xEF\xBC\x9A \nx\n"
            "2024-03-05 07:08:09:0123 ");
  // 14 is 2 + 4 + 8, so the debug bit, 1, is the one left out.
  EXPECT_EQ(m_proc.LogMask(), 14u);
  LogProcessor debugAll;
  // The argument is the mask itself and not a lowest level: debug passes and info is refused. No
  // actor is registered here, so the answers tell of the mask and not of a delivery.
  debugAll.Init(ELL_DBG);
  EXPECT_TRUE(debugAll.LOG_DBG("d"));
  EXPECT_FALSE(debugAll.LOG_INF("i"));
}

TEST_F(LogProcessorTest, Formatting) {
  struct Case {
    const char* fmt;
    FormatArgs args;
    const char* text;
  };
  const Case cases[] = {
      {"json {\"a\":1}", {}, "json {\"a\":1}"},  // braces without arguments: unchanged
      {"v={0} {{x}}", {5}, "v=5 {x}"},
      {"{0} and {1}", {std::string("a")}, "{0} and {1}"},  // mismatch: written unformatted
      {"broken {", {1}, "broken {"},
  };
  for (const Case& c : cases) {
    m_journal.clear();
    // The call answers true for the mismatched and broken formats too: the raw text is written
    // instead of losing the line.
    EXPECT_TRUE(m_proc.LOG_WRN(c.fmt, c.args));
    ASSERT_EQ(m_journal.size(), 1u);
    EXPECT_EQ(m_journal[0], "one|" + Line("<color=yellow>[WRN]警告</color>", c.text)) << c.fmt;
  }
}

TEST_F(LogProcessorTest, ActorsInRegistrationOrderSameNameReplaces) {
  std::vector<std::string> replaced;
  m_proc.RegisterLogActor(std::make_shared<RecordingActor>("two", &m_journal));
  m_proc.RegisterLogActor(std::make_shared<RecordingActor>("three", &m_journal));
  // Has a journal of its own, so its lines can't be confused with those of the actor it replaces.
  auto second = std::make_shared<RecordingActor>("one", &replaced);
  m_proc.RegisterLogActor(second);  // takes the first actor's name and place
  EXPECT_EQ(m_proc.ActorCount(), 3u);
  m_proc.LOG_INF("a");
  ASSERT_EQ(m_journal.size(), 2u);
  EXPECT_EQ(m_journal[0].substr(0, 4), "two|");
  EXPECT_EQ(m_journal[1].substr(0, 6), "three|");
  EXPECT_EQ(replaced.size(), 1u);
  // A new object with the same name is enough, because removal goes by name and not by identity.
  m_proc.UnRegisterLogActor(std::make_shared<RecordingActor>("two", &m_journal));
  m_journal.clear();
  m_proc.LOG_INF("b");
  ASSERT_EQ(m_journal.size(), 1u);
  EXPECT_EQ(m_journal[0].substr(0, 6), "three|");
}

TEST_F(LogProcessorTest, WorkerLinesArriveBeforeTheNextMainThreadLine) {
  std::thread worker([&] {
    EXPECT_TRUE(m_proc.LOG_INF("worker 1"));
    EXPECT_TRUE(m_proc.LOG_CRI("worker {0}", {2}));
    EXPECT_FALSE(m_proc.LOG_DBG("dropped"));
  });
  // The join comes before the journal is read, so both worker lines are already queued.
  worker.join();
  EXPECT_TRUE(m_journal.empty()) << "nothing is handed on outside the main thread";
  // Registered after the worker logged, yet it receives those lines: queued lines go to the actors
  // present when they are handed on.
  m_proc.RegisterLogActor(std::make_shared<RecordingActor>("two", &m_journal));
  m_proc.LOG_WRN("main");
  // Three lines for two actors make 6; the debug line was refused at the call and never queued.
  ASSERT_EQ(m_journal.size(), 6u);
  const std::string inf = "<color=green>[INF]信息</color>", cri = "<color=red>[CRI]错误</color>";
  EXPECT_EQ(m_journal[0], "one|" + Line(inf, "worker 1"));
  EXPECT_EQ(m_journal[1], "two|" + Line(inf, "worker 1"));
  EXPECT_EQ(m_journal[2], "one|" + Line(cri, "worker 2"));
  EXPECT_EQ(m_journal[4], "one|" + Line("<color=yellow>[WRN]警告</color>", "main"));
  m_journal.clear();
  m_proc.LOG_INF("again");
  EXPECT_EQ(m_journal.size(), 2u) << "the queue was emptied";
}

}  // namespace
}  // namespace app
