/*
 * Checks the process-wide callback registry and the listener that feeds it. Callbacks are
 * registered under a tag, one notification of each kind is dispatched, and the log shows which
 * callbacks answered. The registry is shared by all tests in the process, so the fixture disposes
 * of it before and after each one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "match_engine/facade/EngineMatchMgr.h"
#include "match_engine/facade/MatchFunc.h"

namespace Tobra {
namespace {

class EngineMatchMgrTest : public ::testing::Test {
 protected:
  void SetUp() override { EngineMatchMgr::Dispose(); }
  // The callbacks hold a pointer to this fixture, so they must be dropped before it is destroyed.
  void TearDown() override { EngineMatchMgr::Dispose(); }

  // The tag is captured by value, because the parameter is gone by the time the callbacks run.
  void RegisterAll(const std::string& tag) {
    auto& mgr = EngineMatchMgr::Instance();
    mgr.RegisterEvent([this, tag](EventType t, const std::shared_ptr<EventArgs>&) {
      log.push_back(tag + " event " + std::to_string(static_cast<int>(t)));
    });
    mgr.RegisterTimeUpdate(
        [this, tag](float t) { log.push_back(tag + " time " + std::to_string(t)); });
    mgr.RegisterScoreUpdate([this, tag](int h, int a) {
      log.push_back(tag + " score " + std::to_string(h) + ":" + std::to_string(a));
    });
    mgr.RegisterPenaltyScoreUpdate(
        [this, tag](const std::string& s) { log.push_back(tag + " penalty " + s); });
  }

  void DispatchAll() {
    // Fetched anew on each call, so after Dispose this reaches the new instance.
    auto& mgr = EngineMatchMgr::Instance();
    mgr.DispathEngineEvent(EventType::Goal, nullptr);
    mgr.DispathTimeUpdate(1.5f);
    mgr.DispathScoreUpdate(2, 1);
    mgr.DispathPenaltyScoreUpdate("{}");
  }

  std::vector<std::string> log;
};

TEST_F(EngineMatchMgrTest, LastRegistrationWins) {
  RegisterAll("first");
  RegisterAll("second");
  DispatchAll();
  // Four lines, not eight: there is one place per kind, and a new callback replaces the old one.
  EXPECT_EQ(log, (std::vector<std::string>{"second event 28", "second time 1.500000",
                                           "second score 2:1", "second penalty {}"}));
}

TEST_F(EngineMatchMgrTest, RemoveAllEventsKeepsThePenaltyScoreCallback) {
  RegisterAll("cb");
  EngineMatchMgr::Instance().RemoveAllEvents();
  DispatchAll();
  EXPECT_EQ(log, (std::vector<std::string>{"cb penalty {}"}));
}

TEST_F(EngineMatchMgrTest, RemoveEventAndEmptyRegistrationsClear) {
  RegisterAll("cb");
  auto& mgr = EngineMatchMgr::Instance();
  mgr.RemoveEvent();
  // Registering an empty callback clears the place, and dispatching to an empty place does
  // nothing.
  mgr.RegisterTimeUpdate(nullptr);
  mgr.RegisterPenaltyScoreUpdate(nullptr);
  DispatchAll();
  EXPECT_EQ(log, (std::vector<std::string>{"cb score 2:1"}));
}

TEST_F(EngineMatchMgrTest, DisposeForgetsTheInstance) {
  RegisterAll("old");
  EngineMatchMgr::Dispose();
  DispatchAll();
  EXPECT_TRUE(log.empty());
}

TEST_F(EngineMatchMgrTest, MatchFuncForwardsEveryNotification) {
  std::vector<std::pair<EventType, std::shared_ptr<EventArgs>>> got;
  EngineMatchMgr::Instance().RegisterEvent(
      [&](EventType t, const std::shared_ptr<EventArgs>& a) { got.emplace_back(t, a); });
  MatchFunc listener;
  auto payload = std::make_shared<EventArgs>(TeamEnum::Away);
  listener.Notify(EventType::Corner, payload);
  listener.Notify(EventType::UpdateStatistics, nullptr);
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].first, EventType::Corner);
  // Compares pointers, so the payload must arrive as the same object.
  EXPECT_EQ(got[0].second, payload);
  EXPECT_EQ(got[1].second, nullptr);
}

}  // namespace
}  // namespace Tobra
