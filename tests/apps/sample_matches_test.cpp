// The sample match descriptions under content/matches: each reads through the engine's reader,
// holds what it is meant to show, and names only players who stand in the slots it names when
// the round is played (substitutions followed), so the choreography can plan every round.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "match_engine/facade/Stadium.h"
#include "match_engine/intake/DefaultInterpreter.h"
#include "match_engine/stance/StanceCollection.h"

namespace {

using namespace Tobra;
namespace fs = std::filesystem;

// Runs two tests for each row of kSamplesTable. The first parses a file into rounds, fills one
// Side per team from round 0, then walks the later rounds in order, applying a round's switches
// before it looks up the slots that round names. Line-ups carry over from round to round, so the
// order matters. Tallies gathered on the way are compared with the row at the end. The second
// hands round 0 alone to a Stadium and compares the formations it reports with the raw JSON.
const fs::path kSamples = fs::path(CLIENT_SOURCE_DIR) / "content" / "matches";

// EXPECT rather than ASSERT, because a fatal assertion cannot leave a function that returns a
// value; a file that does not open is reported and yields an empty string.
std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  EXPECT_TRUE(in) << file;
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

struct Sample {
  const char* file;
  int rounds;                                   // rounds of play after round 0
  std::array<int, 2> goals;                     // in play, home and away
  // Shoot-out rounds count here too, so the six figures add up to rounds: 6 + 2 + 3 + 3 + 4 + 0 =
  // 18 for league-match.json.
  std::array<int, 6> finishes;                  // rounds per finish type "fw" 0..5
  std::map<int, RoundFinishedType> periodEnds;  // round -> "ft" other than 0
  std::map<int, RoundType> setPieces;           // round -> "rt" other than 0
  std::array<int, 2> substitutions;
  int tacticsChanges;
  // Kept apart from goals: cup-shootout.json ends 1-1 in play and 4-3 here.
  std::array<int, 2> shootOutGoals;
};

const Sample kSamplesTable[] = {
    {"league-match.json",
     18,
     {2, 1},
     {6, 2, 3, 3, 4, 0},
     {{9, RoundFinishedType::FirstHalf}, {18, RoundFinishedType::MatchEnd}},
     {},
     {2, 2},
     1,
     {0, 0}},
    {"cup-shootout.json",
     17,
     {1, 1},
     {6, 2, 2, 3, 3, 1},
     {{6, RoundFinishedType::FirstHalf},
      {12, RoundFinishedType::SecondHalf},
      {14, RoundFinishedType::ExFirstHalf},
      {16, RoundFinishedType::ExSecondHalf},
      {17, RoundFinishedType::MatchEnd}},
     {{4, RoundType::RightCorner}, {9, RoundType::FreeKick}, {17, RoundType::Penalty}},
     {2, 2},
     1,
     {4, 3}},
    {"smoke.json",
     1,
     {1, 0},
     {0, 0, 1, 0, 0, 0},
     {{1, RoundFinishedType::MatchEnd}},
     {},
     {0, 0},
     0,
     {0, 0}},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in Sample's namespace;
// failures then show the file name instead of raw bytes.
void PrintTo(const Sample& s, std::ostream* os) { *os << s.file; }

// Accepts 2 and the slots from 10 to 54 whose last digit is 0 to 4: 34 passes, 35 and 9 do not.
bool IsSlot(int s) { return s >= 2 && s <= 54 && (s == 2 || (s >= 10 && s % 10 <= 4)); }

// Who stands in which slot, followed through the substitutions and slot changes of each round.
struct Side {
  std::map<int, std::string> slots;
  std::set<std::string> ids;  // everyone of the team, bench included
  int goalsInStatistics = 0;
};

// A failed ASSERT leaves only this function, so the caller still goes on with the round.
void ApplySwitch(Side& side, const Instruction& ins) {
  int slot = 0;
  ASSERT_EQ(ins.data.size(), 2u);
  ASSERT_TRUE(ins.data[0].AsIntegerText(slot));
  const std::string id = ins.data[1].Text();
  ASSERT_TRUE(side.ids.count(id)) << id;
  // The player leaves the old slot first, so a move from 23 to 33 does not keep the id in both.
  // With a slot of 60 or more the player is then off the pitch; a lower one replaces whoever stood
  // there.
  std::erase_if(side.slots, [&](const auto& kv) { return kv.second == id; });
  if (slot < 60) {
    ASSERT_TRUE(IsSlot(slot)) << slot;
    side.slots[slot] = id;
  }
}

class SampleMatch : public ::testing::TestWithParam<Sample> {};

TEST_P(SampleMatch, ReadsAndNamesOnlyPlayersOnThePitch) {
  const Sample& s = GetParam();
  DefaultInterpreter reader;
  const auto rounds = reader.ParseData(ReadFile(kSamples / s.file));
  // Fatal, since the loop below indexes rounds up to s.rounds; round 0 is the extra one.
  ASSERT_EQ(static_cast<int>(rounds.size()), s.rounds + 1);

  std::array<Side, 2> sides;
  const RoundData& r0 = *rounds[0];
  for (int t = 0; t < 2; ++t) {
    const TeamData& team = t == 0 ? *r0.home : *r0.away;
    ASSERT_EQ(team.playersData.size(), 11u);
    for (const SPlayerData& p : team.playersData) {
      // Position {3, 4} gives slot 34, and {0, 2} gives 2, the keeper's.
      const int slot = p.pos[0] * 10 + p.pos[1];
      EXPECT_TRUE(IsSlot(slot)) << p.playerId;
      EXPECT_TRUE(sides[t].slots.emplace(slot, p.playerId).second)
          << "two players in slot " << slot;
      sides[t].ids.insert(p.playerId);
    }
    for (const SPlayerData& p : team.subPlayersData) {
      // A first number of 6 or more means slot 60 and up, the bound from which ApplySwitch leaves
      // a player off the pitch.
      EXPECT_GE(p.pos[0], 6) << p.playerId;
      sides[t].ids.insert(p.playerId);
    }
    EXPECT_TRUE(sides[t].slots.count(2)) << "a keeper";
  }
  std::set<std::string> all(sides[0].ids);
  all.insert(sides[1].ids.begin(), sides[1].ids.end());
  // The union is as large as both sets together only if no id occurs in both teams.
  EXPECT_EQ(all.size(), sides[0].ids.size() + sides[1].ids.size()) << "player ids are unique";

  std::array<int, 2> goals{0, 0}, subs{0, 0}, shootOut{0, 0};
  std::array<int, 6> finishes{};
  std::map<int, RoundFinishedType> periodEnds;
  std::map<int, RoundType> setPieces;
  int tactics = 0;
  for (int i = 1; i <= s.rounds; ++i) {
    const RoundData& r = *rounds[i];
    SCOPED_TRACE("round " + std::to_string(i));
    ASSERT_EQ(r.roundIndex, i);
    EXPECT_EQ(r.lastRound, i == s.rounds);
    ASSERT_TRUE(r.atk == TeamEnum::Home || r.atk == TeamEnum::Away);
    Side& atk = sides[r.atk == TeamEnum::Home ? 0 : 1];
    Side& def = sides[r.atk == TeamEnum::Home ? 1 : 0];
    EXPECT_EQ(r.homeStatistics.size(), 15u);
    EXPECT_EQ(r.awayStatistics.size(), 15u);

    for (const Instruction& ins : r.instructions.value_or(std::vector<Instruction>{})) {
      Side& side = sides[ins.team == TeamEnum::Home ? 0 : 1];
      if (ins.type == InstructionType::Switch) {
        int slot = 0;
        ins.data.at(0).AsIntegerText(slot);
        // Only the switch that takes a player off counts, so one going off and one coming on make
        // one substitution.
        if (slot >= 60) ++subs[ins.team == TeamEnum::Home ? 0 : 1];
        ApplySwitch(side, ins);
      } else if (ins.type == InstructionType::Tactics) {
        ++tactics;
      }
    }
    // Checked after all switches of the round, because a side may have ten between one going off
    // and the other coming on.
    for (const Side& side : sides) EXPECT_EQ(side.slots.size(), 11u);

    if (r.roundFinishedType != RoundFinishedType::Normal) periodEnds[i] = r.roundFinishedType;
    if (r.roundType != RoundType::Normal) setPieces[i] = r.roundType;
    ++finishes.at(static_cast<int>(r.finishedType));

    if (r.roundType == RoundType::Penalty) {
      ASSERT_TRUE(r.penalty.has_value());
      for (const auto& [team, slot, scored] : *r.penalty) {
        const int t = team == 1 ? 0 : 1;
        EXPECT_TRUE(sides[t].slots.count(slot)) << "shooter slot " << slot;
        shootOut[t] += scored;
      }
      // Skips the checks of open play: shoot-out goals stay out of goals, and no key players are
      // required.
      continue;
    }
    // The choreography pops the pairs: the last pair given is the round's last phase.
    std::vector<std::array<int, 2>> pairs;
    // A stack can be read only by popping, so this empties a copy. Inserting at the front undoes
    // the reversal: A, B pushed comes off as B, A and ends up as A, B.
    for (auto stack = r.keyPlayers; !stack.empty(); stack.pop())
      pairs.insert(pairs.begin(), stack.top());
    ASSERT_FALSE(pairs.empty());
    for (const auto& [a, d] : pairs) {
      EXPECT_TRUE(atk.slots.count(a)) << "attacker slot " << a;
      // 0 and -1 pass without anyone in the slot; other numbers need a player of the defending
      // side there.
      EXPECT_TRUE(d == 0 || d == -1 || def.slots.count(d)) << "defender slot " << d;
    }
    if (r.finishedType == FinishedType::Goal) {
      ++goals[r.atk == TeamEnum::Home ? 0 : 1];
      if (r.hasAssit && r.roundType == RoundType::Normal) {
        EXPECT_GE(pairs.size(), 2u) << "an assister";
      }
    }
    for (const SkillData& skill : r.skills) {
      EXPECT_TRUE(sides[skill.subTeam == 1 ? 0 : 1].slots.count(skill.subject)) << skill.sid;
    }
  }

  // The player statistics of the last round count the goals scored in play.
  const RoundData& last = *rounds.back();
  for (const auto& [t, stats] :
       {std::pair{0, &last.homePlayersStatistics}, std::pair{1, &last.awayPlayersStatistics}}) {
    int sum = 0;
    for (const PlayerStatistics& p : *stats) {
      EXPECT_TRUE(sides[t].ids.count(p.id)) << p.id;
      sum += p.goal;
    }
    EXPECT_EQ(sum, goals[t]);
  }

  EXPECT_EQ(goals, s.goals);
  EXPECT_EQ(finishes, s.finishes);
  EXPECT_EQ(periodEnds, s.periodEnds);
  EXPECT_EQ(setPieces, s.setPieces);
  EXPECT_EQ(subs, s.substitutions);
  EXPECT_EQ(tactics, s.tacticsChanges);
  EXPECT_EQ(shootOut, s.shootOutGoals);
}

// Round 0 sets the match up: configuration, seed and both full line-ups pass the engine.
TEST_P(SampleMatch, RoundZeroSetsTheMatchUp) {
  const nlohmann::json description = nlohmann::json::parse(ReadFile(kSamples / GetParam().file));
  const nlohmann::json& r0 = description.at(0);
  Stadium stadium(CalculationMode::SingleThread);
  stadium.SetStanceData(std::make_shared<StanceCollection>());  // round 0 reads no stance
  // The description is an array of rounds, so round 0 goes in as an array of one.
  stadium.SetMatchInfo(nlohmann::json::array({r0}).dump());
  EXPECT_FALSE(stadium.MatchCalculationCompleted());
  for (const auto& [team, key] : {std::pair{1, "h"}, std::pair{2, "a"}}) {
    const nlohmann::json formation = nlohmann::json::parse(stadium.Formation(team));
    EXPECT_EQ(formation.at("players").size(),
              r0.at(key).at("of").size() + r0.at(key).at("sb").size());
    EXPECT_EQ(formation.at("switchCount"), r0.at(key).at("sc"));
  }
}

INSTANTIATE_TEST_SUITE_P(Samples, SampleMatch, ::testing::ValuesIn(kSamplesTable),
                         [](const auto& info) {
                           std::string name = fs::path(info.param.file).stem().string();
                           // GoogleTest does not accept a hyphen in a test name, so
                           // league-match.json becomes leaguematch.
                           std::erase(name, '-');
                           return name;
                         });

}  // namespace
