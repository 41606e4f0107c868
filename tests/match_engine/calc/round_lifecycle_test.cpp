// The round lifecycle with a choreography that only places players: set-up from round 0, the
// events that open and close a period, where a round starts and ends on the timeline, and what
// reaches the playback side.
#include <gtest/gtest.h>

#include "tests/match_engine/intake/description_fixtures.h"
#include "tests/match_engine/calc/calc_fixtures.h"
#include "tests/match_engine/calc/lifecycle_support.h"
#include "match_engine/calc/MatchCalculator.h"
#include "match_engine/events/CommentaryEvents.h"
#include "match_engine/facade/Stadium.h"
#include "match_engine/intake/JsonValue.h"
#include "match_engine/stance/StanceCollection.h"
#include "match_engine/timeline/Match.h"
#include "tests/match_engine/calc/placing_choreography.h"

namespace Tobra {
namespace {

using test::DrawsBetween;
using test::Names;
using test::Play;
using test::Zero;
using Strings = std::vector<std::string>;

// Holds a single stance, 14, which is enough for a kick-off round to render. With an empty
// collection, or with none at all, the first round throws std::logic_error instead (see
// KickOffNeedsItsStance).
std::shared_ptr<StanceCollection> KickOffLibrary() {
  auto sc = std::make_shared<StanceCollection>();
  sc->SetMaxStanceId(127);
  sc->NewStance(14);
  return sc;
}

// Drives a MatchCalculator directly, without the JSON intake: a test renders round 0 and then
// hand-made rounds, and reads the results from the match, while the choreography's call log shows
// at which step each call was made.
class RoundLifecycleTest : public ::testing::Test {
 protected:
  // The raw pointer has to be taken before the move, because c is null afterwards. From then on
  // the calculator owns the choreography and the tests only look at it through the pointer.
  RoundLifecycleTest() {
    match.Init(CalculationMode::SingleThread);
    auto c = std::make_unique<test::PlacingChoreography>();
    choreography = c.get();
    mc.SetChoreography(std::move(c));
    mc.SetStanceData(KickOffLibrary());
  }

  // Round 0, then the rounds given, in order.
  void Run(const std::vector<std::shared_ptr<RoundData>>& rounds) {
    // The order matters: round 0 creates the teams and the ball that later rounds play with, and
    // each round starts at the step where the one before it ended.
    for (const auto& r : rounds) mc.Render(r);
  }

  // Looks a period up by its round index and not by its place in the list. Round 0 adds no period,
  // so round 1 sits at position 0. An index that was never played throws, which fails the test
  // instead of handing back a dangling reference.
  const SortableList<Event>& Period(int index) const {
    for (const auto& p : match.Periods()) {
      if (p->Index() == index) return *p;
    }
    throw std::out_of_range("no period " + std::to_string(index));
  }

  // Declared before the calculator on purpose. The calculator is built from a reference to the
  // match and clears the match's pointer to it when destroyed, so the match has to be built first
  // and destroyed last.
  Match match;
  MatchCalculator mc{match};
  test::PlacingChoreography* choreography = nullptr;
};

TEST_F(RoundLifecycleTest, RoundZeroSetsTheMatchUp) {
  auto zero = Zero(15, 300, 424242);
  EXPECT_FALSE(mc.Render(zero));
  EXPECT_EQ(match.initData, zero);
  // 15 display seconds for 300 game seconds: 15 / 300 = 0.05.
  EXPECT_FLOAT_EQ(match.timeRate, 0.05f);
  ASSERT_TRUE(mc.home && mc.away && mc.ball);
  EXPECT_EQ(mc.home->TeamId(), TeamEnum::Home);
  EXPECT_EQ(mc.away->Players().size(), 11u);
  // The map holds two more entries than the eleven that Players gives for a side, so use Players
  // for whoever is on the pitch and PlayersMap for the whole squad.
  EXPECT_EQ(mc.home->PlayersMap().size(), 13u);
  EXPECT_EQ(mc.home->GetPlayerByPosId(31)->PlayerId(), "h31");
  ASSERT_NE(match.GetBall(), nullptr);
  EXPECT_EQ(mc.homeTactics, zero->homeTactics);
  EXPECT_EQ(mc.awayTactics, zero->awayTactics);
  ASSERT_NE(match.homeDuty.Get(0), nullptr);
  EXPECT_EQ(*match.homeDuty.Get(0), *zero->homeDuty);
  EXPECT_EQ(match.awayDuty.Get(0), nullptr);
  // The generator starts from the description's seed, nothing drawn yet.
  Random fresh(424242);
  // Counts the draws that separate a fresh generator from the calculator's own. A draw added
  // anywhere in the set-up would shift every later random value of the match, and this count would
  // no longer be 0.
  EXPECT_EQ(DrawsBetween(fresh, mc.GetRandom()), 0);
  // Round 0 adds no period.
  EXPECT_TRUE(match.Periods().empty());
  EXPECT_TRUE(choreography->calls.empty());
}

TEST_F(RoundLifecycleTest, FirstRoundKicksOffAndEndsAtItsMark) {
  auto one = Play(1);
  Run({Zero()});
  EXPECT_FALSE(mc.Render(one));
  EXPECT_EQ(choreography->Names(),
            (Strings{"MapDestToPlayers", "MapBaller", "InitMiddlePosition", "Interpreter"}));
  // The kick-off line-up at step 0, the play after the 5 steps to the match start.
  EXPECT_EQ(choreography->calls[0].step, 0);
  // The start group moves the clock 5 steps between the line-up and the play. At 0.2 per step that
  // is 1.0 on the timeline, the time MatchStart and the clock point carry below.
  EXPECT_EQ(choreography->calls[3].step, 5);
  EXPECT_TRUE(choreography->calls[3].middleKickOff);

  const SortableList<Event>& events = Period(1);
  EXPECT_EQ(Names(events), (Strings{"Bind", "Ready", "Display", "MatchStart",
                                    "UpdatePlayerStatistics", "UpdateStatistics", "Hide"}));
  EXPECT_EQ(events[2]->args->teamId, TeamEnum::Home);
  // Bind, Ready and Display are made before the clock moves, so they share time 0 and only their
  // order in the list tells them apart.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(events[i]->time, 0) << i;
  EXPECT_EQ(events[3]->time, 1.0f);
  EXPECT_EQ(events[3]->args->gameTime, 0);
  // Statistics and hide where the play ended (step 25), then the round ends at its mark:
  // 15 display seconds are 120 steps, plus 10, plus the step into the next round.
  EXPECT_EQ(events[4]->time, 5.0f);
  EXPECT_EQ(events[6]->time, 5.0f);
  // 15 / 0.2 * 1.6 = 120 for the mark, + 10 = 130, + 1 = 131. The play itself ended at step 25, so
  // the round waits for its mark instead of closing early.
  EXPECT_EQ(mc.calStep(), 131);
  const float end = 131 * 0.2f;
  EXPECT_EQ(events.EndTime(), end);
  EXPECT_EQ(events.Index(), 1);

  // The clock gets one point: game time 0 at timeline 1.0, running. The line-up before it
  // therefore uses up no game time.
  ASSERT_EQ(match.timer.TimeList().size(), 1u);
  EXPECT_EQ(match.timer.TimeList()[0].timeStamp, 1.0f);
  EXPECT_EQ(match.timer.TimeList()[0].time, 0);
  EXPECT_TRUE(match.timer.TimeList()[0].elapse);

  // The same index and end time on every timeline.
  for (Team* team : {match.home.get(), match.away.get()}) {
    for (Player* p : team->Players()) {
      ASSERT_EQ(p->Periods().size(), 1u);
      EXPECT_EQ(p->Periods()[0]->Index(), 1);
      EXPECT_EQ(p->Periods()[0]->EndTime(), end);
    }
  }
  // The ball, the action list, the players and the match events keep separate period lists. They
  // have to close at the same end time, or playback would find one of them still inside a round
  // that the others have left.
  EXPECT_EQ(match.GetBall()->Periods()[0]->EndTime(), end);
  EXPECT_EQ(match.actionList.Periods()[0]->EndTime(), end);
  ASSERT_NE(match.homeStatistics.Get(5.0f), nullptr);
  EXPECT_EQ(*match.homeStatistics.Get(5.0f), one->homeStatistics);
  EXPECT_EQ(match.homePlayersStatistics.Get(5.0f)->at(0).id, "h51");
}

// Render answers whether the round was the last one, and the calculator keeps the round object
// itself, not a copy. The MatchEnd event sits at step 210, one step before the 211 at which the
// clock comes to rest.
TEST_F(RoundLifecycleTest, LastRoundAnswersTrueAndEndsTheMatch) {
  auto one = Play(1);
  one->lastRound = true;
  Run({Zero()});
  EXPECT_TRUE(mc.Render(one));
  const SortableList<Event>& events = Period(1);
  EXPECT_EQ(Names(events).back(), "MatchEnd");
  // 15 display seconds plus 10 for the period end: 200 steps, plus 10.
  EXPECT_EQ(events[events.Count() - 1]->time, 210 * 0.2f);
  EXPECT_EQ(mc.calStep(), 211);
  EXPECT_EQ(mc.lastRound, one);
}

// The start of a round after the first, by how the round before it ended.
TEST_F(RoundLifecycleTest, PeriodStartGroups) {
  // One row joins how the previous round finished with the type of the next. After FirstHalf and
  // ExFirstHalf the finish alone picks the start event, and after ExSecondHalf even a Normal round
  // opens with PenaltyStart. After SecondHalf the type decides: Normal leads to extra time,
  // Penalty to PenaltyStart. The remaining rows open no period and have a random pause instead.
  struct Case {
    RoundFinishedType previous;
    RoundType type;
    Strings group;    // the start group: the events before the play's
    Strings kickOff;  // kick-off line-up calls before the play
    int stepsBefore;  // steps from the previous round's end to the play (-1: a pause)
    int clockPoint;   // -1 none, 0 stopped, 1 running
    bool middleKickOff;
  };
  // The calls of a kick-off from the centre, in the order they have to come. The rows that use it
  // are the same ones that expect middleKickOff to be set during the play.
  const Strings lineUp = {"MapDestToPlayers", "MapBaller", "InitMiddlePosition"};
  const std::vector<Case> cases = {
      {RoundFinishedType::FirstHalf,
       RoundType::Normal,
       {"Display", "SecondHalfStart"},
       lineUp,
       5,
       1,
       true},
      {RoundFinishedType::FirstHalf,
       RoundType::Penalty,
       {"Display", "SecondHalfStart"},
       lineUp,
       5,
       0,
       true},
      {RoundFinishedType::SecondHalf,
       RoundType::Normal,
       {"Display", "ExtraFirstStart"},
       lineUp,
       10,
       1,
       true},
      {RoundFinishedType::SecondHalf, RoundType::Penalty, {"PenaltyStart"}, {}, 5, 0, false},
      {RoundFinishedType::ExFirstHalf,
       RoundType::Penalty,
       {"Display", "ExtraSecondStart"},
       lineUp,
       5,
       1,
       true},
      {RoundFinishedType::ExSecondHalf, RoundType::Normal, {"PenaltyStart"}, {}, 5, 0, false},
      {RoundFinishedType::Normal, RoundType::Normal, {"Display"}, {}, -1, -1, false},
      {RoundFinishedType::Normal, RoundType::LeftCorner, {"Corner", "Display"}, {}, -1, -1, false},
      {RoundFinishedType::Penalty,
       RoundType::RightCorner,
       {"Corner", "Display"},
       {},
       -1,
       -1,
       false},
      {RoundFinishedType::MatchEnd,
       RoundType::FreeKick,
       {"FreeKick", "Display"},
       {},
       -1,
       -1,
       false},
  };
  // Each row gets a match, calculator and choreography of its own, so neither the clock nor the
  // generator carries anything over from the row before.
  for (const Case& c : cases) {
    Match m;
    m.Init(CalculationMode::SingleThread);
    MatchCalculator calc(m);
    auto owned = std::make_unique<test::PlacingChoreography>();
    test::PlacingChoreography& choreo = *owned;
    calc.SetChoreography(std::move(owned));
    calc.SetStanceData(KickOffLibrary());
    auto one = Play(1);
    one->roundFinishedType = c.previous;
    auto two = Play(2, TeamEnum::Away);
    two->roundType = c.type;
    calc.Render(Zero());
    calc.Render(one);
    const int endOfOne = calc.calStep();
    const size_t clockPoints = m.timer.TimeList().size();
    // Drops the calls of round 1, so that the log compared below starts with round 2.
    choreo.calls.clear();
    // A copy of the generator, so drawing from it leaves the calculator's sequence untouched. The
    // pause has to be the first draw of round 2 for the two to agree: a draw of 0.5 gives 10 + 15
    // = 25 steps. Anything that draws earlier in the round breaks this prediction.
    Random reference = calc.GetRandom();
    const int pause = 10 + static_cast<int>(reference.NextDouble() * 30);
    calc.Render(two);

    const std::string label = "after " + std::to_string(static_cast<int>(c.previous)) +
                              ", round type " + std::to_string(static_cast<int>(c.type));
    Strings expectedCalls = c.kickOff;
    expectedCalls.push_back("Interpreter");
    EXPECT_EQ(choreo.Names(), expectedCalls) << label;
    const int playStep = choreo.calls.back().step;
    // Rows with -1 are checked against the predicted pause, the others against a fixed distance.
    // Extra time takes 10 steps to reach its play where the other period starts take 5.
    EXPECT_EQ(playStep - endOfOne, c.stepsBefore >= 0 ? c.stepsBefore : pause) << label;
    EXPECT_EQ(choreo.calls.back().middleKickOff, c.middleKickOff) << label;
    const SortableList<Event>& events = *m.Periods().back();
    const Strings names = Names(events);
    // Compares just the head of the period. The statistics and Hide events that close the round
    // come after the start group and are not part of the table.
    const Strings group(names.begin(), names.begin() + static_cast<long>(c.group.size()));
    EXPECT_EQ(group, c.group) << label;
    // A pause adds no clock point and a period start adds exactly one. The assertion also keeps
    // back() below from reading an old point.
    ASSERT_EQ(m.timer.TimeList().size(), clockPoints + (c.clockPoint >= 0 ? 1 : 0)) << label;
    if (c.clockPoint >= 0) {
      const TimeCommand& point = m.timer.TimeList().back();
      // Round 1 covered 300 game seconds, so the clock resumes at 300 however long the play lasted
      // on the timeline.
      EXPECT_EQ(point.time, 300) << label;
      EXPECT_EQ(point.elapse, c.clockPoint == 1) << label;
      // The point is taken 5 steps after the previous round's end.
      EXPECT_EQ(point.timeStamp, static_cast<float>(endOfOne + 5) * 0.2f) << label;
    }
    for (const auto& e : events) {
      if (e->args && e->args->type == EventType::Corner) {
        // Made before the pause.
        EXPECT_EQ(e->time, static_cast<float>(endOfOne) * 0.2f) << label;
      }
      if (e->args && (e->args->type == EventType::SecondHalfStart ||
                      e->args->type == EventType::ExtraFirstStart ||
                      e->args->type == EventType::ExtraSecondStart ||
                      e->args->type == EventType::PenaltyStart)) {
        EXPECT_EQ(e->args->gameTime, 300) << label;
      }
    }
  }
}

// The set-piece event is made at the previous round's end. The pause follows, and then both all-in
// events and Display share one time. The home flag is handled before the away flag, so the order
// is fixed when both are set.
TEST_F(RoundLifecycleTest, AllInFlagsAfterThePause) {
  auto two = Play(2);
  two->roundType = RoundType::FreeKick;
  two->hAllIn = 1;
  two->aAllIn = 1;
  Run({Zero(), Play(1)});
  const int endOfOne = mc.calStep();
  mc.Render(two);
  const SortableList<Event>& events = Period(2);
  const Strings names = Names(events);
  EXPECT_EQ(Strings(names.begin(), names.begin() + 4),
            (Strings{"FreeKick", "Allin", "Allin", "Display"}));
  EXPECT_EQ(events[0]->time, static_cast<float>(endOfOne) * 0.2f);
  EXPECT_EQ(events[1]->args->teamId, TeamEnum::Home);
  EXPECT_EQ(events[2]->args->teamId, TeamEnum::Away);
  // The pause is 10 plus a whole number from 0 to 29, hence the bounds of 10 and 39 steps.
  EXPECT_GE(events[1]->time, static_cast<float>(endOfOne + 10) * 0.2f);
  EXPECT_LE(events[1]->time, static_cast<float>(endOfOne + 39) * 0.2f);
  EXPECT_EQ(events[1]->time, events[3]->time);
}

// Where a round ends: the mark of its round time (10 display seconds later at a period end),
// plus 10 steps, or 10 steps after a play that ran past the mark; then one step more.
TEST(RoundEndTest, PinningInSinglePrecision) {
  // The mark is index * roundTime / 0.2f * 1.6f, cut to a whole step. For 13 seconds in round 1
  // that is 104, + 10 = 114. In round 18 as the last, 234 + 10 = 244 seconds give 1952, + 10 =
  // 1962. A play that ends at step 400 when the mark is 360 closes at 410.
  struct Case {
    float roundTime;
    int index;
    bool last;
    RoundFinishedType ft;
    int playEnd;
    int endStep;  // the step of the period-end event
    std::string endEvent;
  };
  const std::vector<Case> cases = {
      {13, 1, false, RoundFinishedType::Normal, 60, 114, ""},
      {13, 18, true, RoundFinishedType::Normal, 60, 1962, "MatchEnd"},
      {15, 3, false, RoundFinishedType::Normal, 100, 370, ""},
      {15, 3, false, RoundFinishedType::Normal, 400, 410, ""},
      {15, 6, false, RoundFinishedType::FirstHalf, 100, 810, "MiddleEnd"},
      {15, 12, false, RoundFinishedType::SecondHalf, 100, 1530, "SecondHalfEnd"},
      {15, 14, false, RoundFinishedType::ExFirstHalf, 100, 1770, "ExtraFirstEnd"},
      {15, 16, false, RoundFinishedType::ExSecondHalf, 100, 2010, "ExtraSecondEnd"},
      {15, 16, false, RoundFinishedType::Penalty, 100, 1930, ""},
      // (0 + 8.4f * 15) / 0.2f * 1.6f is 1007.99994 in float (1008 with exact decimals).
      {8.4f, 15, false, RoundFinishedType::Normal, 100, 1017, ""},
      // 1.3f is 1.29999995; * 5 gives 6.49999976, exactly halfway between two floats, which
      // rounds to the even 6.5; / 0.2f gives 32.5, * 1.6f 52: step 52 + 10. The same terms
      // evaluated in double give 51.999998 and step 51 + 10.
      {1.3f, 5, false, RoundFinishedType::Normal, 30, 62, ""},
  };
  for (const Case& c : cases) {
    Match match;
    match.Init(CalculationMode::SingleThread);
    MatchCalculator mc(match);
    // Finalprocess is called without a Render before it, so the test supplies by hand what round 0
    // and the play would have left: the round time, two empty teams, a ball, open lists for this
    // index and the step where the play ended.
    match.initData = Zero(c.roundTime);
    mc.SetTeam(test::MakeTeam(mc, TeamEnum::Home, {}), true);
    mc.SetTeam(test::MakeTeam(mc, TeamEnum::Away, {}), false);
    mc.ball = std::make_unique<BallCalculator>();
    mc.InitSortableList(c.index);
    auto round = Play(c.index);
    round->lastRound = c.last;
    round->roundFinishedType = c.ft;
    mc.SetCalStep(c.playEnd);
    mc.Finalprocess(*round);
    const std::string label = "rt " + std::to_string(c.roundTime) + " round " +
                              std::to_string(c.index) + " play end " + std::to_string(c.playEnd);
    EXPECT_EQ(mc.calStep(), c.endStep + 1) << label;
    const Strings names = Names(*mc.events);
    // Three events close every round: the two statistics events and Hide. A fourth is there only
    // when a period or the match ends.
    ASSERT_EQ(names.size(), c.endEvent.empty() ? 3u : 4u) << label;
    EXPECT_EQ(names[2], "Hide");
    // Hide stays where the play stopped, and only the end event moves to the round's end. In the
    // first row Hide is at 60 * 0.2 = 12.0 although the round closes at step 114.
    EXPECT_EQ(mc.events->operator[](2)->time, static_cast<float>(c.playEnd) * 0.2f) << label;
    if (!c.endEvent.empty()) {
      EXPECT_EQ(names[3], c.endEvent) << label;
      EXPECT_EQ(mc.events->operator[](3)->time, static_cast<float>(c.endStep) * 0.2f) << label;
    }
  }
}

}  // namespace
}  // namespace Tobra

namespace Tobra {
namespace {

using test::Names;
using Strings = std::vector<std::string>;

// Everything a computed match holds: every event of every period with its read-out text or
// name, every player's and the ball's commands.
std::string Dump(const Match& match) {
  // Text makes two matches comparable with a single string compare. std::to_string prints six
  // decimals, so a smaller difference in a time does not show.
  std::string out;
  for (const auto& period : match.Periods()) {
    out += "period " + std::to_string(period->Index()) + " " + std::to_string(period->EndTime()) +
           "\n";
    for (const auto& e : *period) {
      out += test::Name(*e) + " " + std::to_string(e->time);
      if (e->args) out += " " + e->args->ToString();
      out += "\n";
    }
  }
  // Takes the common base type, so players and the ball are written the same way, one block per
  // period with a line for each command.
  auto commands = [&](const std::string& who, const Entity& entity) {
    for (const auto& period : entity.Periods()) {
      out += who + " " + std::to_string(period->Index()) + "\n";
      for (const auto& c : *period) {
        out += std::to_string(c->time) + " " + std::to_string(static_cast<int>(c->actionType)) +
               " " + c->Position().ToString() + " " + c->TurnTo().ToString() + "\n";
      }
    }
  };
  for (Team* team : {match.home.get(), match.away.get()}) {
    // Goes through the whole squad and not just the eleven on the pitch, so a player who is
    // substituted in or out is part of the comparison too.
    for (Player* p : team->PlayersMap()) commands(p->GetPlayerData().playerID, *p);
  }
  if (match.GetBall()) commands("ball", *match.GetBall());
  return out;
}

// A whole description through the match's own intake and reader.
class DescriptionTest : public ::testing::Test {
 protected:
  // Round 0 is at the front, so rounds[i] is round i and the edits below can use the round number.
  // Round 4 alone carries the last-round flag. In round 3 h12 comes on and h8 goes off.
  static std::string Text(int seed) {
    using test::Json;
    std::vector<Json> rounds = {test::RoundZero(-1, seed)};
    for (int i = 1; i <= 4; ++i) rounds.push_back(test::PlayRound(i, i == 4 ? 1 : 0));
    rounds[2]["ft"] = 1;  // round 2 ends the first half
    rounds[3]["rt"] = 1;  // round 3 is a corner
    rounds[3]["c"] = Json::array({Json{{"t", 0}, {"d", Json::array({60, "h8"})}, {"tm", 1}},
                                  Json{{"t", 0}, {"d", Json::array({33, "h12"})}, {"tm", 1}}});
    return test::Description(rounds);
  }

  // Computes the description in a fresh match.
  static std::string Compute(const std::string& text, Stadium& stadium) {
    // The stances and the choreography have to be in place before SetMatchInfo. In single-thread
    // mode that call computes the whole match before it returns, which is why Dump can read the
    // result straight away.
    stadium.SetStanceData(KickOffLibrary());
    // The match holds its calculator through a base pointer, and SetChoreography needs the
    // concrete type. The cast works because single-thread mode installs a MatchCalculator.
    auto* calculator = dynamic_cast<MatchCalculator*>(stadium.GetMatch().calculator);
    calculator->SetChoreography(std::make_unique<test::PlacingChoreography>());
    stadium.SetMatchInfo(text);
    return Dump(stadium.GetMatch());
  }
};

TEST_F(DescriptionTest, EveryRoundBecomesOnePeriod) {
  Stadium stadium(CalculationMode::SingleThread);
  Compute(Text(11156462), stadium);
  const Match& match = stadium.GetMatch();
  EXPECT_TRUE(stadium.MatchCalculationCompleted());
  EXPECT_TRUE(stadium.DataCalculationCompleted());
  ASSERT_EQ(match.Periods().size(), 4u);
  for (int i = 0; i < 4; ++i) {
    const float end = match.Periods()[i]->EndTime();
    EXPECT_EQ(match.Periods()[i]->Index(), i + 1);
    EXPECT_EQ(match.actionList.Periods()[i]->EndTime(), end);
    EXPECT_EQ(match.GetBall()->Periods()[i]->EndTime(), end);
    EXPECT_EQ(match.home->GetPlayerByPlayerId("h1").Periods()[i]->EndTime(), end);
  }
  // The substitute comes on in round 3: his first period is that round's.
  EXPECT_EQ(match.home->GetPlayerByPlayerId("h12").Periods().size(), 2u);
  EXPECT_EQ(match.home->GetPlayerByPlayerId("h12").Periods()[0]->Index(), 3);
  // h8 played rounds 1 and 2 and gets no period after he is replaced, so a player's period list
  // can be shorter than the match's and its positions do not line up with round numbers.
  EXPECT_EQ(match.home->GetPlayerByPlayerId("h8").Periods().size(), 2u);
  const Strings third = Names(*match.Periods()[2]);
  // The substitution comes before the start of the half. Round 3 is a corner by type, but round 2
  // ended the first half, so the period opens with SecondHalfStart and not with a Corner event.
  EXPECT_EQ(Strings(third.begin(), third.begin() + 5),
            (Strings{"Switch", "Refine h12 33", "UpdateFormation", "Display", "SecondHalfStart"}));
  EXPECT_EQ(Names(*match.Periods()[3]).back(), "MatchEnd");
  // Seeking to the end replays the whole match.
  stadium.Skip();
  ASSERT_TRUE(stadium.GetEvents().has_value());
  EXPECT_NE(stadium.GetEvents()->find("\"type\":6"), std::string::npos);
}

// A match with another seed is computed between the two equal ones, so state left over from one
// match to the next would make the third differ from the first. The unequal pair shows that the
// dump does react to the seed.
TEST_F(DescriptionTest, TheSameDescriptionGivesTheSameMatch) {
  const std::string text = Text(11156462);
  Stadium first(CalculationMode::SingleThread);
  const std::string a = Compute(text, first);
  Stadium other(CalculationMode::SingleThread);
  const std::string b = Compute(Text(5), other);
  Stadium again(CalculationMode::SingleThread);
  const std::string c = Compute(text, again);
  EXPECT_EQ(a, c);
  EXPECT_NE(a, b);
}

// The constructor puts the calculator into the match and the destructor takes it out again, so the
// match is not left with a pointer to a destroyed calculator.
TEST(MatchCalculatorTest, RegistersWithItsMatchForItsLifetime) {
  Match match;
  {
    MatchCalculator mc(match);
    EXPECT_EQ(match.calculator, &mc);
  }
  EXPECT_EQ(match.calculator, nullptr);
  // The single-thread intake of a match brings its own calculator.
  match.Init(CalculationMode::SingleThread);
  EXPECT_NE(dynamic_cast<MatchCalculator*>(match.calculator), nullptr);
}

// A preview skips the round lifecycle: no kick-off line-up, no statistics, no Hide and no waiting
// for a mark. The period ends right where the 20 steps of play end, at 4.0, without the extra 10 +
// 1 steps of a normal round.
TEST_F(RoundLifecycleTest, StancePreviewPlaysOnePeriod) {
  Run({Zero()});
  mc.SetCalStep(0);
  mc.PlayStances({std::make_shared<Stance>(1), std::make_shared<Stance>(2)});
  EXPECT_EQ(choreography->Names(), (Strings{"RenderStances 2"}));
  ASSERT_EQ(match.Periods().size(), 1u);
  EXPECT_EQ(Names(*match.Periods()[0]), (Strings{"Bind", "Display"}));
  EXPECT_EQ((*match.Periods()[0])[1]->args->teamId, TeamEnum::Home);
  EXPECT_EQ(mc.atkTeam, mc.home.get());
  EXPECT_EQ(match.Periods()[0]->EndTime(), 20 * 0.2f);
  EXPECT_EQ(match.home->GetPlayerByPlayerId("h10").Periods().size(), 1u);
}

// Round 0 renders without stances, so a missing kick-off stance comes to light only at round 1. An
// empty collection and a null one raise the same exception type.
TEST_F(RoundLifecycleTest, KickOffNeedsItsStance) {
  mc.SetStanceData(std::make_shared<StanceCollection>());
  Run({Zero()});
  EXPECT_THROW(mc.Render(Play(1)), std::logic_error);
  mc.SetStanceData(nullptr);
  EXPECT_THROW(mc.Render(Play(1)), std::logic_error);
}

// RenewTeam builds a new TeamCalculator from the playback side's line-up, here after a31 has moved
// to slot 32. Pointers into the old team, or to its players, have to be fetched again afterwards.
TEST_F(RoundLifecycleTest, RenewedTeamsFollowThePlaybackLineUp) {
  Run({Zero()});
  TeamCalculator* before = mc.away.get();
  match.away->RedefinePlayer("a31", 32);
  mc.RenewTeam(false);
  EXPECT_NE(mc.away.get(), before);
  EXPECT_EQ(mc.away->match, &mc);
  EXPECT_EQ(mc.away->GetPlayerByPosId(32)->PlayerId(), "a31");
}

}  // namespace
}  // namespace Tobra
