/*
 * Turns the text of a match description into RoundData records. The text is first parsed into a
 * JsonValue tree; the reading functions then walk that tree, with a Reader checking kinds and a
 * Path naming the place for the error text. Round 0 carries the set-up and the two teams, other
 * rounds carry play data, and the round type decides which further keys are required. ParseData
 * works on local copies and commits the history and the seek target at the end, so a throw on the
 * way changes neither. GetControlData is to be called after ParseData to collect the target.
 */
#include "match_engine/intake/DefaultInterpreter.h"

#include <cstdint>
#include <string_view>
#include <utility>

namespace Tobra {

namespace {

// A key path such as `ps.h[3][1]`, kept as its parts (a parent path and a key or an index below
// it) and made into text only for an error message. A path refers to its parent and to the text
// it was given, so it lives no longer than they do.
class Path {
 public:
  // Not explicit on purpose of use: callers pass literals such as "mc" or "" where a Path is
  // expected. The empty text stands for the top level and adds nothing to the printed path.
  Path(const char* text) : text(text) {}
  Path(const char* text, std::size_t index) : text(text), index(index), indexed(true) {}
  // Keeps the address of `parent`, so a temporary parent is good only within the same full
  // expression. A path used across a loop needs a named parent.
  Path(const Path& parent, std::string_view key) : parent(&parent), text(key) {}
  Path(const Path& parent, std::size_t index) : parent(&parent), index(index), indexed(true) {}

  // Walks up to the outermost parent first and appends on the way back. Path("c", 2) with the key
  // "t" below it prints as `c[2].t`; an index below the empty root prints as `[2]`, without a
  // leading dot.
  std::string Text() const {
    std::string out = parent != nullptr ? parent->Text() : std::string();
    if (!text.empty()) {
      if (!out.empty()) out += '.';
      out += text;
    }
    if (indexed) out += "[" + std::to_string(index) + "]";
    return out;
  }

 private:
  const Path* parent = nullptr;
  std::string_view text;
  std::size_t index = 0;
  bool indexed = false;
};

// Reads the values of one element in the format's fixed order. Every failure throws a
// DescriptionError naming the element (its round index once known) and the key path, such as
// `Round 3: "ts.h[2]" must be a number, not the string "x"`.
class Reader {
 public:
  explicit Reader(std::string who) : who(std::move(who)) {}

  // Lets ParseData name an element by its position first and by its round index as soon as "ri"
  // has been read.
  void SetWho(std::string w) { who = std::move(w); }

  [[noreturn]] void Fail(const std::string& message) const {
    throw DescriptionError(who + ": " + message);
  }

  // The member, or nullptr when it is absent or null.
  static const JsonValue* Optional(const JsonValue& obj, std::string_view key) {
    // A null member counts as absent, so an optional key sent as null keeps the field's default
    // and a required one is reported as missing.
    const JsonValue* v = obj.Find(key);
    return v != nullptr && !v->IsNull() ? v : nullptr;
  }

  const JsonValue& Required(const JsonValue& obj, const Path& path, std::string_view key) const {
    const JsonValue* v = Optional(obj, key);
    // The full path is put together only here, on failure; a successful read builds no path text.
    if (v == nullptr) Fail("missing the required key \"" + Path(path, key).Text() + "\"");
    return *v;
  }

  // Ends in Fail and so does not return. The typed readers below rely on that: the return after
  // the check is reached only with a value of the right kind.
  void WrongKind(const JsonValue& v, const Path& at, const char* kind) const {
    Fail("\"" + at.Text() + "\" must be " + kind + ", not " + v.Describe());
  }

  // Takes integer tokens only. 3 passes, while 3.0, 1e2 and the string "3" are refused.
  int Integer(const JsonValue& v, const Path& at) const {
    int out = 0;
    if (!v.AsInteger(out)) WrongKind(v, at, "an integer within 32 bits");
    return out;
  }
  // Also takes a string that holds a decimal number, so 1.5 and "1.5" both give 1.5.
  float Number(const JsonValue& v, const Path& at) const {
    float out = 0;
    if (!v.AsNumber(out)) WrongKind(v, at, "a finite number");
    return out;
  }
  // Takes an integer or a string holding one, so 7 and "7" both give 7; 7.0 is refused.
  int IntegerText(const JsonValue& v, const Path& at) const {
    int out = 0;
    if (!v.AsIntegerText(out)) WrongKind(v, at, "a whole number within 32 bits");
    return out;
  }
  std::string String(const JsonValue& v, const Path& at) const {
    if (!v.IsString()) WrongKind(v, at, "a string");
    return v.Raw();
  }
  const JsonValue& Array(const JsonValue& v, const Path& at) const {
    if (!v.IsArray()) WrongKind(v, at, "an array");
    return v;
  }
  const JsonValue& Object(const JsonValue& v, const Path& at) const {
    if (!v.IsObject()) WrongKind(v, at, "an object");
    return v;
  }
  // Checks a minimum only, so longer arrays pass and their extra elements go unread. It must come
  // before indexing into Items().
  void AtLeast(const JsonValue& array, std::size_t count, const Path& at) const {
    if (array.Items().size() < count) {
      Fail("\"" + at.Text() + "\" needs at least " + std::to_string(count) + " elements, has " +
           std::to_string(array.Items().size()));
    }
  }

  // Required members of a given kind.
  int ReqInteger(const JsonValue& obj, const Path& path, std::string_view key) const {
    return Integer(Required(obj, path, key), Path(path, key));
  }
  float ReqNumber(const JsonValue& obj, const Path& path, std::string_view key) const {
    return Number(Required(obj, path, key), Path(path, key));
  }
  int ReqIntegerText(const JsonValue& obj, const Path& path, std::string_view key) const {
    return IntegerText(Required(obj, path, key), Path(path, key));
  }
  std::string ReqString(const JsonValue& obj, const Path& path, std::string_view key) const {
    return String(Required(obj, path, key), Path(path, key));
  }
  // Accepts a value of whatever kind except null and takes its text: the number 12 becomes "12",
  // and an array becomes its compact JSON.
  std::string ReqText(const JsonValue& obj, const Path& path, std::string_view key) const {
    return Required(obj, path, key).Text();
  }
  // The returned reference points into the parsed tree, so it is usable only as long as the root
  // value lives.
  const JsonValue& ReqArray(const JsonValue& obj, const Path& path, std::string_view key) const {
    return Array(Required(obj, path, key), Path(path, key));
  }
  const JsonValue& ReqObject(const JsonValue& obj, const Path& path, std::string_view key) const {
    return Object(Required(obj, path, key), Path(path, key));
  }
  const JsonValue* OptArray(const JsonValue& obj, const Path& path, std::string_view key) const {
    const JsonValue* v = Optional(obj, key);
    // An absent or null key gives nullptr, but a present value of another kind still throws rather
    // than being skipped.
    return v != nullptr ? &Array(*v, Path(path, key)) : nullptr;
  }
  const JsonValue* OptObject(const JsonValue& obj, const Path& path, std::string_view key) const {
    const JsonValue* v = Optional(obj, key);
    return v != nullptr ? &Object(*v, Path(path, key)) : nullptr;
  }

 private:
  std::string who;
};

// A player object: "n", "id", "ps", "c", "h", "st", all required, in this order.
SPlayerData ReadPlayer(const Reader& r, const JsonValue& v, const Path& at) {
  // Called for its check alone; the member reads below need an object.
  r.Object(v, at);
  SPlayerData p;
  p.num = r.ReqInteger(v, at, "n");
  p.playerId = r.ReqString(v, at, "id");
  const int ps = r.ReqInteger(v, at, "ps");
  // One integer holds two parts, tens and units: 34 gives {3, 4} and 7 gives {0, 7}.
  p.pos = {ps / 10, ps % 10};
  // The number is stored as it came; which values are meaningful is not checked while reading.
  p.card = Card{r.ReqInteger(v, at, "c")};
  p.hurt = Hurt{r.ReqInteger(v, at, "h")};
  p.status = r.ReqInteger(v, at, "st");
  return p;
}

std::vector<SPlayerData> ReadPlayers(const Reader& r, const JsonValue& array, const Path& at) {
  std::vector<SPlayerData> players;
  players.reserve(array.Items().size());
  for (std::size_t i = 0; i < array.Items().size(); ++i) {
    // The path is a temporary that points to `at`; it lasts until ReadPlayer returns, which is as
    // long as it is needed.
    players.push_back(ReadPlayer(r, array.Items()[i], Path(at, i)));
  }
  return players;
}

// A team object of round 0: "of", "sb", "ta", "sc".
void ReadTeam(const Reader& r, const JsonValue& team, const Path& at,
              std::shared_ptr<TeamData>& lineUp, std::vector<std::vector<int>>& tactics,
              std::vector<int>& switchCount) {
  // A new line-up replaces whatever `lineUp` held, but the tactics below are appended, so the
  // caller has to pass the vectors of a fresh round.
  lineUp = std::make_shared<TeamData>();
  lineUp->playersData = ReadPlayers(r, r.ReqArray(team, at, "of"), Path(at, "of"));
  lineUp->subPlayersData = ReadPlayers(r, r.ReqArray(team, at, "sb"), Path(at, "sb"));

  // Named rather than built in place, because the entry paths in the loop keep a pointer to it.
  const Path taAt(at, "ta");
  const JsonValue& ta = r.ReqArray(team, at, "ta");
  for (std::size_t i = 0; i < ta.Items().size(); ++i) {
    const Path entryAt(taAt, i);
    // The rows may differ in length; just the kind of the row and of its values is checked.
    const JsonValue& entry = r.Array(ta.Items()[i], entryAt);
    std::vector<int> values;
    values.reserve(entry.Items().size());
    for (std::size_t k = 0; k < entry.Items().size(); ++k) {
      values.push_back(r.Integer(entry.Items()[k], Path(entryAt, k)));
    }
    tactics.push_back(std::move(values));
  }

  const Path scAt(at, "sc");
  const JsonValue& sc = r.ReqArray(team, at, "sc");
  // Guards the two fixed indices on the next line. [3, 1, 9] gives {3, 1}, and [3] is an error.
  r.AtLeast(sc, 2, scAt);
  switchCount = {r.Integer(sc.Items()[0], Path(scAt, 0)), r.Integer(sc.Items()[1], Path(scAt, 1))};
}

// Reads an array of arrays of strings. An empty group is kept as an empty entry, so the groups
// after it keep their positions.
DutyList ReadDutyList(const Reader& r, const JsonValue& v, const Path& at) {
  r.Array(v, at);
  DutyList duties;
  for (std::size_t i = 0; i < v.Items().size(); ++i) {
    const Path groupAt(at, i);
    const JsonValue& group = r.Array(v.Items()[i], groupAt);
    std::vector<std::string> ids;
    for (std::size_t k = 0; k < group.Items().size(); ++k) {
      ids.push_back(r.String(group.Items()[k], Path(groupAt, k)));
    }
    duties.push_back(std::move(ids));
  }
  return duties;
}

// The optional duties object "d": "h" and "a", each optional.
void ReadDuties(const Reader& r, const JsonValue& round, RoundData& data) {
  const JsonValue* d = r.OptObject(round, "", "d");
  if (d == nullptr) return;
  // The path is given as one ready-made text, which prints the same as a path built from "d" and
  // "h".
  if (const JsonValue* h = Reader::Optional(*d, "h")) data.homeDuty = ReadDutyList(r, *h, "d.h");
  if (const JsonValue* a = Reader::Optional(*d, "a")) data.awayDuty = ReadDutyList(r, *a, "d.a");
}

// The keys are read in a fixed order, so a description with several faults reports the first in
// this order. `control` is set before the teams are read; a team that then fails leaves the
// changed value only in the caller's local copy.
void ReadRoundZero(const Reader& r, const JsonValue& round, RoundData& data, float& control) {
  const JsonValue& mc = r.ReqObject(round, "", "mc");
  data.matchConfig.matchPatter = r.ReqInteger(mc, "mc", "mp");
  data.matchConfig.roundTime = r.ReqNumber(mc, "mc", "rt");
  data.matchConfig.roundDuring = r.ReqNumber(mc, "mc", "rd");
  data.matchConfig.randomSeed = r.ReqInteger(mc, "mc", "rs");
  control = r.ReqNumber(round, "", "ct");
  ReadTeam(r, r.ReqObject(round, "", "h"), "h", data.home, data.homeTactics, data.homeSwitchCount);
  ReadTeam(r, r.ReqObject(round, "", "a"), "a", data.away, data.awayTactics, data.awaySwitchCount);
  ReadDuties(r, round, data);
}

// Takes the values in array order and accepts whatever length arrives, an empty array included.
std::vector<float> ReadNumbers(const Reader& r, const JsonValue& obj, const Path& path,
                               std::string_view key) {
  const Path at(path, key);
  const JsonValue& array = r.ReqArray(obj, path, key);
  std::vector<float> values;
  values.reserve(array.Items().size());
  for (std::size_t i = 0; i < array.Items().size(); ++i) {
    values.push_back(r.Number(array.Items()[i], Path(at, i)));
  }
  return values;
}

// [id (string), physical (number), goals (integer text), assists (integer text), rating (number)]
std::vector<PlayerStatistics> ReadPlayerStatistics(const Reader& r, const JsonValue& obj,
                                                   const Path& path, std::string_view key) {
  const Path at(path, key);
  const JsonValue& array = r.ReqArray(obj, path, key);
  std::vector<PlayerStatistics> values;
  values.reserve(array.Items().size());
  for (std::size_t i = 0; i < array.Items().size(); ++i) {
    const Path entryAt(at, i);
    const JsonValue& entry = r.Array(array.Items()[i], entryAt);
    // Five elements are indexed below, so a shorter entry must stop here. ["p7", 88.5, "1", 0,
    // 7.2] gives power 88.5, goal 1, assist 0 and score 7.2.
    r.AtLeast(entry, 5, entryAt);
    const auto& e = entry.Items();
    PlayerStatistics s;
    s.id = r.String(e[0], Path(entryAt, 0));
    s.power = r.Number(e[1], Path(entryAt, 1));
    // Goals and assists may come as numbers or as strings; the two plain numbers around them go
    // through Number.
    s.goal = r.IntegerText(e[2], Path(entryAt, 2));
    s.assist = r.IntegerText(e[3], Path(entryAt, 3));
    s.score = r.Number(e[4], Path(entryAt, 4));
    values.push_back(std::move(s));
  }
  return values;
}

std::vector<Instruction> ReadInstructions(const Reader& r, const JsonValue& c) {
  std::vector<Instruction> instructions;
  instructions.reserve(c.Items().size());
  for (std::size_t i = 0; i < c.Items().size(); ++i) {
    const Path at("c", i);
    const JsonValue& v = r.Object(c.Items()[i], at);
    Instruction ins;
    ins.type = InstructionType{r.ReqInteger(v, at, "t")};
    // The elements of "d" are taken over unread: only that "d" is an array is checked here, not
    // what it holds.
    ins.data = r.ReqArray(v, at, "d").Items();
    ins.team = TeamEnum{r.ReqInteger(v, at, "tm")};
    instructions.push_back(std::move(ins));
  }
  return instructions;
}

// Decides which key a round must bring: "st" for these four types, "po" for the rest.
bool HasKeyPhases(RoundType type) {
  switch (type) {
    case RoundType::Normal:
    case RoundType::LeftCorner:
    case RoundType::FreeKick:
    case RoundType::RightCorner:
      return true;
    // Also catches numbers that name no RoundType, since the type is stored without a check; such
    // a round has to carry "po".
    default:
      return false;
  }
}

void ReadKeyPhases(const Reader& r, const JsonValue& round, RoundData& data) {
  const JsonValue& st = r.ReqObject(round, "", "st");
  const JsonValue& a = r.ReqArray(st, "st", "a");
  const JsonValue& d = r.ReqArray(st, "st", "d");
  // The loop indexes "d" by the length of "a", so a shorter "d" must be refused first. A longer
  // one is accepted: a = [9, 10] with d = [4, 5, 6] gives the pairs {9, 4} and {10, 5}.
  if (d.Items().size() < a.Items().size()) {
    r.Fail("\"st.d\" has " + std::to_string(d.Items().size()) + " elements, fewer than the " +
           std::to_string(a.Items().size()) + " of \"st.a\"");
  }
  for (std::size_t i = 0; i < a.Items().size(); ++i) {
    const int attacker = r.Integer(a.Items()[i], Path("st.a", i));
    const int defender = r.Integer(d.Items()[i], Path("st.d", i));
    // Pushed in array order, one pair for one position of "st.a".
    data.keyPlayers.push({attacker, defender});
  }
}

void ReadPenalties(const Reader& r, const JsonValue& round, RoundData& data) {
  const JsonValue& po = r.ReqArray(round, "", "po");
  std::vector<std::array<int, 3>> kicks;
  kicks.reserve(po.Items().size());
  for (std::size_t i = 0; i < po.Items().size(); ++i) {
    const Path at("po", i);
    const JsonValue& kick = r.Array(po.Items()[i], at);
    // Three values make a kick; further ones are ignored.
    r.AtLeast(kick, 3, at);
    kicks.push_back({r.Integer(kick.Items()[0], Path(at, 0)),
                     r.Integer(kick.Items()[1], Path(at, 1)),
                     r.Integer(kick.Items()[2], Path(at, 2))});
  }
  // Assigned even when "po" is empty, so the round then holds an empty list of kicks.
  data.penalty = std::move(kicks);
}

// The keys that begin with g fill the object fields and those that begin with h the subject
// fields. The numbers may be sent as strings, and "sid" may be of another kind than string.
void ReadSkills(const Reader& r, const JsonValue& sk, RoundData& data) {
  for (std::size_t i = 0; i < sk.Items().size(); ++i) {
    const Path at("sk", i);
    const JsonValue& v = r.Object(sk.Items()[i], at);
    SkillData s;
    s.ac = r.ReqIntegerText(v, at, "ac");
    s.sid = r.ReqText(v, at, "sid");
    s.objectColor = r.ReqIntegerText(v, at, "gclr");
    s.objectShine = r.ReqIntegerText(v, at, "gsie");
    s.subjectColor = r.ReqIntegerText(v, at, "hclr");
    s.subjectShine = r.ReqIntegerText(v, at, "hsie");
    s.subject = r.ReqIntegerText(v, at, "hpos");
    s.subTeam = r.ReqIntegerText(v, at, "ht");
    s.objTeam = r.ReqIntegerText(v, at, "gt");
    const Path gposAt(at, "gpos");
    const JsonValue& gpos = r.ReqArray(v, at, "gpos");
    // One skill has a single subject but a list of objects, which may be empty.
    for (std::size_t k = 0; k < gpos.Items().size(); ++k) {
      s.objects.push_back(r.IntegerText(gpos.Items()[k], Path(gposAt, k)));
    }
    data.skills.push_back(std::move(s));
  }
}

void ReadRound(const Reader& r, const JsonValue& round, RoundData& data) {
  // Has to be read before HasKeyPhases is asked below, since it selects the keys of the rest of
  // the round.
  data.roundType = RoundType{r.ReqInteger(round, "", "rt")};
  data.allowanceTime = r.ReqNumber(round, "", "at");
  // The two sides are 1 and 2, so 3 - t is the other one: 1 gives 2 and 2 gives 1. With t =
  // -2147483648 the signed subtraction would overflow; the unsigned one gives -2147483645.
  const int t = r.ReqInteger(round, "", "t");
  data.atk = TeamEnum{t};
  // 3 - t in the wrapping arithmetic of 32-bit integers: any integer is stored.
  data.def = TeamEnum{static_cast<int>(3u - static_cast<uint32_t>(t))};
  // Only the value 1 sets the flag; 0, 2 or a negative number all read as false.
  data.lastRound = r.ReqInteger(round, "", "e") == 1;
  data.roundFinishedType = RoundFinishedType{r.ReqInteger(round, "", "ft")};

  const JsonValue& ts = r.ReqObject(round, "", "ts");
  data.homeStatistics = ReadNumbers(r, ts, "ts", "h");
  data.awayStatistics = ReadNumbers(r, ts, "ts", "a");
  const JsonValue& ps = r.ReqObject(round, "", "ps");
  data.homePlayersStatistics = ReadPlayerStatistics(r, ps, "ps", "h");
  data.awayPlayersStatistics = ReadPlayerStatistics(r, ps, "ps", "a");

  ReadDuties(r, round, data);
  // Without "c" the round keeps the instructions it was made with.
  if (const JsonValue* c = r.OptArray(round, "", "c")) data.instructions = ReadInstructions(r, *c);
  data.finishedType = FinishedType{r.ReqInteger(round, "", "fw")};
  // An absent or null key leaves the field's default in place.
  if (const JsonValue* v = Reader::Optional(round, "hAllIn")) data.hAllIn = r.Integer(*v, "hAllIn");
  if (const JsonValue* v = Reader::Optional(round, "aAllIn")) data.aAllIn = r.Integer(*v, "aAllIn");
  data.hasAssit = r.ReqInteger(round, "", "as") == 1;

  if (HasKeyPhases(data.roundType)) {
    ReadKeyPhases(r, round, data);
  } else {
    ReadPenalties(r, round, data);
  }
  if (const JsonValue* sk = r.OptArray(round, "", "sk")) ReadSkills(r, *sk, data);
}

}  // namespace

std::vector<std::shared_ptr<RoundData>> DefaultInterpreter::ParseData(const std::string& data) {
  // Must outlive the loop: the elements and the arrays below them are references into this tree.
  const JsonValue root = JsonValue::Parse(data, "The match description");
  if (!root.IsArray()) {
    throw DescriptionError("The match description must be a JSON array of rounds, not " +
                           root.Describe());
  }

  // Nothing is committed until every element has been read.
  std::vector<std::shared_ptr<RoundData>> result;
  // Catches an index that occurs twice within this one description. `seen` cannot serve for that,
  // as it must stay unchanged if a later element fails.
  std::unordered_set<int> readNow;
  // Starts from the pending target, so a description without a round 0 leaves that target waiting.
  float control = controlData;
  for (std::size_t i = 0; i < root.Items().size(); ++i) {
    const JsonValue& element = root.Items()[i];
    Reader r("Element " + std::to_string(i) + " of the match description");
    // Path("", i) prints as `[3]`, so a null in fourth place is reported as `Element 3 of the
    // match description: "[3]" must be an object, not null`.
    r.Object(element, Path("", i));

    auto round = std::make_shared<RoundData>();
    round->roundIndex = r.ReqInteger(element, "", "ri");
    r.SetWho("Round " + std::to_string(round->roundIndex) + " (element " + std::to_string(i) + ")");

    // The first occurrence of an index wins. What else a repeated element holds is not looked at,
    // so an error in it does not fail the description.
    if (seen.count(round->roundIndex) != 0 || readNow.count(round->roundIndex) != 0) {
      // A round already read contributes only the seek target of a round 0.
      if (round->roundIndex == 0) control = r.ReqNumber(element, "", "ct");
      continue;
    }
    if (round->roundIndex == 0) {
      ReadRoundZero(r, element, *round, control);
    } else {
      // Whatever index is not 0 lands here, negative ones included; their order is not checked.
      ReadRound(r, element, *round);
    }
    readNow.insert(round->roundIndex);
    result.push_back(std::move(round));
  }

  // From here on nothing of the description is read, so no DescriptionError can leave the commit
  // half done.
  for (const auto& round : result) {
    // The history and the returned list share the same RoundData objects; a change made through
    // one is seen through the other.
    rounds.push_back(round);
    seen.insert(round->roundIndex);
  }
  // If several round 0 elements were read, the last "ct" holds. A negative one withdraws a target
  // that was still pending.
  controlData = control;
  return result;
}

float DefaultInterpreter::GetControlData() {
  const float target = controlData;
  // Zero is a real target, the start of the match, so it is handed out and reset like a positive
  // one.
  if (target >= 0) controlData = -1;
  return target;
}

std::shared_ptr<TeamData> DefaultInterpreter::GenTeamData(const std::string& text) {
  const JsonValue root = JsonValue::Parse(text, "The line-up");
  Reader r("The line-up");
  // Checks the root before ReadPlayers goes through its items.
  r.Array(root, "the line-up");
  auto team = std::make_shared<TeamData>();
  // With the empty root path a player's missing key is named as `[2].id`.
  team->playersData = ReadPlayers(r, root, "");
  return team;
}

}  // namespace Tobra
