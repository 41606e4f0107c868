// Notification events: payload text, read-out forms, state change and the single notification of
// their own type.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/match_engine/events/event_test_support.h"
#include "match_engine/events/NotificationEvents.h"

namespace Tobra {
namespace {

using test::EventFixture;
using test::Journal;

constexpr TeamEnum kHome = TeamEnum::Home;
constexpr TeamEnum kAway = TeamEnum::Away;
// Prints as team 0 and stands for neither side. Events that look up a player's team throw on it,
// while UpdateTacticsEvent treats it as away.
constexpr TeamEnum kNoTeam{0};

JsonValue Number(std::string text) { return JsonValue::MakeNumber(std::move(text)); }
JsonValue Text(std::string text) { return JsonValue::MakeString(std::move(text)); }
// The first value of data is the index of the tactics entry to replace, and the rest become its
// new content. Each value may be a JSON number or a string holding one.
Instruction Tactics(std::vector<JsonValue> data, TeamEnum team = TeamEnum::Home) {
  Instruction i;
  i.type = InstructionType::Tactics;
  i.data = std::move(data);
  i.team = team;
  return i;
}

// One row of the table that the first test runs. The event is made by a function rather than
// stored, so each row creates its own after the fixture is ready.
struct Case {
  const char* name;
  std::function<std::shared_ptr<Event>()> make;
  std::string payload;
  // Whether the payload text is also the event's entry in the replayed event array.
  bool json;
  // An empty function means the row checks nothing beyond the payload, the read-out forms and the
  // notification.
  std::function<void(EventFixture&)> check;
};

// PlaceKickStartEvent has three rows because its start type picks the payload type: 12 for a free
// kick, 21 for a corner and 0 for a penalty.
std::vector<Case> Cases() {
  return {
      {"show", [] { return std::make_shared<DisplayEvent>(2, kAway, 30); },
       R"({"type":3,"team":2,"time":2,"gameTime":30})", false,
       [](EventFixture& f) {
         // The test sets animationOn to false before firing, so true here comes from the event.
         EXPECT_TRUE(f.match.DisplayStateChanged());
         EXPECT_TRUE(f.match.animationOn);
       }},
      {"hide", [] { return std::make_shared<HideEvent>(3, 40); },
       R"({"type":4,"team":0,"time":3,"gameTime":40})", false,
       [](EventFixture& f) {
         // animationOn is already false before this event, so the changed display state is what
         // shows that it acted.
         EXPECT_TRUE(f.match.DisplayStateChanged());
         EXPECT_FALSE(f.match.animationOn);
       }},
      {"free kick",
       [] { return std::make_shared<PlaceKickStartEvent>(StartType::FreeKick, 4, 50, kHome); },
       R"({"type":12,"team":1,"time":4,"gameTime":50})",
       false,
       {}},
      {"corner",
       [] { return std::make_shared<PlaceKickStartEvent>(StartType::Corner, 4, 50, kAway); },
       R"({"type":21,"team":2,"time":4,"gameTime":50})",
       false,
       {}},
      {"any other place kick is a plain text",
       [] { return std::make_shared<PlaceKickStartEvent>(StartType::Penalty, 4, 50, kAway); },
       R"({"type":0,"team":2,"time":4,"gameTime":50})",
       false,
       {}},
      {"penalty round", [] { return std::make_shared<PenaltyRoundStart>(2, 5, 7200); },
       R"({"type":14,"team":0,"time":5,"args":[2],"gameTime":7200})", true,
       [](EventFixture& f) {
         // Home starts as {1}, and each list gains one 0. The away list ends with a single entry
         // although the round is 2, so the lists are not padded up to the round number.
         EXPECT_EQ(f.match.homePenaltyScore, (std::vector<int>{1, 0}));
         EXPECT_EQ(f.match.awayPenaltyScore, (std::vector<int>{0}));
       }},
      {"penalty kick",
       [] { return std::make_shared<PenaltyShootEvent>(kHome, 6, 7201, "h9", "a1"); },
       R"({"type":15,"team":1,"time":6,"players":["h9","a1"],"gameTime":7201})",
       true,
       {}},
      {"penalty score",
       [] { return std::make_shared<UpdatePenaltyScore>(7, 7202); },
       R"({"type":18,"team":0,"time":7,"gameTime":7202})",
       false,
       {}},
      {"skill", [] { return std::make_shared<SkillEvent>(8, 100, kHome, "S1", "h5"); },
       R"({"type":20,"team":1,"time":8,"players":["h5"],"args":["S1"],"gameTime":100})", true,
       [](EventFixture& f) { EXPECT_EQ(f.journal, (Journal{"Skill h5 S1"})); }},
      {"score",
       [] { return std::make_shared<UpdateScoreEvent>(9, 101, kAway); },
       R"({"type":35,"team":2,"time":9,"gameTime":101})",
       false,
       {}},
      {"formation",
       [] { return std::make_shared<UpdateFormationEvent>(kHome, 10, 102); },
       R"({"type":36,"team":1,"time":10,"gameTime":102})",
       false,
       {}},
      {"player statistics",
       [] { return std::make_shared<UpdatePlayerStatEvent>(11, 103); },
       R"({"type":37,"team":0,"time":11,"gameTime":103})",
       false,
       {}},
      {"team statistics",
       [] { return std::make_shared<UpdateTeamStatEvent>(12, 104); },
       R"({"type":38,"team":0,"time":12,"gameTime":104})",
       false,
       {}},
      {"player status",
       [] {
         // make_shared cannot deduce a type for a braced list, so the vector is spelled out.
         return std::make_shared<UpdatePlayerStatusEvent>(kAway, 13, 105,
                                                          std::vector<std::string>{"a2", "a3"});
       },
       R"({"type":39,"team":2,"time":13,"players":["a2","a3"],"gameTime":105})",
       false,
       {}},
      {"tactics",
       [] {
         return std::make_shared<UpdateTacticsEvent>(
             std::vector<Instruction>{Tactics({Number("1"), Number("4"), Text("-2")})}, kHome,
             13.5f, 105.5f);
       },
       R"({"type":40,"team":1,"time":13.5,"gameTime":105.5})", false,
       [](EventFixture& f) {
         // Index 1 selects the second entry, so {1, 2} becomes {4, -2}, with the string "-2" read
         // as a number. The first entry stays {3}.
         EXPECT_EQ(f.match.homeTactics, (std::vector<std::vector<int>>{{3}, {4, -2}}));
       }},
      {"duties",
       [] { return std::make_shared<UpdateDutyEvent>(kHome, 14, 106); },
       R"({"type":41,"team":1,"time":14,"gameTime":106})",
       false,
       {}},
      {"ready",
       [] { return std::make_shared<ReadyEvent>(15, 107); },
       R"({"type":42,"team":0,"time":15,"gameTime":107})",
       false,
       {}},
      {"highlight", [] { return std::make_shared<Highlight>(kHome, 16, 108, "h3"); },
       R"({"type":43,"team":1,"time":16,"players":["h3"],"gameTime":108})", false,
       [](EventFixture& f) { EXPECT_TRUE(f.HomePlayer("h3").highLighted); }},
      {"mark", [] { return std::make_shared<MarkEvent>(kAway, 17, 109, "a4"); },
       R"({"type":44,"team":2,"time":17,"players":["a4"],"gameTime":109})", false,
       [](EventFixture& f) { EXPECT_TRUE(f.AwayPlayer("a4").marked); }},
      {"all in",
       [] { return std::make_shared<AllinEvent>(18, 110, kHome); },
       R"({"type":45,"team":1,"time":18,"gameTime":110})",
       false,
       {}},
      {"shine", [] { return std::make_shared<ShineEvent>(19, 111, kAway, 2, 5, "a7"); },
       R"({"type":47,"team":2,"time":19,"players":["a7"],"gameTime":111})", true,
       [](EventFixture& f) { EXPECT_EQ(f.journal, (Journal{"Shine a7 2 5"})); }},
      {"tail", [] { return std::make_shared<TailEvent>(20, 112, true); },
       R"({"type":48,"team":0,"time":20,"gameTime":112})", true,
       [](EventFixture& f) { EXPECT_TRUE(f.match.GetBall()->tail); }},
  };
}

TEST(NotificationEventsTest, PayloadReadOutFormsStateAndTheOneNotification) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    // Each row needs a new fixture, since events change the match and the listener keeps
    // everything it has heard.
    EventFixture f;
    // Without a factory, show and hide would change nothing, and skill and shine would reach no
    // model to write to the journal.
    f.SelectFactory();
    f.match.animationOn = false;
    f.match.homePenaltyScore = {1};
    const std::shared_ptr<Event> e = c.make();
    // The time is held twice, in the event and in its payload, and the two must agree.
    EXPECT_EQ(e->time, e->args->time);
    EXPECT_EQ(e->args->ToString(), c.payload);
    EXPECT_EQ(e->ToJsonString(f.match), c.json ? std::optional(c.payload) : std::nullopt);
    EXPECT_EQ(e->ToTextString(f.match), std::nullopt);

    f.Fire(*e);
    // The listener is attached to every type, so a size of 1 also rules out an extra notice from
    // the Text step. The assert protects the index access below.
    ASSERT_EQ(f.listener->heard.size(), 1u);
    EXPECT_EQ(f.listener->heard[0].type, e->args->type);
    EXPECT_EQ(f.listener->heard[0].args, e->args);
    if (c.check) c.check(f);
  }
}

// Round 0 of the fixture: home tactics [[3],[1,2]], away [[0]].
TEST(NotificationEventsTest, TacticsReplaceEntriesInOrderForTheChosenTeam) {
  EventFixture f;
  UpdateTacticsEvent home({Tactics({Number("0"), Number("7")}),
                           Tactics({Text("0"), Number("8"), Number("9")}), Tactics({Number("1")})},
                          kHome, 1, 1);
  home.Process(f.match);
  // The instructions apply in turn: entry 0 becomes {7} and then {8, 9}, and entry 1 is emptied
  // because no values follow its index. An emptied entry stays in the list, so later indexes do
  // not shift.
  EXPECT_EQ(f.match.homeTactics, (std::vector<std::vector<int>>{{8, 9}, {}}));
  // Any team but home changes the away list.
  UpdateTacticsEvent(std::vector<Instruction>{Tactics({Number("0"), Number("5")})}, kNoTeam, 1, 1)
      .Process(f.match);
  // The instruction itself names Home by default, so it is the event's team that decides which
  // list changes.
  EXPECT_EQ(f.match.awayTactics, (std::vector<std::vector<int>>{{5}}));
  // Process leaves the instructions in the event, so they are still there if it is processed
  // again.
  EXPECT_EQ(home.ins.size(), 3u);
}

TEST(NotificationEventsTest, TacticsFailuresLeaveTheEntryAlone) {
  EventFixture f;
  // The last three rows fail on an index that is not whole, a value that is not a number, and
  // empty data that holds no index at all.
  const std::vector<std::vector<Instruction>> bad = {
      {Tactics({Number("2"), Number("1")})},   // index past the list
      {Tactics({Number("-1"), Number("1")})},  // negative index
      {Tactics({Number("1.5"), Number("1")})}, {Tactics({Number("1"), Text("x")})}, {Tactics({})},
  };
  for (const auto& ins : bad) {
    EXPECT_ANY_THROW(UpdateTacticsEvent(ins, kHome, 1, 1).Process(f.match));
    // In the row with "x" the index is valid, so the surviving {1, 2} shows that a value that
    // fails to convert does not leave a half-written entry. The rows share one fixture, so a
    // change left by one would also fail the next.
    EXPECT_EQ(f.match.homeTactics, (std::vector<std::vector<int>>{{3}, {1, 2}}));
  }
}

TEST(NotificationEventsTest, ShowAndHideChangeNothingWithoutAFactory) {
  EventFixture f;
  // The flag is set opposite to what each event would make it, so any change would show.
  f.match.animationOn = false;
  DisplayEvent(1, kHome, 1).Process(f.match);
  EXPECT_FALSE(f.match.DisplayStateChanged());
  EXPECT_FALSE(f.match.animationOn);
  f.match.animationOn = true;
  HideEvent(1, 1).Process(f.match);
  EXPECT_FALSE(f.match.DisplayStateChanged());
  EXPECT_TRUE(f.match.animationOn);
}

TEST(NotificationEventsTest, HighlightAndMarkLeaveOneFlagOnThePitchAndSpareTheBench) {
  EventFixture f(3);
  // The bench flags are set up front. Clearing covers the players on the field only, and the last
  // two checks would fail if it reached the substitutes.
  f.match.Home()->Substitutions()[0]->highLighted = true;
  f.match.Home()->Substitutions()[0]->marked = true;
  // Takes a pointer to member so that one helper serves both flags. It writes a digit for each
  // field player and a bar after each team, home first: "000|010|" means the second away player.
  auto flags = [&f](bool Player::*flag) {
    std::string s;
    for (Team* team : {f.match.Home(), f.match.Away()}) {
      for (Player* p : team->Players()) s += (p->*flag) ? '1' : '0';
      s += '|';
    }
    return s;
  };

  Highlight(kAway, 1, 1, "a2").Process(f.match);
  EXPECT_EQ(flags(&Player::highLighted), "000|010|");
  // A home highlight clears the away one set before.
  Highlight(kHome, 1, 1, "h3").Process(f.match);
  EXPECT_EQ(flags(&Player::highLighted), "001|000|");
  // An id the team does not have leaves nobody highlighted.
  Highlight(kHome, 1, 1, "a1").Process(f.match);
  // Clearing does not depend on finding the player: h3 loses its flag although a1 is not in the
  // home team, and nothing is thrown.
  EXPECT_EQ(flags(&Player::highLighted), "000|000|");

  MarkEvent(kHome, 1, 1, "h1").Process(f.match);
  EXPECT_EQ(flags(&Player::marked), "100|000|");
  MarkEvent(kAway, 1, 1, "a3").Process(f.match);
  // Marks follow the same rule as highlights: marking a3 also clears h1 on the other team.
  EXPECT_EQ(flags(&Player::marked), "000|001|");

  EXPECT_TRUE(f.match.Home()->Substitutions()[0]->highLighted);
  EXPECT_TRUE(f.match.Home()->Substitutions()[0]->marked);
}

TEST(NotificationEventsTest, SkillAndShineNeedNoModelButAKnownPlayer) {
  // No factory is selected, so there are no models to call: Process still succeeds and the journal
  // stays empty.
  EventFixture f;
  SkillEvent(1, 1, kHome, "S1", "h5").Process(f.match);
  ShineEvent(1, 1, kAway, 1, 1, "a7").Process(f.match);
  EXPECT_TRUE(f.journal.empty());
  // a5 plays for the other side. The lookup stays within the named team and throws, whereas
  // Highlight accepts an id it cannot find.
  EXPECT_THROW(SkillEvent(1, 1, kHome, "S1", "a5").Process(f.match), std::out_of_range);
  EXPECT_THROW(ShineEvent(1, 1, kAway, 1, 1, "nobody").Process(f.match), std::out_of_range);
}

TEST(NotificationEventsTest, EventsNamingNoTeamFailWhereTheyNeedOne) {
  EventFixture f;
  // h1 is a real home player, so these failures come from the team value: 0 and 3 are both refused
  // rather than falling back to a side.
  EXPECT_THROW(Highlight(kNoTeam, 1, 1, "h1").Process(f.match), std::out_of_range);
  EXPECT_THROW(MarkEvent(TeamEnum{3}, 1, 1, "h1").Process(f.match), std::out_of_range);
  EXPECT_THROW(SkillEvent(1, 1, kNoTeam, "S1", "h1").Process(f.match), std::out_of_range);
  EXPECT_THROW(ShineEvent(1, 1, kNoTeam, 1, 1, "h1").Process(f.match), std::out_of_range);
}

TEST(NotificationEventsTest, TailAndShineKeepTheirValues) {
  EventFixture f;
  // The two numbers differ, so shine and color stored the wrong way round would be noticed.
  const ShineEvent shine(1, 1, kHome, 3, 4, "h1");
  EXPECT_EQ(shine.shine, 3);
  EXPECT_EQ(shine.color, 4);
  // The tail starts switched on, so the check below shows that the event writes the value it was
  // given and can also switch the tail off.
  f.match.GetBall()->tail = true;
  TailEvent(1, 1, false).Process(f.match);
  EXPECT_FALSE(f.match.GetBall()->tail);
}

}  // namespace
}  // namespace Tobra
