// The binding layer from the script side: conversions, static tables and fields, overloads,
// instance classes with inheritance, object handles (identity, destroyed objects), script-owned
// objects, enums, delegates and the error paths.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <numeric>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform_api/script/ScriptVm.h"
#include "tests/platform_api/script/ScriptTestSupport.h"

namespace {

using platform::ScriptClassReg;
using platform::ScriptEnumReg;
using platform::ScriptPropertyReg;
namespace script = platform::script;

// Binds plain C++ functions, fields, enums and classes into a fresh VM and runs short Lua chunks
// against them, comparing the text of the chunk's first result. The small functions and structs
// come first, the registration arrays wrap them for Lua, and BindingTest::SetUp registers those
// arrays under global names. Tests hand C++ objects to scripts through the file-level pointers and
// the kept delegate, which TearDown clears before the Lua stack is checked. The second half builds
// on the same fixture with functions that take the calling VM first.
int Add(int a, int b) { return a + b; }
std::string Concat(std::string a, std::string_view b) { return a + std::string(b); }
double Half(double d) { return d / 2; }
bool Not(bool b) { return !b; }
int Sum(std::vector<int> v) { return std::accumulate(v.begin(), v.end(), 0); }
std::vector<std::string> Pair(std::string a, std::string b) { return {a, b}; }
std::string Maybe(std::optional<int> v) { return v ? std::to_string(*v) : "none"; }
int ByteCount(std::vector<std::uint8_t> bytes) { return static_cast<int>(bytes.size()); }
std::vector<std::uint8_t> Bytes() { return {'a', 0, 'b'}; }
std::tuple<int, std::string> Two() { return {1, "two"}; }

// Counts destructor runs. A Lua error may leave a C function by longjmp, which runs no C++
// destructors, so the count shows whether the exception was fully unwound before it became a Lua
// error.
struct Sentinel {
  static inline int destroyed = 0;
  ~Sentinel() { ++destroyed; }
};
// The Sentinel is alive at the throw, so each call must add exactly one to the count.
std::string Throws(std::string what) {
  Sentinel s;
  throw std::runtime_error(what);
}
// An int carries no what(), so the binding has no message to pass on and must answer with a fixed
// text.
int ThrowsOther() { throw 42; }

// Each candidate answers a different number, so the script's result tells which one ran. PickBool
// joins the same Lua name through its entry in kStatics.
int Pick(int) { return 1; }
int Pick(std::string) { return 2; }
int Pick(int, int) { return 3; }
int PickBool(bool) { return 4; }

// Descends from platform::Object, so scripts hold a handle to an object that C++ owns and may
// destroy at any time. With the initial size 3, Scale(2) gives 6 and Scale2(2, 5) gives 30.
class Widget : public platform::Object {
 public:
  explicit Widget(std::string n) : m_strName(std::move(n)) {}
  const std::string& Name() const { return m_strName; }
  void SetName(std::string n) { m_strName = std::move(n); }
  int Scale(int k) const { return m_iSize * k; }
  int Scale2(int a, int b) const { return m_iSize * a * b; }
  int m_iSize = 3;

 private:
  std::string m_strName;
};

// Reaches scripts only through the Widget pointer of Current(), so finding Extra proves that the
// binding looks up the object's dynamic class.
class Gadget : public Widget {
 public:
  using Widget::Widget;
  int Extra() const { return 42; }
};

// Bound twice: as a static function, where nil or a destroyed handle arrives as a null pointer and
// gives "none", and as the method Describe, where a destroyed self raises an error instead.
std::string NameOrNone(Widget* w) { return w != nullptr ? w->Name() : "none"; }
// Does not own the Widget, which lives in the body of the test that sets this pointer.
Widget* g_pCurrent = nullptr;
Widget* Current() { return g_pCurrent; }

// Not a platform::Object, so its lifetime follows shared ownership. Both constructors count up and
// the destructor counts down, so `alive` shows when the last owner has gone. The virtual
// destructor also makes the type polymorphic, which lets a Point3 be recognised behind a Point
// pointer.
struct Point {
  static inline int alive = 0;
  Point() { ++alive; }
  Point(int a, int b) : x(a), y(b) { ++alive; }
  virtual ~Point() { --alive; }
  int Sum() const { return x + y; }
  int x = 0;
  int y = 0;
};
struct Point3 : Point {
  Point3() = default;
  int z = 9;
};
// The static type is Point, so a script can read `z` only if the binding finds the Point3 behind
// it.
std::shared_ptr<Point> MakePoint3() { return std::make_shared<Point3>(); }
// The -1 tells a missing object from a default Point, whose sum is 0.
int SumOf(Point* p) { return p != nullptr ? p->Sum() : -1; }

std::shared_ptr<Point> g_kOwned;
// Hands out no ownership: g_kOwned keeps the object alive, and resetting it makes every handle
// made from this result read as missing.
std::weak_ptr<Point> Borrowed() { return g_kOwned; }

enum class Color { Red = 1, Green = 2 };
// The factor of ten separates the converted value from the raw number: Green is 2 in Lua but comes
// back as 20.
int ColorValue(Color c) { return static_cast<int>(c) * 10; }

// Static members outlast the VM and the fixture. Computed is a function that scripts read like a
// field, and it follows iCount: 7 gives "c7".
struct Config {
  static inline bool bFlag = false;
  static inline int iCount = 7;
  static inline std::vector<std::string> kList{"lua"};
  static std::string Computed() { return "c" + std::to_string(iCount); }
};

// Outlives a single Run, so C++ can call a Lua function after the chunk that made it has ended, or
// even after the VM is closed.
std::function<int(int)> g_kDelegate;
void KeepDelegate(std::function<int(int)> f) { g_kDelegate = std::move(f); }
// An empty std::function throws when called, so a script must have kept a delegate first.
int CallKeptDelegate(int x) { return g_kDelegate(x); }

// The entry with null pointers ends the array, here and in the other tables. The casts on Pick
// select one C++ overload each, since the bare name is ambiguous. Candidate order matters: nil
// converts both to a string and to a boolean, so the string version must stand before PickBool for
// Pick(nil) to give 2.
const luaL_Reg kStatics[] = {
    {"Add", script::Fn<&Add>},
    {"Concat", script::Fn<&Concat>},
    {"Half", script::Fn<&Half>},
    {"Not", script::Fn<&Not>},
    {"Sum", script::Fn<&Sum>},
    {"Pair", script::Fn<&Pair>},
    {"Maybe", script::Fn<&Maybe>},
    {"ByteCount", script::Fn<&ByteCount>},
    {"Bytes", script::Fn<&Bytes>},
    {"Two", script::Fn<&Two>},
    {"Throws", script::Fn<&Throws>},
    {"ThrowsOther", script::Fn<&ThrowsOther>},
    {"Pick",
     script::Overload<static_cast<int (*)(int)>(&Pick), static_cast<int (*)(std::string)>(&Pick),
                      static_cast<int (*)(int, int)>(&Pick), &PickBool>},
    {"NameOrNone", script::Fn<&NameOrNone>},
    {"Current", script::Fn<&Current>},
    {"MakePoint3", script::Fn<&MakePoint3>},
    {"SumOf", script::Fn<&SumOf>},
    {"Borrowed", script::Fn<&Borrowed>},
    {"ColorValue", script::Fn<&ColorValue>},
    {"KeepDelegate", script::Fn<&KeepDelegate>},
    {nullptr, nullptr},
};

// A null setter makes the field read-only. Get takes a variable as well as a function, which is
// how Computed becomes a field.
const ScriptPropertyReg kConfigFields[] = {
    {"bFlag", script::Get<&Config::bFlag>, script::Set<&Config::bFlag>},
    {"iCount", script::Get<&Config::iCount>, nullptr},
    {"kList", script::Get<&Config::kList>, script::Set<&Config::kList>},
    {"Computed", script::Get<&Config::Computed>, nullptr},
    {nullptr, nullptr, nullptr},
};

// Scale puts two differently named members under one Lua name, told apart by argument count.
// Describe is a free function whose first parameter takes the object.
const luaL_Reg kWidgetMethods[] = {
    {"Scale", script::Overload<&Widget::Scale, &Widget::Scale2>},
    {"Describe", script::Method<&NameOrNone>},
    {nullptr, nullptr},
};
// Name goes through a getter and a setter, while m_iSize is bound straight to the data member;
// scripts see no difference.
const ScriptPropertyReg kWidgetProperties[] = {
    {"Name", script::Get<&Widget::Name>, script::Set<&Widget::SetName>},
    {"m_iSize", script::Get<&Widget::m_iSize>, script::Set<&Widget::m_iSize>},
    {nullptr, nullptr, nullptr},
};
// Extra is listed here only, not among the Widget methods, so a plain Widget does not have it.
const luaL_Reg kGadgetMethods[] = {
    {"Extra", script::Method<&Gadget::Extra>},
    {nullptr, nullptr},
};

const luaL_Reg kPointMethods[] = {
    {"Sum", script::Method<&Point::Sum>},
    {nullptr, nullptr},
};
const ScriptPropertyReg kPointProperties[] = {
    {"x", script::Get<&Point::x>, script::Set<&Point::x>},
    {"y", script::Get<&Point::y>, script::Set<&Point::y>},
    {nullptr, nullptr, nullptr},
};
// Two constructors share one name: New() builds the origin and New(2, 3) sets both coordinates.
// One argument fits neither.
const luaL_Reg kPointStatics[] = {
    {"New", script::Overload<script::Construct<Point>, script::Construct<Point, int, int>>},
    {nullptr, nullptr},
};
const ScriptPropertyReg kPoint3Properties[] = {
    {"z", script::Get<&Point3::z>, nullptr},
    {nullptr, nullptr, nullptr},
};

const ScriptEnumReg kColors[] = {{"Red", 1}, {"Green", 2}, {nullptr, 0}};

class BindingTest : public script_test::VmTest {
 protected:
  // The base SetUp creates the VM, so it must run first. Base classes are registered ahead of the
  // classes that name them as parent: Widget before Gadget, Point before Point3.
  void SetUp() override {
    VmTest::SetUp();
    vm->Start();
    vm->RegisterStatic("T", kStatics);
    vm->RegisterStatic("Config", nullptr, kConfigFields);
    vm->RegisterClass<Widget, platform::Object>({"Widget", kWidgetMethods, kWidgetProperties});
    vm->RegisterClass<Gadget, Widget>({"Gadget", kGadgetMethods});
    vm->RegisterClass<Point>({"Point", kPointMethods, kPointProperties, kPointStatics});
    vm->RegisterClass<Point3, Point>({"Point3", nullptr, kPoint3Properties});
    vm->RegisterEnum<Color>("Palette.Color", kColors);
    // Tests write these two, and static values carry over to the next test in the process, so each
    // test starts from the same ones.
    Config::bFlag = false;
    Config::kList = {"lua"};
  }
  // The delegate and the shared Point are dropped while the VM object still exists. The base
  // TearDown comes last because it ends the stack guard, which then also covers what the drops
  // did.
  void TearDown() override {
    g_pCurrent = nullptr;
    g_kDelegate = nullptr;
    g_kOwned.reset();
    VmTest::TearDown();
  }
};

struct Case {
  const char* chunk;
  const char* expected;
};

// Worked examples: 2.9 and -1.9 become 2 and -1, so the sum is 1; Bytes has three bytes with a
// zero in the middle, so length and second byte read "30".
TEST_F(BindingTest, StaticFunctionsConvertArgumentsAndResults) {
  const Case cases[] = {
      {"return T.Add(2, 3)", "5"},
      {"return T.Add('2', 3)", "5"},             // a text that reads as a number
      {"return T.Add(2.9, -1.9)", "1"},          // numbers truncate toward zero
      {"return T.Add(1e300, 0)", "2147483647"},  // and saturate
      {"return T.Concat('a', 'b')", "ab"},
      {"return T.Concat(1, 2.5)", "12.5"},  // numbers read as texts
      {"return T.Concat(nil, 'x')", "x"},   // nil reads as ""
      {"return T.Half(3)", "1.5"},
      {"return T.Not(false)", "true"},
      {"return T.Not(nil)", "true"},
      {"return T.Sum({1, 2, 3})", "6"},
      {"return T.Sum(nil)", "0"},
      {"local t = T.Pair('x', 'y') return t[1] .. t[2] .. #t", "xy2"},
      {"return T.Maybe(nil)", "none"},
      {"return T.Maybe()", "none"},  // missing trailing argument reads as nil
      {"return T.Maybe(4)", "4"},
      {"return T.ByteCount('a\\0b\\0')", "4"},  // binary-safe
      {"local b = T.Bytes() return #b .. (b:byte(2))", "30"},
      {"local a, b = T.Two() return a .. b", "1two"},
      {"return T.ColorValue(Palette.Color.Green)", "20"},
      {"return Palette.Color.Red", "1"},
  };
  for (const Case& c : cases) EXPECT_EQ(Run(c.chunk), c.expected) << c.chunk;
}

// The parentheses around a call matter. `return f()` is a tail call that drops the chunk's frame,
// and with it the "test:1:" position; `return (f())` keeps the frame. A bad array element is
// reported against the whole argument, not by its index.
TEST_F(BindingTest, ArgumentErrorsNameTheFunctionAndTheTypes) {
  const Case cases[] = {
      {"return (T.Add('x', 1))",
       "error: test:1: bad argument #1 to 'Add' (integer expected, got string)"},
      {"return (T.Add(1))",
       "error: test:1: bad argument #2 to 'Add' (integer expected, got no value)"},
      {"return (T.Sum({1, 'x'}))",
       "error: test:1: bad argument #1 to 'Sum' (array expected, got table)"},
      {"return (T.NameOrNone(5))",
       "error: test:1: bad argument #1 to 'NameOrNone' (Widget expected, got number)"},
      {"return (T.Pick({}))", "error: test:1: no overload of 'Pick' takes (table)"},
  };
  for (const Case& c : cases) EXPECT_EQ(Run(c.chunk), c.expected) << c.chunk;
}

// Pick('5') gives 2 although '5' would also convert to an integer: an exact type match goes before
// a conversion.
TEST_F(BindingTest, OverloadsAreChosenByCountThenByType) {
  const Case cases[] = {
      {"return T.Pick(5)", "1"},    {"return T.Pick('5')", "2"}, {"return T.Pick(1, 2)", "3"},
      {"return T.Pick(true)", "4"}, {"return T.Pick(nil)", "2"},  // no exact match: the first
                                                                  // coercion (nil as text) wins
  };
  for (const Case& c : cases) EXPECT_EQ(Run(c.chunk), c.expected) << c.chunk;
}

// The count reaches 2, not 3, because ThrowsOther holds no Sentinel. The text "again" has no
// position since pcall, a C function, calls Throws directly and there is no script line to name.
TEST_F(BindingTest, CppExceptionsBecomeLuaErrorsAfterLocalsAreGone) {
  Sentinel::destroyed = 0;
  EXPECT_EQ(Run("return (T.Throws('boom'))"), "error: test:1: boom");
  EXPECT_EQ(Sentinel::destroyed, 1);
  EXPECT_EQ(Run("return (T.ThrowsOther())"), "error: test:1: unknown C++ exception");
  EXPECT_EQ(Run("local ok, e = pcall(T.Throws, 'again') return tostring(ok) .. ' ' .. e"),
            "false again");
  EXPECT_EQ(Sentinel::destroyed, 2);
}

// The steps share state. Computed can still give "c7" only because the refused write left iCount
// at 7. The list check joins the length 2 and the second element into "2b".
TEST_F(BindingTest, StaticFieldsReadAndWriteWhereAllowed) {
  EXPECT_EQ(Run("return Config.bFlag"), "false");
  EXPECT_EQ(Run("Config.bFlag = true return Config.bFlag"), "true");
  EXPECT_TRUE(Config::bFlag);
  EXPECT_EQ(Run("return Config.iCount"), "7");
  EXPECT_EQ(Run("Config.iCount = 3"), "error: test:1: Config.iCount is read-only");
  EXPECT_EQ(Config::iCount, 7);
  EXPECT_EQ(Run("Config.nope = 1"), "error: test:1: Config has no writable member 'nope'");
  EXPECT_EQ(Run("return Config.nope"), "error: test:1: Config has no member 'nope'");
  EXPECT_EQ(Run("return Config.Computed"), "c7");
  EXPECT_EQ(Run("Config.kList = {'a', 'b'} return #Config.kList .. Config.kList[2]"), "2b");
  EXPECT_EQ(Config::kList, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(Run("Config.bFlag = 'yes'"),
            "error: test:1: writing Config.bFlag: bad value (boolean expected, got string)");
}

// The cases run in order on one Gadget. The rename in the second is why Describe answers
// "renamed", and the Scale cases need the size 3 that a later case changes to 10. Calling Scale(5)
// with a dot puts the number where self belongs, so no overload fits.
TEST_F(BindingTest, InstanceMethodsPropertiesAndInheritance) {
  Gadget g("g1");
  g_pCurrent = &g;
  const Case cases[] = {
      {"return T.Current().Name", "g1"},
      {"local w = T.Current() w.Name = 'renamed' return w.Name", "renamed"},
      {"return T.Current():Scale(2)", "6"},
      {"return T.Current():Scale(2, 5)", "30"},
      {"return T.Current():Extra()", "42"},  // the dynamic class is found
      {"return T.Current():Describe()", "renamed"},
      {"local w = T.Current() w.m_iSize = 10 return w:Scale(1)", "10"},
      {"return T.Current() == T.Current()", "true"},
      {"local t = {} t[T.Current()] = 1 return t[T.Current()]", "1"},  // same userdata
      {"return tostring(T.Current()):match('^Gadget: ') ~= nil", "true"},
      {"return T.Current().Nope", "error: test:1: Gadget has no member 'Nope'"},
      {"T.Current().Extra = 1", "error: test:1: Gadget has no writable member 'Extra'"},
      {"return (T.Current().Scale(5))", "error: test:1: no overload of 'Scale' takes (number)"},
      {"return T.Current():Extra(1, 2)", "42"},  // extra arguments are ignored, as in Lua
  };
  for (const Case& c : cases) EXPECT_EQ(Run(c.chunk), c.expected) << c.chunk;
  // The write from Lua reached the C++ member itself and not a copy.
  EXPECT_EQ(g.m_iSize, 10);
}

// `held` is a Lua global, so the handle survives from chunk to chunk while the Widget behind it is
// destroyed.
TEST_F(BindingTest, DestroyedObjectsReadAsMissing) {
  auto w = std::make_unique<Widget>("w");
  g_pCurrent = w.get();
  ASSERT_EQ(Run("held = T.Current() return T.NameOrNone(held)"), "w");
  // Cleared before the Widget goes, so Current() cannot hand out a dangling pointer in the cases
  // below.
  g_pCurrent = nullptr;
  w.reset();
  const Case cases[] = {
      {"return T.NameOrNone(held)", "none"},  // the neutral answer
      {"return IsNull(held)", "true"},
      {"return IsNull(nil)", "true"},
      {"return IsNull(Point.New())", "false"},
      {"return tostring(held)", "null"},
      {"return (held:Describe())", "error: test:1: calling 'Describe' on a destroyed Widget"},
      {"return held.Name", "error: test:1: reading Name of a destroyed Widget"},
      {"held.Name = 'x'", "error: test:1: writing Name of a destroyed Widget"},
      {"return T.Current()", "nil"},
  };
  for (const Case& c : cases) EXPECT_EQ(Run(c.chunk), c.expected) << c.chunk;
  // A new object in the freed slot is not the old handle.
  Widget w2("w2");
  g_pCurrent = &w2;
  EXPECT_EQ(Run("return T.Current() == held"), "false");
  EXPECT_EQ(Run("return T.NameOrNone(held)"), "none");
}

// The counter is reset because other tests create Points too. The first chunk gives 10 + 3 = 13;
// the Point3 chunk gives 9 + 0 + 0 = 9.
TEST_F(BindingTest, ScriptOwnedObjectsLiveWhileScriptsHoldThem) {
  Point::alive = 0;
  EXPECT_EQ(Run("local p = Point.New(2, 3) p.x = 10 return p:Sum()"), "13");
  EXPECT_EQ(Run("return Point.New():Sum()"), "0");
  EXPECT_EQ(Run("local p = T.MakePoint3() return p.z + p:Sum() + T.SumOf(p)"), "9");
  EXPECT_EQ(Run("return T.SumOf(Point.New(1, 1))"), "2");
  EXPECT_EQ(Run("return T.SumOf(nil)"), "-1");
  EXPECT_EQ(Run("kept = Point.New(1, 2) return 0"), "0");
  // Points held only by locals of finished chunks are garbage but not yet destroyed, so the count
  // means something only after a collection.
  vm->Collect();
  EXPECT_EQ(Point::alive, 1);  // only `kept`
  EXPECT_EQ(Run("kept = nil return 0"), "0");
  vm->Collect();
  EXPECT_EQ(Point::alive, 0);
}

TEST_F(BindingTest, WeakPointersReadAsMissingOnceTheOwnerLetsGo) {
  g_kOwned = std::make_shared<Point>(4, 5);
  EXPECT_EQ(Run("b = T.Borrowed() return b:Sum()"), "9");
  g_kOwned.reset();
  // The script still holds `b`, yet the object is gone: a handle made from a weak pointer does not
  // keep it alive. The counter is not reset in this test, so 0 also needs every earlier Point in
  // the process to have been destroyed.
  EXPECT_EQ(Point::alive, 0);
  EXPECT_EQ(Run("return IsNull(b)"), "true");
  EXPECT_EQ(Run("return T.SumOf(b)"), "-1");
  EXPECT_EQ(Run("return (b:Sum())"), "error: test:1: calling 'Sum' on a destroyed Point");
  EXPECT_EQ(Run("return T.Borrowed()"), "nil");
}

// The closure brings its upvalue along: 100 + 5 = 105, long after the chunk that declared `base`
// has returned.
TEST_F(BindingTest, DelegatesFromLuaFunctions) {
  ASSERT_EQ(Run("local base = 100 T.KeepDelegate(function(x) return base + x end) return 0"), "0");
  ASSERT_TRUE(g_kDelegate);
  EXPECT_EQ(g_kDelegate(5), 105);
  ASSERT_EQ(Run("T.KeepDelegate(function(x) error('bad ' .. x) end) return 0"), "0");
  EXPECT_EQ(g_kDelegate(7), 0);  // the failure is reported and answers the default
  EXPECT_TRUE(ErrorsContain("bad 7"));
  EXPECT_TRUE(ErrorsContain("stack traceback"));
  ASSERT_EQ(Run("T.KeepDelegate(nil) return 0"), "0");
  // nil turns into an empty std::function rather than a callable that fails.
  EXPECT_FALSE(g_kDelegate);
  ASSERT_EQ(Run("T.KeepDelegate(function(x) return x end) return 0"), "0");
  vm->Close();
  EXPECT_EQ(g_kDelegate(1), 0);  // a delegate outliving its VM is dead, not dangling
}

// The first resume passes 3 and yields 6; the second passes that 6 back and ends with 12. Each
// step goes from Lua in a coroutine into C++ and back into Lua through the delegate.
TEST_F(BindingTest, BoundFunctionsCalledFromCoroutinesMayCallBackIntoScripts) {
  ASSERT_EQ(Run("T.KeepDelegate(function(x) return x * 2 end) return 0"), "0");
  const luaL_Reg kCallBack[] = {
      {"Twice", script::Fn<&CallKeptDelegate>},
      {nullptr, nullptr},
  };
  vm->RegisterStatic("Back", kCallBack);
  EXPECT_EQ(Run("local co = coroutine.create(function(a) local r = Back.Twice(a) "
                "local b = coroutine.yield(r) return Back.Twice(b) end) "
                "local _, r1 = coroutine.resume(co, 3) local _, r2 = coroutine.resume(co, r1) "
                "return r1 .. ' ' .. r2"),
            "6 12");
}

}  // namespace

namespace {

using platform::ScriptTable;
using platform::ScriptValue;
using platform::ScriptVm;

// Functions that take the calling VM first: each reports the VM it got, so a test can tell that
// the VM is the caller's and the script's arguments line up behind it.
ScriptVm* g_pSeenVm = nullptr;
// Records the VM it was given and uses both script arguments, so a shift by one position would
// show in the result.
std::string Tagged(ScriptVm& vm, std::string s, int n) {
  g_pSeenVm = &vm;
  return s + std::to_string(n);
}
// Takes the VM by const reference, which must be recognised as the caller's VM just like a plain
// reference.
ScriptTable ClassOf(const ScriptVm& vm, std::string name) { return vm.ClassTable(name); }
// Returns an empty table whose metatable sends missing keys to `base`. A lookup finds the base's
// values, while rawget on the new table gives nil.
ScriptTable Inherit(ScriptVm& vm, ScriptTable base) {
  ScriptTable t = vm.NewTable();
  ScriptTable meta = vm.NewTable();
  meta.Set("__index", base);
  t.SetMetatable(meta);
  return t;
}
// Overloads are counted by script arguments alone: Picked(4) runs this one and Picked(4, 5) the
// next, although both take one more C++ parameter.
int Picked(ScriptVm& vm, int a) {
  g_pSeenVm = &vm;
  return a;
}
int Picked2(ScriptVm& vm, int a, int b) {
  g_pSeenVm = &vm;
  return a + b;
}
// The order is VM, object, script arguments. `self` is used without a null check because the
// method wrapper raises an error for a destroyed object before getting here.
std::string Labelled(ScriptVm& vm, Widget* self, std::string prefix) {
  g_pSeenVm = &vm;
  return prefix + self->Name();
}
int SizeWithVm(ScriptVm& vm, Widget* self) {
  g_pSeenVm = &vm;
  return self->m_iSize;
}
void SetSizeWithVm(ScriptVm& vm, Widget* self, int size) {
  g_pSeenVm = &vm;
  self->m_iSize = size;
}
std::string VmState(ScriptVm& vm) { return vm.IsOpen() ? "open" : "closed"; }

bool InCall() { return ScriptVm::InScriptCall(); }
// Has no parameters; FnAnyArgs lets scripts pass whatever they like and shows it as dots in the
// listing.
int Anything() { return 7; }

// What AsShared gives for the value: the object's sum and whether it shares ownership.
std::string SharedView(ScriptValue v) {
  // `p` is one owner itself, so a count above 1 means that someone else, such as the script's own
  // handle, owns the object too.
  std::shared_ptr<Point> p = v.AsShared<Point>();
  if (!p) return "null";
  return std::to_string(p->Sum()) + (p.use_count() > 1 ? " shared" : " alone");
}

const luaL_Reg kVmStatics[] = {
    {"Tagged", script::Fn<&Tagged>},         {"ClassOf", script::Fn<&ClassOf>},
    {"Inherit", script::Fn<&Inherit>},       {"Picked", script::Overload<&Picked, &Picked2>},
    {"InCall", script::Fn<&InCall>},         {"Anything", script::FnAnyArgs<&Anything>},
    {"SharedView", script::Fn<&SharedView>}, {nullptr, nullptr},
};
const ScriptPropertyReg kVmStaticFields[] = {
    {"State", script::Get<&VmState>, nullptr},
    {nullptr, nullptr, nullptr},
};
const luaL_Reg kVmWidgetMethods[] = {
    {"Labelled", script::Method<&Labelled>},
    {nullptr, nullptr},
};
const ScriptPropertyReg kVmWidgetProperties[] = {
    {"SizeViaVm", script::Get<&SizeWithVm>, script::Set<&SetSizeWithVm>},
    {nullptr, nullptr, nullptr},
};

class VmParameterTest : public BindingTest {
 protected:
  // Widget is registered a second time with other tables. The entries add to the earlier ones:
  // scripts use SizeViaVm next to m_iSize on the same object.
  void SetUp() override {
    BindingTest::SetUp();
    vm->RegisterStatic("V", kVmStatics, kVmStaticFields);
    vm->RegisterClass<Widget, platform::Object>({"Widget", kVmWidgetMethods, kVmWidgetProperties});
    g_pSeenVm = nullptr;
  }
};

TEST_F(VmParameterTest, TheCallingVmComesFirstAndScriptArgumentsFollow) {
  Widget w("w");
  g_pCurrent = &w;
  const Case cases[] = {
      {"return V.Tagged('a', 2)", "a2"},
      {"return V.Picked(4)", "4"},
      {"return V.Picked(4, 5)", "9"},
      {"return T.Current():Labelled('my ')", "my w"},
      {"local w = T.Current() w.SizeViaVm = 11 return w.SizeViaVm .. ' ' .. w.m_iSize", "11 11"},
      {"local co = coroutine.create(function() return V.Tagged('co', 1) end) "
       "local _, r = coroutine.resume(co) return r",
       "co1"},
  };
  for (const Case& c : cases) {
    // Cleared for each case, so a pointer left by the previous call cannot pass for this one. The
    // coroutine case runs on a Lua thread of its own and must still find the owning VM.
    g_pSeenVm = nullptr;
    EXPECT_EQ(Run(c.chunk), c.expected) << c.chunk;
    EXPECT_EQ(g_pSeenVm, vm.get()) << c.chunk;
  }
  EXPECT_EQ(Run("return V.State"), "open");
  // argument positions count the script's arguments only
  EXPECT_EQ(Run("return (V.Tagged('a', {}))"),
            "error: test:1: bad argument #2 to 'Tagged' (integer expected, got table)");
  // The first missing argument reads as nil, which is valid for a string, so the complaint is
  // about #2.
  EXPECT_EQ(Run("return (V.Tagged())"),
            "error: test:1: bad argument #2 to 'Tagged' (integer expected, got no value)");
}

TEST_F(VmParameterTest, TablesMadeAndFoundThroughTheVm) {
  const Case cases[] = {
      {"return V.ClassOf('Widget') == Widget", "true"},
      {"return V.ClassOf('Point') == Point", "true"},
      {"return V.ClassOf('NoSuchClass')", "nil"},
      {"local t = V.Inherit({a = 1}) return t.a .. ' ' .. tostring(rawget(t, 'a'))", "1 nil"},
      {"return V.Inherit({}) ~= V.Inherit({})", "true"},
  };
  for (const Case& c : cases) EXPECT_EQ(Run(c.chunk), c.expected) << c.chunk;
  // On a closed VM both calls give an empty table object that tests false.
  vm->Close();
  EXPECT_FALSE(vm->NewTable());
  EXPECT_FALSE(vm->ClassTable("Widget"));
}

// Each expected text has the indent and the line break, so it must match to the end of its line
// and an extra parameter would show. Read-only and read/write follow from whether a setter was
// registered.
TEST_F(VmParameterTest, TheListingLeavesTheVmOutAndShowsAnyArgumentsAsDots) {
  const std::string listing = vm->DescribeApi();
  for (const char* line :
       {"  function Tagged(string, integer) -> string\n", "  function ClassOf(string) -> table\n",
        "  function Picked(integer) -> integer | (integer, integer) -> integer\n",
        "  function Anything(...)\n", "  field State: string (read-only)\n",
        "  method Labelled(self, string) -> string\n",
        "  property SizeViaVm: integer (read/write)\n"}) {
    EXPECT_NE(listing.find(line), std::string::npos) << line << listing;
  }
  EXPECT_EQ(Run("return V.Anything(1, {}, 'x', nil, true)"), "7");
  EXPECT_EQ(Run("return V.Anything()"), "7");
}

TEST_F(VmParameterTest, BindingFramesAreCountedWhileTheyRunAndAfterErrors) {
  EXPECT_FALSE(ScriptVm::InScriptCall());
  EXPECT_EQ(Run("return V.InCall()"), "true");
  // a protected call from C++ is a frame of its own
  ASSERT_EQ(Run("function Probe() Seen = V.InCall() end return 0"), "0");
  // The function is called from C++ with no chunk around it, and stores what it saw in a global
  // that the next chunk reads.
  EXPECT_TRUE(vm->GetFunction("Probe").Call());
  EXPECT_EQ(Run("return Seen"), "true");
  // every error path closes its frame before the error is raised
  auto w = std::make_unique<Widget>("w");
  g_pCurrent = w.get();
  ASSERT_EQ(Run("held = T.Current() return 0"), "0");
  g_pCurrent = nullptr;
  w.reset();
  // Covers the ways a binding can fail: C++ exceptions, bad arguments, no fitting overload, a
  // destroyed object in a method, a getter and a setter, a bad field value, and a failed require.
  for (const char* chunk :
       {"return T.Throws('x')", "return T.ThrowsOther()", "return T.Add({})", "return T.Pick({})",
        "return V.Picked('x')", "return held:Labelled('x')", "return held.SizeViaVm",
        "held.SizeViaVm = 1", "Config.bFlag = {}", "return require('no.such.module')"}) {
    // rfind with position 0 can match only at the start, so this checks the prefix.
    EXPECT_EQ(Run(chunk).rfind("error: ", 0), 0u) << chunk;
    // A frame left open by one failure would keep InScriptCall true from then on, so the depth is
    // checked after each chunk.
    EXPECT_EQ(script::g_iNativeDepth, 0) << chunk;
  }
  EXPECT_FALSE(ScriptVm::InScriptCall());
}

// Point.New(1, 2) gives 3 and is shared with the script's handle; the borrowed point gives 5 and
// is shared with g_kOwned. Values that hold no Point give a null pointer, not an error.
TEST_F(VmParameterTest, SharedObjectsComeBackOutOfScriptValues) {
  g_kOwned = std::make_shared<Point>(2, 3);
  const Case cases[] = {
      {"return V.SharedView(Point.New(1, 2))", "3 shared"},
      {"return V.SharedView(T.Borrowed())", "5 shared"},
      {"return V.SharedView(42)", "null"},
      {"return V.SharedView(nil)", "null"},
  };
  for (const Case& c : cases) EXPECT_EQ(Run(c.chunk), c.expected) << c.chunk;
  ASSERT_EQ(Run("Kept = T.Borrowed() return 0"), "0");
  g_kOwned.reset();
  EXPECT_EQ(Run("return V.SharedView(Kept)"), "null");  // the owner let go
}

}  // namespace
