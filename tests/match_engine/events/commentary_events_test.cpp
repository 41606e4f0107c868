// Commentary events: payload text, text id (drawn ones included), state change and what they
// notify, in the order the match fires them.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/match_engine/events/event_test_support.h"
#include "match_engine/events/CommentaryEvents.h"
#include "match_engine/timeline/Random.h"

namespace Tobra {
namespace {

using test::EventFixture;

constexpr TeamEnum kHome = TeamEnum::Home;
constexpr TeamEnum kAway = TeamEnum::Away;
// A value that is neither Home nor Away, used to show how each event treats a team it does not
// know.
constexpr TeamEnum kNoTeam{0};

// Own type, then the player-status notice, then the commentary channel.
std::vector<int> StatusNotices(int type) { return {type, 39, 0}; }

// Sets the flag up front, so that the rows expecting false afterwards show that the event cleared
// it and do not pass on the initial value.
void FieldsChanged(Match& m) { m.FieldChanged = true; }

// One row of the table: how to build an event, what it has to say and whom it has to notify. The
// two optional functions wrap the firing, one to prepare the match and one to look at it
// afterwards.
struct Case {
  const char* name;
  // A function and not a finished event, so that construction, and with it the draw, happens
  // inside the test loop. Rows whose event takes no generator leave the parameter unnamed.
  std::function<std::shared_ptr<Event>(Random&)> make;
  // Expected from the payload itself and from both read-out forms, which have to agree to the
  // character.
  std::string payload;
  // Notification types in the order they are heard; a repeated number means the same channel is
  // notified twice.
  std::vector<int> heard;
  // Prepares the match before the event fires (may be empty).
  std::function<void(Match&)> before;
  // Checks the state the event leaves (may be empty).
  std::function<void(EventFixture&)> check;
};

// The rows construct their events in table order from one generator seeded with 0. Its draws
// are, in order (the first three as published for seed 0, the rest from an independent
// implementation of the same subtractive algorithm):
//   r1 0.9204639  r2 0.2566518  r3 0.9992870  r4 0.1512427  r5 0.1218478
//   r6 0.6212071  r7 0.7834579  r8 0.6915000  r9 0.8147632  r10 0.7637467  r11 0.8840945
// and a drawing row's id is base + trunc(r * N) (trunc(r + r) for a break):
//   hurt      1500000 + trunc(r1 * 6)  = 1500005     injury    1300000 + trunc(r2 * 5)  = 1300001
//   goal       350000 + trunc(r3 * 6)  =  350005     short     100000 + trunc(r4 * 13) =  100001
//   long pass  150000 + trunc(r5 * 6)  =  150000     direct    150000 + trunc(r6 * 6)  =  150003
//   break      400000 + trunc(r7 + r7) =  400001     steal     200000 + trunc(r8 * 6)  =  200004
//   pen. goal  960000 + trunc(r9 * 12) =  960009     pen. miss 970000 + trunc(r10 * 9) =  970006
// The rows that do not draw sit between them; the draw after the table must be r11.
std::vector<Case> Cases() {
  // Moving, adding or removing a row that draws shifts the ids of the drawing rows after it, so
  // those have to be worked out again. Rows without a draw can move freely. A draw is below 1, so
  // the offset stays within 0 to N - 1: r3 gives 0.9992870 * 6 = 5.9957, cut to 5.
  return {
      {"match start",
       [](Random&) { return std::make_shared<StartEvent>(StartType::Match, 12.5f, 0); },
       R"({"type":1,"team":0,"time":12.5,"args":[600000],"gameTime":0})",
       {1, 0},
       {},
       {}},
      {"second half",
       [](Random&) { return std::make_shared<StartEvent>(StartType::SecondHalf, 900, 2700); },
       R"({"type":6,"team":0,"time":900,"args":[800001],"gameTime":2700})",
       {6, 0},
       {},
       {}},
      {"extra first half",
       [](Random&) { return std::make_shared<StartEvent>(StartType::ExFirstHalf, 1800, 5400); },
       R"({"type":8,"team":0,"time":1800,"args":[850000],"gameTime":5400})",
       {8, 0},
       {},
       {}},
      {"extra second half",
       [](Random&) { return std::make_shared<StartEvent>(StartType::ExSecondHalf, 2000, 6300); },
       R"({"type":10,"team":0,"time":2000,"args":[850003],"gameTime":6300})",
       {10, 0},
       {},
       {}},
      {"penalty start",
       [](Random&) { return std::make_shared<StartEvent>(StartType::Penalty, 2200, 7200); },
       R"({"type":13,"team":0,"time":2200,"args":[900000],"gameTime":7200})",
       {13, 0},
       {},
       {}},
      {"free-kick start is a plain text",
       [](Random&) { return std::make_shared<StartEvent>(StartType::FreeKick, 3, 60); },
       R"({"type":0,"team":0,"time":3,"args":[0],"gameTime":60})",
       {0, 0},
       {},
       {}},
      {"corner start is a plain text",
       [](Random&) { return std::make_shared<StartEvent>(StartType::Corner, 3, 60); },
       R"({"type":0,"team":0,"time":3,"args":[0],"gameTime":60})",
       {0, 0},
       {},
       {}},
      {"first half ends: ends change",
       [](Random&) {
         // The fixture's flag is false here and has to be true afterwards; the action cues read
         // this flag to mirror their points.
         return std::make_shared<EndEvent>(RoundFinishedType::FirstHalf, 898.4f, 2700);
       },
       R"({"type":5,"team":0,"time":898.4,"args":[800000],"gameTime":2700})",
       {5, 0},
       {},
       [](EventFixture& f) { EXPECT_TRUE(f.match.FieldChanged); }},
      {"second half ends: ends back",
       [](Random&) {
         // Starts with the ends already changed, as they are after the first half, and has to
         // bring them back.
         return std::make_shared<EndEvent>(RoundFinishedType::SecondHalf, 1800, 5460);
       },
       R"({"type":7,"team":0,"time":1800,"args":[800002],"gameTime":5460})",
       {7, 0},
       FieldsChanged,
       [](EventFixture& f) { EXPECT_FALSE(f.match.FieldChanged); }},
      {"extra first half ends: ends change",
       [](Random&) {
         // Extra time repeats the pattern of normal time: its first half ends with the ends
         // changed, its second half with the ends back.
         return std::make_shared<EndEvent>(RoundFinishedType::ExFirstHalf, 1900, 6315);
       },
       R"({"type":9,"team":0,"time":1900,"args":[850001],"gameTime":6315})",
       {9, 0},
       {},
       [](EventFixture& f) { EXPECT_TRUE(f.match.FieldChanged); }},
      {"extra second half ends",
       [](Random&) {
         return std::make_shared<EndEvent>(RoundFinishedType::ExSecondHalf, 2100, 7215);
       },
       R"({"type":11,"team":0,"time":2100,"args":[850002],"gameTime":7215})",
       {11, 0},
       FieldsChanged,
       [](EventFixture& f) { EXPECT_FALSE(f.match.FieldChanged); }},
      {"match ends",
       [](Random&) { return std::make_shared<EndEvent>(RoundFinishedType::MatchEnd, 2300, 7400); },
       R"({"type":2,"team":0,"time":2300,"args":[700000],"gameTime":7400})",
       {2, 0},
       FieldsChanged,
       [](EventFixture& f) { EXPECT_FALSE(f.match.FieldChanged); }},
      {"a normal round's end is a plain text without id, heard twice",
       [](Random&) { return std::make_shared<EndEvent>(RoundFinishedType::Normal, 20, 65); },
       R"({"type":0,"team":0,"time":20,"gameTime":65})",
       {0, 0},
       FieldsChanged,
       [](EventFixture& f) { EXPECT_FALSE(f.match.FieldChanged); }},
      {"a shoot-out round's end likewise",
       [](Random&) { return std::make_shared<EndEvent>(RoundFinishedType::Penalty, 2400, 7500); },
       R"({"type":0,"team":0,"time":2400,"gameTime":7500})",
       {0, 0},
       {},
       {}},
      {"foul",
       [](Random&) { return std::make_shared<FoulEvent>("a5", "h9", kAway, 3.2f, 61.5f); },
       R"({"type":22,"team":2,"time":3.2,"players":["a5","h9"],"args":[1400000],"gameTime":61.5})",
       {22, 0},
       {},
       {}},
      {"yellow card",
       [](Random&) { return std::make_shared<YellowEvent>(kHome, "h2", 4, 70); },
       R"({"type":23,"team":1,"time":4,"players":["h2"],"args":[1000000],"gameTime":70})",
       StatusNotices(23),
       {},
       [](EventFixture& f) { EXPECT_EQ(f.HomePlayer("h2").playerData.card, Card::Yellow); }},
      {"hurt (r1)",
       [](Random& r) { return std::make_shared<HurtEvent>(r, kAway, 5, 80, "a3"); },
       R"({"type":26,"team":2,"time":5,"players":["a3"],"args":[1500005],"gameTime":80})",
       StatusNotices(26),
       {},
       [](EventFixture& f) { EXPECT_EQ(f.AwayPlayer("a3").playerData.hurt, Hurt::Hurt); }},
      {"injury (r2)",
       [](Random& r) { return std::make_shared<InjuryEvent>(r, kHome, "h4", 6, 90); },
       R"({"type":27,"team":1,"time":6,"players":["h4"],"args":[1300001],"gameTime":90})",
       StatusNotices(27),
       {},
       [](EventFixture& f) { EXPECT_EQ(f.HomePlayer("h4").playerData.hurt, Hurt::Injury); }},
      {"header draws nothing",
       [](Random&) { return std::make_shared<ShootEvent>("h10", kHome, ShootType::Head, 7, 95); },
       R"({"type":29,"team":1,"time":7,"players":["h10"],"args":[300001],"gameTime":95})",
       {29, 0},
       {},
       {}},
      {"goal without supporter (r3)",
       [](Random& r) { return std::make_shared<GoalEvent>(r, "h10", "a1", "", kHome, 7.5f, 96); },
       R"({"type":28,"team":1,"time":7.5,"players":["h10","a1",""],"args":[350005],"gameTime":96})",
       {28, 0},
       {},
       [](EventFixture& f) {
         // One complete firing counts the goal exactly once, and for the scoring team only.
         EXPECT_EQ(f.match.homeScore, 1);
         EXPECT_EQ(f.match.awayScore, 0);
       }},
      {"long shot",
       [](Random&) {
         // A shot's id depends on its kind alone, 300000 for a long shot and 300001 for a header,
         // so no generator is passed.
         return std::make_shared<ShootEvent>("a9", kAway, ShootType::LongShoot, 8, 100);
       },
       R"({"type":29,"team":2,"time":8,"players":["a9"],"args":[300000],"gameTime":100})",
       {29, 0},
       {},
       {}},
      {"shot wide: clock before time",
       [](Random&) {
         // 101 is the game clock and 8.25 the timeline time, the reverse of the order in
         // ShootEvent. Both are plain numbers, so swapping them would still compile and only the
         // payload would show it.
         return std::make_shared<ShootAsideEvent>("a9", "h1", kAway, 101, 8.25f,
                                                  ShootAsideType::Fly);
       },
       R"({"type":30,"team":2,"time":8.25,"players":["a9","h1"],"args":[310000],"gameTime":101})",
       {30, 0},
       {},
       {}},
      {"short pass (r4)",
       [](Random& r) {
         // The draw 0.1512427 * 13 = 1.966 is cut to 1, giving 100001. The players list has three
         // places with passer first and receiver last, so a reader must not take the second entry
         // for the receiver.
         return std::make_shared<PassEvent>(r, PassType::ShortPass, "h3", "h8", kHome, 9, 110);
       },
       R"({"type":31,"team":1,"time":9,"players":["h3","","h8"],"args":[100001],"gameTime":110})",
       {31, 0},
       {},
       {}},
      {"long pass (r5)",
       [](Random& r) {
         // Long passes have their own base and only six texts: 0.1218478 * 6 = 0.731 is cut to 0,
         // which leaves the base 150000.
         return std::make_shared<PassEvent>(r, PassType::LongPass, "a2", "a11", kAway, 9.2f, 111);
       },
       R"({"type":31,"team":2,"time":9.2,"players":["a2","","a11"],"args":[150000],"gameTime":111})",
       {31, 0},
       {},
       {}},
      {"direct pass (r6)",
       [](Random& r) {
         // Direct passes share base and range with long passes, so the id alone does not tell the
         // two apart: 0.6212071 * 6 = 3.727 gives 150003.
         return std::make_shared<PassEvent>(r, PassType::DirectPass, "a2", "a7", kAway, 9.4f, 112);
       },
       R"({"type":31,"team":2,"time":9.4,"players":["a2","","a7"],"args":[150003],"gameTime":112})",
       {31, 0},
       {},
       {}},
      {"break: baller first (r7)",
       [](Random& r) { return std::make_shared<BreakEvent>(r, 10, 120, kHome, "a4", "h11"); },
       R"({"type":32,"team":1,"time":10,"players":["h11","a4"],"args":[400001],"gameTime":120})",
       {32, 0},
       {},
       {}},
      {"steal: winner first (r8)",
       [](Random& r) { return std::make_shared<StealEvent>(r, 10.5f, 121, kAway, "a6", "h11"); },
       R"({"type":33,"team":2,"time":10.5,"players":["a6","h11"],"args":[200004],"gameTime":121})",
       {33, 0},
       {},
       {}},
      {"save",
       [](Random&) { return std::make_shared<SaveEvent>("a1", kAway, 11, 125); },
       R"({"type":34,"team":2,"time":11,"players":["a1"],"args":[305001],"gameTime":125})",
       {34, 0},
       {},
       {}},
      {"penalty scored (r9)",
       [](Random& r) {
         // The text offset is 0.8147632 * 12 = 9.777, cut to 9. The mark 1 follows the text id in
         // args, and the same mark goes into the score list.
         return std::make_shared<PenaltyGoalEvent>(r, kHome, "h9", "a1", 1, 12, 7300);
       },
       R"({"type":16,"team":1,"time":12,"players":["h9","a1"],"args":[960009,1],"gameTime":7300})",
       {16, 0},
       [](Match& m) {
         // Two entries per team show which one the event touches: the mark has to land in the
         // last, the running penalty round.
         m.homePenaltyScore = {1, 0};
         m.awayPenaltyScore = {2, 0};
       },
       [](EventFixture& f) {
         // Home goes from {1,0} to {1,1}. The earlier entry and the other team's list stay as they
         // were.
         EXPECT_EQ(f.match.homePenaltyScore, (std::vector<int>{1, 1}));
         EXPECT_EQ(f.match.awayPenaltyScore, (std::vector<int>{2, 0}));
       }},
      {"penalty missed (r10)",
       [](Random& r) {
         // 0.7637467 * 9 = 6.874 gives 970006. A miss is recorded with its own mark, here 2, so it
         // differs from the 0 of a penalty not yet taken.
         return std::make_shared<PenaltyFailedEvent>(r, kAway, "a9", "h1", 2, 13, 7310);
       },
       R"({"type":17,"team":2,"time":13,"players":["a9","h1"],"args":[970006,2],"gameTime":7310})",
       {17, 0},
       [](Match& m) {
         m.homePenaltyScore = {1};
         m.awayPenaltyScore = {0};
       },
       [](EventFixture& f) {
         EXPECT_EQ(f.match.homePenaltyScore, (std::vector<int>{1}));
         EXPECT_EQ(f.match.awayPenaltyScore, (std::vector<int>{2}));
       }},
  };
}

// Each row runs against its own match, while the generator runs on through the whole table. A
// failed expectation does not stop the loop, so later rows still get the draws they were computed
// for.
TEST(CommentaryEventsTest, PayloadTextIdStateAndNotifications) {
  Random random(0);
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    // A new fixture per row keeps scores, cards and the change of ends from leaking into the next
    // one.
    EventFixture f;
    // Calling an empty std::function throws, so the optional steps are tested first.
    if (c.before) c.before(f.match);
    // The id is drawn in the constructor, so the payload can be checked before the event fires.
    const std::shared_ptr<Event> e = c.make(random);
    EXPECT_EQ(e->time, e->args->time);
    EXPECT_EQ(e->args->ToString(), c.payload);
    // The read-out forms return optionals; an empty one does not equal the text, so this also
    // checks that there is a read-out at all.
    EXPECT_EQ(e->ToJsonString(f.match), c.payload);
    EXPECT_EQ(e->ToTextString(f.match), c.payload);

    f.Fire(*e);
    EXPECT_EQ(f.Heard(), c.heard);
    // Every notification hands over the event's one payload.
    for (const auto& h : f.listener->heard) EXPECT_EQ(h.args, e->args);
    if (c.check) c.check(f);
  }
  // The table took exactly ten draws.
  EXPECT_EQ(random.NextDouble(), 0.8840945171583884);
}

TEST(CommentaryEventsTest, EventsThatKeepTheirKinds) {
  Random random(0);
  // The short shot has no row in the table above, so its kind is checked here.
  EXPECT_EQ(ShootEvent("s", kHome, ShootType::ShortShoot, 1, 1).shootType, ShootType::ShortShoot);
  EXPECT_EQ(ShootAsideEvent("s", "k", kHome, 1, 2, ShootAsideType::Fly).type, ShootAsideType::Fly);
  EXPECT_EQ(PassEvent(random, PassType::DirectPass, "p", "r", kHome, 1, 1).passType,
            PassType::DirectPass);
}

TEST(CommentaryEventsTest, ScoresAddUpAndAnyTeamButHomeScoresForAway) {
  EventFixture f;
  Random random(0);
  // Home gets one goal, and away gets its own two plus the one for no team, which makes 1 and 3.
  for (TeamEnum team : {kHome, kAway, kAway, kNoTeam}) {
    // The names belong to no player of the fixture: counting a goal looks nobody up, and Process
    // alone is enough to change the score.
    GoalEvent goal(random, "x", "y", "z", team, 1, 1);
    goal.Process(f.match);
  }
  EXPECT_EQ(f.match.homeScore, 1);
  EXPECT_EQ(f.match.awayScore, 3);
}

TEST(CommentaryEventsTest, FailuresOfTheStateChange) {
  EventFixture f;
  Random random(0);
  // Unknown players and teams are lookup errors.
  EXPECT_THROW(YellowEvent(kHome, "a2", 1, 1).Process(f.match), std::out_of_range);
  // Cards look the player up by team, so an unknown team is an error here, whereas a goal for the
  // same value counts for away.
  EXPECT_THROW(YellowEvent(kNoTeam, "h2", 1, 1).Process(f.match), std::out_of_range);
  // The events that take the generator still draw from it, but no id is checked in this test, so
  // their order does not matter.
  EXPECT_THROW(HurtEvent(random, kAway, 1, 1, "nobody").Process(f.match), std::out_of_range);
  EXPECT_THROW(InjuryEvent(random, TeamEnum{3}, "h4", 1, 1).Process(f.match), std::out_of_range);
  // A penalty mark before any penalty round started.
  f.match.homePenaltyScore.clear();
  // With the list emptied there is no last entry to take the mark, and the event reports that by
  // throwing instead of starting a round itself.
  EXPECT_THROW(PenaltyGoalEvent(random, kHome, "h9", "a1", 1, 1, 1).Process(f.match),
               std::logic_error);
  EXPECT_THROW(PenaltyFailedEvent(random, kHome, "h9", "a1", 1, 1, 1).Process(f.match),
               std::logic_error);
  // A mark for no team changes nothing.
  f.match.homePenaltyScore = {0};
  f.match.awayPenaltyScore = {0};
  // Both lists hold an entry beforehand, so a mark of 1 credited to either team would be visible;
  // the event also has to pass without throwing.
  PenaltyGoalEvent(random, kNoTeam, "h9", "a1", 1, 1, 1).Process(f.match);
  EXPECT_EQ(f.match.homePenaltyScore, (std::vector<int>{0}));
  EXPECT_EQ(f.match.awayPenaltyScore, (std::vector<int>{0}));
}

}  // namespace
}  // namespace Tobra
