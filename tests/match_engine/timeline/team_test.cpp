// Playback teams: slots, line-ups, role tests, substitution, sending-off, slot changes, restart.
#include <stdexcept>

#include <gtest/gtest.h>

#include "match_engine/calc/MatchCalculator.h"
#include "match_engine/calc/TeamCalculator.h"
#include "tests/match_engine/playback_fixtures.h"

namespace Tobra::test {
namespace {

// Eleven a side in real slots, two substitutes on bench places 60 and 61.
std::shared_ptr<RoundData> Formation() {
  // A slot number is row * 10 + column. Entry i belongs to player i + 1, so h1 holds 2, h5 holds
  // 14, h7 holds 31 and h9 holds 34; the tests below rely on these pairs.
  static const int kSlots[] = {2, 10, 11, 13, 14, 30, 31, 33, 34, 51, 53};
  auto round = std::make_shared<RoundData>();
  auto team = [](const std::string& prefix) {
    auto t = std::make_shared<TeamData>();
    for (int i = 0; i < 11; ++i) {
      SPlayerData p;
      p.num = i + 1;
      p.playerId = prefix + std::to_string(i + 1);
      p.pos = Grid::Int2PosId(kSlots[i]);
      t->playersData.push_back(p);
    }
    for (int i = 0; i < 2; ++i) {
      SPlayerData sub;
      sub.num = 12 + i;
      sub.playerId = prefix + std::to_string(12 + i);
      // Row 6 lies past the slot rows 0 to 5: it gives the places 60 and 61, which have a number
      // but no Grid.
      sub.pos = {6, i};
      sub.status = 1;
      t->subPlayersData.push_back(sub);
    }
    return t;
  };
  round->home = team("h");
  round->away = team("a");
  round->homeSwitchCount = {3, 3};
  round->awaySwitchCount = {3, 3};
  return round;
}

// Every test starts from a fresh match with Formation() applied as round zero. Models are bound
// only where a test calls BindModels, so elsewhere the journal stays out of play.
class TeamTest : public ::testing::Test {
 protected:
  void SetUp() override {
    match.Init(CalculationMode::SingleThread);
    ApplyRoundZero(match, Formation());
    home = match.Home();
  }
  // Keeps the order of the list, because the tests compare line-up order as well as membership.
  std::vector<std::string> Ids(const std::vector<Player*>& list) const {
    std::vector<std::string> ids;
    for (const Player* p : list) ids.push_back(p->playerData.playerID);
    return ids;
  }
  // Looks through the whole team, so a player who was substituted or sent off is still found.
  Player& P(const std::string& id) { return home->GetPlayerByPlayerId(id); }

  // Binds models m1..m11 to the home side, m12..m22 to the away side.
  void BindModels() {
    match.AddEntityFactory("f", factory);
    match.SetEntityFactory("f");
  }

  // Must stay above factory, whose initializer takes it: members are initialized in the order they
  // are declared.
  Journal journal;
  std::shared_ptr<RecordingFactory> factory = std::make_shared<RecordingFactory>(journal);
  Match match;
  // Not owned: it points at match's home team and is set in SetUp once round zero is applied.
  Team* home = nullptr;
};

TEST_F(TeamTest, ThirtySlotsRowByRow) {
  std::vector<int> ids;
  for (const auto& g : home->Grids()) ids.push_back(g->GetPosId());
  std::vector<int> expected;
  for (int row = 0; row < 6; ++row) {
    for (int col = 0; col < 5; ++col) expected.push_back(row * 10 + col);
  }
  EXPECT_EQ(ids, expected);
  // Columns end at 4, so 5, 15 and 55 do not exist although their rows do; 60 is a bench place,
  // not a slot.
  for (int missing : {5, 15, 55, 60, -1}) EXPECT_THROW(home->GetGrid(missing), std::out_of_range);
}

TEST_F(TeamTest, TheLineUpFillsSlotsFieldAndBench) {
  EXPECT_EQ(Ids(home->Players()).size(), 11u);
  EXPECT_EQ(Ids(home->Substitutions()), (std::vector<std::string>{"h12", "h13"}));
  // The map keeps read order, the field first and the bench after it, hence h1 at the front and
  // h13 at the back.
  EXPECT_EQ(Ids(home->PlayersMap()).front(), "h1");
  EXPECT_EQ(Ids(home->PlayersMap()).back(), "h13");
  EXPECT_EQ(home->GetGrid(2).GetPlayer(), &P("h1"));
  EXPECT_EQ(P("h10").GetGrid(), &home->GetGrid(51));
  EXPECT_EQ(P("h13").posId, 61);
  EXPECT_EQ(P("h13").GetGrid(), nullptr);
  EXPECT_EQ(home->GetGrid(12).GetPlayer(), nullptr);
}

TEST_F(TeamTest, LineUpsThatDoNotFitFail) {
  Match other;
  other.Init(CalculationMode::SingleThread);
  TeamData duplicate;
  duplicate.playersData.resize(2);
  duplicate.playersData[0].playerId = duplicate.playersData[1].playerId = "x";
  // The two slots differ and both exist, which leaves the shared id as the only reason to fail.
  duplicate.playersData[0].pos = {0, 2};
  duplicate.playersData[1].pos = {1, 0};
  EXPECT_THROW(other.Home()->Init(&duplicate), std::invalid_argument);

  TeamData offGrid;
  offGrid.playersData.resize(1);
  // Row 1, column 5 would be slot 15, and columns stop at 4.
  offGrid.playersData[0].pos = {1, 5};
  EXPECT_THROW(other.Away()->Init(&offGrid), std::out_of_range);
  // The failed player must not stay behind in the map, so his slot has to be found before he is
  // entered.
  EXPECT_TRUE(other.Away()->PlayersMap().empty());

  TeamData injured;
  injured.subPlayersData.resize(1);
  injured.subPlayersData[0].playerId = "i";
  injured.subPlayersData[0].hurt = Hurt::Injury;
  // A new team, untouched by the failed Init calls above.
  Team team(&other, TeamEnum::Home);
  team.Init(&injured);
  EXPECT_TRUE(team.GetPlayerByPlayerId("i").injury);
}

TEST_F(TeamTest, RoleTestsGroupSlotsCoarsely) {
  struct Case {
    int slot;
    Role role;
  };
  const Case cases[] = {{2, Role::GK},   {10, Role::DL},  {11, Role::DC},  {12, Role::DC},
                        {13, Role::DC},  {14, Role::DR},  {20, Role::WBL}, {22, Role::DMC},
                        {24, Role::WBR}, {30, Role::ML},  {32, Role::MC},  {34, Role::MR},
                        {40, Role::AML}, {41, Role::AMC}, {44, Role::AMR}, {50, Role::WFL},
                        {52, Role::ST},  {54, Role::WFR}, {0, Role::VOID}, {4, Role::VOID}};
  Player& p = P("h4");
  for (const Case& c : cases) {
    // One player is moved through all the slots: his role is derived from the slot he holds now,
    // not from the one he was read with.
    home->RedefinePlayer("h4", c.slot);
    EXPECT_EQ(p.playerData.GetRole(), c.role) << c.slot;
    for (Role r : {c.role, Role::DCL, Role::DMCR, Role::STL, Role::VOID}) {
      // Only the exact coarse role matches. In slot 11 the role is DC, so IsA(DC) holds while
      // IsA(DCL) does not; in slot 0 the role is VOID, and even IsA(VOID) is false.
      EXPECT_EQ(p.playerData.IsA(r), r == c.role && r != Role::VOID) << c.slot;
    }
  }
  // Without a slot: GK by role, yet not a goalkeeper.
  Player& sub = P("h12");
  EXPECT_EQ(sub.playerData.GetRole(), Role::GK);
  EXPECT_FALSE(sub.playerData.IsA(Role::GK));
}

TEST_F(TeamTest, SwitchBringsTheSubstituteOnAndTakesThePlayerOff) {
  BindModels();
  Player& in = P("h12");
  Player& out = P("h5");
  // Gives the substitute a period of his own before he comes on, so that the test can see Switch
  // make it current.
  in.AddPeriod(CommandPeriod(1, 10));
  Grid& slot = home->GetGrid(14);
  // Drops what binding the models wrote, leaving only the entries made by Switch.
  journal.clear();
  // The first argument is the player coming on.
  home->Switch("h12", "h5", factory.get());
  EXPECT_EQ(Ids(home->Players()).back(), "h12");
  EXPECT_EQ(Ids(home->Players()).size(), 11u);
  // The incoming player leaves the bench list and the outgoing one is appended to it, so h5 stands
  // after h13.
  EXPECT_EQ(Ids(home->Substitutions()), (std::vector<std::string>{"h13", "h5"}));
  EXPECT_EQ(out.playerData.status, 3);
  // He takes over the bench place of the player who replaced him: h12 had 60.
  EXPECT_EQ(out.posId, 60);
  EXPECT_EQ(out.GetGrid(), nullptr);
  EXPECT_EQ(slot.GetPlayer(), &out);  // until the slot is given to another player
  EXPECT_EQ(in.CurrentPeroid(), 1);
  EXPECT_NE(in.CurrentSortables(), nullptr);
  // The old model goes before the new one is made. Binding used up m1 to m22, so the next model is
  // m23.
  EXPECT_EQ(journal, (Journal{"Destroy m5:h5", "Init m23:h12"}));
  EXPECT_EQ(out.model, nullptr);
  ASSERT_NE(in.model, nullptr);
  EXPECT_EQ(in.model->GetPlayer(), &in);

  // Without a factory the incoming player gets no model.
  home->Switch("h13", "h6", nullptr);
  EXPECT_EQ(P("h13").model, nullptr);
  EXPECT_EQ(P("h6").posId, 61);
}

TEST_F(TeamTest, UnknownPlayersAreLookupErrorsThatChangeNothing) {
  EXPECT_THROW(home->Switch("h12", "nobody", nullptr), std::out_of_range);
  // Ids are looked up within the team itself; a12 exists, but on the away side.
  EXPECT_THROW(home->Switch("a12", "h5", nullptr), std::out_of_range);
  EXPECT_THROW(home->SendOff("a1"), std::out_of_range);
  EXPECT_THROW(home->RedefinePlayer("a1", 12), std::out_of_range);
  // The player is known here and the slot is not: 60 is a bench place.
  EXPECT_THROW(home->RedefinePlayer("h1", 60), std::out_of_range);
  // Both lookups have to succeed before Switch touches a list. The first call named a valid
  // substitute, and he must still be on the bench.
  EXPECT_EQ(Ids(home->Substitutions()), (std::vector<std::string>{"h12", "h13"}));
  EXPECT_EQ(P("h5").playerData.status, 0);
  EXPECT_EQ(P("h1").GetGrid(), &home->GetGrid(2));
}

TEST_F(TeamTest, SendOffLeavesTheFieldButKeepsTheSlot) {
  BindModels();
  journal.clear();
  home->SendOff("h9");
  EXPECT_EQ(Ids(home->Players()).size(), 10u);
  // Unlike a player substituted off, one sent off does not join the bench list.
  EXPECT_EQ(Ids(home->Substitutions()).size(), 2u);
  EXPECT_EQ(P("h9").GetGrid(), &home->GetGrid(34));
  EXPECT_EQ(P("h9").model, nullptr);
  EXPECT_EQ(journal, (Journal{"Destroy m9:h9"}));
}

TEST_F(TeamTest, SlotChanges) {
  Player& p = P("h7");
  // h7 starts in slot 31. Slot and player refer to each other, and a change sets only the new
  // pair, so the two sides can disagree afterwards.
  home->RedefinePlayer("h7", 22);
  EXPECT_EQ(p.GetGrid(), &home->GetGrid(22));
  EXPECT_EQ(home->GetGrid(22).GetPlayer(), &p);
  EXPECT_EQ(home->GetGrid(31).GetPlayer(), &p);  // the old slot is not emptied
  // "0" empties a slot; its holder keeps his own reference.
  home->RedefinePlayer("0", 22);
  EXPECT_EQ(home->GetGrid(22).GetPlayer(), nullptr);
  EXPECT_EQ(p.GetGrid(), &home->GetGrid(22));
  // Taking an occupied slot: its previous holder keeps his reference too.
  home->RedefinePlayer("h8", 2);
  EXPECT_EQ(home->GetGrid(2).GetPlayer(), &P("h8"));
  EXPECT_EQ(P("h1").GetGrid(), &home->GetGrid(2));
}

TEST_F(TeamTest, ARestartPutsBackTheRoundZeroLineUp) {
  BindModels();
  // The next lines disturb each kind of state a restart must undo: list membership and order,
  // status, slots, cards and the display flags.
  home->Switch("h12", "h5", nullptr);
  home->SendOff("h9");
  home->RedefinePlayer("h7", 22);
  P("h1").playerData.card = Card::Red;
  P("h2").highLighted = true;
  P("h3").marked = true;

  match.InitMatch();
  std::vector<std::string> field;
  for (int i = 1; i <= 11; ++i) field.push_back("h" + std::to_string(i));
  // The order counts too: after the switch h12 stood last and h5 was missing.
  EXPECT_EQ(Ids(home->Players()), field);
  EXPECT_EQ(Ids(home->Substitutions()), (std::vector<std::string>{"h12", "h13"}));
  EXPECT_EQ(P("h1").playerData.card, Card::Void);
  EXPECT_EQ(P("h5").playerData.status, 0);  // no longer "substituted off"
  EXPECT_EQ(P("h5").GetGrid(), &home->GetGrid(14));
  EXPECT_EQ(P("h12").posId, 60);
  EXPECT_EQ(P("h12").playerData.status, 1);
  EXPECT_EQ(P("h7").GetGrid(), &home->GetGrid(31));
  // Nobody holds slot 22 in round zero, so refilling the line-up alone would leave h7 there; the
  // slots have to be emptied first.
  EXPECT_EQ(home->GetGrid(22).GetPlayer(), nullptr);
  EXPECT_EQ(P("h9").GetGrid(), &home->GetGrid(34));
  EXPECT_FALSE(P("h2").highLighted);
  EXPECT_FALSE(P("h3").marked);
  // Eleven on the field and two on the bench: reading the line-up again must not enter anyone
  // twice.
  EXPECT_EQ(home->PlayersMap().size(), 13u);
}

TEST_F(TeamTest, TheCalculationSideCopyFollowsTheReadOrder) {
  MatchCalculator mc(match);
  P("h4").injury = true;   // on the pitch and injured
  P("h13").injury = true;  // on the bench and injured
  home->Switch("h12", "h5", nullptr);
  const auto calc = match.Away()->GenCalculator(mc);
  EXPECT_EQ(calc->TeamId(), TeamEnum::Away);
  EXPECT_EQ(calc->match, &mc);
  // The away side attacks the goal at x = 0.
  EXPECT_EQ(calc->atkGoalPosition.X(), 0);
  // The keeper's slot 2 is in row 0.
  EXPECT_EQ(calc->lastLine, 0);
  ASSERT_EQ(calc->Grids().size(), 30u);
  // Slots are stored row by row, five to a row, so index 7 is row 1, column 2.
  EXPECT_EQ(calc->Grids()[7]->PosId(), 12);

  const auto h = home->GenCalculator(mc);
  std::vector<std::string> ids;
  for (const auto& p : h->PlayersMap()) ids.push_back(p->PlayerId());
  EXPECT_EQ(ids, Ids(home->PlayersMap()));
  // On the pitch: the players holding a slot, in read order (h5 has lost his, h12 has none yet).
  std::vector<std::string> pitch;
  for (const PlayerCalculator* p : h->Players()) pitch.push_back(p->PlayerId());
  EXPECT_EQ(pitch, (std::vector<std::string>{"h1", "h2", "h3", "h4", "h6", "h7", "h8", "h9", "h10",
                                             "h11"}));
  EXPECT_EQ(h->GetPlayerByPosId(13)->PlayerId(), "h4");
  std::vector<std::string> injured;
  for (const PlayerCalculator* p : h->Injury()) injured.push_back(p->PlayerId());
  // Injured players are gathered from pitch and bench alike, again in read order.
  EXPECT_EQ(injured, (std::vector<std::string>{"h4", "h13"}));
  EXPECT_FALSE(h->GetPlayerByPlayerId("h4")->CanMove());

  // Without a keeper the lowest row held counts; with nobody in a slot it is 5.
  home->ResetGrids();
  home->RedefinePlayer("h9", 34);
  home->RedefinePlayer("h10", 51);
  EXPECT_EQ(home->GenCalculator(mc)->lastLine, 3);
  home->ResetGrids();
  EXPECT_EQ(home->GenCalculator(mc)->lastLine, 5);
}

TEST_F(TeamTest, ThePreviewRebuildsTheFieldOnly) {
  // Set by hand because InitInAnimationModel is expected to clear it when the preview is built.
  match.settingTime = true;
  TeamData preview;
  preview.playersData.resize(2);
  preview.playersData[0].playerId = "p1";
  preview.playersData[0].pos = {0, 2};
  preview.playersData[1].playerId = "h1";  // a new player, though the id was read before
  preview.playersData[1].pos = {5, 2};
  home->InitInAnimationModel(preview);
  EXPECT_EQ(Ids(home->Players()), (std::vector<std::string>{"p1", "h1"}));
  // The map is replaced, not extended: it drops from thirteen players to two. The bench list keeps
  // its players, although their ids are no longer in the map.
  EXPECT_EQ(Ids(home->PlayersMap()), (std::vector<std::string>{"p1", "h1"}));
  EXPECT_EQ(Ids(home->Substitutions()), (std::vector<std::string>{"h12", "h13"}));
  EXPECT_EQ(home->GetGrid(52).GetPlayer(), &P("h1"));
  // h2 held this slot before the preview, so slots the preview does not fill are emptied.
  EXPECT_EQ(home->GetGrid(10).GetPlayer(), nullptr);
  EXPECT_FALSE(match.settingTime);
}

}  // namespace
}  // namespace Tobra::test
