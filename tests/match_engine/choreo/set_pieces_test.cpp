// Free kicks, corners and the shoot-out through the facade with the authored stance library:
// who kicks, passes and shoots, where ball and players are placed, the ball's paths, the events
// and the rounds the line-ups cannot play.
#include <gtest/gtest.h>

#include <cmath>

#include "match_engine/choreo/AnimationInterpreter.h"
#include "match_engine/events/ActionEvents.h"
#include "tests/match_engine/choreo/choreo_fixtures.h"

namespace Tobra {
namespace {

using test::EventRecord;
using test::Events;
using test::Json;
using test::OfType;

// Match time per calculation step. The tests state durations as step counts times this, for
// example 20 steps are 4 units of match time.
constexpr float kStep = 0.2f;

// Round 1 is a steal in open play, round 2 (the last) the set piece of type `rt` for side `t`.
Json SetPieceRound(int rt, int t, int fw, const std::vector<std::array<int, 2>>& pairs) {
  // Built as an open-play round with index 2, then "rt" is overwritten. The tests here use 1 and 5
  // for corners, 2 for a free kick and 3 for a shoot-out.
  Json r = test::OpenPlay(2, t, fw, pairs, false, 1);
  r["rt"] = rt;
  return r;
}

// The seed travels in round zero, so a test that varies it gets other random placements from an
// otherwise equal description.
std::string SetPieceMatch(int rt, int t, int fw, const std::vector<std::array<int, 2>>& pairs,
                          int seed = 11156462) {
  return test::Text(
      {test::RoundZero(seed), test::OpenPlay(1, 1, 0, {{53, 0}}), SetPieceRound(rt, t, fw, pairs)});
}

// Any side other than 1 counts as away.
std::string Prefix(int t) { return t == 1 ? "H" : "A"; }

// Looks a period up by its own Index(), not by its position in the list. A missing one throws,
// which fails the test with a message. The reference points into the entity, so the stadium must
// outlive it.
const SortableList<Command>& PeriodOf(const Entity& e, int index) {
  for (const auto& p : e.Periods()) {
    if (p->Index() == index) return *p;
  }
  throw std::runtime_error("no period " + std::to_string(index));
}

const Player& PlayerOf(const Match& m, int t, int slot) {
  return (t == 1 ? *m.home : *m.away).GetPlayerByPlayerId(test::IdAt(Prefix(t), slot));
}

// Where a player was placed for round `index`: his first command there.
CVector3 PlacedAt(const Match& m, int t, int slot, int index) {
  // Relies on the player having at least one command in that round; the list is indexed without a
  // check.
  return PeriodOf(PlayerOf(m, t, slot), index)[0]->Position();
}

// Reads the action list, which is kept apart from the match events: a Pass event can exist without
// a pass cue. The pointers are borrowed from the match and hold as long as its stadium lives.
std::vector<const PassActionEvent*> PassCues(const Match& m, int index) {
  std::vector<const PassActionEvent*> out;
  for (const auto& period : m.actionList.Periods()) {
    if (period->Index() != index) continue;
    for (const auto& e : *period) {
      if (const auto* p = dynamic_cast<const PassActionEvent*>(e.get())) out.push_back(p);
    }
  }
  return out;
}

std::vector<const Event*> ActionEvents(const Match& m) {
  std::vector<const Event*> out;
  for (const auto& period : m.actionList.Periods()) {
    for (const auto& e : *period) out.push_back(e.get());
  }
  return out;
}

// Filters by dynamic type over all rounds, not just the set piece, so a count taken from it
// includes whatever round 1 contributed.
template <class T>
std::vector<const T*> ActionsOf(const Match& m) {
  std::vector<const T*> out;
  for (const Event* e : ActionEvents(m)) {
    if (const auto* t = dynamic_cast<const T*>(e)) out.push_back(t);
  }
  return out;
}

// The events of round `index` alone.
std::vector<EventRecord> RoundEvents(const Match& m, int index) {
  // Silent events carry no payload and are dropped. Missing player ids become an empty list, and
  // the time is the payload's. The braces fill EventRecord by position, so the order of the values
  // must follow its fields.
  std::vector<EventRecord> out;
  for (const auto& period : m.Periods()) {
    if (period->Index() != index) continue;
    for (const auto& e : *period) {
      if (!e->args) continue;
      out.push_back({e->args->type, e->args->teamId,
                     e->args->playerIds.value_or(std::vector<std::string>{}), e->args->args,
                     e->args->time});
    }
  }
  return out;
}

// Joins the player lists end to end and keeps empty names, so a three-name pass takes three places
// in the result even when its middle name is empty.
std::vector<std::string> Players(const std::vector<EventRecord>& events) {
  std::vector<std::string> out;
  for (const auto& e : events) {
    for (const auto& p : e.players) out.push_back(p);
  }
  return out;
}

// With a single pair the kicker is also the shooter, so both the Pass event and the pass cue must
// be missing. Finish 3 makes the round end in a save.
TEST(FreeKickTest, OnePairKicksStraightAtGoalWithoutAPass) {
  auto stadium = test::Compute(SetPieceMatch(2, 1, 3, {{31, 0}}));
  const Match& m = stadium->GetMatch();
  const auto events = RoundEvents(m, 2);
  const std::string kicker = test::IdAt("H", 31);
  ASSERT_EQ(OfType(events, EventType::FreeKick).size(), 1u);
  const auto marks = OfType(events, EventType::Mark);
  ASSERT_EQ(marks.size(), 1u);
  EXPECT_EQ(marks[0].players, (std::vector<std::string>{kicker}));
  EXPECT_TRUE(OfType(events, EventType::Pass).empty());
  EXPECT_TRUE(PassCues(m, 2).empty());
  const auto shots = OfType(events, EventType::Shoot);
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_EQ(shots[0].players, (std::vector<std::string>{kicker}));
  // The run-up takes 15 + 5 steps from the kick's placement.
  const auto& ballCommands = PeriodOf(*m.GetBall(), 2);
  // 20 steps of 0.2 are 4.0, measured from the ball's first command in the round. The tolerance
  // absorbs rounding in the float times.
  EXPECT_NEAR(shots[0].time - ballCommands[0]->time, 20 * kStep, 1e-4);
  EXPECT_EQ(OfType(events, EventType::Save).size(), 1u);
}

TEST(FreeKickTest, FourPairsPassTwiceFromTheThirdLastPairAndTheLastShoots) {
  // Server order: the kicker is pair 2, the receivers pairs 3 and 4; pair 1 and every defender
  // slot are ignored.
  auto stadium = test::Compute(SetPieceMatch(2, 2, 2, {{10, 0}, {31, 0}, {33, 0}, {51, 34}}));
  const Match& m = stadium->GetMatch();
  const auto events = RoundEvents(m, 2);
  const auto passes = OfType(events, EventType::Pass);
  ASSERT_EQ(passes.size(), 2u);
  // A pass names the passer, an empty string and the receiver. The flattened list of two passes
  // thus has six entries, and 33 appears twice in a row because he receives the first pass and
  // plays the second.
  EXPECT_EQ(Players(passes),
            (std::vector<std::string>{test::IdAt("A", 31), "", test::IdAt("A", 33),
                                      test::IdAt("A", 33), "", test::IdAt("A", 51)}));
  const auto shots = OfType(events, EventType::Shoot);
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_EQ(shots[0].players, (std::vector<std::string>{test::IdAt("A", 51)}));
  EXPECT_GT(shots[0].time, passes[1].time);
  const auto goals = OfType(events, EventType::Goal);
  ASSERT_EQ(goals.size(), 1u);
  EXPECT_EQ(goals[0].team, TeamEnum::Away);
  // The score is read after Skip has run the playback to the end.
  stadium->Skip();
  EXPECT_EQ(stadium->GetScore(2), 1);

  // Each pass launches the ball at its stamp and lands where the next command starts: 4 steps
  // along the ground, or 7 steps arriving 0.1 to 1.6 m high. A pass made while the ball is 1 m
  // high or more gets no pass cue.
  const auto& ball = PeriodOf(*m.GetBall(), 2);
  std::size_t cues = 0;
  for (const EventRecord& pass : passes) {
    // Finds the ball command stamped with the pass time. The comparison is exact, so the event and
    // the command must carry the very same float; a stamp computed with other rounding would run
    // the search off the end.
    std::size_t i = 0;
    while (i < ball.Count() && ball[i]->time != pass.time) ++i;
    // Stops the test if no command matched or if the match is the last one, since the landing is
    // read from the command after it.
    ASSERT_LT(i + 1, ball.Count());
    const float gap = ball[i + 1]->time - ball[i]->time;
    const float arrival = ball[i + 1]->Position().Z();
    // The gap tells the two kinds of pass apart: 7 steps last 1.4 and 4 steps last 0.8, far more
    // than the tolerance. A gap that is neither fails in the other branch.
    if (std::fabs(gap - 7 * kStep) < 1e-4f) {
      EXPECT_GE(arrival, 0.1f);
      EXPECT_LE(arrival, 1.6f);
    } else {
      EXPECT_NEAR(gap, 4 * kStep, 1e-4);
      EXPECT_EQ(arrival, 0.0f);
    }
    // The height at the launch counts, not at the landing: a ball played at 0.9 m is expected to
    // have a cue, one played at exactly 1 m is not.
    if (ball[i]->Position().Z() < 1) ++cues;
  }
  const auto cueEvents = PassCues(m, 2);
  ASSERT_EQ(cueEvents.size(), cues);
  // The cue's end time is the same for ground and high passes, although their flights differ in
  // length.
  for (const auto* cue : cueEvents) EXPECT_NEAR(cue->actionEndTime, 1.1f, 1e-5f);
}

TEST(FreeKickTest, TheFinishDecidesTheShotAndVoidShootsWide) {
  struct Case {
    int fw;
    EventType finish;
  };
  for (const Case c :
       {Case{2, EventType::Goal}, Case{3, EventType::Save}, Case{4, EventType::ShootAside},
        Case{5, EventType::ShootAside}, Case{0, EventType::ShootAside}}) {
    SCOPED_TRACE(c.fw);
    auto stadium = test::Compute(SetPieceMatch(2, 1, c.fw, {{31, 0}, {53, 0}}));
    const auto events = RoundEvents(stadium->GetMatch(), 2);
    EXPECT_EQ(OfType(events, c.finish).size(), 1u);
    EXPECT_EQ(OfType(events, EventType::Shoot).size(), 1u);
    // The goal count is checked for each finish, so a save or a wide shot that also produced a
    // goal would fail.
    EXPECT_EQ(OfType(events, EventType::Goal).size(), c.finish == EventType::Goal ? 1u : 0u);
  }
}

// Plays 20 matches, 10 seeds for each side, because one placement would say little about a random
// range. The counts in walls are indexed by wall size and gathered over all of them, so the check
// for both sizes belongs after the loops.
TEST(FreeKickTest, BallKickerAndWallArePlacedWithinTheirRanges) {
  int walls[5] = {0, 0, 0, 0, 0};
  for (int t : {1, 2}) {
    for (int seed : {1, 7, 42, 1000, 31337, 99991, 123456, 2024, 5, 777}) {
      SCOPED_TRACE(testing::Message() << "team " << t << " seed " << seed);
      auto stadium = test::Compute(SetPieceMatch(2, t, 3, {{31, 0}}, seed));
      const Match& m = stadium->GetMatch();
      const CVector3 ball = PeriodOf(*m.GetBall(), 2)[0]->Position();
      // The two ranges mirror each other on the 110 m long pitch: 110 - 85 = 25 and 110 - 75 = 35.
      // The range across the pitch, 20 to 55, is symmetric about its middle at 37.5 and needs no
      // case.
      if (t == 1) {
        EXPECT_GE(ball.X(), 75.0f);
        EXPECT_LE(ball.X(), 85.0f);
      } else {
        EXPECT_GE(ball.X(), 25.0f);
        EXPECT_LE(ball.X(), 35.0f);
      }
      EXPECT_GE(ball.Y(), 20.0f);
      EXPECT_LE(ball.Y(), 55.0f);
      EXPECT_EQ(ball.Z(), 0.0f);

      // The kicker 3.95 m from the ball toward his own half, within 45 degrees, facing it.
      const auto& kick = PeriodOf(PlayerOf(m, t, 31), 2);
      const CVector3 k = kick[0]->Position();
      EXPECT_NEAR(k.Distance(ball), 3.95f, 1e-4f);
      // The distance along the pitch, positive when the kicker stands on his own side of the ball.
      // Within 45 degrees it is at least 3.95 * cos(45°), about 2.79 m.
      const float back = t == 1 ? ball.X() - k.X() : k.X() - ball.X();
      EXPECT_GE(back, 3.95f * std::cos(0.7854f) - 1e-3f);
      // Dividing by the known distance gives a unit vector. Its dot product with the kicker's face
      // is 1 when both point the same way.
      const CVector3 toBall = (ball - k) / 3.95f;
      EXPECT_NEAR(kick[0]->Face() * toBall, 1.0f, 1e-4f);

      // The wall: defenders in a line across the pitch, 10 m from the ball toward the keeper.
      const CVector3 keeper = PlacedAt(m, 3 - t, 2, 2);
      CVector3 toKeeper = keeper - ball;
      toKeeper.Normalize();
      // The centre of the wall, found by going 10 m along the unit vector from ball to keeper. The
      // vector has to be normalized first, or the 10 would scale with the keeper's distance.
      const CVector3 w = ball + toKeeper * 10.0f;
      int size = 0;
      for (int slot : test::Slots()) {
        const CVector3 p = PlacedAt(m, 3 - t, slot, 2);
        // Membership in the wall is an exact match of X, so this point must round just as the
        // placement does. If it differed in the last bit, no defender would match and the size
        // check below would fail with 0.
        if (p.X() != w.X()) continue;
        const float offset = p.Y() - w.Y();
        // Wall players stand whole metres apart, so the offsets allowed by these three checks are
        // -1, 0, 1 and 2. That leaves room for four men.
        EXPECT_NEAR(offset, std::round(offset), 1e-4f);
        EXPECT_GE(offset, -1.0f - 1e-4f);
        EXPECT_LE(offset, 2.0f + 1e-4f);
        ++size;
      }
      // Must stay ahead of the count below: it ends the test on an unexpected size before that
      // size is used as an index into the five counters.
      ASSERT_TRUE(size == 3 || size == 4) << size;
      ++walls[size];
    }
  }
  // Both wall sizes come up.
  EXPECT_GT(walls[3], 0);
  EXPECT_GT(walls[4], 0);
}

// Home attacks the goal at x 110 and away the one at x 0. The same "rt" gives the away side the
// corner diagonally opposite: for 1, (110, 0) becomes (0, 75).
TEST(CornerTest, TheBallLiesOnTheCornerAndTheKickerOutsideThePitch) {
  struct Case {
    int rt;
    int t;
    float x;
    float y;
  };
  for (const Case c :
       {Case{1, 1, 110, 0}, Case{5, 1, 110, 75}, Case{1, 2, 0, 75}, Case{5, 2, 0, 0}}) {
    SCOPED_TRACE(testing::Message() << "rt " << c.rt << " team " << c.t);
    auto stadium = test::Compute(SetPieceMatch(c.rt, c.t, 2, {{31, 0}, {53, 0}}));
    const Match& m = stadium->GetMatch();
    const auto events = RoundEvents(m, 2);
    ASSERT_EQ(OfType(events, EventType::Corner).size(), 1u);
    const CVector3 ball = PeriodOf(*m.GetBall(), 2)[0]->Position();
    EXPECT_EQ(ball.X(), c.x);
    EXPECT_EQ(ball.Y(), c.y);
    const CVector3 k = PlacedAt(m, c.t, 31, 2);
    EXPECT_NEAR(k.Distance(ball), 3.95f, 1e-4f);
    // How far the kicker stands beyond the touchline next to the ball: at y 0 a kicker at -3 is 3
    // m outside, at y 75 one at 78 is. The minimum is again 3.95 * cos(45°), about 2.79 m.
    const float outside = c.y == 0 ? -k.Y() : k.Y() - 75;
    EXPECT_GE(outside, 3.95f * std::cos(0.7854f) - 1e-3f);
    const auto passes = OfType(events, EventType::Pass);
    ASSERT_EQ(passes.size(), 1u);
    EXPECT_EQ(passes[0].players, (std::vector<std::string>{test::IdAt(Prefix(c.t), 31), "",
                                                           test::IdAt(Prefix(c.t), 53)}));
    EXPECT_EQ(OfType(events, EventType::Goal).size(), 1u);
    // The crowd: everybody but the keepers and the kicker stands 10 to 12 m from the attacked
    // goal line, from y 29 upward, and drifts toward that goal while the ball is played.
    const CVector3 goal(c.x, 37.5f, 0);
    int closer = 0;
    for (int side : {1, 2}) {
      for (int slot : test::Slots()) {
        // The kicker is skipped on the attacking side alone; the defender in slot 31 belongs to
        // the crowd and is checked.
        if (slot == 2 || (side == c.t && slot == 31)) continue;
        const CVector3 p = PlacedAt(m, side, slot, 2);
        const float fromLine = c.x == 110 ? 110 - p.X() : p.X();
        EXPECT_GE(fromLine, 10.0f);
        EXPECT_LE(fromLine, 12.0f);
        EXPECT_GE(p.Y(), 29.0f);
        const auto& plan = PeriodOf(PlayerOf(m, side, slot), 2);
        const float before = p.Distance(goal);
        // Compares the last planned position with the placement. A player may stay where he is,
        // but may not end farther from the goal than he began.
        const float after = plan[plan.Count() - 1]->Position().Distance(goal);
        EXPECT_LE(after, before + 1e-3f) << side << "/" << slot;
        if (after < before - 0.5f) ++closer;
      }
    }
    // The distance check above would also pass if nobody moved, so at least six players of both
    // sides together must gain more than half a metre.
    EXPECT_GT(closer, 5);
  }
}

// A team of the keeper and `outfield` outfield players, ids prefix1...
Json SparseTeam(const std::string& prefix, std::vector<int> slots) {
  // Slots are taken as given: a keeper is there when the list contains slot 2, and the cases below
  // leave it out to get a team without one. Player i gets number i + 1 and the id with the same
  // number.
  Json of = Json::array();
  for (std::size_t i = 0; i < slots.size(); ++i) {
    of.push_back(
        test::PlayerJson(static_cast<int>(i) + 1, prefix + std::to_string(i + 1), slots[i]));
  }
  // One "ta" entry per player, so its length follows that of "of".
  Json ta = Json::array();
  for (std::size_t i = 0; i < slots.size(); ++i) ta.push_back(Json::array({0}));
  return Json{{"of", of}, {"sb", Json::array()}, {"ta", ta}, {"sc", Json::array({3, 3})}};
}

// The round is built for side 1, so home is the attacking team in each case and away the defending
// one. The wall case leaves two outfield defenders, one fewer than the smallest wall of three; the
// supporters case leaves the attackers a keeper, the kicker and one more player.
TEST(SetPieceTest, SetPiecesTheLineUpsCannotPlayAreRejectedNamingTheRound) {
  struct Case {
    const char* name;
    Json home;
    Json away;
    int rt;
    std::vector<std::array<int, 2>> pairs;
    const char* cause;
  };
  const Json full = test::TeamJson("A");
  const std::vector<Case> cases = {
      {"corner without a key pair", test::TeamJson("H"), full, 1, {}, "at least one key pair"},
      {"free kick without a key pair", test::TeamJson("H"), full, 2, {}, "at least one key pair"},
      {"no defending keeper",
       test::TeamJson("H"),
       SparseTeam("A", {10, 11, 13, 14, 30, 31}),
       5,
       {{31, 0}},
       "no goalkeeper"},
      {"no attacking keeper",
       SparseTeam("H", {10, 11, 13, 14, 30, 31}),
       full,
       2,
       {{31, 0}},
       "no goalkeeper"},
      {"too few for the wall",
       test::TeamJson("H"),
       SparseTeam("A", {2, 10, 11}),
       2,
       {{31, 0}},
       "wall"},
      {"too few supporters", SparseTeam("H", {2, 31, 53}), full, 2, {{31, 0}}, "supporters"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Json zero = test::RoundZero();
    zero["h"] = c.home;
    zero["a"] = c.away;
    // Here the set piece comes right after round zero, so the error has to name round 1, not round
    // 2 as in the matches built by SetPieceMatch.
    Json round = test::OpenPlay(1, 1, 2, c.pairs, false, 1);
    round["rt"] = c.rt;
    // The stadium is set up by hand so that SetMatchInfo is the call under the try. The stances
    // are set before it, as it already plans the rounds.
    Stadium stadium(CalculationMode::SingleThread);
    stadium.SetStanceData(test::AuthoredStances());
    try {
      stadium.SetMatchInfo(test::Text({zero, round}));
      // Reached when nothing was thrown. It records a failure and the loop goes on to the next
      // case.
      ADD_FAILURE() << "accepted";
    } catch (const std::exception& e) {
      const std::string what = e.what();
      // rfind with position 0 can match just at the start, so this is a prefix test. The trailing
      // space keeps "Round 10" from passing as round 1.
      EXPECT_EQ(what.rfind("Round 1 ", 0), 0u) << what;
      EXPECT_NE(what.find(c.cause), std::string::npos) << what;
    }
  }
}

// A shoot-out after extra time: kicks [team, shooter slot, scored].
std::string ShootOut(const std::vector<std::array<int, 3>>& kicks, int seed = 11156462) {
  // An open-play round comes first, so the shoot-out is round 2. It has no key pairs; the kicks
  // stand in "po" instead, as arrays of side, slot and 1 for scored or 0 for missed.
  Json before = test::OpenPlay(1, 1, 0, {{53, 0}}, false, 0, 4);
  Json po = Json::array();
  for (const auto& k : kicks) po.push_back(Json::array({k[0], k[1], k[2]}));
  Json round = test::OpenPlay(2, 1, 5, {}, false, 1, 6);
  round["rt"] = 3;
  round["po"] = po;
  return test::Text({test::RoundZero(seed), before, round});
}

// The sides alternate, so two kicks make a round: kicks 1 and 2 belong to round 1, 3 and 4 to
// round 2, and the fifth opens round 3 alone.
TEST(ShootOutTest, FiveKicksPlayThreeRoundsAndKeepTheScore) {
  const std::vector<std::array<int, 3>> kicks = {
      {1, 51, 1}, {2, 53, 0}, {1, 31, 0}, {2, 11, 1}, {1, 30, 1}};
  auto stadium = test::Compute(ShootOut(kicks));
  const Match& m = stadium->GetMatch();
  const auto events = RoundEvents(m, 2);
  std::vector<int> starts;
  for (const auto& e : OfType(events, EventType::PenaltyRoundStart)) {
    starts.push_back(std::get<int>(e.args.at(0)));
  }
  EXPECT_EQ(starts, (std::vector<int>{1, 2, 3}));

  std::vector<int> rounds;
  std::vector<std::vector<std::string>> who;
  for (const auto& e : events) {
    if (e.type != EventType::PenaltyGoal && e.type != EventType::PenaltyFailed) continue;
    rounds.push_back(std::get<int>(e.args.at(1)));
    who.push_back(e.players);
    // The index of the kick just recorded. Results are matched to the description by order, so
    // they must come in the order of the kicks.
    const std::size_t k = rounds.size() - 1;
    EXPECT_EQ(e.type, kicks[k][2] == 1 ? EventType::PenaltyGoal : EventType::PenaltyFailed);
    EXPECT_EQ(static_cast<int>(e.team), kicks[k][0]);
  }
  EXPECT_EQ(rounds, (std::vector<int>{1, 1, 2, 2, 3}));
  ASSERT_EQ(who.size(), 5u);
  // The result names the shooter and then the keeper of the other side.
  EXPECT_EQ(who[0], (std::vector<std::string>{test::IdAt("H", 51), "A1"}));
  EXPECT_EQ(who[1], (std::vector<std::string>{test::IdAt("A", 53), "H1"}));
  EXPECT_EQ(OfType(events, EventType::UpdatePenaltyState).size(), 5u);

  // Every kick is shown, played and hidden in at least 55 steps.
  const auto shows = OfType(events, EventType::EntitiesShow);
  std::vector<float> kickStarts;
  for (const auto& e : shows) {
    // Showings up to the PenaltyStart event are left out, which should leave one per kick. at(0)
    // throws if that event is missing, so the test fails instead of reading past the list.
    if (e.time > OfType(events, EventType::PenaltyStart).at(0).time) kickStarts.push_back(e.time);
  }
  ASSERT_EQ(kickStarts.size(), 5u);
  for (std::size_t i = 1; i < kickStarts.size(); ++i) {
    // 55 steps of 0.2 are 11 units of match time between the showings of two neighbouring kicks.
    EXPECT_GE(kickStarts[i] - kickStarts[i - 1], 55 * kStep - 1e-3f);
  }

  // In the score below 1 stands for scored, 2 for missed and 0 for not taken. Home scored, missed
  // and scored, giving [1,2,1]; away missed, scored and had no third kick, giving [2,1,0].
  stadium->Skip();
  // Every round start marks both sides; the away side never took its third kick.
  EXPECT_EQ(stadium->GetPenaltyScore(), "{\"home\":[1,2,1],\"away\":[2,1,0]}");
}

// Six kicks, three scored and three missed, are played with three seeds. The dive counters run
// over all seeds, since a single match need not show a dive to either side.
TEST(ShootOutTest, ScoredKicksEndInTheNetAndSavedOnesReboundIntoThePitch) {
  int dives[2] = {0, 0};
  for (int seed : {3, 11156462, 65537}) {
    SCOPED_TRACE(seed);
    const std::vector<std::array<int, 3>> kicks = {{1, 51, 1}, {2, 53, 0}, {1, 31, 0},
                                                   {2, 11, 1}, {1, 30, 1}, {2, 34, 0}};
    auto stadium = test::Compute(ShootOut(kicks, seed));
    const Match& m = stadium->GetMatch();
    const auto& ball = PeriodOf(*m.GetBall(), 2);
    // Per kick: the ball on the mark, the shot, then where it ends (scored) or the rebound off
    // the keeper (missed).
    ASSERT_EQ(ball.Count(), 3 * kicks.size());
    // Kick k owns the ball commands 3k to 3k + 2, so kick 2 has 6, 7 and 8. The count check before
    // the loop keeps these indices in range.
    for (std::size_t k = 0; k < kicks.size(); ++k) {
      SCOPED_TRACE(k);
      const Command& mark = *ball[3 * k];
      const Command& shot = *ball[3 * k + 1];
      const Command& after = *ball[3 * k + 2];
      // The mark is at the same X for both sides: all kicks go to the goal at x 0.
      EXPECT_NEAR(mark.Position().X(), 11.86f, 1e-5f);
      EXPECT_NEAR(after.time - shot.time, 3 * kStep, 1e-4f);
      const CVector3 e = after.Position();
      if (kicks[k][2] == 1) {
        EXPECT_GE(e.X(), -3.0f - 1e-4f);
        EXPECT_LT(e.X(), 0.0f);
        EXPECT_GE(e.Y(), 33.84f - 1e-4f);
        EXPECT_LE(e.Y(), 41.16f + 1e-4f);
        // Inside the bounds above, the ball must also touch a net: the back one at x -3 or a side
        // one at y 33.84 or 41.16. A ball stopped in mid-air within the goal would fail here.
        EXPECT_TRUE(std::fabs(e.X() + 3) < 1e-4f || std::fabs(e.Y() - 33.84f) < 1e-4f ||
                    std::fabs(e.Y() - 41.16f) < 1e-4f);
        EXPECT_GE(e.Z(), 0.0f);
        EXPECT_LE(e.Z(), 2.1f);
        // It drops back off the net.
        EXPECT_GT(after.Speed().X(), 0.0f);
      } else {
        EXPECT_GE(e.Z(), 0.0f);
        EXPECT_LE(e.Z(), 1.5f);
        // A saved ball turns back on the goal line, so it never gets into the net behind x 0.
        EXPECT_NEAR(e.X(), 0.0f, 1e-4f);
        EXPECT_NEAR(after.Speed().VectorMag(), 2.75f, 1e-3f);
        EXPECT_GE(after.Speed().X(), 0.0f);
        // The rebound is the keeper's speed at the end of his dive, 1.1 times as fast and
        // turned by up to 40 degrees: counter-clockwise after a dive to the left.
        const auto& plan = PeriodOf(PlayerOf(m, 3 - kicks[k][0], 2), 2);
        // Starts at 1 so that plan[i - 1] exists. The search stops at the keeper's command stamped
        // exactly with the rebound time, and the command before it is the dive that led there.
        std::size_t i = 1;
        while (i < plan.Count() && plan[i]->time != after.time) ++i;
        ASSERT_LT(i, plan.Count());
        const Command& dive = *plan[i - 1];
        const CVector3 keeper = plan[i]->Speed();
        ASSERT_TRUE(dive.actionType == ActionType::SidewaysRunLeft ||
                    dive.actionType == ActionType::SidewaysRunRight);
        const bool left = dive.actionType == ActionType::SidewaysRunLeft;
        ++dives[left ? 0 : 1];
        const CVector3 rebound = after.Speed();
        // Together with the fixed 2.75 above this puts the keeper's speed at about 2.5, as 2.5 *
        // 1.1 = 2.75.
        EXPECT_NEAR(rebound.VectorMag(), 1.1f * keeper.VectorMag(), 1e-4f);
        // The signed angle from the keeper's direction to the ball's: the Z of the cross product
        // gives the sine part and the dot product the cosine part. It is positive for a
        // counter-clockwise turn, so the checks flip the sign after a dive to the right. The limit
        // 0.6982 is 40 degrees in radians, rounded up.
        const float turn = std::atan2(keeper.CorssProduct(rebound).Z(), keeper * rebound);
        EXPECT_GE(left ? turn : -turn, -1e-5f);
        EXPECT_LE(left ? turn : -turn, 0.6982f + 1e-5f);
      }
    }
    // These counts cover the whole match, so they also require that round 1 adds no shoot, snap or
    // save cue.
    EXPECT_EQ(ActionsOf<ShootActionEvent>(m).size(), kicks.size());
    EXPECT_EQ(ActionsOf<SnapActionEvent>(m).size(), 3u);
    EXPECT_EQ(ActionsOf<SaveActionEvent>(m).size(), 3u);
    // 0.9375 is 15/16, which a float holds exactly, so equality needs no tolerance.
    for (const auto* s : ActionsOf<ShootActionEvent>(m)) EXPECT_EQ(s->actionEndTime, 0.9375f);
  }
  // Saves to both sides come up.
  EXPECT_GT(dives[0], 0);
  EXPECT_GT(dives[1], 0);
}

// A valid kick goes before the bad one, so the check has to reach beyond the first entry of "po".
TEST(ShootOutTest, AKickWithoutItsShooterOrTeamIsRejectedNamingTheRound) {
  struct Case {
    std::array<int, 3> kick;
    const char* cause;
  };
  for (const Case& c :
       {Case{{1, 99, 1}, "penalty shooter slot 99"}, Case{{3, 51, 1}, "names team 3"}}) {
    SCOPED_TRACE(c.cause);
    try {
      test::Compute(ShootOut({{1, 51, 1}, c.kick}));
      ADD_FAILURE() << "accepted";
    } catch (const std::exception& e) {
      const std::string what = e.what();
      EXPECT_EQ(what.rfind("Round 2 ", 0), 0u) << what;
      EXPECT_NE(what.find(c.cause), std::string::npos) << what;
    }
  }
}

// The first shot runs straight to the back net. The second crosses the goal line at 34.84 and
// moves 5.16 m sideways per 12.5 m, so it covers the last metre to the side net at 33.84 after
// about 2.4225 m, before the back at 3 m. The third is its mirror image about y 37.5.
TEST(ShootOutTest, TheShotLineEndsAtTheBackOrLeavesThroughASideNet) {
  struct Case {
    CVector3 shooter;
    float aim;
    float x;
    float y;
  };
  for (const Case& c : {Case{{12.5f, 37.5f, 0}, 37.5f, -3.0f, 37.5f},
                        Case{{12.5f, 40.0f, 0}, 34.84f, -2.4225f, 33.84f},
                        Case{{12.5f, 35.0f, 0}, 40.16f, -2.4225f, 41.16f}}) {
    SCOPED_TRACE(c.aim);
    // The aim is a point on the goal line, x 0; the function extends the line from the shooter
    // beyond it.
    const CVector3 e = AnimationInterpreter::PenaltyNetPoint(c.shooter, CVector3(0, c.aim, 0));
    EXPECT_NEAR(e.X(), c.x, 1e-3f);
    EXPECT_NEAR(e.Y(), c.y, 1e-4f);
  }
}

}  // namespace
}  // namespace Tobra
