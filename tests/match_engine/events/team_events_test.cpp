// Events that change a team's records: substitutions, sendings-off and slot changes, with what
// they notify and what the formation read-out then reports.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/match_engine/events/event_test_support.h"
#include "match_engine/events/CommentaryEvents.h"
#include "match_engine/events/SilentEvents.h"

namespace Tobra {
namespace {

using test::Journal;

constexpr TeamEnum kHome = TeamEnum::Home;
constexpr TeamEnum kAway = TeamEnum::Away;

// Round 0 of LineUps(3): home h1 (slot 2), h2 (10), h3 (11) on the field, h9x on bench place 60,
// switch counts home [3,3], away [2,3]. Two more home substitutes: h8x (61) and h7x (62).
class TeamEventsTest : public ::testing::Test {
 protected:
  TeamEventsTest() : f(3) {}

  // Column 1 gives number 13 at pos {6, 1} and column 2 gives number 14 at pos {6, 2}. The
  // read-out reports such a pair as row times ten plus column, hence places 61 and 62.
  static std::shared_ptr<RoundData> RoundZero() {
    auto round = test::LineUps(3);
    for (auto [id, column] : {std::pair{"h8x", 1}, std::pair{"h7x", 2}}) {
      SPlayerData sub;
      sub.num = 12 + column;
      sub.playerId = id;
      sub.pos = {6, column};
      round->home->subPlayersData.push_back(sub);
    }
    return round;
  }

  void SetUp() override {
    // The extended round must be set before the team is rebuilt and before InitMatch, which fills
    // the line-ups from initData. Set any later, h8x and h7x would be unknown ids in the tests
    // below.
    f.match.initData = RoundZero();
    // The fixture has read LineUps(3) already; a fresh team reads the extended round 0.
    f.match.home = std::make_unique<Team>(&f.match, kHome);
    f.match.home->BuildGrids();
    f.match.InitMatch();
    f.SelectFactory();
  }

  // Keeps the order of the list, so a comparison also checks where a player coming on was placed.
  std::vector<std::string> Ids(const std::vector<Player*>& list) const {
    std::vector<std::string> ids;
    for (const Player* p : list) ids.push_back(p->playerData.playerID);
    return ids;
  }

  test::EventFixture f;
};

// The two id lists are matched by position: the first holds those coming on, the second those
// going off. Time 5 and game time 100 are carried into the payload as given.
TEST_F(TeamEventsTest, ASwitchSubstitutesEachPairAndLowersTheSecondCounter) {
  SwitchEvent e({"h9x"}, {"h2"}, kHome, 5, 100);
  // Puts h9x into slot 10, which h2 held until the switch, so it has to be fired second.
  RefineEvent refine(kHome, "h9x", 10);
  EXPECT_EQ(e.args->ToString(),
            R"({"type":19,"team":1,"time":5,"players":["h9x","h2"],"gameTime":100})");
  EXPECT_EQ(e.ToJsonString(f.match), e.args->ToString());
  EXPECT_EQ(e.ToTextString(f.match), e.args->ToString());
  f.Fire(e);
  f.Fire(refine);

  // Both notices come from the switch. A slot change sends none, as the test on slot changes
  // checks separately.
  EXPECT_EQ(f.Heard(), (std::vector<int>{19, 0}));
  // The player coming on joins at the end of the list, not at the index h2 had.
  EXPECT_EQ(Ids(f.match.Home()->Players()), (std::vector<std::string>{"h1", "h3", "h9x"}));
  EXPECT_EQ(f.match.homeSwitchCount, (std::vector<int>{3, 2}));
  EXPECT_EQ(f.match.awaySwitchCount, (std::vector<int>{2, 3}));
  // The one going off loses his model, the one coming on gets a new one and is initialised.
  EXPECT_EQ(f.journal, (Journal{"Destroy h2", "Init h9x"}));
  // The read-out goes by shirt number, not by the order of Players(). h2 takes over bench place 60
  // from h9x, and status 3 tells him apart from h8x and h7x, who sit on the bench with status 0.
  EXPECT_EQ(f.match.Formation(1),
            R"({"switchCount":[3,2],"players":[)"
            R"({"number":1,"playerId":"h1","pos":2,"card":0,"hurt":0,"status":0},)"
            R"({"number":2,"playerId":"h2","pos":60,"card":0,"hurt":0,"status":3},)"
            R"({"number":3,"playerId":"h3","pos":11,"card":0,"hurt":0,"status":0},)"
            R"({"number":12,"playerId":"h9x","pos":10,"card":0,"hurt":0,"status":0},)"
            R"({"number":13,"playerId":"h8x","pos":61,"card":0,"hurt":0,"status":0},)"
            R"({"number":14,"playerId":"h7x","pos":62,"card":0,"hurt":0,"status":0}]})");
}

// The first event has one pair and the second has two, so the second counter goes 3 - 1 - 2 = 0
// while the first counter stays at 3.
TEST_F(TeamEventsTest, TwoSwitchesLowerTheCounterByAllTheirPairs) {
  SwitchEvent(std::vector<std::string>{"h9x"}, {"h2"}, kHome, 5, 100).Process(f.match);
  SwitchEvent({"h8x", "h7x"}, {"h3", "h1"}, kHome, 6, 110).Process(f.match);
  EXPECT_EQ(f.match.homeSwitchCount, (std::vector<int>{3, 0}));
  EXPECT_EQ(Ids(f.match.Home()->Players()), (std::vector<std::string>{"h9x", "h8x", "h7x"}));
  // Those going off are added to the bench list in pair order, and the three who came on are gone
  // from it.
  EXPECT_EQ(Ids(f.match.Home()->Substitutions()), (std::vector<std::string>{"h2", "h3", "h1"}));
  // Players: all coming on, then all going off.
  EXPECT_EQ(SwitchEvent({"h8x", "h7x"}, {"h3", "h1"}, kHome, 6, 110).args->PlayerIds(),
            (std::vector<std::string>{"h8x", "h7x", "h3", "h1"}));
}

TEST_F(TeamEventsTest, SwitchFailures) {
  EXPECT_THROW(SwitchEvent({"nobody"}, {"h2"}, kHome, 1, 1).Process(f.match), std::out_of_range);
  // Team 0 is neither Home (1) nor Away (2), so there is no team to change.
  EXPECT_THROW(SwitchEvent({"h9x"}, {"h2"}, TeamEnum{0}, 1, 1).Process(f.match), std::out_of_range);
  // A player coming on with nobody going off.
  EXPECT_THROW(SwitchEvent({"h9x"}, {}, kHome, 1, 1).Process(f.match), std::out_of_range);
}

// Both events take a player off without a replacement, so the journal shows a Destroy for each and
// no Init.
TEST_F(TeamEventsTest, RedAndSecondYellowSendThePlayerOff) {
  RedEvent red(kAway, "a2", 7, 130);
  DoubleYelloEvent second(kHome, "h3", 8, 140);
  EXPECT_EQ(red.args->ToString(),
            R"({"type":24,"team":2,"time":7,"players":["a2"],"args":[1100000],"gameTime":130})");
  EXPECT_EQ(second.args->ToString(),
            R"({"type":25,"team":1,"time":8,"players":["h3"],"args":[1200000],"gameTime":140})");
  f.Fire(red);
  f.Fire(second);
  // Each sending-off sends three notices: its own type first, then 39 and 0.
  EXPECT_EQ(f.Heard(), (std::vector<int>{24, 39, 0, 25, 39, 0}));
  EXPECT_EQ(f.journal, (Journal{"Destroy a2", "Destroy h3"}));
  EXPECT_EQ(Ids(f.match.Away()->Players()), (std::vector<std::string>{"a1", "a3"}));
  EXPECT_EQ(Ids(f.match.Home()->Players()), (std::vector<std::string>{"h1", "h2"}));
  // Sent off, not on the bench: the player keeps his slot in the read-out.
  EXPECT_EQ(f.match.PlayerStatus(2, {"a2"}),
            R"([{"number":2,"playerId":"a2","pos":10,"card":3,"hurt":0,"status":0}])");
  // The card value tells the two cases apart: 2 after a second yellow, 3 after the straight red
  // above.
  EXPECT_EQ(f.match.PlayerStatus(1, {"h3"}),
            R"([{"number":3,"playerId":"h3","pos":11,"card":2,"hurt":0,"status":0}])");
  EXPECT_THROW(RedEvent(TeamEnum{0}, "a2", 1, 1).Process(f.match), std::out_of_range);
  // h1 exists, but in the home team. The id is looked up in the team named by the event, so this
  // fails like an unknown id.
  EXPECT_THROW(DoubleYelloEvent(kAway, "h1", 1, 1).Process(f.match), std::out_of_range);
}

TEST_F(TeamEventsTest, ASlotChangeMovesThePlayerAndZeroEmptiesTheSlot) {
  RefineEvent move(kAway, "a3", 23);
  // A slot change takes no time and has no payload. With time 0 it is due as soon as the events
  // filed before it have fired.
  EXPECT_EQ(move.time, 0);
  EXPECT_EQ(move.args, nullptr);
  EXPECT_EQ(move.posId, 23);
  f.Fire(move);
  EXPECT_EQ(f.match.Away()->GetGrid(23).GetPlayer(), &f.AwayPlayer("a3"));
  // The id "0" stands for no player, so it is not looked up and the slot is left empty.
  RefineEvent(kAway, "0", 11).Process(f.match);
  EXPECT_EQ(f.match.Away()->GetGrid(11).GetPlayer(), nullptr);
  EXPECT_TRUE(f.listener->heard.empty());
  EXPECT_EQ(move.ToJsonString(f.match), std::nullopt);

  EXPECT_THROW(RefineEvent(TeamEnum{3}, "a3", 23).Process(f.match), std::out_of_range);
  EXPECT_THROW(RefineEvent(kAway, "nobody", 23).Process(f.match), std::out_of_range);
  // A known player is not enough: the slot must exist as well, and 65 lies outside the grid.
  EXPECT_THROW(RefineEvent(kAway, "a3", 65).Process(f.match), std::out_of_range);
}

TEST_F(TeamEventsTest, ASlotChangeFiresWithTheEventFiledBeforeIt) {
  // The slot change has time 0 but is filed behind a switch stamped 1, so it must wait. Fired
  // early, it would put h9x into slot 10 while h2 still holds it.
  test::LayRound(f.match, 1, 4,
                 {std::make_shared<SwitchEvent>(std::vector<std::string>{"h9x"},
                                                std::vector<std::string>{"h2"}, kHome, 1, 20),
                  std::make_shared<RefineEvent>(kHome, "h9x", 10)});
  f.match.Start();
  // A step moves the timeline by 1.6 / 60, about 0.0267, so step 37 ends near 0.987 and step 38
  // passes 1. Step 38 still started before 1, so it does not fire the switch.
  while (f.match.time < 1) {
    f.match.Step(1.0f / 60);
    if (f.match.time < 1) {
      EXPECT_EQ(f.match.Home()->GetGrid(10).GetPlayer(), &f.HomePlayer("h2"));
    }
  }
  // This step starts past 1, so the switch is due and the slot change follows within the same
  // step.
  f.match.Step(1.0f / 60);
  EXPECT_EQ(f.match.Home()->GetGrid(10).GetPlayer(), &f.HomePlayer("h9x"));
}

}  // namespace
}  // namespace Tobra
