// Instructions of a round: tactics, slot changes and substitutions, duties, in the order their
// events are filed, and the rejection of instructions that cannot be played.
#include <gtest/gtest.h>

#include "tests/match_engine/calc/calc_fixtures.h"
#include "tests/match_engine/calc/lifecycle_support.h"
#include "match_engine/calc/MatchCalculator.h"
#include "match_engine/events/CommentaryEvents.h"
#include "match_engine/events/NotificationEvents.h"
#include "match_engine/stance/StanceCollection.h"
#include "match_engine/timeline/Match.h"
#include "tests/match_engine/calc/placing_choreography.h"

namespace Tobra {
namespace {

using test::Names;
using test::Play;
using test::SwitchOf;
using test::TacticsOf;
using test::Zero;
using Strings = std::vector<std::string>;

// Renders rounds with instructions through MatchCalculator and reads back the filed events, the
// calculator's teams, the playback match and the round record itself. The fixture first plays
// round 0, which brings the line-ups, and round 1, so a test starts with both elevens on the pitch
// and an earlier period behind it. RoundTwo then renders round 2 and returns the names filed ahead
// of Display. Rejections are judged by the DescriptionError thrown and by an unchanged number of
// periods.
class InstructionsTest : public ::testing::Test {
 protected:
  InstructionsTest() {
    match.Init(CalculationMode::SingleThread);
    auto c = std::make_unique<test::PlacingChoreography>();
    choreography = c.get();
    mc.SetChoreography(std::move(c));
    auto sc = std::make_shared<StanceCollection>();
    sc->SetMaxStanceId(127);
    sc->NewStance(14);
    mc.SetStanceData(sc);
    mc.Render(Zero());
    mc.Render(Play(1));
  }

  // Round 2 with the instructions; the events filed before the period start (a Display).
  Strings RoundTwo(std::vector<Instruction> instructions) {
    auto two = Play(2);
    two->instructions = std::move(instructions);
    // Kept so that a test can look at what Render wrote back into the record, such as
    // instructionsDic.
    round = two;
    mc.Render(two);
    Strings names = Names(*match.Periods().back());
    // Cuts at the first Display, so events of the running period stay out of the comparison;
    // without a Display the whole list would be returned.
    return Strings(names.begin(), std::find(names.begin(), names.end(), "Display"));
  }

  // Gives the ids in the team's own order, in which substitutes stand behind the players who
  // stayed on.
  Strings OnPitch(const TeamCalculator& team) {
    Strings ids;
    for (const PlayerCalculator* p : team.Players()) ids.push_back(p->PlayerId());
    return ids;
  }

  // The index counts from the start of the latest period, and an event of another class at that
  // place throws std::bad_cast.
  const SwitchEvent& SwitchAt(size_t i) {
    return dynamic_cast<const SwitchEvent&>(*(*match.Periods().back())[i]);
  }

  Match match;
  MatchCalculator mc{match};
  test::PlacingChoreography* choreography = nullptr;
  std::shared_ptr<RoundData> round;
};

// The filing order goes by kind, not by the order of the instructions. Tactics come first, home
// before away although away is listed first here; then the slot changes made at once, in list
// order; then the Switch with the Refine of the player coming on; last the formation updates, home
// before away. The injury files no event and ends up in instructionsDic under team name plus
// player id.
TEST_F(InstructionsTest, EventsInTheirFilingOrder) {
  Instruction injury;
  injury.type = InstructionType::Injury;
  injury.team = TeamEnum::Home;
  injury.data = {JsonValue::MakeString("h10")};
  const Strings before = RoundTwo({
      SwitchOf(TeamEnum::Home, 60, "h31"),  // going off
      TacticsOf(TeamEnum::Away, 0, 2),
      SwitchOf(TeamEnum::Home, 32, "h33"),  // a slot change, made at once
      SwitchOf(TeamEnum::Home, 31, "hs1"),  // coming on
      injury,
      SwitchOf(TeamEnum::Away, 13, "0"),  // empties the slot
      TacticsOf(TeamEnum::Home, 1, 4),
  });
  EXPECT_EQ(before, (Strings{"UpdateTactics", "UpdateTactics", "Refine h33 32", "Refine 0 13",
                             "Switch", "Refine hs1 31", "UpdateFormation", "UpdateFormation"}));
  const SortableList<Event>& events = *match.Periods().back();
  EXPECT_EQ(events[0]->args->teamId, TeamEnum::Home);
  EXPECT_EQ(events[1]->args->teamId, TeamEnum::Away);
  EXPECT_EQ(events[2]->time, 0);  // slot changes carry no time
  // Slot 60 takes h31 off and slot 31 brings hs1 on, so two instructions that stand apart in the
  // list end up in one event.
  EXPECT_EQ(SwitchAt(4).on, Strings{"hs1"});
  EXPECT_EQ(SwitchAt(4).off, Strings{"h31"});
  EXPECT_EQ(events[6]->args->teamId, TeamEnum::Home);
  EXPECT_EQ(events[7]->args->teamId, TeamEnum::Away);
  // The previous round ended at step 131: everything before the start is stamped there.
  EXPECT_EQ(events[4]->time, 131 * 0.2f);

  TeamCalculator& home = *mc.home;
  EXPECT_EQ(OnPitch(home).back(), "hs1");
  EXPECT_EQ(home.GetPlayerByPosId(31)->PlayerId(), "hs1");
  EXPECT_EQ(home.GetPlayerByPosId(32)->PlayerId(), "h33");
  EXPECT_FALSE(home.IsOnPitch(*home.GetPlayerByPlayerId("h31")));
  EXPECT_EQ(mc.away->GetPlayerByPosId(13), nullptr);
  ASSERT_TRUE(round->instructionsDic.has_value());
  // Switches and tactics leave no entry in the dictionary; the injury is the only one here.
  ASSERT_EQ(round->instructionsDic->size(), 1u);
  EXPECT_EQ(round->instructionsDic->at(0).first, "Homeh10");

  // The substitute's commands of the round reach the playback side; those of the player who
  // went off do not.
  EXPECT_EQ(match.home->GetPlayerByPlayerId("hs1").Periods().size(), 1u);
  EXPECT_EQ(match.home->GetPlayerByPlayerId("hs1").Periods()[0]->Index(), 2);
  EXPECT_EQ(match.home->GetPlayerByPlayerId("h31").Periods().size(), 1u);
}

// Arrivals and departures are paired from the end of the list: as2 replaces a51 first, then as1
// replaces a30. The Switch lists, the Refine events and the new places in the team follow that
// order.
TEST_F(InstructionsTest, SubstitutionsPairLastFirst) {
  const Strings before = RoundTwo({
      SwitchOf(TeamEnum::Away, 60, "a30"),
      SwitchOf(TeamEnum::Away, 61, "a51"),
      SwitchOf(TeamEnum::Away, 30, "as1"),
      SwitchOf(TeamEnum::Away, 52, "as2"),
  });
  EXPECT_EQ(before, (Strings{"Switch", "Refine as2 52", "Refine as1 30", "UpdateFormation"}));
  EXPECT_EQ(SwitchAt(0).on, (Strings{"as2", "as1"}));
  EXPECT_EQ(SwitchAt(0).off, (Strings{"a51", "a30"}));
  EXPECT_EQ(SwitchAt(0).args->teamId, TeamEnum::Away);
  TeamCalculator& away = *mc.away;
  // a30 and a51 are gone, the other nine keep their order, and the substitutes follow in pairing
  // order.
  EXPECT_EQ(OnPitch(away),
            (Strings{"a2", "a10", "a11", "a13", "a14", "a31", "a33", "a34", "a53", "as2", "as1"}));
  // The second substitute takes another slot than the player he replaces: the slot left is
  // empty, so no pick finds the player who went off.
  EXPECT_EQ(away.GetPlayerByPosId(51), nullptr);
  EXPECT_EQ(away.GetPlayerByPosId(52)->PlayerId(), "as2");
}

// A slot instruction is read by where the player is now: on the pitch it means a move, on the
// bench it means coming on. The second call lists hs2 ahead of h10 and still forms a pair, so
// arrivals may be named before departures.
TEST_F(InstructionsTest, SlotChangeAgainstSubstitution) {
  // A player on the pitch named with a slot is moved there: no switch event.
  EXPECT_EQ(RoundTwo({SwitchOf(TeamEnum::Home, 32, "h31")}),
            (Strings{"Refine h31 32", "UpdateFormation"}));
  EXPECT_EQ(mc.home->Players().size(), 11u);
  // Coming on needs a player going off.
  EXPECT_EQ(RoundTwo({SwitchOf(TeamEnum::Home, 31, "hs2"), SwitchOf(TeamEnum::Home, 60, "h10")}),
            (Strings{"Switch", "Refine hs2 31", "UpdateFormation"}));
}

// A foul files nothing ahead of the period start; it is only registered in the dictionary, under
// "Awaya10".
TEST_F(InstructionsTest, InstructionsWithoutSwitchOrTacticsMakeNoEvent) {
  Instruction foul;
  foul.type = InstructionType::Foul;
  foul.team = TeamEnum::Away;
  foul.data = {JsonValue::MakeString("a10")};
  EXPECT_TRUE(RoundTwo({foul}).empty());
  EXPECT_EQ(round->instructionsDic->at(0).first, "Awaya10");
}

TEST_F(InstructionsTest, DutiesAfterFormations) {
  auto two = Play(2);
  two->instructions = std::vector<Instruction>{SwitchOf(TeamEnum::Home, 32, "h31")};
  two->awayDuty = DutyList{{"a2"}};
  two->homeDuty = DutyList{{"h10", "h11"}};
  mc.Render(two);
  // The comparison takes the first five names, so the period must hold at least five events.
  const Strings names = Names(*match.Periods().back());
  EXPECT_EQ(
      Strings(names.begin(), names.begin() + 5),
      (Strings{"Refine h31 32", "UpdateFormation", "UpdateDuties", "UpdateDuties", "Display"}));
  // The duties must be found on the match timeline at 131 * 0.2 = 26.2, where round 1 ended, and
  // not only after round 2 has begun.
  const float stamp = 131 * 0.2f;
  ASSERT_NE(match.homeDuty.Get(stamp), nullptr);
  EXPECT_EQ(*match.homeDuty.Get(stamp), *two->homeDuty);
  EXPECT_EQ(*match.awayDuty.Get(stamp), *two->awayDuty);
}

// Descriptions the calculation cannot play are rejected with the round and the cause, and none
// of the round reaches the timeline.
TEST_F(InstructionsTest, UnplayableRoundsAreRejected) {
  // change spoils a fresh, playable round 2, and cause is a piece of the message that must name
  // what is wrong.
  struct Case {
    std::string name;
    std::function<void(RoundData&)> change;
    std::string cause;
  };
  const std::vector<Case> cases = {
      {"attacking team 3",
       [](RoundData& r) {
         r.atk = TeamEnum{3};
         r.def = TeamEnum{0};
       },
       "attacking team is 3"},
      {"defending team 0", [](RoundData& r) { r.def = TeamEnum{0}; }, "defending team is 0"},
      {"unknown player going off",
       [](RoundData& r) {
         r.instructions = std::vector<Instruction>{SwitchOf(TeamEnum::Home, 60, "x")};
       },
       "has no player x"},
      {"unknown player coming on",
       [](RoundData& r) {
         r.instructions = std::vector<Instruction>{SwitchOf(TeamEnum::Home, 31, "x")};
       },
       "has no player x"},
      {"more coming on than going off",
       [](RoundData& r) {
         // Two arrivals, hs1 and hs2, stand against one departure, h31, so pairing would leave one
         // substitute with nobody to replace.
         r.instructions = std::vector<Instruction>{SwitchOf(TeamEnum::Home, 60, "h31"),
                                                   SwitchOf(TeamEnum::Home, 31, "hs1"),
                                                   SwitchOf(TeamEnum::Home, 32, "hs2")};
       },
       "brings on 2 players but takes off 1"},
      {"switch of team 0",
       [](RoundData& r) {
         r.instructions = std::vector<Instruction>{SwitchOf(TeamEnum{0}, 31, "h31")};
       },
       "names team 0"},
      {"slot that is no slot",
       [](RoundData& r) {
         // A slot is row times ten plus column, so 15 would be row 1, column 5, outside the
         // columns 0 to 4.
         r.instructions = std::vector<Instruction>{SwitchOf(TeamEnum::Home, 15, "h31")};
       },
       "slot 15 is no formation slot"},
      {"slot that is no number",
       [](RoundData& r) {
         Instruction ins = SwitchOf(TeamEnum::Home, 0, "h31");
         // Built with a number first, then overwritten with text: "3x" must be refused as a whole
         // and not read as 3.
         ins.data[0] = JsonValue::MakeString("3x");
         r.instructions = std::vector<Instruction>{ins};
       },
       "switch slot 3x"},
      {"switch without a player",
       [](RoundData& r) {
         Instruction ins = SwitchOf(TeamEnum::Home, 60, "h31");
         ins.data.pop_back();
         r.instructions = std::vector<Instruction>{ins};
       },
       "needs a slot and a player id"},
      {"empty key attacker slot",
       [](RoundData& r) {
         // Pushed on top of the pair from Play. Slot 12 exists in the grid, but nobody stands
         // there in this line-up, which is enough to refuse an attacker.
         r.keyPlayers.push({12, 0});
       },
       "key attacker slot 12 of team 1"},
      {"key attacker slot that is no slot",
       [](RoundData& r) {
         r.keyPlayers.push({60, 0});
       },
       "key attacker slot 60"},
      {"key defender slot that is no slot",
       [](RoundData& r) {
         r.keyPlayers.push({31, 15});
       },
       "key defender slot 15 of team 2"},
      {"penalty shooter slot empty",
       [](RoundData& r) {
         r.roundType = RoundType::Penalty;
         // A kick starts with team and shooter slot. The first one names an occupied slot, so the
         // check has to reach the second, where slot 22 of the away side is empty.
         r.penalty = std::vector<std::array<int, 3>>{{1, 51, 1}, {2, 22, 0}};
       },
       "penalty shooter slot 22 of team 2"},
      {"penalty of team 3",
       [](RoundData& r) {
         r.roundType = RoundType::Penalty;
         r.penalty = std::vector<std::array<int, 3>>{{3, 51, 1}};
       },
       "penalty kick names team 3"},
  };
  for (const Case& c : cases) {
    const size_t periods = match.Periods().size();
    // A new record for each case, since change alters it. The calculator stays the same
    // throughout, so a rejected round must not block the next one.
    auto two = Play(2);
    c.change(*two);
    try {
      mc.Render(two);
      // A missing error is reported here. An exception of another type is not caught below and
      // fails the test by itself.
      ADD_FAILURE() << c.name << ": no error";
    } catch (const DescriptionError& e) {
      const std::string what = e.what();
      EXPECT_NE(what.find("Round 2"), std::string::npos) << c.name << ": " << what;
      EXPECT_NE(what.find(c.cause), std::string::npos) << c.name << ": " << what;
    }
    EXPECT_EQ(match.Periods().size(), periods) << c.name;
  }
  // An empty defender slot names nobody and is played.
  auto two = Play(2);
  // An empty slot 22 was refused for a penalty shooter above. For a defender it is accepted,
  // provided it is a slot at all, which 15 was not.
  two->keyPlayers.push({31, 22});
  mc.Render(two);
  EXPECT_EQ(match.Periods().back()->Index(), 2);
}

// Round 0 carries the line-ups, so round 1 cannot come first. A negative index is refused too, and
// so is a round 0 whose roundTime is 0.
TEST(RoundOrderTest, ARoundBeforeRoundZeroIsRejected) {
  Match match;
  match.Init(CalculationMode::SingleThread);
  MatchCalculator mc(match);
  EXPECT_THROW(mc.Render(Play(1)), DescriptionError);
  auto negative = Play(-1);
  EXPECT_THROW(mc.Render(negative), DescriptionError);
  EXPECT_THROW(mc.Render(Zero(0, 300)), DescriptionError);
}

// A missing choreography is reported as std::logic_error. Round 0 renders without one and adds no
// period, so the list is still empty after the failed round 1.
TEST(RoundOrderTest, WithoutAChoreographyARoundCannotBePlayed) {
  Match match;
  match.Init(CalculationMode::SingleThread);
  MatchCalculator mc(match);
  mc.Render(Zero());
  EXPECT_THROW(mc.Render(Play(1)), std::logic_error);
  EXPECT_TRUE(match.Periods().empty());
}

}  // namespace
}  // namespace Tobra
