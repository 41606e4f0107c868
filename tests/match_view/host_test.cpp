// The match view host: creation, playback in 2D, skip and get-all requests, close and destroy.
#include <gtest/gtest.h>

#include <algorithm>

#include <nlohmann/json.hpp>

#include "match_view/EngineStart.h"
#include "match_view/MyFactory.h"
#include "match_view/TobraPlayer.h"
#include "tests/match_view/match_view_fixture.h"

namespace matchview::test {
namespace {

using Calls = std::vector<std::string>;

// The first `rounds` rounds of a sample description.
std::string FirstRounds(const std::string& name, std::size_t rounds) {
  // Takes whole rounds from the parsed array, never more than it holds, so the shortened text is
  // still a valid description that the host can accept.
  nlohmann::json all = nlohmann::json::parse(Tobra::test::SampleMatch(name));
  nlohmann::json part = nlohmann::json::array();
  for (std::size_t i = 0; i < rounds && i < all.size(); ++i) part.push_back(all[i]);
  return part.dump();
}

// The seven lines of one skip, in delivery order. The score comes first, so other tests find it at
// calls.size() - 7. The "0 0" fits only a skip that has not sought into the match.
const std::vector<std::string> kFinalReadOuts = {
    "score 0 0", "penalty", "event 36 1", "event 36 2", "event 40 1", "event 40 2", "event 38 0"};

class HostTest : public MatchViewWorld {};

// The clock settings belong to the world, not to the host, so the test sets 60 and 0.02 first and
// expects exactly these values back after destruction.
TEST_F(HostTest, CreationSetsTheEngineClockAndTheViewFactorsAndDestructionRestoresThem) {
  m_w.World().GetTime().SetTargetFrameRate(60);
  m_w.World().GetTime().SetFixedStep(0.02);
  EngineStart* host = MakeHost();
  EXPECT_EQ(m_w.World().GetTime().TargetFrameRate(), 30);
  // Compared as float: the double 0.01667 and the float 0.01667f differ in their last digits, but
  // narrowing makes them equal.
  EXPECT_EQ(static_cast<float>(m_w.World().GetTime().FixedStep()), 0.01667f);
  EXPECT_FLOAT_EQ(host->MovingfactorX, 10.0f);
  EXPECT_FLOAT_EQ(host->MovingfactorY, 10.0f);
  EXPECT_FLOAT_EQ(host->OffsiteFactorX, -550.0f);
  EXPECT_FLOAT_EQ(host->OffsiteFactorY, -375.0f);
  ASSERT_NE(host->GetStadium(), nullptr);
  EXPECT_EQ(EngineStart::StaticStadium.lock().get(), host->GetStadium());
  EXPECT_TRUE(host->HasTextTable());
  // Set by hand so that the check for false after destruction proves a reset and not just an
  // untouched default.
  EngineStart::Swich3D = true;
  host->GetObject().Destroy();
  Frames(1);
  EXPECT_EQ(m_w.World().GetTime().TargetFrameRate(), 60);
  EXPECT_EQ(m_w.World().GetTime().FixedStep(), 0.02);
  EXPECT_FALSE(EngineStart::Swich3D);
  EXPECT_TRUE(EngineStart::StaticStadium.expired());
}

TEST_F(HostTest, WithoutAFactoryTheHostLogsAndStaysWithoutFacade) {
  EngineStart* host = MakeHost(false);
  EXPECT_EQ(host->GetStadium(), nullptr);
  EXPECT_TRUE(m_console.Has("MyFactory is Null !", platform::LogKind::Error));
  const std::string league = Tobra::test::SampleMatch("league-match");
  host->SetMatchInfo(&league);
  host->StartStadium();
  Frames(3);
  EXPECT_FALSE(host->IsStarted());
}

// Plays the match with two hosts, one after the other in the same world, so anything the first
// leaves behind in static state would show as a difference between the logs.
TEST_F(HostTest, TheLeagueSamplePlaysToItsEndIn2DTheSameWayTwice) {
  auto play = [this] {
    EngineStart* host = MakeHost();
    Record(*host);
    const std::string league = Tobra::test::SampleMatch("league-match");
    host->SetMatchInfo(&league);
    host->StartStadium();
    Calls log;
    std::string lastScore;
    bool ended = false;
    // The bound of 12000 frames is 400 seconds at the host's 30 frames per second. It ends the
    // test if the match never reports its end.
    for (int frame = 0; frame < 30 * 400 && !ended; ++frame) {
      m_w.Frame();
      // The loop does not stop at the end event, so lines delivered later in that same frame still
      // reach the log.
      for (const std::string& c : TakeCalls()) {
        log.push_back(c);
        if (c.rfind("score ", 0) == 0) lastScore = c;
        ended = ended || c == "event 2 0";  // MatchEnd
      }
    }
    // The first host must be gone before the second is made, and the extra frame lets the
    // destruction take effect.
    host->GetObject().Destroy();
    Frames(1);
    return std::make_pair(log, lastScore);
  };
  auto [first, score] = play();
  EXPECT_EQ(score, "score 2 1");
  EXPECT_NE(std::find(first.begin(), first.end(), "event 2 0"), first.end());
  for (const std::string& c : first) {
    // The space after the number closes the prefix, so only the exact type matches. rfind with
    // position 0 returns 0 just when the line starts with the prefix.
    for (int blocked : {12, 21, 23, 24, 25, 29, 30, 31, 32, 33, 34, 42, 43, 44, 46, 47, 48}) {
      EXPECT_NE(c.rfind("event " + std::to_string(blocked) + " ", 0), 0u) << c;
    }
  }
  EXPECT_GT(m_iClock, 1000);
  auto [second, score2] = play();
  // Only the recorded lines are compared, meaning types, teams, scores and their order. TakeCalls
  // drops the JSON texts.
  EXPECT_EQ(first, second);
}

TEST_F(HostTest, ASkipBeforeTheLastRoundClearsAtOnceWithTheCurrentReadOuts) {
  EngineStart* host = MakeHost();
  Record(*host);
  // Four rounds leave the calculation incomplete, which is the case under test: with no get-all
  // pending, the skip does not wait for the remaining rounds.
  const std::string part = FirstRounds("league-match", 4);
  host->SetMatchInfo(&part);
  ASSERT_FALSE(host->GetStadium()->MatchCalculationCompleted());
  host->StartStadium();
  host->Skip();
  // Zeroed after the start and the skip request, so the count of 2 below covers this single frame.
  m_iClock = 0;
  m_w.Frame();
  Calls calls = TakeCalls();
  // The read-outs of the playback point: early in the match, nothing sought.
  EXPECT_EQ(calls, kFinalReadOuts);
  EXPECT_LT(host->GetStadium()->Time(), 5.0f);
  EXPECT_EQ(m_iClock, 2);  // the frame's clock, then the skip's
  // Cleared: playback goes on and no further read-outs follow.
  Frames(3);
  for (const std::string& c : TakeCalls()) EXPECT_NE(c, "penalty");
}

TEST_F(HostTest, ASkipWithAGetAllWaitsForTheLastRoundThenDeliversTextsBeforeEvents) {
  EngineStart* host = MakeHost();
  Record(*host);
  const std::string part = FirstRounds("league-match", 4);
  host->SetMatchInfo(&part);
  host->StartStadium();
  Calls order;
  // Events are asked for before texts, yet texts must arrive first, so the delivery order cannot
  // come from the order of the requests. Only the first character is kept, the bracket that opens
  // a JSON array.
  host->GetAllEvent([&](const std::string& j) { order.push_back("events " + j.substr(0, 1)); },
                    nullptr);
  host->GetAllInfo([&](const std::string& j) { order.push_back("texts " + j.substr(0, 1)); },
                   nullptr);
  host->Skip();
  Frames(3);
  EXPECT_TRUE(order.empty());
  // Drops what playback recorded during the waiting frames, so the later look at the last seven
  // lines sees the delivering frame alone.
  TakeCalls();
  const std::string league = Tobra::test::SampleMatch("league-match");
  // The full description is handed to the same running host. It completes the calculation, which
  // releases the waiting skip on the next frame.
  host->SetMatchInfo(&league);
  ASSERT_TRUE(host->GetStadium()->MatchCalculationCompleted());
  m_w.Frame();
  EXPECT_EQ(order, (Calls{"texts [", "events ["}));
  Calls calls = TakeCalls();
  // Sought to the end: the final score.
  ASSERT_GE(calls.size(), 7u);
  EXPECT_EQ(calls[calls.size() - 7], "score 2 1");
  m_w.Frame();
  // Still two entries after another frame: each get-all callback is used once.
  EXPECT_EQ(order.size(), 2u);
}

TEST_F(HostTest, AGetAllAfterASkipDeliversThatSkipsEventsOnTheNextFrame) {
  EngineStart* host = MakeHost();
  Record(*host);
  const std::string league = Tobra::test::SampleMatch("league-match");
  host->SetMatchInfo(&league);
  host->StartStadium();
  host->Skip();
  m_w.Frame();
  // Read right after the skip, before playback moves on, as the reference for what the later
  // request must deliver.
  const std::string skipped = host->GetStadium()->GetEvents().value();
  std::vector<std::string> got;
  host->GetAllEvent([&](const std::string& j) { got.push_back(j); }, nullptr);
  // The request itself calls nothing back; delivery happens in the host's frame update.
  EXPECT_TRUE(got.empty());
  m_w.Frame();
  EXPECT_EQ(got, std::vector<std::string>{skipped});
  m_w.Frame();
  EXPECT_EQ(got.size(), 1u);
}

TEST_F(HostTest, RequestsWaitForStartStadium) {
  EngineStart* host = MakeHost();
  Record(*host);
  const std::string league = Tobra::test::SampleMatch("league-match");
  host->SetMatchInfo(&league);
  // A skip made before the start is kept, not dropped: two frames deliver nothing, then the first
  // frame after StartStadium carries it out.
  host->Skip();
  Frames(2);
  EXPECT_EQ(TakeCalls(), Calls{});
  host->StartStadium();
  EXPECT_TRUE(HasLine("Start"));
  m_w.Frame();
  Calls calls = TakeCalls();
  ASSERT_GE(calls.size(), 7u);
  EXPECT_EQ(calls[calls.size() - 7], "score 2 1");
}

TEST_F(HostTest, MatchTextsFillTheirPlaceholdersInOrder) {
  EngineStart* host = MakeHost();
  // Placeholders count from one: "A" fills {1} and "B" fills {2}. {3} has no argument and stays as
  // written.
  EXPECT_EQ(host->GetMatchTextDesc(101, {"A", "B"}), "B passes to A, {3}");
  EXPECT_EQ(host->GetMatchTextDesc(101, {}), "{2} passes to {1}, {3}");
  EXPECT_EQ(host->GetMatchTextDesc(600000, {"A"}), "kick-off");
  EXPECT_EQ(host->GetMatchTextDesc(5, {"A"}), "");
  // Replacement runs one argument at a time over the whole text. {1} becomes "{2}", giving "{2}
  // passes to {2}, {3}", and then "x" fills both places.
  EXPECT_EQ(host->GetMatchTextDesc(101, {"{2}", "x"}), "x passes to x, {3}");
}

TEST_F(HostTest, NumbersTurnOncePerOrientationChange) {
  EngineStart* host = MakeHost();
  MyFactory* f = host->GetFactory();
  ASSERT_EQ(f->NumberTexts().size(), 50u);
  platform::Text* number = f->NumberTexts().front();
  // The view starts upright, so a turn back to upright changes nothing.
  host->PlayerTextV2H();
  EXPECT_FLOAT_EQ(number->GetTransform().EulerAngles().z, 0.0f);
  host->PlayerTextH2V();
  // The second identical call must not add another 90 degrees; the check below would then read
  // 180.
  host->PlayerTextH2V();
  EXPECT_NEAR(number->GetTransform().EulerAngles().z, 90.0f, 1e-3);
  EXPECT_EQ(host->roatAngle, 90.0f);
  host->PlayerTextV2H();
  EXPECT_NEAR(number->GetTransform().EulerAngles().z, 270.0f, 1e-3);
  EXPECT_EQ(host->roatAngle, 0.0f);
}

TEST_F(HostTest, ClosingOneHostKeepsAnothersStaticStadiumAndClosesOnce) {
  // The host made last owns StaticStadium. Closing the older one must leave the pointer alone,
  // since it refers to the other host's match.
  EngineStart* a = MakeHost();
  EngineStart* b = MakeHost();
  EXPECT_EQ(EngineStart::StaticStadium.lock().get(), b->GetStadium());
  a->CloseStadium();
  EXPECT_EQ(EngineStart::StaticStadium.lock().get(), b->GetStadium());
  // Closing twice is allowed and the host stays closed. A start afterwards is refused with a log
  // line.
  a->CloseStadium();
  EXPECT_TRUE(a->IsClosed());
  a->StartStadium();
  EXPECT_FALSE(a->IsStarted());
  EXPECT_TRUE(HasLine("StartStadium: the match of this view is closed"));
  b->CloseStadium();
  EXPECT_TRUE(EngineStart::StaticStadium.expired());
  a->GetObject().Destroy();
  b->GetObject().Destroy();
  Frames(1);
}

TEST_F(HostTest, CloseHidesTheStageNodeAndReturnsTheTokens) {
  // The stage is found by these object names, so they must match what the host looks for.
  platform::SceneObject* node = m_w.World().CreateObject("3DEngineNode");
  platform::SceneObject* stage = m_w.World().CreateObject("3DEngine", node);
  EngineStart* host = MakeHost();
  const std::string league = Tobra::test::SampleMatch("league-match");
  host->SetMatchInfo(&league);
  host->StartStadium();
  Frames(2);
  EXPECT_EQ(host->PlayerLists().size(), 22u);
  // Of the 50 tokens, 22 are in use during play, eleven for each team. After closing, all 50 must
  // be in the hidden list again, or later matches would run short.
  EXPECT_EQ(host->GetFactory()->UsedObjects().size(), 22u);
  host->CloseStadium();
  EXPECT_FALSE(stage->ActiveSelf());
  EXPECT_TRUE(host->PlayerLists().empty());
  EXPECT_EQ(host->GetFactory()->UsedObjects().size(), 0u);
  EXPECT_EQ(host->GetFactory()->HiddenObjects().size(), 50u);
}

TEST_F(HostTest, KitIdsFromScriptsMustBeShortIds) {
  EngineStart* host = MakeHost();
  // The second team mixes a usable one-digit club id with a path-like Tag and an empty GK. The two
  // unusable ids are replaced by "02", and the usable ones stay as given.
  host->SetTeamClubInfo({"12", "07", "09", "05"}, {"3", "../x", "02", ""});
  EXPECT_EQ(host->TEAM_CLUB1.ClothId, "09");
  EXPECT_EQ(host->TEAM_CLUB1.ClubId, "12");
  EXPECT_EQ(host->TEAM_CLUB2.Tag, "02");
  EXPECT_EQ(host->TEAM_CLUB2.GK, "02");
  EXPECT_EQ(host->TEAM_CLUB2.ClubId, "3");
  EXPECT_TRUE(HasLine("Match kit: unusable Tag id"));
}

}  // namespace
}  // namespace matchview::test

namespace matchview::test {
namespace {

TEST_F(HostTest, AShootOutFadesTheTransitionImageInsteadOfHidingTheTokens) {
  platform::SceneObject* fade = m_w.World().CreateObject("Fade");
  auto* image = fade->AddComponent<platform::Image>();
  // The image must exist before the host, because it is passed in through the settings. The host
  // deactivates its object on creation.
  EngineStart* host = MakeHost(true, image);
  EXPECT_FALSE(fade->ActiveSelf());
  const std::string league = Tobra::test::SampleMatch("league-match");
  host->SetMatchInfo(&league);
  host->StartStadium();
  Frames(4);
  ASSERT_EQ(host->PlayerLists().size(), 22u);
  host->OnEngineEvent(Tobra::EventType::PenaltyStart, nullptr);
  EXPECT_TRUE(host->useTransition);
  EXPECT_TRUE(fade->ActiveSelf());
  // With the transition on, hiding starts a fade from clear to black and leaves the token objects
  // active.
  host->HidePlayerAndBall();
  EXPECT_EQ(image->GetColor(), platform::Color::Clear());
  for (const auto& t : host->PlayerLists()) EXPECT_TRUE(t->Object()->ActiveSelf());
  Frames(40);  // more than a second
  EXPECT_EQ(image->GetColor(), platform::Color::Black());
  // The way back starts from full black, so the colour right after the call is unchanged and
  // clears only over the following frames.
  host->ShowPlayerAndBall();
  EXPECT_EQ(image->GetColor(), platform::Color::Black());
  Frames(40);
  EXPECT_EQ(image->GetColor(), platform::Color::Clear());
}

}  // namespace
}  // namespace matchview::test
