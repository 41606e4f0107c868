// The round list reader: value kinds, reading order, history, seek target, all-or-nothing reads.
#include <cctype>
#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "match_engine/intake/DefaultInterpreter.h"
#include "tests/match_engine/intake/description_fixtures.h"

namespace Tobra::test {
namespace {

using ::testing::HasSubstr;
using Rounds_ = std::vector<std::shared_ptr<RoundData>>;

// Reduces a list to its round indices in list order, so a single vector comparison shows which
// rounds came back, in what order and whether one came twice.
std::vector<int> Indices(const Rounds_& rounds) {
  std::vector<int> out;
  for (const auto& r : rounds) out.push_back(r->roundIndex);
  return out;
}

// Takes the stack by value, so popping leaves the round's own stack alone. The result runs from
// the top down, the reverse of pushing: {10, 0} pushed before {30, 21} gives {{30, 21}, {10, 0}}.
std::vector<std::array<int, 2>> Drain(std::stack<std::array<int, 2>> s) {
  std::vector<std::array<int, 2>> out;
  for (; !s.empty(); s.pop()) out.push_back(s.top());
  return out;
}

// One description read by a fresh reader: either the rounds it yields (and a check of them) or
// an error whose message holds every listed fragment.
struct ReadCase {
  // Also becomes the test's name after ReaderCases' name generator has replaced the punctuation,
  // so two names must still differ once that is done.
  const char* name;
  // A function rather than a string, so the text is built when the test runs and not while the
  // static table is being initialised.
  std::function<std::string()> description;
  // Expected indices for a successful read. They are not looked at when `error` has entries; empty
  // here with an empty `error` means a read that succeeds and yields nothing.
  std::vector<int> rounds;
  // A non-empty list selects the failure branch. Each fragment may stand anywhere in the message;
  // their order is not checked.
  std::vector<std::string> error;
  // Null where the indices alone say enough. It is called only after a successful read.
  std::function<void(const Rounds_&)> check;
};

// Works on its own copy and returns it, so calls can be nested and the argument stays as it was.
// It reaches top-level keys only; cases that change something deeper edit a local Json directly.
Json With(Json round, const std::string& key, Json value) {
  round[key] = std::move(value);
  return round;
}
Json Without(Json round, const std::string& key) {
  round.erase(key);
  return round;
}
// A round in the penalty shape: "st" is taken out and "po" holds two kicks of three integers each.
// `type` goes into "rt", which decides whether the reader demands "st" or "po".
Json PenaltyRound(int index, int type) {
  Json r = Without(PlayRound(index), "st");
  r["rt"] = type;
  r["po"] = Json::array({Json::array({1, 51, 1}), Json::array({2, 53, 0})});
  return r;
}
// The two colours and two shines all have different values (1, 2, 3, 4), so a mix-up between these
// fields shows in the check. "gpos" deliberately holds one integer and one string of digits.
Json Skill() {
  return Json{
      {"ac", 100}, {"sid", "s1"}, {"gclr", 1}, {"gsie", 2}, {"hclr", 3},
      {"hsie", 4}, {"hpos", 51},  {"ht", 1},   {"gt", 2},   {"gpos", Json::array({2, "13"})}};
}

const ReadCase kCases[] = {
    {"round zero fills configuration, line-ups, tactics, counts and duties",
     [] { return Description({RoundZero(12.5f)}); },
     {0},
     {},
     [](const Rounds_& r) {
       const RoundData& z = *r[0];
       EXPECT_EQ(z.matchConfig.randomSeed, 11156462);
       EXPECT_EQ(z.matchConfig.roundTime, 15.0f);
       EXPECT_EQ(z.matchConfig.roundDuring, 300.0f);
       // ASSERT_TRUE leaves just this lambda, before the pointers below are dereferenced. That
       // works because the lambda returns void, which the fatal gtest macros need.
       ASSERT_TRUE(z.home && z.away);
       ASSERT_EQ(z.home->playersData.size(), 11u);
       EXPECT_EQ(z.home->playersData[0].playerId, "h1");
       EXPECT_EQ(z.home->playersData[0].pos, (std::array<int, 2>{0, 2}));
       EXPECT_EQ(z.home->playersData[9].pos, (std::array<int, 2>{5, 1}));
       ASSERT_EQ(z.home->subPlayersData.size(), 1u);
       EXPECT_EQ(z.home->subPlayersData[0].pos, (std::array<int, 2>{6, 0}));
       EXPECT_EQ(z.homeTactics, (std::vector<std::vector<int>>{{3}, {1, 2}}));
       EXPECT_EQ(z.homeSwitchCount, (std::vector<int>{3, 3}));
       ASSERT_TRUE(z.homeDuty && z.awayDuty);
       EXPECT_EQ(*z.homeDuty, (DutyList{{"h1"}, {"h8"}}));
       // An absent "c" leaves the optional unset, which is different from an instruction list that
       // is present but empty.
       EXPECT_FALSE(z.instructions.has_value());
     }},
    {"a play round with its defaults",
     [] { return Rounds(1, 1); },
     {0, 1},
     {},
     [](const Rounds_& r) {
       const RoundData& p = *r[1];
       EXPECT_EQ(p.atk, TeamEnum::Home);
       EXPECT_EQ(p.def, TeamEnum::Away);
       EXPECT_EQ(p.finishedType, FinishedType::Goal);
       EXPECT_FALSE(p.lastRound);
       EXPECT_EQ(p.homeStatistics.size(), 15u);
       ASSERT_EQ(p.homePlayersStatistics.size(), 1u);
       EXPECT_EQ(p.homePlayersStatistics[0].id, "h1");
       EXPECT_EQ(p.homePlayersStatistics[0].power, 1.5f);
       EXPECT_EQ(p.homePlayersStatistics[0].goal, 1);
       EXPECT_EQ(p.homePlayersStatistics[0].score, 6.5f);
       EXPECT_TRUE(p.awayPlayersStatistics.empty());
       EXPECT_EQ(p.firstKeyPlayer, -1);
       EXPECT_TRUE(p.notRender);
       EXPECT_TRUE(p.skills.empty());
       EXPECT_FALSE(p.homeDuty.has_value());
       EXPECT_FALSE(p.penalty.has_value());
       EXPECT_EQ(p.hAllIn, 0);
     }},
    {"key phases are pushed in order, the last pair on top",
     [] { return Description({PlayRound(1)}); },
     {1},
     {},
     [](const Rounds_& r) {
       // Entry i of "a" is paired with entry i of "d", as {attacker, defender}.
       EXPECT_EQ(Drain(r[0]->keyPlayers), (std::vector<std::array<int, 2>>{{30, 21}, {10, 0}}));
     }},
    {"extra defender slots are ignored",
     [] {
       Json r = PlayRound(1);
       // The number of pairs follows "a". With one attacker only d[0] is used, and "junk", which
       // is no integer, raises no error because it is not read. A "d" shorter than "a" is an error
       // instead.
       r["st"] = {{"a", Json::array({10})}, {"d", Json::array({0, "junk"})}};
       return Description({r});
     },
     {1},
     {},
     [](const Rounds_& r) {
       EXPECT_EQ(Drain(r[0]->keyPlayers), (std::vector<std::array<int, 2>>{{10, 0}}));
     }},
    {"penalty rounds need po and may lack st",
     [] {
       return Description(
           {PenaltyRound(1, 3), PenaltyRound(2, 4), PenaltyRound(3, 6), PenaltyRound(4, -1)});
     },
     {1, 2, 3, 4},
     {},
     [](const Rounds_& r) {
       ASSERT_TRUE(r[0]->penalty.has_value());
       EXPECT_EQ(*r[0]->penalty, (std::vector<std::array<int, 3>>{{1, 51, 1}, {2, 53, 0}}));
       // Without "st" there are no phases to push, so the stack is empty and the read still
       // succeeds.
       EXPECT_TRUE(r[0]->keyPlayers.empty());
     }},
    {"a normal round may lack po", [] { return Description({PlayRound(1)}); }, {1}, {}, nullptr},
    {"corner needs st",
     [] { return Description({Without(With(PlayRound(1), "rt", 5), "st")}); },
     {},
     {"Round 1", "missing the required key \"st\""},
     nullptr},
    {"penalty round needs po",
     [] { return Description({With(PlayRound(1), "rt", 3)}); },
     {},
     {"Round 1", "\"po\""},
     nullptr},
    {"optional keys: all-in flags, instructions, duties, skills",
     [] {
       Json r = PlayRound(2);
       r["hAllIn"] = 1;
       r["aAllIn"] = nullptr;
       // The entries of "d" may mix kinds: a number, a string and a raw number token. They are
       // kept as values and only interpreted by whoever asks for them as text or integer.
       r["c"] = Json::array({{{"t", 0}, {"d", Json::array({60, "h12", Raw("7.50")})}, {"tm", 1}},
                             {{"t", 7}, {"d", Json::array({"1", "2"})}, {"tm", 5}}});
       // Only the away list is given, so the two sides must be filled independently: awayDuty is
       // set and homeDuty stays unset.
       r["d"] = {{"a", Json::array({Json::array({"a3", "a4"})})}};
       r["sk"] = Json::array({Skill(), With(Skill(), "gpos", Json::array())});
       return Description({r});
     },
     {2},
     {},
     [](const Rounds_& r) {
       const RoundData& p = *r[0];
       EXPECT_EQ(p.hAllIn, 1);
       // The key was given as null, which reads like a missing key and leaves the flag at 0.
       EXPECT_EQ(p.aAllIn, 0);
       ASSERT_TRUE(p.instructions.has_value());
       ASSERT_EQ(p.instructions->size(), 2u);
       const Instruction& sw = (*p.instructions)[0];
       EXPECT_EQ(sw.type, InstructionType::Switch);
       EXPECT_EQ(sw.team, TeamEnum::Home);
       ASSERT_EQ(sw.data.size(), 3u);
       int slot = 0;
       EXPECT_TRUE(sw.data[0].AsIntegerText(slot));
       EXPECT_EQ(slot, 60);
       EXPECT_EQ(sw.data[1].Text(), "h12");
       // The number keeps its written form. Going through a floating-point value and back would
       // lose the trailing zero and give "7.5".
       EXPECT_EQ(sw.data[2].Text(), "7.50");
       // The team number is stored as it stands and not limited to the two sides.
       EXPECT_EQ((*p.instructions)[1].team, TeamEnum{5});
       EXPECT_FALSE(p.homeDuty.has_value());
       ASSERT_TRUE(p.awayDuty.has_value());
       EXPECT_EQ(*p.awayDuty, (DutyList{{"a3", "a4"}}));
       ASSERT_EQ(p.skills.size(), 2u);
       const SkillData& s = p.skills[0];
       EXPECT_EQ(s.ac, 100);
       EXPECT_EQ(s.sid, "s1");
       // Keys starting with "g" fill the object fields and those starting with "h" the subject
       // fields: "gclr" 1 and "gsie" 2 arrive here, "hclr" 3 and "hsie" 4 below.
       EXPECT_EQ(s.objectColor, 1);
       EXPECT_EQ(s.objectShine, 2);
       EXPECT_EQ(s.subjectColor, 3);
       EXPECT_EQ(s.subjectShine, 4);
       EXPECT_EQ(s.subject, 51);
       EXPECT_EQ(s.subTeam, 1);
       EXPECT_EQ(s.objTeam, 2);
       // The string "13" is read as an integer next to the plain 2.
       EXPECT_EQ(s.objects, (std::vector<int>{2, 13}));
       EXPECT_TRUE(p.skills[1].objects.empty());
     }},
    {"an empty skill array leaves skills empty",
     [] { return Description({With(PlayRound(1), "sk", Json::array())}); },
     {1},
     {},
     [](const Rounds_& r) { EXPECT_TRUE(r[0]->skills.empty()); }},
    {"the string \"7\" is accepted as number, integer text and text",
     [] {
       Json r = PlayRound(1);
       r["at"] = "7";
       // The id is followed by four values, all given as "7" here. Power is read as a float and
       // goal as a whole number, so the same string has to pass through both kinds of reading.
       r["ps"]["h"][0] = Json::array({"h1", "7", "7", "7", "7"});
       // The two conversions run in opposite directions: "ac" is an integer given as a string,
       // "sid" a text given as a number.
       r["sk"] = Json::array({With(With(Skill(), "ac", "7"), "sid", 7)});
       return Description({r});
     },
     {1},
     {},
     [](const Rounds_& r) {
       EXPECT_EQ(r[0]->allowanceTime, 7.0f);
       EXPECT_EQ(r[0]->homePlayersStatistics[0].power, 7.0f);
       EXPECT_EQ(r[0]->homePlayersStatistics[0].goal, 7);
       EXPECT_EQ(r[0]->skills[0].ac, 7);
       EXPECT_EQ(r[0]->skills[0].sid, "7");
     }},
    {"numbers are their text as a float, not a double narrowed",
     // The text lies just above the midpoint between 1 and the next float, so it rounds up; the
     // double nearest to it is the midpoint itself, which would round to even (1).
     [] { return Description({With(PlayRound(1), "at", Raw("1.000000059604644775390625001"))}); },
     {1},
     {},
     [](const Rounds_& r) { EXPECT_EQ(r[0]->allowanceTime, 1.0000001192092896f); }},
    {"a tiny number reads as zero",
     [] { return Description({With(PlayRound(1), "at", Raw("1e-60"))}); },
     {1},
     {},
     [](const Rounds_& r) { EXPECT_EQ(r[0]->allowanceTime, 0.0f); }},
    {"32-bit limits of integers",
     [] {
       Json z = RoundZero();
       // Raw writes the token exactly as spelled, so the reader meets the lowest 32-bit value
       // itself.
       z["mc"]["rs"] = Raw("-2147483648");
       return Description({z, With(PlayRound(1), "t", Raw("-2147483648"))});
     },
     {0, 1},
     {},
     [](const Rounds_& r) {
       EXPECT_EQ(r[0]->matchConfig.randomSeed, INT_MIN);
       EXPECT_EQ(r[1]->atk, TeamEnum{INT_MIN});
       // Sides 1 and 2 swap by def = 3 - atk. For INT_MIN that is 3 + 2147483648 = 2147483651,
       // beyond 32 bits; the expected value is this result wrapped by 2^32, -2147483645, which is
       // INT_MIN + 3.
       EXPECT_EQ(r[1]->def, TeamEnum{INT_MIN + 3});
     }},
    {"the attacking side is stored as given",
     [] { return Description({With(PlayRound(1), "t", 2)}); },
     {1},
     {},
     [](const Rounds_& r) {
       EXPECT_EQ(r[0]->atk, TeamEnum::Away);
       EXPECT_EQ(r[0]->def, TeamEnum::Home);
     }},
    {"negative indices are read as play rounds",
     [] { return Description({PlayRound(-3)}); },
     {-3},
     {},
     nullptr},
    {"keys not listed are ignored; null counts as absent for optional keys",
     [] { return Description({With(With(PlayRound(1), "zz", Json::array()), "c", nullptr)}); },
     {1},
     {},
     [](const Rounds_& r) { EXPECT_FALSE(r[0]->instructions.has_value()); }},
    {"an empty array reads nothing", [] { return std::string("[]"); }, {}, {}, nullptr},

    // Errors: each names the element or round and the key.
    {"not JSON", [] { return std::string("[{\"ri\":0,"); }, {}, {"not valid JSON"}, nullptr},
    {"trailing text", [] { return std::string("[] x"); }, {}, {"not valid JSON"}, nullptr},
    {"top level not an array",
     [] { return std::string("{\"ri\":0}"); },
     {},
     {"must be a JSON array", "an object"},
     nullptr},
    {"element not an object",
     [] { return std::string("[5]"); },
     {},
     {"Element 0", "must be an object", "the number 5"},
     nullptr},
    {"ri as a string",
     [] { return Description({With(PlayRound(1), "ri", "7")}); },
     {},
     {"Element 0", "\"ri\" must be an integer", "the string \"7\""},
     nullptr},
    {"ri missing",
     [] { return Description({Without(PlayRound(1), "ri")}); },
     {},
     {"Element 0", "missing the required key \"ri\""},
     nullptr},
    {"integer written with a fraction",
     [] { return Description({With(PlayRound(1), "rt", Raw("7.0"))}); },
     {},
     {"Round 1", "\"rt\" must be an integer"},
     nullptr},
    {"integer written with an exponent",
     [] { return Description({With(PlayRound(1), "e", Raw("1e2"))}); },
     {},
     {"Round 1", "\"e\""},
     nullptr},
    {"integer beyond 32 bits",
     [] { return Description({With(PlayRound(1), "fw", Raw("2147483648"))}); },
     {},
     {"Round 1", "\"fw\""},
     nullptr},
    {"integer beyond 64 bits",
     [] { return Description({With(PlayRound(1), "fw", Raw("99999999999999999999999"))}); },
     {},
     {"Round 1", "\"fw\""},
     nullptr},
    {"integer text beyond 32 bits",
     [] {
       Json r = PlayRound(1);
       // This is 2^32, which would turn into 0 if it were merely cut to 32 bits. It has to be
       // rejected instead.
       r["ps"]["h"][0][2] = "4294967296";
       return Description({r});
     },
     {},
     {"Round 1", "\"ps.h[0][2]\"", "whole number"},
     nullptr},
    {"integer text with a fraction",
     [] {
       Json r = PlayRound(1);
       r["ps"]["h"][0][3] = "1.5";
       return Description({r});
     },
     {},
     {"\"ps.h[0][3]\""},
     nullptr},
    {"NaN in a string",
     [] { return Description({With(PlayRound(4), "at", "NaN")}); },
     {},
     {"Round 4", "\"at\" must be a finite number"},
     nullptr},
    {"Infinity in a string",
     [] {
       Json r = PlayRound(4);
       // Common text-to-float conversions accept this word, so the reader has to refuse non-finite
       // results explicitly. The message must also name the element, index 1.
       r["ts"]["h"][1] = "Infinity";
       return Description({r});
     },
     {},
     {"Round 4", "\"ts.h[1]\""},
     nullptr},
    {"a number overflowing a float",
     [] { return Description({With(PlayRound(2), "at", Raw("1e39"))}); },
     {},
     {"Round 2", "\"at\""},
     nullptr},
    {"a number overflowing a double",
     [] {
       // 1e400 does not even fit a double, so it fails while the JSON is parsed, before any round
       // is known. The message therefore gives the path [1].at and no round number. 1e39 in the
       // case before fits a double but not a float, and is reported with its round.
       return Description({PlayRound(1), With(PlayRound(2), "at", Raw("1e400"))});
     },
     {},
     {"not valid JSON", "[1].at"},
     nullptr},
    {"string where a string only is accepted",
     [] {
       Json z = RoundZero();
       // A player's "id" must be a real string, unlike a skill's "sid", which also accepts a
       // number.
       z["h"]["of"][3]["id"] = 103830;
       return Description({z});
     },
     {},
     {"Round 0", "\"h.of[3].id\" must be a string"},
     nullptr},
    {"required key given as null",
     [] { return Description({With(RoundZero(), "ct", nullptr)}); },
     {},
     {"Round 0", "missing the required key \"ct\""},
     nullptr},
    {"ct as NaN",
     [] { return Description({With(RoundZero(), "ct", "nan")}); },
     {},
     {"Round 0", "\"ct\""},
     nullptr},
    {"player key missing",
     [] {
       Json z = RoundZero();
       z["a"]["sb"][0].erase("st");
       return Description({z});
     },
     {},
     {"Round 0", "\"a.sb[0].st\""},
     nullptr},
    {"switch counts need two elements",
     [] {
       Json z = RoundZero();
       z["h"]["sc"] = Json::array({3});
       return Description({z});
     },
     {},
     {"Round 0", "\"h.sc\" needs at least 2 elements"},
     nullptr},
    {"tactics must be arrays of integers",
     [] {
       Json z = RoundZero();
       // Tactics take integer tokens only. The whole numbers in "ps" also accept strings of
       // digits, so the two must not share one way of reading.
       z["a"]["ta"][1][0] = "1";
       return Description({z});
     },
     {},
     {"\"a.ta[1][0]\""},
     nullptr},
    {"duties must be arrays of strings",
     [] {
       Json z = RoundZero();
       z["d"]["a"] = Json::array({Json::array({5})});
       return Description({z});
     },
     {},
     {"\"d.a[0][0]\""},
     nullptr},
    {"statistics need both teams",
     [] {
       Json r = PlayRound(3);
       r["ts"].erase("a");
       return Description({r});
     },
     {},
     {"Round 3", "\"ts.a\""},
     nullptr},
    {"player statistics entries need five values",
     [] {
       Json r = PlayRound(3);
       // The id counts as one of the five, so this entry is one value short.
       r["ps"]["a"] = Json::array({Json::array({"a1", 1, 0, 0})});
       return Description({r});
     },
     {},
     {"\"ps.a[0]\" needs at least 5 elements"},
     nullptr},
    {"defenders shorter than attackers",
     [] {
       Json r = PlayRound(3);
       // Two attackers are left with one defender, so the second has no partner. The message names
       // both keys because the fault lies in their lengths together.
       r["st"]["d"] = Json::array({0});
       return Description({r});
     },
     {},
     {"Round 3", "\"st.d\"", "\"st.a\""},
     nullptr},
    {"penalty kicks need three values",
     [] {
       Json r = PenaltyRound(5, 3);
       r["po"][1] = Json::array({2, 53});
       return Description({r});
     },
     {},
     {"Round 5", "\"po[1]\""},
     nullptr},
    {"instruction without a team",
     [] {
       // The empty "d" is no fault, so the missing "tm" is what gets reported.
       return Description(
           {With(PlayRound(1), "c", Json::array({{{"t", 0}, {"d", Json::array()}}}))});
     },
     {},
     {"\"c[0].tm\""},
     nullptr},
    {"skill key missing",
     [] { return Description({With(PlayRound(1), "sk", Json::array({Without(Skill(), "gt")}))}); },
     {},
     {"\"sk[0].gt\""},
     nullptr},
    {"the reading order decides which fault is reported",
     [] { return Description({Without(Without(PlayRound(1), "fw"), "at")}); },
     {},
     {"\"at\""},
     nullptr},
    {"nesting is limited",
     [] { return std::string(100, '[') + std::string(100, ']'); },
     {},
     {"nested deeper"},
     nullptr},
};

class ReaderCases : public ::testing::TestWithParam<ReadCase> {};

// The test has two paths. With expected fragments the read must throw DescriptionError, and each
// fragment must be in its message; otherwise the returned indices, the stored history and the
// optional check are compared. Each case uses its own reader, so no history carries over from one
// case to another.
TEST_P(ReaderCases, ReadsOrFails) {
  const ReadCase& c = GetParam();
  DefaultInterpreter reader;
  const std::string text = c.description();
  if (!c.error.empty()) {
    try {
      reader.ParseData(text);
      // FAIL records the failure and returns from the test, so the handler below sees only errors
      // thrown by the reader.
      FAIL() << "no error for: " << text;
    } catch (const DescriptionError& e) {
      for (const std::string& fragment : c.error) EXPECT_THAT(e.what(), HasSubstr(fragment));
    }
    // The reader started empty, so any round found here would have been stored by a read that
    // failed. This covers faults in later elements too, where earlier rounds were already read.
    EXPECT_TRUE(reader.RoundDatas().empty());
    return;
  }
  const Rounds_ rounds = reader.ParseData(text);
  EXPECT_EQ(Indices(rounds), c.rounds);
  // For a fresh reader the returned rounds and the history are the same. They part on later reads,
  // which return only what is new.
  EXPECT_EQ(Indices(reader.RoundDatas()), c.rounds);
  if (c.check) c.check(rounds);
}

INSTANTIATE_TEST_SUITE_P(Descriptions, ReaderCases, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ReadCase>& info) {
                           std::string name;
                           for (const char* p = info.param.name; *p != 0; ++p) {
                             // gtest allows only letters, digits and underscores here, so "corner
                             // needs st" becomes corner_needs_st. The cast is needed because
                             // isalnum is undefined for a negative char.
                             name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                           }
                           return name;
                         });

TEST(ReaderHistory, TheSameDescriptionTwiceYieldsNothingNewButItsSeekTarget) {
  DefaultInterpreter reader;
  const std::string text = Description({RoundZero(30), PlayRound(1)});
  EXPECT_EQ(Indices(reader.ParseData(text)), (std::vector<int>{0, 1}));
  EXPECT_EQ(reader.GetControlData(), 30.0f);
  EXPECT_EQ(reader.GetControlData(), -1.0f);  // handed out once
  // Indices 0 and 1 are already in the history, so nothing is returned, yet the "ct" of round 0 is
  // taken again: the next line gets 30 once more after it had been used up.
  EXPECT_TRUE(reader.ParseData(text).empty());
  EXPECT_EQ(reader.GetControlData(), 30.0f);
  EXPECT_EQ(reader.RoundDatas().size(), 2u);
}

TEST(ReaderHistory, OnlyNewRoundsOfAnOverlappingDescription) {
  DefaultInterpreter reader;
  EXPECT_EQ(Indices(reader.ParseData(Rounds(1, 5))), (std::vector<int>{0, 1, 2, 3, 4, 5}));
  // The text covers rounds 0 to 8 again, but 0 to 5 are known. Only three come back, and the
  // history grows from 6 to 9.
  EXPECT_EQ(Indices(reader.ParseData(Rounds(1, 8))), (std::vector<int>{6, 7, 8}));
  EXPECT_EQ(reader.RoundDatas().size(), 9u);
}

TEST(ReaderHistory, RepeatedRoundZeroOnlySetsTheSeekTarget) {
  DefaultInterpreter reader;
  reader.ParseData(Description({RoundZero(-1, 5)}));
  Json again = RoundZero(12, 99);
  // This value would be an error in a round 0 read for the first time. That it does not throw
  // shows that the line-up of a repeated round 0 is skipped.
  again["h"] = "not even a team";
  EXPECT_TRUE(reader.ParseData(Description({again})).empty());
  EXPECT_EQ(reader.GetControlData(), 12.0f);
  // Still the seed of the first round 0, not the 99 sent later.
  EXPECT_EQ(reader.RoundDatas()[0]->matchConfig.randomSeed, 5);
  // Even a repeated round 0 needs its "ct".
  EXPECT_THROW(reader.ParseData(Description({Without(RoundZero(), "ct")})), DescriptionError);
}

// The rule for repeated indices also holds within a single description, not just between two
// reads.
TEST(ReaderHistory, TheFirstElementWithAnIndexWins) {
  DefaultInterpreter reader;
  Json second = With(PlayRound(1), "t", 2);
  // A string where statistics belong would fail if it were read, so this proves that the second
  // round 1 is passed over before its contents are looked at.
  second["ts"] = "ignored";
  const auto rounds =
      reader.ParseData(Description({RoundZero(4), PlayRound(1), second, RoundZero(9)}));
  EXPECT_EQ(Indices(rounds), (std::vector<int>{0, 1}));
  EXPECT_EQ(rounds[1]->atk, TeamEnum::Home);
  // The seek target follows the opposite rule: the last round 0 sets it, so 9 replaces 4.
  EXPECT_EQ(reader.GetControlData(), 9.0f);
}

TEST(ReaderHistory, NegativeSeekTargetIsNeverHandedOut) {
  DefaultInterpreter reader;
  reader.ParseData(Description({RoundZero(-1)}));
  EXPECT_EQ(reader.GetControlData(), -1.0f);
  reader.ParseData(Description({RoundZero(7)}));
  // The 7 was never fetched, and the negative target still replaces it. A pending target is
  // overwritten, not queued.
  reader.ParseData(Description({RoundZero(-5)}));
  EXPECT_EQ(reader.GetControlData(), -5.0f);
  EXPECT_EQ(reader.GetControlData(), -5.0f);  // nothing is reset for a negative target
}

TEST(ReaderHistory, AFailingDescriptionLeavesHistoryAndSeekTargetAsTheyWere) {
  DefaultInterpreter reader;
  reader.ParseData(Description({RoundZero(3)}));
  Json broken = PlayRound(3);
  // The fault sits in the last element, so the seek target 20 and rounds 1 and 2 have already been
  // read when it is found. All of that must be dropped, which is why the reader can only commit
  // after the whole list has passed.
  broken["ts"]["h"][0] = "x";
  const std::vector<Json> rounds = {RoundZero(20), PlayRound(1), PlayRound(2), broken};
  try {
    reader.ParseData(Description(rounds));
    FAIL();
  } catch (const DescriptionError& e) {
    // The message gives both the round's index and its place in the list. They agree here because
    // the list starts at round 0 without gaps.
    EXPECT_THAT(e.what(), HasSubstr("Round 3 (element 3)"));
    EXPECT_THAT(e.what(), HasSubstr("\"ts.h[0]\""));
  }
  EXPECT_EQ(reader.RoundDatas().size(), 1u);
  // The target from the first description is still waiting; the failed read neither replaced it
  // with 20 nor used it up.
  EXPECT_EQ(reader.GetControlData(), 3.0f);
  // The corrected description is read whole.
  EXPECT_EQ(Indices(reader.ParseData(
                Description({RoundZero(20), PlayRound(1), PlayRound(2), PlayRound(3)}))),
            (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(reader.GetControlData(), 20.0f);
}

// GenTeamData is static and takes the player array directly, without a surrounding team object, so
// it touches no reader history and there are no substitutes to fill.
TEST(LineUpReader, ReadsABarePlayerArray) {
  const auto team = DefaultInterpreter::GenTeamData(
      Write(Json::array({PlayerObject(1, "p1", 2), PlayerObject(9, "p9", 52)})));
  ASSERT_EQ(team->playersData.size(), 2u);
  EXPECT_EQ(team->playersData[1].num, 9);
  // The position number is split into tens and units: 52 becomes {5, 2}.
  EXPECT_EQ(team->playersData[1].pos, (std::array<int, 2>{5, 2}));
  EXPECT_TRUE(team->subPlayersData.empty());
}

TEST(LineUpReader, RejectsMalformedLineUps) {
  // Valid JSON of the wrong kind and, on the next line, text that is cut short must both surface
  // as the same error type, so callers need to catch only one.
  EXPECT_THROW(DefaultInterpreter::GenTeamData("{}"), DescriptionError);
  EXPECT_THROW(DefaultInterpreter::GenTeamData("[1"), DescriptionError);
  try {
    DefaultInterpreter::GenTeamData(Write(Json::array({Without(PlayerObject(1, "p1", 2), "n")})));
    FAIL();
  } catch (const DescriptionError& e) {
    // With no team object around the array, the path begins at the element itself.
    EXPECT_THAT(e.what(), HasSubstr("\"[0].n\""));
  }
}

// The three ways of reading differ in what they accept. AsInteger takes integer tokens within 32
// bits. AsNumber also takes fractions, exponents and strings holding a decimal number.
// AsIntegerText takes integers as tokens or strings, but no fraction or exponent. For example,
// -2147483649 is one below the 32-bit range, so it passes only as a number.
TEST(ValueKinds, TextForms) {
  struct Case {
    const char* token;
    bool integer;
    bool number;
    bool integerText;
  };
  // A JSON token, and whether it reads as integer / number / integer text.
  const Case cases[] = {
      {"7", true, true, true},
      {"-0", true, true, true},
      {"7.0", false, true, false},
      {"1e2", false, true, false},
      {"\"7\"", false, true, true},
      {"\" 7 \"", false, true, true},
      {"\"+7\"", false, true, true},
      {"\"7.5\"", false, true, false},
      {"\".5\"", false, true, false},
      {"\"0x10\"", false, false, false},
      {"\"1e\"", false, false, false},
      {"\"inf\"", false, false, false},
      {"\"\"", false, false, false},
      {"true", false, false, false},
      {"[]", false, false, false},
      {"2147483647", true, true, true},
      {"-2147483649", false, true, false},
      {"\"-2147483648\"", false, true, true},
  };
  for (const Case& c : cases) {
    const JsonValue v = JsonValue::Parse(c.token, "test");
    // The outputs exist only to be filled in; the loop compares the return values and not what was
    // read.
    int i = 0;
    float f = 0;
    EXPECT_EQ(v.AsInteger(i), c.integer) << c.token;
    EXPECT_EQ(v.AsNumber(f), c.number) << c.token;
    EXPECT_EQ(v.AsIntegerText(i), c.integerText) << c.token;
  }
  // Text of an array or object is compact JSON: the spaces of the input are gone, while nested
  // strings keep their quotes and null stays.
  EXPECT_EQ(JsonValue::Parse("[1, \"a\", {\"k\": null}]", "t").Text(), "[1,\"a\",{\"k\":null}]");
  EXPECT_EQ(JsonValue::Parse("false", "t").Text(), "false");
}

}  // namespace
}  // namespace Tobra::test

namespace Tobra::test {
namespace {

// The fuzzer's seeds are meant to be valid: every description reads, the line-up too.
TEST(ReaderSeeds, EverySeedReads) {
  namespace fs = std::filesystem;
  // CLIENT_SOURCE_DIR has to be defined by the build as a string. If the folder does not exist,
  // directory_iterator throws and the test fails.
  const fs::path folder = fs::path(CLIENT_SOURCE_DIR) / "fuzz/corpus/round_list";
  int files = 0;
  for (const auto& entry : fs::directory_iterator(folder)) {
    std::ifstream in(entry.path(), std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Adds the file name to a failure below, which would otherwise not tell which seed it was.
    SCOPED_TRACE(entry.path().filename().string());
    // This seed is a bare player array for GenTeamData and not a round list.
    if (entry.path().filename() == "lineup.json") {
      EXPECT_NO_THROW(DefaultInterpreter::GenTeamData(text));
    } else {
      // A new reader for each file is essential: with a shared one, a seed repeating indices of an
      // earlier file would yield nothing and fail the next check.
      DefaultInterpreter reader;
      // Not throwing is not enough: "[]" reads without error too, so a seed must also yield a
      // round.
      EXPECT_FALSE(reader.ParseData(text).empty());
    }
    ++files;
  }
  // Keeps the test from passing on an empty or nearly empty folder, where the loop would check
  // little or nothing.
  EXPECT_GE(files, 3);
}

}  // namespace
}  // namespace Tobra::test
