/*
 * Checks the in-memory stance library and its JSON form against small texts written in the tests.
 * Most cases load one shared sample into a new collection, then look stances up by node and id,
 * edit them, or write them back and compare. A stance's place in the node arrays gives its type,
 * and carriers are stored as indexes into its placeholder list, so several cases watch what
 * loading, cloning and removal do to those links. The later cases build stances without a
 * collection and check the default layout, role bookkeeping and pitch geometry helpers.
 */
#include <gtest/gtest.h>

#include <string>

#include "match_engine/stance/StanceCollection.h"

namespace Tobra {
namespace {

// Coordinates are pasted in as raw text, not as floats, so a caller controls the exact spelling:
// 8.35, 1e39 or a quoted "nan" all reach the parser untouched. An empty `roles` gives an empty
// array.
std::string Placeholder(int atk, const std::string& x, const std::string& y,
                        const std::string& roles) {
  return "{\"atk\":" + std::to_string(atk) + ",\"pos\":[" + x + "," + y + "],\"roles\":[" + roles +
         "]}";
}

// A resource of three node arrays; node 1 holds two stances with id 7.
const std::string kSmall =
    "{\"maxStanceId\":40,\"nodes\":[[],[{\"id\":7,\"atk\":[3],\"def\":[],\"players\":[" +
    Placeholder(1, "22.5", "11", "1,6") + "," + Placeholder(2, "8.25", "8.35", "2") + "," +
    Placeholder(0, "0", "75", "") +
    "],\"posbBallers\":[0,2]},{\"id\":7,\"atk\":[],\"def\":[5],"
    "\"players\":[],\"posbBallers\":[]}],[{\"id\":9,\"atk\":[],\"def\":[],\"players\":[],"
    "\"posbBallers\":[]}]]}";

// Writes the arrays for nodes `from` to 29, each with a leading comma, so the result must follow
// at least one array. EmptyNodes(3) adds 27 and completes a text that already holds three.
std::string EmptyNodes(int from) {
  std::string out;
  for (int i = from; i < 30; ++i) out += ",[]";
  return out;
}

// The index is x * 10 + y, so left and right are ten apart while back and front are one apart.
// Grid 14 has x 1 and y 4, with 4, 24, 13 and 15 as its left, right, back and front; a neighbour
// past an edge is null.
TEST(StanceCollection, StartsWithThirtyEmptyNodesAndLinkedGrids) {
  const StanceCollection sc;
  ASSERT_EQ(sc.Nodes().size(), 30u);
  ASSERT_EQ(sc.Grids().size(), 30u);
  for (int i = 0; i < 30; ++i) {
    const StanceGrid& g = *sc.Grids()[i];
    EXPECT_EQ(sc.Nodes()[i]->NodeId(), i);
    EXPECT_EQ(g.node, sc.Nodes()[i].get());
    EXPECT_EQ(g.x, i / 10);
    EXPECT_EQ(g.y, i % 10);
    EXPECT_EQ(g.id, i);
    EXPECT_EQ(g.left, g.x > 0 ? sc.Grids()[i - 10].get() : nullptr);
    EXPECT_EQ(g.right, g.x < 2 ? sc.Grids()[i + 10].get() : nullptr);
    EXPECT_EQ(g.back, g.y > 0 ? sc.Grids()[i - 1].get() : nullptr);
    EXPECT_EQ(g.front, g.y < 9 ? sc.Grids()[i + 1].get() : nullptr);
  }
}

TEST(StanceCollection, DeserializeFillsTheGivenNodes) {
  StanceCollection sc;
  sc.Deserialize(kSmall);
  EXPECT_EQ(sc.MaxStanceId(), 40);
  EXPECT_TRUE(sc.Nodes()[0]->Stances().empty());
  EXPECT_EQ(sc.Nodes()[1]->Stances().size(), 2u);
  EXPECT_EQ(sc.Nodes()[2]->Stances().size(), 1u);
  // A text with fewer than 30 node arrays is accepted, and the nodes it doesn't reach stay empty.
  for (int i = 3; i < 30; ++i) EXPECT_TRUE(sc.Nodes()[i]->Stances().empty());
  // A lookup that fails gives null, not an exception, whether the node is empty, the id is unknown
  // or the node index is outside 0 to 29.
  EXPECT_EQ(sc.GetStance(5, 7), nullptr);
  EXPECT_EQ(sc.GetStance(1, 8), nullptr);
  EXPECT_EQ(sc.GetStance(-1, 7), nullptr);
  EXPECT_EQ(sc.GetStance(30, 7), nullptr);

  // Two stances with one id: the first in resource order.
  const StancePtr s = sc.GetStance(1, 7);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s, sc.Nodes()[1]->Stances()[0]);
  // The text has no type field: the type is the index of the node array the stance was found in.
  EXPECT_EQ(s->Type(), 1);
  EXPECT_EQ(sc.GetStance(2, 9)->Type(), 2);
  EXPECT_EQ(s->GetAtkRemainRoles(), std::vector<Role>{Role::DC});
  ASSERT_EQ(s->GetPlayers().size(), 3u);

  const auto& p = s->GetPlayers();
  EXPECT_TRUE(p[0]->Atk());
  EXPECT_FALSE(p[1]->Atk());  // "atk": 2 is the defending side
  EXPECT_FALSE(p[2]->Atk());
  EXPECT_EQ(p[0]->GetPosition(), (std::array<float, 2>{22.5f, 11}));
  EXPECT_EQ(p[0]->Pos().Z(), 0);
  EXPECT_EQ(p[0]->GetRoles(), (std::vector<Role>{Role::DL, Role::WBL}));
  EXPECT_TRUE(p[2]->GetRoles().empty());
  // The text lists carriers as [0,2], indexes into the players array. They must resolve to the
  // same placeholder objects, not to copies.
  ASSERT_EQ(s->GetPossibleBallers().size(), 2u);
  EXPECT_EQ(s->GetPossibleBallers()[0], p[0]);
  EXPECT_EQ(s->GetPossibleBallers()[1], p[2]);
}

// Loading doesn't clear first, so the same text twice doubles each node: 2 + 2 stances in node 1
// and 1 + 1 in node 2.
TEST(StanceCollection, DeserializeAppendsToWhatTheNodesHold) {
  StanceCollection sc;
  sc.Deserialize(kSmall);
  sc.Deserialize(kSmall);
  EXPECT_EQ(sc.Nodes()[1]->Stances().size(), 4u);
  EXPECT_EQ(sc.Nodes()[2]->Stances().size(), 2u);
}

// Quoted numbers count as numbers, with blanks around them (" 3 ") or a plus sign ("+5") allowed,
// and a coordinate may use an exponent, so 1e1 reads as 10.
TEST(StanceCollection, ValuesAreReadFromTheirTextForm) {
  StanceCollection sc;
  sc.Deserialize(
      "{\"maxStanceId\":\"12\",\"nodes\":[[{\"id\":\" 3 \",\"atk\":[\"4\"],\"def\":[],\"players\":"
      "[{\"atk\":\"1\",\"pos\":[\"8.35\",1e1],\"roles\":[\"+5\"]}],\"posbBallers\":[\"0\"]}]]}");
  EXPECT_EQ(sc.MaxStanceId(), 12);
  const StancePtr s = sc.GetStance(0, 3);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->GetAtkRemainRoles(), std::vector<Role>{Role::DCR});
  const auto& pp = s->GetPlayers()[0];
  EXPECT_TRUE(pp->Atk());
  EXPECT_EQ(pp->Pos().X(), 8.35f);  // parsed as a float, not through a double
  EXPECT_EQ(pp->Pos().Y(), 10.0f);
  EXPECT_EQ(pp->GetRoles(), std::vector<Role>{Role::DR});
}

TEST(StanceCollection, MalformedDataIsRejectedAndChangesNothing) {
  // Besides broken JSON and missing keys, the list holds values just out of reach: 2147483648 is
  // one more than a 32-bit int can hold, 1e39 is beyond the largest float, and carrier 0 points
  // into an empty players array.
  const std::string bad[] = {
      "",
      "{",
      "[]",
      "{\"nodes\":[]}",
      "{\"maxStanceId\":1}",
      "{\"maxStanceId\":1.5,\"nodes\":[]}",
      "{\"maxStanceId\":2147483648,\"nodes\":[]}",
      "{\"maxStanceId\":true,\"nodes\":[]}",
      "{\"maxStanceId\":1,\"nodes\":{}}",
      "{\"maxStanceId\":1,\"nodes\":[[{\"atk\":[],\"def\":[],\"players\":[],\"posbBallers\":[]}]]}",
      "{\"maxStanceId\":1,\"nodes\":[[{\"id\":1,\"atk\":[],\"def\":[],\"players\":[],"
      "\"posbBallers\":[0]}]]}",
      "{\"maxStanceId\":1,\"nodes\":[[{\"id\":1,\"atk\":[],\"def\":[],\"players\":[" +
          Placeholder(1, "\"nan\"", "1", "1") + "],\"posbBallers\":[]}]]}",
      "{\"maxStanceId\":1,\"nodes\":[[{\"id\":1,\"atk\":[],\"def\":[],\"players\":[" +
          Placeholder(1, "1e39", "1", "1") + "],\"posbBallers\":[]}]]}",
      "{\"maxStanceId\":1,\"nodes\":[[{\"id\":1,\"atk\":[],\"def\":[],\"players\":[{\"atk\":1,"
      "\"pos\":[1],\"roles\":[]}],\"posbBallers\":[]}]]}",
      "{\"maxStanceId\":1,\"nodes\":[[]" + EmptyNodes(1) + ",[]]}",  // 31 node arrays
      std::string(100, '[') + std::string(100, ']'),
  };
  // The collection is filled beforehand so that a half-applied load would show. Most of the bad
  // texts carry a maxStanceId of their own, which would replace 40 if it were stored before the
  // rest had been checked.
  for (const std::string& text : bad) {
    StanceCollection sc;
    sc.Deserialize(kSmall);
    EXPECT_THROW(sc.Deserialize(text), StanceDataError) << text;
    EXPECT_EQ(sc.MaxStanceId(), 40);
    EXPECT_EQ(sc.Nodes()[1]->Stances().size(), 2u);
    EXPECT_EQ(sc.Nodes()[0]->Stances().size(), 0u);
  }
}

TEST(StanceCollection, SerializeWritesTheResourceFormat) {
  StanceCollection sc;
  sc.Deserialize(kSmall);
  // Differs from the input in three ways: side 2 comes back as 0, positions are rounded to one
  // decimal (8.25 to 8.2, 8.35 to 8.4), and all 30 node arrays are written, although only three
  // were read.
  const std::string expected =
      "{\"maxStanceId\":40,\"nodes\":[[],[{\"id\":7,\"atk\":[3],\"def\":[],\"players\":[" +
      Placeholder(1, "22.5", "11", "1,6") + "," + Placeholder(0, "8.2", "8.4", "2") + "," +
      Placeholder(0, "0", "75", "") +
      "],\"posbBallers\":[0,2]},{\"id\":7,\"atk\":[],\"def\":[5],"
      "\"players\":[],\"posbBallers\":[]}],[{\"id\":9,\"atk\":[],\"def\":[],\"players\":[],"
      "\"posbBallers\":[]}]" +
      EmptyNodes(3) + "]}";
  EXPECT_EQ(sc.Serialize(), expected);

  // Once positions have one decimal the text reads back to itself.
  StanceCollection again;
  again.Deserialize(expected);
  EXPECT_EQ(again.Serialize(), expected);
}

TEST(StanceCollection, NewRemoveAndMoveStances) {
  StanceCollection sc;
  sc.Deserialize(kSmall);
  // A new stance takes the current maximum as its id and then raises it, so the maximum is the
  // next free id: 40 is handed out and 41 is left.
  const StancePtr made = sc.NewStance(4);
  EXPECT_EQ(made->StanceId(), 40);
  EXPECT_EQ(sc.MaxStanceId(), 41);
  EXPECT_EQ(made->Type(), 4);
  EXPECT_EQ(sc.GetStance(4, 40), made);
  EXPECT_EQ(made->GetPlayers().size(), 50u);

  // The move takes the stance out of its old node and updates its type with it, so type and node
  // stay in step.
  sc.ChangeStanceType(made, 6);
  EXPECT_EQ(sc.GetStance(4, 40), nullptr);
  EXPECT_EQ(sc.GetStance(6, 40), made);
  EXPECT_EQ(made->Type(), 6);

  sc.RemoveStance(1, 7);  // the first of the two
  ASSERT_EQ(sc.Nodes()[1]->Stances().size(), 1u);
  // With the first id 7 gone, the lookup finds the second one, known by its defending remain role
  // 5, which is DR.
  EXPECT_EQ(sc.GetStance(1, 7)->GetDefRemainRoles(), std::vector<Role>{Role::DR});
  sc.RemoveStance(1, 99);  // none: nothing happens
  EXPECT_EQ(sc.Nodes()[1]->Stances().size(), 1u);
  // Creating in a node that doesn't exist throws, unlike a lookup there, which gives null.
  EXPECT_THROW(sc.NewStance(30), std::out_of_range);
}

TEST(StanceCollection, CloneCopiesThroughTheTextForm) {
  StanceCollection sc;
  sc.Deserialize(kSmall);
  const StancePtr source = sc.GetStance(1, 7);
  // The copy gets a new id and goes to the end of the source's node.
  const StancePtr copy = sc.Clone(source);
  EXPECT_EQ(copy->StanceId(), 40);
  EXPECT_EQ(sc.MaxStanceId(), 41);
  EXPECT_EQ(copy->Type(), 1);
  EXPECT_EQ(sc.Nodes()[1]->Stances().back(), copy);
  ASSERT_EQ(copy->GetPlayers().size(), 3u);
  EXPECT_NE(copy->GetPlayers()[0], source->GetPlayers()[0]);
  // Carriers are rebuilt by index, so the copy's second carrier is its own third placeholder and
  // not the source's.
  EXPECT_EQ(copy->GetPossibleBallers()[1], copy->GetPlayers()[2]);
  // Read back from text: positions carry the written precision.
  EXPECT_EQ(copy->GetPlayers()[1]->Pos().X(), 8.2f);

  // Edits to the copy must not reach the source, which shows that placeholders and their role
  // lists aren't shared.
  copy->GetPlayers()[0]->SetPosition({1, 2});
  copy->RemoveRole(copy->GetPlayers()[0], Role::DL);
  EXPECT_EQ(source->GetPlayers()[0]->GetPosition(), (std::array<float, 2>{22.5f, 11}));
  EXPECT_EQ(source->GetPlayers()[0]->GetRoles().size(), 2u);
}

TEST(Stance, DefaultLayout) {
  Stance s(5);
  s.Init();
  const auto& p = s.GetPlayers();
  ASSERT_EQ(p.size(), 50u);
  EXPECT_TRUE(s.GetAtkRemainRoles().empty());
  EXPECT_TRUE(s.GetDefRemainRoles().empty());
  // Each side has five lines of five, with attackers at 0 to 24 and defenders from 25. The
  // defending spots are the attacking ones turned about the pitch centre: placeholder 0 at (11,
  // 7.5) becomes 25 at (110 - 11, 75 - 7.5) = (99, 67.5), with the same role DL.
  const struct {
    size_t index;
    bool atk;
    float x, y;
    Role role;
  } cases[] = {
      {0, true, 11, 7.5f, Role::DL},       {4, true, 11, 67.5f, Role::DR},
      {7, true, 19.8f, 37.5f, Role::DMC},  {24, true, 46.2f, 67.5f, Role::WFR},
      {25, false, 99, 67.5f, Role::DL},    {29, false, 99, 7.5f, Role::DR},
      {49, false, 63.8f, 7.5f, Role::WFR}, {47, false, 63.8f, 37.5f, Role::ST},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(p[c.index]->Atk(), c.atk) << c.index;
    EXPECT_NEAR(p[c.index]->Pos().X(), c.x, 1e-4) << c.index;
    EXPECT_NEAR(p[c.index]->Pos().Y(), c.y, 1e-4) << c.index;
    EXPECT_EQ(p[c.index]->GetRoles(), std::vector<Role>{c.role}) << c.index;
  }
}

TEST(Stance, EditingPlaceholdersAndRoles) {
  Stance s(1);
  const PlaceholderPtr a = s.AddPlayerPlaceHolder(true, {10, 20});
  const PlaceholderPtr b = s.AddPlayerPlaceHolder(false, {30, 40});
  // Adding a role on the placeholder itself bypasses the stance's remain lists, which are empty
  // here.
  EXPECT_TRUE(a->AddRole(Role::ST));
  EXPECT_FALSE(a->AddRole(Role::STL));  // one role per placeholder built by editing
  EXPECT_EQ(a->GetRoles(), std::vector<Role>{Role::ST});
  EXPECT_FALSE(a->RemoveRole(Role::STL));

  // Roles go back to the side's remain list and come from it.
  s.RemoveRole(a, Role::ST);
  EXPECT_TRUE(a->GetRoles().empty());
  EXPECT_EQ(s.GetAtkRemainRoles(), std::vector<Role>{Role::ST});
  s.AddRole(b, Role::ST);  // not in the defending remain list: nothing
  EXPECT_TRUE(b->GetRoles().empty());
  s.AddRole(a, Role::ST);
  EXPECT_EQ(a->GetRoles(), std::vector<Role>{Role::ST});
  EXPECT_TRUE(s.GetAtkRemainRoles().empty());

  // A placeholder that holds a role already refuses another and the remain list keeps it.
  const PlaceholderPtr c = s.AddPlayerPlaceHolder(true, {1, 1});
  // Gives DL to the placeholder and back so that it waits in the remain list, then fills the
  // placeholder with DC, leaving a role on offer and no room for it.
  c->AddRole(Role::DL);
  s.RemoveRole(c, Role::DL);
  c->AddRole(Role::DC);
  s.AddRole(c, Role::DL);
  EXPECT_EQ(c->GetRoles(), std::vector<Role>{Role::DC});
  EXPECT_EQ(s.GetAtkRemainRoles(), std::vector<Role>{Role::DL});

  // Possible carriers: no duplicates; a removed placeholder stays one but is not written.
  s.AddPossibleBaller(a);
  s.AddPossibleBaller(a);
  s.AddPossibleBaller(b);
  EXPECT_EQ(s.GetPossibleBallers().size(), 2u);
  // Removal returns the placeholder's ST to the attacking remain list behind DL. The carrier list
  // still holds both, but only b has an index to write, and that is now 0.
  s.RemovePlayerPlaceHolder(a);
  EXPECT_EQ(s.GetPlayers().size(), 2u);
  EXPECT_EQ(s.GetAtkRemainRoles(), (std::vector<Role>{Role::DL, Role::ST}));
  EXPECT_EQ(s.GetPossibleBallers().size(), 2u);
  EXPECT_NE(s.ToString().find("\"posbBallers\":[0]"), std::string::npos) << s.ToString();
  // A second removal must not return ST again, or the remain list would hold it twice.
  s.RemovePlayerPlaceHolder(a);  // no longer a placeholder of this stance
  EXPECT_EQ(s.GetAtkRemainRoles().size(), 2u);
  s.RemovePossibleBaller(b);
  EXPECT_EQ(s.GetPossibleBallers().size(), 1u);
}

TEST(StanceUtils, RoleSlotsZoneCentresAndMirror) {
  EXPECT_EQ(Utils::RoleToPosId(Role::VOID), -1);
  EXPECT_EQ(Utils::RoleToPosId(Role::WBR), 24);
  EXPECT_EQ(Utils::RoleToPosId(Role::ML), 30);
  EXPECT_EQ(Utils::RoleToPosId(Role::DL), 10);
  EXPECT_EQ(Utils::RoleToPosId(Role::ST), 52);
  EXPECT_EQ(Utils::RoleToPosId(Role::GK), 2);

  // The ones digit of a zone counts steps of 11 along X and the tens digit steps of 25 along Y.
  // Zone 18 is centred at (8.5 * 11, 1.5 * 25) = (93.5, 37.5).
  const struct {
    int zone;
    float x, y;
  } centres[] = {{18, 93.5f, 37.5f}, {0, 5.5f, 12.5f}, {29, 104.5f, 62.5f}, {14, 49.5f, 37.5f}};
  for (const auto& c : centres) {
    const CVector3 p = Utils::GetAGridCentrePoint(c.zone);
    EXPECT_EQ(p.X(), c.x);
    EXPECT_EQ(p.Y(), c.y);
    EXPECT_EQ(p.Z(), 0);
  }

  // Points are turned in place to (110 - x, 75 - y), and the height is kept.
  CVector3 points[] = {CVector3(10, 5, 1), CVector3(0, 75, 0)};
  Utils::Opposite(points);
  EXPECT_EQ(points[0].X(), 100);
  EXPECT_EQ(points[0].Y(), 70);
  EXPECT_EQ(points[0].Z(), 1);
  EXPECT_EQ(points[1].X(), 110);
  EXPECT_EQ(points[1].Y(), 0);
}

TEST(StancesTestData, TwoFixedStances) {
  const StancePtr a = StancesTestData::GetStance();
  const StancePtr b = StancesTestData::GetStance1();
  for (const StancePtr& s : {a, b}) {
    EXPECT_EQ(s->StanceId(), 1);
    EXPECT_EQ(s->Type(), 14);
    ASSERT_EQ(s->GetPlayers().size(), 3u);
    // The second and third placeholders share DCL but stand on opposite sides, so a role alone
    // doesn't identify a placeholder.
    EXPECT_EQ(s->GetPlayers()[0]->GetRoles(), std::vector<Role>{Role::DL});
    EXPECT_EQ(s->GetPlayers()[1]->GetRoles(), std::vector<Role>{Role::DCL});
    EXPECT_EQ(s->GetPlayers()[2]->GetRoles(), std::vector<Role>{Role::DCL});
    EXPECT_TRUE(s->GetPlayers()[1]->Atk());
    EXPECT_FALSE(s->GetPlayers()[2]->Atk());
  }
  EXPECT_EQ(a->GetPlayers()[2]->GetPosition(), (std::array<float, 2>{30, 30}));
  EXPECT_EQ(b->GetPlayers()[0]->GetPosition(), (std::array<float, 2>{50, 20}));
  EXPECT_EQ(b->GetPlayers()[2]->GetPosition(), (std::array<float, 2>{55, 22}));
}

}  // namespace
}  // namespace Tobra
