// The headless runner: one call computes the whole match and delivers events, statistics and
// both formations in that order.
#include <gtest/gtest.h>

#include "match_view/EmptyEngineObj.h"
#include "match_view/EngineStart.h"
#include "tests/match_view/match_view_fixture.h"

namespace matchview::test {
namespace {

class RunnerTest : public MatchViewWorld {
 protected:
  // All three callbacks append to one list, so comparing it with Report checks the order between
  // them as well as the texts.
  EmptyEngineObj* Runner() {
    EmptyEngineObj* r = m_w.World().CreateObject("Runner")->AddComponent<EmptyEngineObj>();
    r->getAllEventCb = [this](const std::string& j) { m_kOut.push_back("events " + j); };
    r->updateStatisticsCb = [this](const std::string& j) { m_kOut.push_back("statistics " + j); };
    r->updateFormationCb = [this](int type, const std::string& j, int team) {
      m_kOut.push_back("formation " + std::to_string(type) + " " + std::to_string(team) + " " + j);
    };
    return r;
  }
  // What a facade of its own reports for a description (the match report's read-outs).
  static std::vector<std::string> Report(const std::string& description) {
    // Computes the match independently of the runner and skips to its end, since the read-outs
    // describe the current playback point.
    auto s = Tobra::test::Compute(description);
    s->Skip();
    return {"events " + s->GetEvents().value(), "statistics " + s->Statistics(),
            "formation 36 1 " + s->Formation(1), "formation 36 2 " + s->Formation(2)};
  }
  std::vector<std::string> m_kOut;
};

TEST_F(RunnerTest, OneCallDeliversEventsStatisticsAndBothFormationsInOrder) {
  ASSERT_EQ(EngineStart::SC, nullptr);  // no host has loaded the stance library
  EmptyEngineObj* r = Runner();
  const std::string league = Tobra::test::SampleMatch("league-match");
  r->SetMatchInfo(&league);
  // No frame is run in between: SetMatchInfo computes and delivers everything before it returns.
  EXPECT_EQ(m_kOut, Report(league));
  EXPECT_NE(EngineStart::SC, nullptr);
  EXPECT_TRUE(HasLine(league.substr(0, 40)));
}

TEST_F(RunnerTest, NullDataOnlyLogs) {
  EmptyEngineObj* r = Runner();
  r->SetMatchInfo(nullptr);
  EXPECT_TRUE(m_kOut.empty());
  EXPECT_TRUE(m_console.Has("null", platform::LogKind::Log));
}

TEST_F(RunnerTest, TwoMatchesOnOneRunnerEachReportThemselves) {
  EmptyEngineObj* r = Runner();
  const std::string league = Tobra::test::SampleMatch("league-match");
  const std::string cup = Tobra::test::SampleMatch("cup-shootout");
  r->SetMatchInfo(&league);
  // Emptied between matches so that each comparison sees one match only. Going back to the league
  // match afterwards shows that the cup match leaves nothing behind.
  m_kOut.clear();
  r->SetMatchInfo(&cup);
  EXPECT_EQ(m_kOut, Report(cup));
  m_kOut.clear();
  r->SetMatchInfo(&league);
  EXPECT_EQ(m_kOut, Report(league));
}

TEST_F(RunnerTest, EngineErrorsReachTheCaller) {
  EmptyEngineObj* r = Runner();
  // Valid JSON, but the round holds nothing besides "ri". The exception passes through
  // SetMatchInfo, and no callback may have run by then, so callers never get a partial report.
  const std::string bad = "[{\"ri\":0}]";
  EXPECT_ANY_THROW(r->SetMatchInfo(&bad));
  EXPECT_TRUE(m_kOut.empty());
}

}  // namespace
}  // namespace matchview::test
