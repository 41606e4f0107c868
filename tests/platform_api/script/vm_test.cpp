// The VM from the host side: native modules, the script reader behind DoFile and require,
// held functions and tables, protected calls, lookups by path, closing, the registry listing.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>

#include "tests/common/TempDir.h"
#include "tests/platform_api/TestSupport.h"
#include "platform_api/script/ScriptVm.h"
#include "tests/platform_api/script/ScriptTestSupport.h"

namespace {

using platform::ScriptFunction;
using platform::ScriptTable;
using platform::ScriptValue;
namespace script = platform::script;

// Serves scripts from the files map, so no test needs script files on disk, and logs each name
// requested so a test can tell whether the reader was used.
class VmHostTest : public script_test::VmTest {
 protected:
  void SetUp() override {
    VmTest::SetUp();
    vm->SetFileReader([this](const std::string& name) -> std::optional<std::string> {
      // Logged before the lookup, so names that are not found count as well.
      reads.push_back(name);
      auto it = files.find(name);
      if (it == files.end()) return std::nullopt;
      return it->second;
    });
  }
  std::map<std::string, std::string> files;
  std::vector<std::string> reads;
};

TEST_F(VmHostTest, NativeModulesOpenInOrder) {
  vm->OpenNativeModules();
  vm->Start();
  // The pb, lpeg and bit globals must be the very values in package.loaded, so a script gets the
  // same module through the global or through require.
  EXPECT_EQ(Run("return package.loaded.pb == pb and package.loaded.lpeg == lpeg "
                "and package.loaded['socket.core'] ~= nil and package.loaded.bit == bit"),
            "true");
  EXPECT_EQ(Run("return require('lpeg').match(lpeg.C(lpeg.R('az')^1), 'abc9')"), "abc");
  EXPECT_EQ(Run("return type(require('socket.core').gettime())"), "number");
  EXPECT_EQ(Run("return type(require('pb').encode)"), "function");
  const std::string listing = vm->DescribeApi();
  EXPECT_LT(listing.find("module bit"), listing.find("module pb"));  // sorted by name
  EXPECT_NE(listing.find("module socket.core"), std::string::npos);
}

TEST_F(VmHostTest, DoFileRunsTheReadersFileAndAnswersItsResults) {
  // The nil in the middle must keep its place: four results come back, with the table still at
  // index 3.
  files["Logic/Answer"] = "local a = ... return 42, 'x', nil, {1}";
  auto results = vm->DoFile("Logic/Answer");
  ASSERT_TRUE(results);
  ASSERT_EQ(results->size(), 4u);
  EXPECT_EQ((*results)[0].AsNumber(), 42);
  EXPECT_EQ((*results)[1].AsString(), "x");
  EXPECT_TRUE((*results)[2].IsNil());
  EXPECT_EQ((*results)[3].AsTable().Length(), 1);
  EXPECT_EQ(reads.back(), "Logic/Answer");

  EXPECT_FALSE(vm->DoFile("Missing"));
  EXPECT_TRUE(ErrorsContain("cannot open Missing"));

  // A syntax error is reported under the name given to DoFile, with its line.
  files["Broken"] = "return +";
  EXPECT_FALSE(vm->DoFile("Broken"));
  EXPECT_TRUE(ErrorsContain("Broken:1:"));

  files["Fails"] = "\nerror('inside')";
  EXPECT_FALSE(vm->DoFile("Fails"));
  EXPECT_TRUE(ErrorsContain("Fails:2: inside"));
  EXPECT_TRUE(ErrorsContain("stack traceback"));
}

TEST_F(VmHostTest, RequireReadsModulesThroughTheReaderOnly) {
  vm->Start();
  // The module returns its own chunk source. Dots in the required name become slashes for the
  // reader, and the "@" marks the chunk as coming from a file.
  files["Logic/Common/Util"] = "return { name = debug.getinfo(1, 'S').source }";
  EXPECT_EQ(Run("return require('Logic.Common.Util').name"), "@Logic/Common/Util");
  // Each run of the module would build a new table, so equality holds only if the first result is
  // cached. The count below confirms one read for three requires.
  EXPECT_EQ(Run("return require('Logic.Common.Util') == require('Logic.Common.Util')"), "true");
  EXPECT_EQ(std::count(reads.begin(), reads.end(), "Logic/Common/Util"), 1);
  const std::string missing = Run("return (require('No.Such'))");
  EXPECT_NE(missing.find("module 'No.Such' not found"), std::string::npos) << missing;
  EXPECT_NE(missing.find("no script file 'No/Such'"), std::string::npos) << missing;
  // Lua's stock searchers list the library paths they tried, so a message without ".so" shows that
  // they did not run.
  EXPECT_EQ(missing.find(".so"), std::string::npos) << "no native module search: " << missing;
  files["Bad"] = "x = = 1";
  EXPECT_NE(Run("return (require('Bad'))").find("error loading module 'Bad'"), std::string::npos);
  // package.preload still works beside the reader, and no entry in files is needed for it.
  EXPECT_EQ(Run("package.preload.Pre = function() return 'pre' end return require('Pre')"), "pre");
}

TEST_F(VmHostTest, HeldFunctionsCallInOrderAndReportFailures) {
  // Record logs three arguments but returns two, so the log shows what arrived and the results
  // show what came back.
  ASSERT_TRUE(vm->DoString(
      "log = {} function Record(a, b, c) log[#log + 1] = tostring(a) .. tostring(b) .. tostring(c) "
      "return a, b end function Fail(x) error('failed ' .. x) end"));
  ScriptFunction record = vm->GetFunction("Record");
  ASSERT_TRUE(record);
  EXPECT_TRUE(record.Call(1, "two", true));
  // Invoke converts the first result, here 7 out of 7 and 8.
  EXPECT_EQ(record.Invoke<int>(7, 8, 9), 7);
  EXPECT_EQ(record.Invoke<std::string>(5), "5") << "a number converts to a text";
  // The call itself runs and is logged. The conversion fails, so the answer is an empty optional
  // and not one holding false.
  EXPECT_FALSE(record.Invoke<bool>(5)) << "a number is no flag";
  // nullptr arrives as nil and still counts as a result, so two values come back.
  auto all = record.CallAll(nullptr, 2.5);
  ASSERT_TRUE(all);
  ASSERT_EQ(all->size(), 2u);
  EXPECT_TRUE((*all)[0].IsNil());
  EXPECT_EQ((*all)[1].AsNumber(), 2.5);
  // One entry per call, in order. Arguments left out arrive as nil, so Invoke(5) logs "5nilnil",
  // once for the text and once for the refused bool.
  EXPECT_EQ(Run("return table.concat(log, ',')"), "1twotrue,789,5nilnil,5nilnil,nil2.5nil");

  ScriptFunction fail = vm->GetFunction("Fail");
  EXPECT_FALSE(fail.Call("x"));
  EXPECT_TRUE(ErrorsContain("failed x"));
  // The trace starts at error itself, so it was taken while the failing frames were still on the
  // stack.
  EXPECT_TRUE(ErrorsContain("stack traceback:\n\t[C]: in function 'error'")) << errors.back();
  EXPECT_FALSE(fail.Invoke<int>("y"));
  EXPECT_FALSE(fail.CallAll("z"));

  auto viaName = vm->CallFunction("Record", {ScriptValue(3), ScriptValue("s")});
  ASSERT_TRUE(viaName);
  EXPECT_EQ((*viaName)[1].AsString(), "s");
  // The two failures differ: an unknown function gives an empty optional, while a function that
  // raises gives a present but empty result list.
  EXPECT_FALSE(vm->CallFunction("Nope", {}));
  auto failed = vm->CallFunction("Fail", {ScriptValue("w")});
  ASSERT_TRUE(failed);
  EXPECT_TRUE(failed->empty());
}

TEST_F(VmHostTest, LookupsByDottedPathAreProtected) {
  ASSERT_TRUE(vm->DoString(
      "LuaObjMgr = { Awake = function() end, Inner = { Deep = function() return 1 end } } "
      "NotTable = 5"));
  EXPECT_TRUE(vm->GetFunction("LuaObjMgr.Awake"));
  EXPECT_TRUE(vm->GetFunction("LuaObjMgr.Inner.Deep"));
  // A missing last part, a number in the middle of the path and a missing first part all answer an
  // empty function.
  EXPECT_FALSE(vm->GetFunction("LuaObjMgr.Missing"));
  EXPECT_FALSE(vm->GetFunction("NotTable.Field"));
  EXPECT_FALSE(vm->GetFunction("Missing.Field"));
  EXPECT_FALSE(vm->GetFunction("LuaObjMgr"));  // a table is no function
  EXPECT_TRUE(vm->GetTable("LuaObjMgr.Inner"));
  // Cleared so that the message found below can come only from the strict global table.
  errors.clear();
  // A strict global table that raises on unknown names: reported, answered as absent.
  ASSERT_TRUE(
      vm->DoString("setmetatable(_G, { __index = function(_, k) error('undefined ' .. k) end })"));
  // The lookup triggers __index, which raises. Outside a protected call that error would reach
  // Lua's panic handler and end the process.
  EXPECT_FALSE(vm->GetFunction("Undefined"));
  EXPECT_TRUE(ErrorsContain("undefined Undefined"));
}

TEST_F(VmHostTest, HeldTablesReadFieldsArraysAndTexts) {
  ASSERT_TRUE(
      vm->DoString("Config = setmetatable({ n = 3, s = 'x', list = {10, 'b', true} }, "
                   "{ __index = function(_, k) return 'dflt_' .. k end })"));
  ScriptTable t = vm->GetTable("Config");
  ASSERT_TRUE(t);
  EXPECT_EQ(t.Get("n").AsNumber(), 3);
  EXPECT_EQ(t.Get("other").AsString(), "dflt_other");  // through the metatable
  EXPECT_EQ(t.GetAs<std::string>("s"), "x");
  // 'x' cannot be read as a number, so the answer is empty and not 0.
  EXPECT_FALSE(t.GetAs<int>("s"));
  ScriptTable list = t.GetTable("list");
  ASSERT_EQ(list.Length(), 3);
  std::vector<std::string> texts;
  for (const ScriptValue& v : list.ToArray()) texts.push_back(v.ToText());
  EXPECT_EQ(texts, (std::vector<std::string>{"10", "b", "true"}));
  // Indexes follow Lua and start at 1, so 2 is 'b'.
  EXPECT_EQ(list.Get(2).AsString(), "b");
  // The write goes to the script's own table and not to a copy, as the next check shows.
  t.Set("n", 4);
  EXPECT_EQ(Run("return Config.n"), "4");
  // Texts match Lua's format of 14 significant digits: 0.1 stays short, while 1e15 needs 16 digits
  // and turns to an exponent.
  EXPECT_EQ(ScriptValue(0.1).ToText(), "0.1");
  EXPECT_EQ(ScriptValue(1e15).ToText(), "1e+15");
  EXPECT_EQ(ScriptValue().ToText(), "nil");
}

TEST_F(VmHostTest, ReferencesReleaseTheirSlotsAndDieWithTheVm) {
  ASSERT_TRUE(vm->DoString("function F() return 1 end T = {}"));
  lua_State* L = vm->State();
  ScriptFunction f = vm->GetFunction("F");
  // The id is the function's index in the Lua registry, which lets the test look at the slot
  // directly.
  const int ref = f.RefId();
  {
    ScriptFunction copy = f;
    EXPECT_EQ(copy.RefId(), ref);  // copies share the slot
    EXPECT_TRUE(copy.SameAs(f));
  }
  // The copy is gone by now, and its end must not have freed the slot that f still uses.
  lua_rawgeti(L, LUA_REGISTRYINDEX, ref);
  EXPECT_TRUE(lua_isfunction(L, -1));
  lua_pop(L, 1);
  f.Release();
  lua_rawgeti(L, LUA_REGISTRYINDEX, ref);
  // Tested as "no function" and not as nil, because a slot freed by luaL_unref holds a free-list
  // number.
  EXPECT_FALSE(lua_isfunction(L, -1)) << "the registry slot is freed";
  lua_pop(L, 1);

  // Both are taken before Close and outlive it. From then on they test false and answer empty
  // values: a failed call, length 0, nil. The raw L is not used past that point.
  ScriptFunction held = vm->GetFunction("F");
  ScriptTable table = vm->GetTable("T");
  vm->Close();
  EXPECT_FALSE(held);
  EXPECT_FALSE(table);
  EXPECT_FALSE(held.Call());
  EXPECT_EQ(table.Length(), 0);
  EXPECT_TRUE(table.Get("x").IsNil());
  EXPECT_FALSE(vm->GetFunction("F"));
  EXPECT_FALSE(vm->DoString("return 1"));
  vm->Close();  // twice is harmless
}

TEST_F(VmHostTest, ReadAsStringUsesTheSearchPathsNotTheReader) {
  testing_support::TempDir dir;
  // The temporary stream closes at the end of the statement, so the text is on disk before it is
  // read.
  std::ofstream(dir / "a.lua") << "-- a";
  std::filesystem::create_directories(dir / "sub");
  std::ofstream(dir / "sub/b.txt") << "bee";
  // The name replaces "?" in each pattern. "a" is found by the first as a.lua, "sub/b" by the
  // second, since only b.txt exists there.
  vm->SetSearchPaths({(dir / "?.lua").string(), (dir / "?.txt").string()});
  EXPECT_EQ(vm->ReadAsString("a"), "-- a");
  EXPECT_EQ(vm->ReadAsString("sub/b"), "bee");
  EXPECT_FALSE(vm->ReadAsString("missing"));
  EXPECT_FALSE(vm->ReadAsString("../a"));
  EXPECT_FALSE(vm->ReadAsString("/etc/passwd"));
  // The fixture's reader logs every request, so an empty list shows it was not asked.
  EXPECT_TRUE(reads.empty());
}

TEST_F(VmHostTest, ErrorSinkFailuresFallBackToTheConsole) {
  testing_support::ConsoleCapture console;
  // The sink throws while an error is being reported. DoString must still answer false, and the
  // script's message must turn up on the console instead.
  vm->SetErrorSink([](const std::string&) { throw std::runtime_error("sink down"); });
  EXPECT_FALSE(vm->DoString("error('x')"));  // nothing escapes
  EXPECT_TRUE(console.Contains("chunk:1: x"));
}

struct Listed : platform::Object {
  int Get() const { return 1; }
  void Put(int) {}
  int m_iValue = 0;
};
enum class Mode { A = 0, B = 5 };
void TakeMode(Mode) {}
std::string Text(std::string s, bool) { return s; }
bool g_bFlag = false;

TEST_F(VmHostTest, TheListingShowsEveryRegisteredName) {
  // A null row ends each registration table.
  static const luaL_Reg kMethods[] = {{"Get", script::Method<&Listed::Get>},
                                      {"Put", script::Method<&Listed::Put>},
                                      {nullptr, nullptr}};
  static const platform::ScriptPropertyReg kProps[] = {
      {"m_iValue", script::Get<&Listed::m_iValue>, script::Set<&Listed::m_iValue>},
      {nullptr, nullptr, nullptr}};
  static const luaL_Reg kStatics[] = {
      {"TakeMode", script::Fn<&TakeMode>}, {"Text", script::Fn<&Text>}, {nullptr, nullptr}};
  // The null setter is what makes the listing say "read-only" for Flag.
  static const platform::ScriptPropertyReg kFields[] = {{"Flag", script::Get<&g_bFlag>, nullptr},
                                                        {nullptr, nullptr, nullptr}};
  // Given as B then A, but listed as A then B, so the listing does not follow registration order.
  static const platform::ScriptEnumReg kModes[] = {{"B", 5}, {"A", 0}, {nullptr, 0}};
  vm->RegisterClass<Listed>({"Listed", kMethods, kProps});
  vm->RegisterStatic("Helper", kStatics, kFields);
  vm->RegisterEnum<Mode>("Mode", kModes);
  vm->RegisterDelegate<std::function<void()>>("Action");
  vm->Start();
  // Signatures come from the C++ types: int shows as integer, a void result shows no arrow, and
  // methods start with self. TakeMode is registered before its enum and still shows the name Mode.
  // Object and IsNull appear although this test registers neither.
  EXPECT_EQ(vm->DescribeApi(),
            "static Helper\n"
            "  field Flag: boolean (read-only)\n"
            "  function TakeMode(Mode)\n"
            "  function Text(string, boolean) -> string\n"
            "class Listed : Object\n"
            "  property m_iValue: integer (read/write)\n"
            "  method Get(self) -> integer\n"
            "  method Put(self, integer)\n"
            "enum Mode\n"
            "  value A = 0\n"
            "  value B = 5\n"
            "class Object\n"
            "delegate Action\n"
            "global IsNull\n");
  // registering more members later adds to the same table
  static const luaL_Reg kMore[] = {{"Text2", script::Fn<&Text>}, {nullptr, nullptr}};
  vm->RegisterStatic("Helper", kMore);
  // Text returns its first argument, so 'a' and 'b' join to "ab". Text still works, so the second
  // registration did not replace the table.
  EXPECT_EQ(Run("return Helper.Text2('a', true) .. Helper.Text('b', false)"), "ab");
  // A C++ type keeps its first script name. Registering it again under another one throws.
  EXPECT_THROW(vm->RegisterClass<Listed>({"Other"}), std::logic_error);
}

}  // namespace

namespace {

// Kept at file scope because CallHeld is bound as a plain function and cannot reach the fixture.
platform::ScriptFunction g_kHeld;
// A failure inside the held function reaches the calling script as false and not as a raised
// error.
bool CallHeld(std::string s) { return g_kHeld.Call(s); }

TEST_F(VmHostTest, FailuresCarryATracebackAtTheBaseLevelAndNestedInScripts) {
  static const luaL_Reg kFns[] = {{"CallHeld", script::Fn<&CallHeld>}, {nullptr, nullptr}};
  vm->RegisterStatic("Host", kFns);
  // Outer nests the layers: C++ calls Outer, which calls the bound CallHeld, which calls back into
  // the script's Fails.
  ASSERT_TRUE(
      vm->DoString("function Fails(s) error('failed: ' .. s) end "
                   "function Outer() return Host.CallHeld('nested') end"));
  g_kHeld = vm->GetFunction("Fails");
  // Each answers what the failing call answered to its caller.
  struct Case {
    const char* how;
    // Must give false to pass. A case that gets no usable answer maps to true, so only a false
    // passed on by the script counts.
    std::function<bool()> call;
  } cases[] = {
      {"from the base level", [] { return g_kHeld.Call("base"); }},
      {"inside a bound function",
       [this] { return vm->GetFunction("Outer").Invoke<bool>().value_or(true); }},
      {"under a raw pcall", [this] { return Run("return Host.CallHeld('raw')") != "false"; }},
      {"after a stack reset",
       [this] {
         // Empties the Lua stack first, so the call must still produce its traceback without
         // relying on anything left there.
         vm->ClearStack();
         return g_kHeld.Call("reset");
       }},
  };
  for (const Case& c : cases) {
    errors.clear();
    EXPECT_FALSE(c.call()) << c.how;
    // Exactly one report per failure: the outer call in the nested case must not report the same
    // error again.
    ASSERT_EQ(errors.size(), 1u) << c.how;
    EXPECT_NE(errors[0].find("failed: "), std::string::npos) << c.how;
    EXPECT_NE(errors[0].find("stack traceback:"), std::string::npos) << c.how << ": " << errors[0];
    // The native call depth must return to 0 even though the script function was left through an
    // error.
    EXPECT_EQ(script::g_iNativeDepth, 0) << c.how;
    // Checked inside the loop so that a stack imbalance is pinned to the case that caused it.
    stack->Check(c.how);
  }
  // The global outlives the fixture, so it gives up its reference while the VM still exists.
  g_kHeld.Release();
}

}  // namespace
