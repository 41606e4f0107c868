// pb.encode and pb.decode called from Lua on a match report of 30 fields whose last one holds 20
// nested rounds (bench/pb/report.proto, about 1 KB on the wire). Goal: under 5 us a call each way.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include <unistd.h>

#include "platform_api/script/ScriptVm.h"

namespace {

// Times one Lua function per benchmark, called through the Lua C API on a message that stays the
// same throughout. The schema is compiled by protoc and loaded into the VM before this script
// runs, because the script encodes the report as it loads. That one encoding gives both the
// reported wire size and the input of every Decode call.
constexpr const char* kScript = R"lua(
local rounds = {}
for i = 1, 20 do
  rounds[i] = {minute = i * 4, player_id = 100000 + i, action = i % 3 == 0 and 'shot' or 'pass-long',
               x = i * 1.25, y = 68 - i * 0.5, success = i % 2 == 0}
end
report = {match_id = 90071992547, stamp = 1767000000123, home = 'Harbour FC', away = 'Valley United',
  home_goals = 2, away_goals = 1, phase = 'SECOND_HALF', possession = 0.54, rating = 7.25,
  finished = true, attendance = 48213, stadium = 'Harbour Park Stadium, North Stand',
  referee = 'A. Referee', shots_home = 14, shots_away = 9, corners_home = 6, corners_away = 3,
  fouls_home = 11, fouls_away = 13, balance = -4, seed = 3141592653,
  weather = 'light rain, 12 degrees, wind from the west', replay_key = string.rep('\7\0\255', 8),
  yellow_home = 2, yellow_away = 3, red_home = 0, red_away = 1,
  lineup = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11},
  comment = 'A late winner after a second half of pressure from the home side.', rounds = rounds}
bytes = pb.encode('bench.Report', report)
function Encode() return pb.encode('bench.Report', report) end
function Decode() return pb.decode('bench.Report', bytes) end
)lua";

// Returns the compiled schema's bytes, or an empty string when protoc exits with a non-zero
// status. The temporary file is removed once read.
std::string DescriptorSet() {
  const std::string dir = std::string(CLIENT_SOURCE_DIR) + "/bench/pb";
  const std::string out = "/tmp/bench_pb_report_" + std::to_string(::getpid()) + ".pb";
  const std::string cmd = "protoc -I '" + dir + "' --descriptor_set_out='" + out + "' report.proto";
  if (std::system(cmd.c_str()) != 0) return {};
  std::ifstream in(out, std::ios::binary);
  // The extra parentheses around the first iterator keep this from being parsed as a function
  // declaration.
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::remove(out.c_str());
  return bytes;
}

void Run(benchmark::State& state, const char* fn) {
  platform::ScriptVm vm;
  vm.OpenNativeModules();
  vm.Start();
  lua_State* L = vm.State();
  const std::string set = DescriptorSet();
  // The length is passed explicitly because the descriptor set is binary and may contain zero
  // bytes.
  lua_pushlstring(L, set.data(), set.size());
  lua_setglobal(L, "SET");
  // The second chunk runs only if the first succeeded. Either failure leaves its message on top of
  // the stack, where the next line reads it.
  if (luaL_dostring(L, "assert(pb.load(SET))") != 0 || luaL_dostring(L, kScript) != 0) {
    state.SkipWithError(lua_tostring(L, -1));
    return;
  }
  lua_getglobal(L, "bytes");
  const double wire = static_cast<double>(lua_objlen(L, -1));
  lua_pop(L, 1);
  lua_getglobal(L, fn);
  // luaL_ref pops the function and returns an integer key, so the timed loop fetches it without
  // looking up a global by name.
  const int ref = luaL_ref(L, LUA_REGISTRYINDEX);
  for (auto _ : state) {
    lua_rawgeti(L, LUA_REGISTRYINDEX, ref);
    if (lua_pcall(L, 0, 1, 0) != 0) {
      state.SkipWithError(lua_tostring(L, -1));
      break;
    }
    // Drops the call's single result; otherwise the Lua stack would grow by one slot every
    // iteration.
    lua_pop(L, 1);
  }
  state.counters["wire_bytes"] = wire;
}

// The name must match a global function that kScript defines.
void BM_PbEncode(benchmark::State& state) { Run(state, "Encode"); }
void BM_PbDecode(benchmark::State& state) { Run(state, "Decode"); }

}  // namespace

BENCHMARK(BM_PbEncode)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PbDecode)->Unit(benchmark::kMicrosecond);
