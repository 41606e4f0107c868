// The "pb" module on a real VM with descriptor sets made by protoc from tests/fixtures/pb/:
// round trips of every field kind, the 64-bit edges, enums, the error texts, loading that is all
// or nothing, the limits, and the wire format checked against protoc both ways.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "tests/common/RunCommand.h"
#include "tests/common/TempDir.h"
#include "tests/platform_api/script/ScriptTestSupport.h"
#include "platform_api/script/ScriptVm.h"

namespace {

using ::testing::HasSubstr;

// Runs Lua chunks against the "pb" module and uses protoc, started as a command, as the reference
// for schemas and bytes. SetUp compiles the fixture files into one descriptor set, stores it in
// the Lua global ALL and loads it, so each test begins with a filled pool. Binary data crosses
// between C++ and Lua through globals, because chunks are source text and results come back as
// text. Most checks let the Lua helper `same` compare tables and expect "true"; on a mismatch its
// answer is the path and the two values.
const std::string kFixtures = std::string(CLIENT_SOURCE_DIR) + "/tests/fixtures/pb";

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened reads as an empty
// string, so a failure shows up later, in the comparison or the load.
std::string ReadFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The stream is closed when the function returns, so a command started afterwards sees the whole
// content.
void WriteFile(const std::filesystem::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary);
  out << bytes;
}

// Compares a decoded value with the expected one: "true", or where they first differ. `loose`
// lets the decoded table hold extra keys at proto3 default values (0, "", false, the zero enum).
constexpr const char* kPrelude = R"lua(
local function show(v)
  if type(v) == 'string' then return string.format('%q', v) end
  return tostring(v)
end
local defaults = {[0] = true, [''] = true, [false] = true, COLOR_NONE = true}
function same(want, got, loose, path)
  path = path or ''
  if type(want) ~= 'table' or type(got) ~= 'table' then
    if want == got and type(want) == type(got) then return true end
    return path .. ': want ' .. show(want) .. ', got ' .. show(got)
  end
  for k, v in pairs(want) do
    local r = same(v, got[k], loose, path .. '.' .. tostring(k))
    if r ~= true then return r end
  end
  for k, v in pairs(got) do
    if want[k] == nil and not (loose and defaults[v]) then
      return path .. '.' .. tostring(k) .. ': unexpected ' .. show(v)
    end
  end
  return true
end
function roundtrip(t, msg) return pb.decode(t, pb.encode(t, msg)) end
)lua";

class PbTest : public script_test::VmTest {
 protected:
  // The native modules are opened before Start, and the prelude defines `same` and `roundtrip` as
  // globals for later chunks. It returns nothing, hence "nil". A failed ASSERT here makes the
  // framework skip the test body.
  void SetUp() override {
    VmTest::SetUp();
    vm->OpenNativeModules();
    vm->Start();
    ASSERT_EQ(Run(kPrelude), "nil");
    SetGlobal("ALL", DescriptorSet("kinds3.proto kinds2.proto login.proto nest.proto"));
    ASSERT_EQ(Run("return pb.load(ALL)"), "true");
  }

  // protoc with the fixtures as its import folder.
  static testing_support::CommandResult Protoc(const std::string& args) {
    // `args` goes into the command line unquoted, which lets callers add redirections; paths
    // inside it must bring their own quotes.
    return testing_support::RunCommand("protoc -I '" + kFixtures + "' " + args);
  }

  // The descriptor set of `files` (fixture names, or files under `dir`).
  std::string DescriptorSet(const std::string& files, bool bImports = true,
                            const std::string& dir = kFixtures) {
    // The counter gives each set its own file name, so one test can build several sets without
    // overwriting an earlier one.
    const auto out = tmp / ("set" + std::to_string(++sets) + ".pb");
    // Without --include_imports the set holds only the named files, which is how a set with a
    // missing import is made.
    const std::string cmd = "protoc -I '" + dir + "' " +
                            std::string(bImports ? "--include_imports " : "") +
                            "--descriptor_set_out='" + out.string() + "' " + files;
    // protoc's error text is merged into the captured output so that a failure prints it. The
    // check is an EXPECT because ASSERT cannot be used in a function that returns a value.
    const testing_support::CommandResult r = testing_support::RunCommand(cmd + " 2>&1");
    EXPECT_EQ(r.exitCode, 0) << cmd << "\n" << r.output;
    return ReadFile(out);
  }

  // The explicit length keeps zero bytes, which a C string would cut off.
  void SetGlobal(const char* name, const std::string& bytes) {
    lua_State* L = vm->State();
    lua_pushlstring(L, bytes.data(), bytes.size());
    lua_setglobal(L, name);
  }

  std::string GetGlobal(const char* name) {
    lua_State* L = vm->State();
    lua_getglobal(L, name);
    size_t n = 0;
    // The pointer belongs to the Lua string and is sure to be valid only while that value is on
    // the stack, so the bytes are copied before the pop. A value that is neither string nor number
    // gives an empty result.
    const char* p = lua_tolstring(L, -1, &n);
    std::string s = p != nullptr ? std::string(p, n) : std::string();
    lua_pop(L, 1);
    return s;
  }

  testing_support::TempDir tmp;
  int sets = 0;
};

struct RoundTrip {
  const char* type;
  const char* input;     // a Lua table
  const char* expected;  // the decoded table; null: the input itself
  bool loose;            // proto3: unset scalars come back at their defaults
};

// `loose` forgives only extra keys at default values; a key written in `expected` must be there.
// That is why nested cases spell out label = '' and id = 0. An empty table is not among the
// forgiven values, so unset repeated and map fields must stay out of the result in both modes. The
// map key 9007199254740993 is a string because a Lua number cannot hold it exactly.
TEST_F(PbTest, EveryFieldKindRoundTrips) {
  const RoundTrip kCases[] = {
      {"kinds3.All",
       "{i32 = -5, i64 = -7, u32 = 4000000000, u64 = 12, s32 = -300, s64 = -9000000000,"
       " f32 = 4294967295, f64 = 1, sf32 = -2147483648, sf64 = -1, fl = 1.5, db = -0.1,"
       " flag = true, text = 'h\\195\\169llo', raw = '\\0\\1\\255', color = 'GREEN'}",
       nullptr, false},
      {"kinds3.All", "{nums = {1, -2, 3}, words = {'a', '', 'c'}, colors = {'RED', 'GREEN'}}",
       nullptr, true},
      {"kinds3.All",
       "{inner = {id = 1, label = 'x', children = {{id = 2}, {id = 3, children = {{id = 4}}}}},"
       " items = {{id = 9}, {label = 'y'}}}",
       "{inner = {id = 1, label = 'x', children = {{id = 2, label = ''},"
       " {id = 3, label = '', children = {{id = 4, label = ''}}}}},"
       " items = {{id = 9, label = ''}, {id = 0, label = 'y'}}}",
       true},
      {"kinds3.All",
       "{counts = {a = 1, b = -2, [''] = 0}, by_id = {[5] = {id = 5}, ['9007199254740993'] ="
       " {id = 6}}, flags = {[true] = 'yes', [false] = 'no'}}",
       "{counts = {a = 1, b = -2, [''] = 0}, by_id = {[5] = {id = 5, label = ''},"
       " ['9007199254740993'] = {id = 6, label = ''}}, flags = {[true] = 'yes', [false] = 'no'}}",
       true},
      // Fields with presence come back only when set, zero included.
      {"kinds3.All", "{maybe = 0, name = ''}", nullptr, true},
      {"kinds3.All", "{number = 0}", nullptr, true},
      // Enums by number decode to their names; an open enum keeps a number without a name.
      {"kinds3.All", "{color = 2, colors = {1, 'GREEN', 7}}",
       "{color = 'GREEN', colors = {'RED', 'GREEN', 7}}", true},
      {"kinds2.Record",
       "{key = 'k', count = 3, level = 'HIGH', packed = {1, 2, 300}, items = {{id = 1, note ="
       " 'a'}, {id = 2}}, blob = '\\0x', text = '\\255 not UTF-8', main = {id = 7},"
       " stamp = '-9223372036854775808'}",
       nullptr, false},
      {"kinds2.Record", "{key = 'k', level = 1}", "{key = 'k', level = 'LOW'}", false},
      // proto2: unset optional fields stay absent, declared defaults included.
      {"kinds2.Record", "{key = ''}", nullptr, false},
      {"login.Req", "{user = {id = 42, name = 'ann'}, token = 't'}", nullptr, false},
  };
  for (const RoundTrip& c : kCases) {
    const std::string expected = c.expected != nullptr ? c.expected : c.input;
    // Builds one chunk of the form `return same(expected, roundtrip('type', input), loose)`, so
    // encoding, decoding and comparison all happen in Lua.
    EXPECT_EQ(Run(std::string("return same(") + expected + ", roundtrip('" + c.type + "', " +
                  c.input + "), " + (c.loose ? "true" : "false") + ")"),
              "true")
        << c.type << " " << c.input;
  }
}

// Zero bytes are a valid proto3 message with nothing set. The comparison is strict, so exactly
// these keys must appear: no message, list, map, oneof or optional field.
TEST_F(PbTest, DecodeGivesProto3ScalarsTheirDefaults) {
  EXPECT_EQ(Run("return same({i32 = 0, i64 = 0, u32 = 0, u64 = 0, s32 = 0, s64 = 0, f32 = 0,"
                " f64 = 0, sf32 = 0, sf64 = 0, fl = 0, db = 0, flag = false, text = '', raw = '',"
                " color = 'COLOR_NONE'}, pb.decode('kinds3.All', ''))"),
            "true");
}

// A double holds every integer up to 2^53 = 9007199254740992, but not the next one, so
// 9007199254740993 has to travel as text. The form depends on the value, not on how it was passed
// in: the string '12' comes back as the number 12, and -2^63, exact as a double, comes back as a
// string. In a list each element is decided for itself.
TEST_F(PbTest, SixtyFourBitIntegersAreNumbersWhileExactElseDecimalStrings) {
  struct Case {
    const char* field;
    const char* input;
    const char* expected;
  };
  const Case kCases[] = {
      {"i64", "2^53", "9007199254740992"},
      {"i64", "'9007199254740993'", "'9007199254740993'"},
      {"i64", "-2^53", "-9007199254740992"},
      {"i64", "'-9007199254740993'", "'-9007199254740993'"},
      {"i64", "-2^63", "'-9223372036854775808'"},
      {"i64", "'9223372036854775807'", "'9223372036854775807'"},
      {"i64", "'12'", "12"},
      {"u64", "2^53", "9007199254740992"},
      {"u64", "'9007199254740993'", "'9007199254740993'"},
      {"u64", "'18446744073709551615'", "'18446744073709551615'"},
      {"s64", "'-9223372036854775808'", "'-9223372036854775808'"},
      {"f64", "'18446744073709551615'", "'18446744073709551615'"},
      {"sf64", "'-9007199254740993'", "'-9007199254740993'"},
      {"bigs", "{2^53, '9007199254740993', '18446744073709551615'}",
       "{9007199254740992, '9007199254740993', '18446744073709551615'}"},
  };
  for (const Case& c : kCases) {
    // Only the one field is compared, since the decoded message also holds the defaults of the
    // others. `same` checks the Lua type too, so 12 and '12' count as different.
    EXPECT_EQ(Run(std::string("return same(") + c.expected + ", roundtrip('kinds3.All', {" +
                  c.field + " = " + c.input + "})." + c.field + ")"),
              "true")
        << c.field << " = " << c.input;
  }
}

// Range cases sit just past the edge: 2^31 is one above the largest int32, and -2^31 - 1 one below
// the smallest. Paths count list items from 1 as Lua does, but the missing-required text counts
// from 0, so the first item reads items[0].id. In the undecodable inputs, a lone byte 255
// announces a following byte that is not there, and 114 = 14 * 8 + 2 is the tag of field 14 with a
// length in front.
TEST_F(PbTest, BadValuesRaiseErrorsNamingTheTypeAndTheField) {
  struct Case {
    const char* call;
    const char* error;
  };
  const Case kCases[] = {
      {"pb.encode('kinds3.Nope', {})", "pb.encode(kinds3.Nope): unknown message type"},
      {"pb.decode('kinds3.Nope', '')", "pb.decode(kinds3.Nope): unknown message type"},
      {"pb.encode('kinds3.All', {inner = {idd = 1}})",
       "pb.encode(kinds3.All): field 'inner.idd': no such field in kinds3.Inner"},
      {"pb.encode('kinds3.All', {[1] = 2})",
       "pb.encode(kinds3.All): a key of type number is not a field name of kinds3.All"},
      {"pb.encode('login.Req', {user = {id = {}}})",
       "pb.encode(login.Req): field 'user.id': number or string expected, got table"},
      {"pb.encode('kinds3.All', {i32 = {}})",
       "pb.encode(kinds3.All): field 'i32': number expected, got table"},
      {"pb.encode('kinds3.All', {i32 = 2^31})",
       "pb.encode(kinds3.All): field 'i32': integer out of range for int32: 2147483648"},
      {"pb.encode('kinds3.All', {sf32 = -2^31 - 1})",
       "pb.encode(kinds3.All): field 'sf32': integer out of range for sfixed32: -2147483649"},
      {"pb.encode('kinds3.All', {u32 = -1})",
       "pb.encode(kinds3.All): field 'u32': integer out of range for uint32: -1"},
      {"pb.encode('kinds3.All', {u32 = 2^32})",
       "pb.encode(kinds3.All): field 'u32': integer out of range for uint32: 4294967296"},
      {"pb.encode('kinds3.All', {i32 = 1.5})",
       "pb.encode(kinds3.All): field 'i32': integer expected, got 1.5"},
      {"pb.encode('kinds3.All', {i64 = 1/0})",
       "pb.encode(kinds3.All): field 'i64': integer expected, got inf"},
      {"pb.encode('kinds3.All', {i64 = '12x'})",
       "pb.encode(kinds3.All): field 'i64': integer expected, got '12x'"},
      {"pb.encode('kinds3.All', {i64 = 2^63})",
       "pb.encode(kinds3.All): field 'i64': integer out of range for int64: "
       "9.2233720368547758e+18"},
      {"pb.encode('kinds3.All', {i64 = '9223372036854775808'})",
       "pb.encode(kinds3.All): field 'i64': integer out of range for int64: 9223372036854775808"},
      {"pb.encode('kinds3.All', {u64 = '-1'})",
       "pb.encode(kinds3.All): field 'u64': integer out of range for uint64: -1"},
      {"pb.encode('kinds3.All', {u64 = 2^64})",
       "pb.encode(kinds3.All): field 'u64': integer out of range for uint64: "
       "1.8446744073709552e+19"},
      {"pb.encode('kinds3.All', {color = 'BLUE'})",
       "pb.encode(kinds3.All): field 'color': no value 'BLUE' in enum kinds3.Color"},
      {"pb.encode('kinds3.All', {color = true})",
       "pb.encode(kinds3.All): field 'color': enum name or number expected, got boolean"},
      {"pb.encode('kinds2.Record', {key = 'k', level = 3})",
       "pb.encode(kinds2.Record): field 'level': no value 3 in enum kinds2.Level"},
      {"pb.encode('kinds3.All', {flag = 1})",
       "pb.encode(kinds3.All): field 'flag': boolean expected, got number"},
      {"pb.encode('kinds3.All', {text = 5})",
       "pb.encode(kinds3.All): field 'text': string expected, got number"},
      {"pb.encode('kinds3.All', {text = '\\255'})",
       "pb.encode(kinds3.All): field 'text': invalid UTF-8 in a string field"},
      {"pb.encode('kinds3.All', {fl = 'x'})",
       "pb.encode(kinds3.All): field 'fl': number expected, got string"},
      {"pb.encode('kinds3.All', {inner = 3})",
       "pb.encode(kinds3.All): field 'inner': table expected, got number"},
      {"pb.encode('kinds3.All', {nums = {1, 'x'}})",
       "pb.encode(kinds3.All): field 'nums[2]': number expected, got string"},
      {"pb.encode('kinds3.All', {nums = {1, 2, x = 3}})",
       "pb.encode(kinds3.All): field 'nums': array expected (keys 1..2 only)"},
      {"pb.encode('kinds3.All', {items = {{id = 1}, {id = {}}}})",
       "pb.encode(kinds3.All): field 'items[2].id': number expected, got table"},
      {"pb.encode('kinds3.All', {counts = {a = 'x'}})",
       "pb.encode(kinds3.All): field 'counts[\"a\"]': number expected, got string"},
      {"pb.encode('kinds3.All', {counts = {[1] = 2}})",
       "pb.encode(kinds3.All): field 'counts[1]': key: string expected, got number"},
      {"pb.encode('kinds3.All', {by_id = {[1.5] = {}}})",
       "pb.encode(kinds3.All): field 'by_id[1.5]': key: integer expected, got 1.5"},
      {"pb.encode('kinds3.All', {by_id = {[1] = {label = false}}})",
       "pb.encode(kinds3.All): field 'by_id[1].label': string expected, got boolean"},
      {"pb.encode('kinds2.Record', {})", "pb.encode(kinds2.Record): missing required fields: key"},
      {"pb.encode('kinds2.Record', {key = 'k', items = {{}}})",
       "pb.encode(kinds2.Record): missing required fields: items[0].id"},
      {"pb.decode('kinds3.All', '\\255')",
       "pb.decode(kinds3.All): bytes do not parse as this type"},
      {"pb.decode('kinds3.All', '\\114\\1\\255')",  // field 14 (string) with invalid UTF-8
       "pb.decode(kinds3.All): bytes do not parse as this type"},
      {"pb.decode('kinds2.Record', '')",
       "pb.decode(kinds2.Record): bytes do not parse as this type: missing required fields key"},
      {"pb.encode(1, {})", "bad argument #1 to 'encode' (string expected, got number)"},
      {"pb.encode('kinds3.All')", "bad argument #2 to 'encode' (table expected, got no value)"},
      {"pb.decode('kinds3.All', {})", "bad argument #2 to 'decode' (string expected, got table)"},
      {"pb.load(nil)", "bad argument #1 to 'load' (string expected, got nil)"},
      {"pb.type(false)", "bad argument #1 to 'type' (string expected, got boolean)"},
  };
  for (const Case& c : kCases) {
    // The parentheses added around the call prevent a tail call, so the chunk's frame is still
    // there to supply the "test:1:" position.
    EXPECT_EQ(Run(std::string("return (") + c.call + ")"), std::string("error: test:1: ") + c.error)
        << c.call;
  }
  // Which member of the oneof is named depends on the table's order.
  EXPECT_THAT(Run("return pb.encode('kinds3.All', {name = 'a', number = 1})"),
              HasSubstr("oneof 'choice' already holds"));
  // These errors went to the calling script; none was also sent to the error sink.
  EXPECT_TRUE(errors.empty());
}

// A leading dot is accepted and the answer is the name without it. Short names are not searched
// for: 'All' alone gives nil.
TEST_F(PbTest, NamesResolveToFullNamesAndClearEmptiesThePool) {
  EXPECT_EQ(Run("return pb.type('kinds3.All')"), "kinds3.All");
  EXPECT_EQ(Run("return pb.type('.login.User')"), "login.User");
  EXPECT_EQ(Run("return pb.type('kinds3.Color')"), "nil");  // an enum, not a message
  EXPECT_EQ(Run("return pb.type('All')"), "nil");
  EXPECT_EQ(Run("return pb.decode('.kinds3.Inner', pb.encode('kinds3.Inner', {id = 3})).id"), "3");
  EXPECT_EQ(Run("pb.clear() return pb.type('kinds3.All')"), "nil");
  // Here pcall calls encode directly, so no script line is known and the message has no position
  // in front.
  EXPECT_EQ(Run("return select(2, pcall(pb.encode, 'kinds3.All', {}))"),
            "pb.encode(kinds3.All): unknown message type");
  // ALL is an ordinary Lua string and is not touched by clear, so the pool can be filled again
  // from it.
  EXPECT_EQ(Run("return pb.load(ALL) and pb.type('kinds3.All')"), "kinds3.All");
}

TEST_F(PbTest, AFailedLoadLeavesThePoolAsItWas) {
  // The same file again is fine; a changed copy of a loaded file, a missing import or garbage
  // is refused, and a set holding a good new file besides the bad one adds nothing.
  const auto changed = tmp / "changed";
  std::filesystem::create_directories(changed);
  WriteFile(changed / "kinds3.proto", "syntax = \"proto3\"; package kinds3; message All {}");
  WriteFile(changed / "extra.proto",
            "syntax = \"proto3\"; package extra; message E { int32 a = 1; }");
  // Compiled with the other folder as import path, so this kinds3.proto has the same file name as
  // the loaded one but different contents. extra.proto is the good new file beside it.
  SetGlobal("CHANGED", DescriptorSet("kinds3.proto extra.proto", true, changed.string()));
  SetGlobal("NO_IMPORTS", DescriptorSet("login.proto", false));
  SetGlobal("EXTRA", DescriptorSet("extra.proto", true, changed.string()));

  EXPECT_EQ(Run("return pb.load(ALL)"), "true");
  // load does not raise an error for bad data: it returns false and the reason, and select(2, ...)
  // picks the reason.
  EXPECT_EQ(Run("return select(2, pb.load(CHANGED))"),
            "file kinds3.proto is already loaded with other contents");
  EXPECT_EQ(Run("return select(2, pb.load('garbage'))"), "malformed descriptor set");
  EXPECT_EQ(Run("return pb.load('garbage')"), "false");
  // extra.proto was fine by itself, but it came in the same set as the refused file and so must
  // not have been added.
  EXPECT_EQ(Run("return pb.type('extra.E')"), "nil");
  // The All type loaded in SetUp still has its i32 field, which the changed copy lacks, so the old
  // definition is the one in use.
  EXPECT_EQ(Run("return pb.decode('kinds3.All', pb.encode('kinds3.All', {i32 = 4})).i32"), "4");

  // In a fresh pool the import is missing.
  EXPECT_EQ(Run("pb.clear() local ok, why = pb.load(NO_IMPORTS) return tostring(ok) .. ' ' .. "
                "why"),
            "false login.proto: user.proto: Import \"user.proto\" has not been loaded.");
  EXPECT_EQ(Run("return pb.type('login.Req')"), "nil");
  // The pool is empty at this point, so the changed kinds3.proto is accepted. CHANGED repeats the
  // extra.proto that EXTRA has just loaded, and an identical file is no conflict.
  EXPECT_EQ(Run("return pb.load(EXTRA) and pb.load(CHANGED) and pb.type('kinds3.All')"),
            "kinds3.All");
  EXPECT_EQ(Run("return pb.load(ALL)"), "false");  // now the fixture's kinds3.proto differs
  // The nest file in ALL conflicts with nothing, yet the refused kinds3.proto keeps it out as
  // well. The earlier clear removed the copy from SetUp.
  EXPECT_EQ(Run("return pb.type('nest.Node')"), "nil");
}

// Bytes written as nest.New are read as nest.Old, which does not know the two later fields. The
// strict comparison fails if either of them turns up in the table.
TEST_F(PbTest, UnknownFieldsAreDroppedFromTheTable) {
  EXPECT_EQ(Run("return same({a = 1}, pb.decode('nest.Old', pb.encode('nest.New',"
                " {a = 1, extra = 'x', more = {1, 2}})))"),
            "true");
}

TEST_F(PbTest, NestingDeeperThanSixtyFourLevelsIsRefusedBothWays) {
  // chain(64) wraps the innermost table 64 times, which is exactly the limit. varint writes seven
  // bits per byte, lowest first, with 128 added while more follow: 300 becomes 172, 2. The encoded
  // chain stays in the global `deep` for the checks below.
  ASSERT_EQ(Run(R"lua(
    function chain(levels)  -- a table with `levels` messages nested below the top one
      local t = {value = 1}
      for i = 1, levels do t = {next = t} end
      return t
    end
    function varint(n)
      local s = ''
      while n >= 128 do s = s .. string.char(n % 128 + 128) n = math.floor(n / 128) end
      return s .. string.char(n)
    end
    deep = pb.encode('nest.Node', chain(64))
  )lua"),
            "nil");
  // Following `next` 64 times arrives at the innermost table, so nothing was cut off at the limit.
  EXPECT_EQ(Run("local t = pb.decode('nest.Node', deep) for i = 1, 64 do t = t.next end "
                "return t.value"),
            "1");
  EXPECT_EQ(
      Run("return (pb.encode('nest.Node', chain(65)))"),
      "error: test:1: pb.encode(nest.Node): field '" +
          [] {
            std::string path = "next";
            // Starts with one name and adds 64 more, giving the 65 steps down to the first message
            // that is too deep.
            for (int i = 1; i < 65; ++i) path += ".next";
            return path;
          }() +
          "': messages nested deeper than 64 levels");
  // encode refuses to write 65 levels, so the bytes are put together by hand: tag 10 = 1 * 8 + 2
  // means field 1 with a length, then the length of `deep`, then `deep` itself, one level further
  // down.
  EXPECT_EQ(Run("return (pb.decode('nest.Node', '\\10' .. varint(#deep) .. deep))"),
            "error: test:1: pb.decode(nest.Node): bytes do not parse as this type");
  // A table that holds itself ends at the same limit.
  EXPECT_THAT(Run("local t = {} t.next = t return pb.encode('nest.Node', t)"),
              HasSubstr("messages nested deeper than 64 levels"));
}

// 64 * 2^20 is 67108864, so one byte more is the smallest refused input. Reporting the size limit
// instead of a parse failure shows that the length was checked first; at exactly the limit the
// error text changes to the parser's.
TEST_F(PbTest, InputsAboveSixtyFourMebibytesAreRefusedBeforeParsing) {
  EXPECT_EQ(Run("return (pb.decode('nest.Node', string.rep('\\0', 64 * 2^20 + 1)))"),
            "error: test:1: pb.decode(nest.Node): input of 67108865 bytes exceeds the limit of "
            "67108864 bytes");
  // At the limit the parser gets the bytes (and refuses a zero tag).
  EXPECT_EQ(Run("return (pb.decode('nest.Node', string.rep('\\0', 64 * 2^20)))"),
            "error: test:1: pb.decode(nest.Node): bytes do not parse as this type");
  // The same limit holds for load, but it is returned as the second result and not raised.
  EXPECT_EQ(Run("return select(2, pb.load(string.rep('\\0', 64 * 2^20 + 1)))"),
            "descriptor set of 67108865 bytes exceeds the limit of 67108864 bytes");
}

TEST_F(PbTest, ProtocReadsWhatEncodeWrites) {
  // The map has a single entry, since the order of several would not be fixed and the printed text
  // is compared as a whole. `maybe` is set to zero on purpose: a field with presence must be
  // written even at its default.
  ASSERT_EQ(Run("OUT = pb.encode('kinds3.All', {i32 = -5, i64 = '9007199254740993',"
                " u64 = '18446744073709551615', s32 = -3, fl = 1.5, flag = true,"
                " text = 'h\\195\\169', raw = '\\0\\255', color = 'GREEN', inner = {id = 3},"
                " nums = {1, 2}, items = {{label = 'a'}, {id = 2}}, counts = {k = 9},"
                " maybe = 0, name = 'n'})"),
            "nil");
  // Taken from the global because the message contains zero bytes, which GetGlobal keeps.
  WriteFile(tmp / "msg.bin", GetGlobal("OUT"));
  const testing_support::CommandResult text =
      Protoc("--decode=kinds3.All kinds3.proto < '" + (tmp / "msg.bin").string() + "'");
  ASSERT_EQ(text.exitCode, 0);
  // protoc prints bytes outside ASCII in octal while Lua escapes are decimal: 195 and 169 appear
  // as 303 and 251, and 255 as 377.
  EXPECT_EQ(text.output,
            "i32: -5\n"
            "i64: 9007199254740993\n"
            "u64: 18446744073709551615\n"
            "s32: -3\n"
            "fl: 1.5\n"
            "flag: true\n"
            "text: \"h\\303\\251\"\n"
            "raw: \"\\000\\377\"\n"
            "color: GREEN\n"
            "inner {\n  id: 3\n}\n"
            "nums: 1\nnums: 2\n"
            "items {\n  label: \"a\"\n}\n"
            "items {\n  id: 2\n}\n"
            "counts {\n  key: \"k\"\n  value: 9\n}\n"
            "maybe: 0\n"
            "name: \"n\"\n");
}

TEST_F(PbTest, DecodeReadsWhatProtocWrites) {
  // Protobuf text format, with the edge values written out: a key containing a zero byte and a
  // byte 255, a count explicitly set to 0, negative numbers and the smallest int64.
  WriteFile(tmp / "rec.txt",
            "key: \"k\\000\\377\"\ncount: 0\nlevel: HIGH\npacked: [1, -2, 2147483647]\n"
            "items { id: 1 note: \"a\" }\nitems { id: -1 }\nblob: \"\\001\\002\"\n"
            "stamp: -9223372036854775808\n");
  ASSERT_EQ(Protoc("--encode=kinds2.Record kinds2.proto < '" + (tmp / "rec.txt").string() +
                   "' > '" + (tmp / "rec.bin").string() + "'")
                .exitCode,
            0);
  SetGlobal("REC", ReadFile(tmp / "rec.bin"));
  // count = 0 must be in the table, because proto2 tells a field set to zero from one left out.
  // The stamp is beyond 2^53 in size and so comes back as a string.
  EXPECT_EQ(Run("return same({key = 'k\\0\\255', count = 0, level = 'HIGH', packed = {1, -2,"
                " 2147483647}, items = {{id = 1, note = 'a'}, {id = -1}}, blob = '\\1\\2',"
                " stamp = '-9223372036854775808'}, pb.decode('kinds2.Record', REC))"),
            "true");
  // And back: the same bytes again (fields in number order, packed as declared).
  EXPECT_EQ(Run("return pb.encode('kinds2.Record', pb.decode('kinds2.Record', REC)) == REC"),
            "true");
}

// Calls the functions through the C API, because Run asks for a single result and resets the
// stack, which would hide values left over or missing. In the decode inputs byte 8 = 1 * 8 + 0 is
// the tag of field 1 as a varint: '\8\1' is complete, while '\8' lacks its value.
TEST_F(PbTest, EachCallLeavesExactlyItsResultsOnTheStack) {
  struct Case {
    const char* fn;
    std::vector<const char*> args;  // Lua expressions
    int results;                    // -1: raises an error
  };
  const Case kCases[] = {
      {"load", {"ALL"}, 1},
      {"load", {"'garbage'"}, 2},
      {"type", {"'kinds3.All'"}, 1},
      {"encode", {"'kinds3.Inner'", "{id = 1}"}, 1},
      {"encode", {"'kinds3.Inner'", "{id = 'x'}"}, -1},
      {"decode", {"'kinds3.Inner'", "'\\8\\1'"}, 1},
      {"decode", {"'kinds3.Inner'", "'\\8'"}, -1},
      {"clear", {}, 0},
  };
  lua_State* L = vm->State();
  for (const Case& c : kCases) {
    const int base = lua_gettop(L);
    lua_getglobal(L, "pb");
    lua_getfield(L, -1, c.fn);
    // Takes the module table out from under the function, so that only the function and then its
    // arguments lie above `base`, as lua_pcall needs.
    lua_remove(L, -2);
    for (const char* a : c.args) {
      const std::string chunk = std::string("return ") + a;
      // Each argument is evaluated by a small chunk of its own that leaves one value on the stack,
      // in call order.
      ASSERT_EQ(luaL_loadstring(L, chunk.c_str()), 0);
      ASSERT_EQ(lua_pcall(L, 0, 1, 0), 0);
    }
    const int status = lua_pcall(L, static_cast<int>(c.args.size()), LUA_MULTRET, 0);
    EXPECT_EQ(status != 0, c.results < 0) << c.fn;
    // LUA_MULTRET keeps all results, so the height shows the true count. A failed call leaves one
    // value, the error message.
    EXPECT_EQ(lua_gettop(L) - base, c.results < 0 ? 1 : c.results) << c.fn;
    lua_settop(L, base);
  }
}

// The second VM starts with nothing loaded although the fixture's VM has all the types. After it
// has loaded its own copy, clearing the fixture's pool must not affect it.
TEST_F(PbTest, EachVmHasItsOwnPoolReleasedWithIt) {
  platform::ScriptVm other;
  other.OpenNativeModules();
  other.Start();
  lua_State* L = other.State();
  ASSERT_EQ(luaL_dostring(L, "return pb.type('kinds3.All')"), 0);
  EXPECT_TRUE(lua_isnil(L, -1));
  lua_pop(L, 1);
  // The two VMs share no values, so the set is copied out of one as bytes and pushed into the
  // other.
  const std::string set = GetGlobal("ALL");
  lua_pushlstring(L, set.data(), set.size());
  lua_setglobal(L, "S");
  ASSERT_EQ(luaL_dostring(L, "pb.load(S) return pb.type('login.Req')"), 0);
  EXPECT_STREQ(lua_tostring(L, -1), "login.Req");
  lua_pop(L, 1);
  EXPECT_EQ(Run("pb.clear() return pb.type('login.Req')"), "nil");
  ASSERT_EQ(luaL_dostring(L, "return pb.type('login.Req')"), 0);
  EXPECT_STREQ(lua_tostring(L, -1), "login.Req");
  lua_pop(L, 1);
  other.Close();  // the pool goes with the VM (the leak checker sees one left behind)
}

// The expected text runs on to the header of the next module, so the five functions must be the
// complete list, in this order. A function added to pb, or a new module listed between the two,
// needs a change here.
TEST_F(PbTest, TheRegistryListsTheModulesFunctions) {
  const std::string listing = vm->DescribeApi();
  EXPECT_THAT(listing, HasSubstr("module pb\n"
                                 "  function clear()\n"
                                 "  function decode(string, string) -> table\n"
                                 "  function encode(string, table) -> string\n"
                                 "  function load(string) -> boolean\n"
                                 "  function type(string) -> string\n"
                                 "module socket.core\n"));
}

TEST_F(PbTest, TheSampleDescriptorSetIsWhatProtocMakesOfItsProto) {
  const std::string proto = std::string(CLIENT_SOURCE_DIR) + "/content/Proto";
  // Imports are included so that the set can be loaded alone into an empty pool, as the last check
  // does.
  const std::string made = DescriptorSet("club.proto", true, proto);
  const std::string checkedIn = ReadFile(proto + "/club_set.pb");
  // Compared byte by byte, so a change to the proto without a new set fails here, and so does a
  // protoc that writes the same schema differently.
  EXPECT_EQ(made, checkedIn) << "regenerate content/Proto/club_set.pb (content/README.md)";
  SetGlobal("CLUB", checkedIn);
  // The pool is cleared first, so the sample must load without help from the fixture types.
  EXPECT_EQ(Run("pb.clear() return pb.load(CLUB) and pb.type('club.Squad')"), "club.Squad");
}

}  // namespace
