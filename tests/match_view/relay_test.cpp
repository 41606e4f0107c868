// The per-type filter of the match view host: every engine notification type injected through
// the match's channel, and what the scripts' callbacks receive for it.
#include <gtest/gtest.h>

#include <set>

#include "match_view/EngineStart.h"
#include "tests/match_view/match_view_fixture.h"

namespace matchview::test {
namespace {

using Calls = std::vector<std::string>;

// Types a 2D view never hears.
const std::set<int> kNotListened = {21, 23, 24, 25, 29, 30, 32, 33, 34, 43, 44, 46, 48};

// What the scripts get for a notification of each type with team 1 and no players.
Calls Expected(int type) {
  // Checked before the switch, so the types returning nothing below are those the host does listen
  // to but keeps from the scripts. Type 31, for example, only plays a sound.
  if (kNotListened.count(type)) return {};
  switch (type) {
    case 12:
    case 31:
    case 42:
    case 47:
      return {};
    case 18:
      return {"penalty"};
    case 35:
      return {"score 0 0", "event 35 1"};
    case 36:
    case 39:
    case 40:
      return {"event " + std::to_string(type) + " 1"};
    // These two report team 0 even though the injected arguments name team 1.
    case 37:
    case 38:
      return {"event " + std::to_string(type) + " 0"};
    // One notification fans out into four calls: its own type for both teams, then a type 36
    // read-out for both.
    case 41:
      return {"event 41 1", "event 41 2", "event 36 1", "event 36 2"};
    default:
      return {"event " + std::to_string(type) + " 1"};
  }
}

class RelayTest : public MatchViewWorld {
 protected:
  // The asserts sit in SetUp because they return from the function, which a constructor does not
  // allow. Recording starts after the match info is set, so each test begins with an empty list.
  // The match is never started, so the score stays 0 0.
  void SetUp() override {
    m_pHost = MakeHost();
    ASSERT_NE(m_pHost->GetStadium(), nullptr);
    const std::string league = Tobra::test::SampleMatch("league-match");
    m_pHost->SetMatchInfo(&league);
    Record(*m_pHost);
  }
  // Delivery through the channel is synchronous, so the calls can be taken at once without a
  // frame. Taking them also empties m_kJson.
  Calls Inject(int type) {
    auto args = std::make_shared<Tobra::EventArgs>(Tobra::TeamEnum{1});
    args->type = static_cast<Tobra::EventType>(type);
    m_pHost->GetStadium()->GetMatch().channel.Notify(static_cast<Tobra::EventType>(type), args);
    return TakeCalls();
  }
  EngineStart* m_pHost = nullptr;
};

TEST_F(RelayTest, EveryTypeDeliversWhatItsRowSays) {
  for (int type = 0; type < 49; ++type) EXPECT_EQ(Inject(type), Expected(type)) << "type " << type;
}

TEST_F(RelayTest, ARepeatedRegistrationAttachesTheListenersOnce) {
  // The fixture has already registered once. If listeners were attached again, every line would
  // appear twice.
  Record(*m_pHost);
  for (int type : {0, 28, 35, 41}) EXPECT_EQ(Inject(type), Expected(type)) << "type " << type;
}

TEST_F(RelayTest, EventJsonIsTheEnginesOneLineFormAndReadOutsAreTheEnginesTexts) {
  Inject(28);
  auto args = std::make_shared<Tobra::EventArgs>(Tobra::TeamEnum{2});
  args->type = Tobra::EventType::Goal;
  args->playerIds = std::vector<std::string>{"p9"};
  // Notified directly and not through Inject, which would clear the JSON before it could be
  // compared.
  m_pHost->GetStadium()->GetMatch().channel.Notify(Tobra::EventType::Goal, args);
  ASSERT_EQ(m_kCalls, (Calls{"event 28 2"}));
  EXPECT_EQ(m_kJson[0], args->ToString());
  TakeCalls();
  Inject(38);
  ASSERT_EQ(m_kJson.size(), 0u);  // taken
  m_pHost->GetStadium()->GetMatch().channel.Notify(Tobra::EventType::UpdateStatistics, nullptr);
  ASSERT_EQ(m_kCalls, (Calls{"event 38 0"}));
  EXPECT_EQ(m_kJson[0], m_pHost->GetStadium()->Statistics());
}

// Types 36, 39 and 40 read the team from the arguments, so null arguments yield no call. A goal is
// still passed on, with team 0 and empty JSON.
TEST_F(RelayTest, ReadOutsNeedingATeamAreSkippedWithoutArguments) {
  for (int type : {36, 39, 40}) {
    m_pHost->GetStadium()->GetMatch().channel.Notify(static_cast<Tobra::EventType>(type), nullptr);
    EXPECT_EQ(TakeCalls(), Calls{}) << "type " << type;
  }
  m_pHost->GetStadium()->GetMatch().channel.Notify(Tobra::EventType::Goal, nullptr);
  EXPECT_EQ(TakeCalls(), (Calls{"event 28 0 empty"}));
}

// The failure must end in a log line and not in an exception that would escape through the
// channel.
TEST_F(RelayTest, UnknownPlayerInAStatusReadOutLogsAWarningAndDeliversNothing) {
  auto args = std::make_shared<Tobra::EventArgs>(Tobra::TeamEnum{1});
  args->playerIds = std::vector<std::string>{"nobody"};
  m_pHost->GetStadium()->GetMatch().channel.Notify(Tobra::EventType::UpdatePlayerStatus, args);
  EXPECT_EQ(TakeCalls(), Calls{});
  EXPECT_TRUE(HasLine("UpdatePlayerStatus read-out failed"));
}

TEST_F(RelayTest, APassPlaysSound207Once) {
  PackArchives();
  // The archives must be packed first, since the audio manager reads its table from them. The
  // speaker's lines are cleared on return, so only the pass is counted.
  platform::RecordingAudioBackend& speaker = WithAudio();
  EXPECT_EQ(Inject(31), Calls{});
  int plays = 0;
  for (const std::string& line : speaker.Lines()) plays += line.rfind("play ", 0) == 0;
  EXPECT_EQ(plays, 1);
}

TEST_F(RelayTest, ADestroyedHostDropsTheEvent) {
  auto keep = std::make_shared<Tobra::EventArgs>(Tobra::TeamEnum{1});
  m_pHost->Destroy();
  Frames(1);
  // Dispatched through the shared manager because m_pHost must not be used once the host is
  // destroyed.
  Tobra::EngineMatchMgr::Instance().DispathEngineEvent(Tobra::EventType::Goal, keep);
  EXPECT_EQ(TakeCalls(), Calls{});
}

TEST_F(RelayTest, ThePlayerNameQueryAnswersTheLastNameGiven) {
  EXPECT_EQ(m_pHost->QueryPlayerName("p1"), " ");
  m_pHost->GetPlayerNameCb = [](const std::string& id) {
    if (id == "p2") EngineStart::TEMP_PLAYERNAME = "Second";
    // The returned string is ignored; the answer travels through TEMP_PLAYERNAME. That is why
    // "p3", for which the callback sets nothing, still gets "Second".
    return std::string();
  };
  EXPECT_EQ(m_pHost->QueryPlayerName("p2"), "Second");
  EXPECT_EQ(m_pHost->QueryPlayerName("p3"), "Second");
}

}  // namespace
}  // namespace matchview::test
