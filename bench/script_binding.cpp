// Cost of the script binding against the raw LuaJIT C API, in one run:
//   Lua -> C++: a static function bound with script::Fn against the same function registered by
//               hand (luaL_check*/lua_push*), each called 1000 times from a Lua loop;
//   C++ -> Lua: ScriptFunction::Call against lua_rawgeti + lua_pcall on a registry reference.
// The goal is a ratio of at most 1.1 for both pairs.
#include <benchmark/benchmark.h>

#include "platform_api/script/ScriptVm.h"

namespace {

int Add(int a, int b) { return a + b; }

int RawAdd(lua_State* L) {
  const int a = static_cast<int>(luaL_checkinteger(L, 1));
  const int b = static_cast<int>(luaL_checkinteger(L, 2));
  lua_pushinteger(L, Add(a, b));
  return 1;
}

const luaL_Reg kBound[] = {{"Add", platform::script::Fn<&Add>}, {nullptr, nullptr}};

constexpr const char* kLoop =
    "local f = ... local s = 0 for i = 1, 1000 do s = s + f(i, 1) end return s";

void RunLoop(benchmark::State& state, const char* table) {
  platform::ScriptVm vm;
  vm.RegisterStatic("Bound", kBound);
  lua_State* L = vm.State();
  lua_register(L, "RawAdd", RawAdd);
  luaL_loadstring(L, kLoop);
  const int chunk = luaL_ref(L, LUA_REGISTRYINDEX);
  vm.DoString(std::string("Target = ") + table);
  for (auto _ : state) {
    lua_rawgeti(L, LUA_REGISTRYINDEX, chunk);
    lua_getglobal(L, "Target");
    if (lua_pcall(L, 1, 1, 0) != 0) state.SkipWithError(lua_tostring(L, -1));
    benchmark::DoNotOptimize(lua_tonumber(L, -1));
    lua_pop(L, 1);
  }
  state.SetItemsProcessed(state.iterations() * 1000);
}

void BM_LuaToCpp_Raw(benchmark::State& state) { RunLoop(state, "RawAdd"); }
void BM_LuaToCpp_Bound(benchmark::State& state) { RunLoop(state, "Bound.Add"); }

constexpr const char* kCallee = "Hits = 0 function OnEvent(x) Hits = Hits + x end";

void BM_CppToLua_Raw(benchmark::State& state) {
  platform::ScriptVm vm;
  vm.DoString(kCallee);
  lua_State* L = vm.State();
  lua_getglobal(L, "OnEvent");
  const int ref = luaL_ref(L, LUA_REGISTRYINDEX);
  for (auto _ : state) {
    lua_rawgeti(L, LUA_REGISTRYINDEX, ref);
    lua_pushnumber(L, 1.0);
    if (lua_pcall(L, 1, 0, 0) != 0) {
      state.SkipWithError(lua_tostring(L, -1));
      lua_pop(L, 1);
    }
  }
}

void BM_CppToLua_ScriptFunction(benchmark::State& state) {
  platform::ScriptVm vm;
  vm.DoString(kCallee);
  platform::ScriptFunction f = vm.GetFunction("OnEvent");
  for (auto _ : state) {
    if (!f.Call(1.0)) state.SkipWithError("call failed");
  }
}

}  // namespace

BENCHMARK(BM_LuaToCpp_Raw);
BENCHMARK(BM_LuaToCpp_Bound);
BENCHMARK(BM_CppToLua_Raw);
BENCHMARK(BM_CppToLua_ScriptFunction);
