// pb.decode on arbitrary bytes over a fixed descriptor set: a proto3 message holding every field
// kind, maps and itself, and a proto2 message with a required field and a closed enum. A decode
// either raises a Lua error or answers a table that encodes again and decodes to the same table.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <google/protobuf/descriptor.pb.h>
#include <google/protobuf/text_format.h>

#include "platform_api/script/ScriptVm.h"

namespace {

// The descriptor set of fuzz/pb_decode_proto/fz.proto and fz2.proto in text form: protoc's
// --decode=google.protobuf.FileDescriptorSet of it, json names left out.
constexpr const char* kSet = R"pb(
  file {
    name: "fz2.proto"
    package: "fz"
    message_type {
      name: "Old"
      field { name: "id" number: 1 label: LABEL_REQUIRED type: TYPE_INT32 }
      field { name: "level" number: 2 label: LABEL_OPTIONAL type: TYPE_ENUM type_name: ".fz.Level" }
      field { name: "note" number: 3 label: LABEL_OPTIONAL type: TYPE_STRING }
      field {
        name: "stamps"
        number: 4
        label: LABEL_REPEATED
        type: TYPE_INT64
        options { packed: true }
      }
    }
    enum_type {
      name: "Level"
      value { name: "LOW" number: 1 }
      value { name: "HIGH" number: 2 }
    }
  }
  file {
    name: "fz.proto"
    package: "fz"
    dependency: "fz2.proto"
    message_type {
      name: "Msg"
      field { name: "i32" number: 1 label: LABEL_OPTIONAL type: TYPE_INT32 }
      field { name: "i64" number: 2 label: LABEL_OPTIONAL type: TYPE_INT64 }
      field { name: "u32" number: 3 label: LABEL_OPTIONAL type: TYPE_UINT32 }
      field { name: "u64" number: 4 label: LABEL_OPTIONAL type: TYPE_UINT64 }
      field { name: "s32" number: 5 label: LABEL_OPTIONAL type: TYPE_SINT32 }
      field { name: "s64" number: 6 label: LABEL_OPTIONAL type: TYPE_SINT64 }
      field { name: "f32" number: 7 label: LABEL_OPTIONAL type: TYPE_FIXED32 }
      field { name: "f64" number: 8 label: LABEL_OPTIONAL type: TYPE_FIXED64 }
      field { name: "sf32" number: 9 label: LABEL_OPTIONAL type: TYPE_SFIXED32 }
      field { name: "sf64" number: 10 label: LABEL_OPTIONAL type: TYPE_SFIXED64 }
      field { name: "fl" number: 11 label: LABEL_OPTIONAL type: TYPE_FLOAT }
      field { name: "db" number: 12 label: LABEL_OPTIONAL type: TYPE_DOUBLE }
      field { name: "flag" number: 13 label: LABEL_OPTIONAL type: TYPE_BOOL }
      field { name: "text" number: 14 label: LABEL_OPTIONAL type: TYPE_STRING }
      field { name: "raw" number: 15 label: LABEL_OPTIONAL type: TYPE_BYTES }
      field { name: "kind" number: 16 label: LABEL_OPTIONAL type: TYPE_ENUM type_name: ".fz.Kind" }
      field { name: "sub" number: 17 label: LABEL_OPTIONAL type: TYPE_MESSAGE type_name: ".fz.Msg" }
      field {
        name: "subs"
        number: 18
        label: LABEL_REPEATED
        type: TYPE_MESSAGE
        type_name: ".fz.Msg"
      }
      field { name: "nums" number: 19 label: LABEL_REPEATED type: TYPE_SINT64 }
      field { name: "kinds" number: 20 label: LABEL_REPEATED type: TYPE_ENUM type_name: ".fz.Kind" }
      field {
        name: "by_name"
        number: 21
        label: LABEL_REPEATED
        type: TYPE_MESSAGE
        type_name: ".fz.Msg.ByNameEntry"
      }
      field {
        name: "by_id"
        number: 22
        label: LABEL_REPEATED
        type: TYPE_MESSAGE
        type_name: ".fz.Msg.ByIdEntry"
      }
      field {
        name: "maybe"
        number: 23
        label: LABEL_OPTIONAL
        type: TYPE_INT32
        oneof_index: 1
        proto3_optional: true
      }
      field { name: "name" number: 24 label: LABEL_OPTIONAL type: TYPE_STRING oneof_index: 0 }
      field {
        name: "old"
        number: 25
        label: LABEL_OPTIONAL
        type: TYPE_MESSAGE
        type_name: ".fz.Old"
        oneof_index: 0
      }
      nested_type {
        name: "ByNameEntry"
        field { name: "key" number: 1 label: LABEL_OPTIONAL type: TYPE_STRING }
        field {
          name: "value"
          number: 2
          label: LABEL_OPTIONAL
          type: TYPE_MESSAGE
          type_name: ".fz.Msg"
        }
        options { map_entry: true }
      }
      nested_type {
        name: "ByIdEntry"
        field { name: "key" number: 1 label: LABEL_OPTIONAL type: TYPE_UINT64 }
        field { name: "value" number: 2 label: LABEL_OPTIONAL type: TYPE_STRING }
        options { map_entry: true }
      }
      oneof_decl { name: "choice" }
      oneof_decl { name: "_maybe" }
    }
    enum_type {
      name: "Kind"
      value { name: "KIND_NONE" number: 0 }
      value { name: "KIND_A" number: 1 }
      value { name: "KIND_B" number: 2 }
    }
    syntax: "proto3"
  }
)pb";

// The chunk returns the check as a function, so it is compiled once and called per input. A decode
// that raises counts as a pass; a failed encode or a changed table returns false and a reason. The
// second decode has no pcall of its own: its error reaches the caller's lua_pcall and fails the
// run too. In same, the type test keeps a 64-bit cdata integer apart from an equal plain number,
// and a ~= a and b ~= b lets NaN match NaN. The second loop finds keys that only b has, which the
// first cannot see.
constexpr const char* kCheck = R"lua(
local function same(a, b)
  if type(a) ~= 'table' or type(b) ~= 'table' then
    return (a == b and type(a) == type(b)) or (a ~= a and b ~= b)
  end
  for k, v in pairs(a) do
    if not same(v, b[k]) then return false end
  end
  for k in pairs(b) do
    if a[k] == nil then return false end
  end
  return true
end
return function(bytes)
  local ok, t = pcall(pb.decode, 'fz.Msg', bytes)
  if not ok then return true end
  local encoded, again = pcall(pb.encode, 'fz.Msg', t)
  if not encoded then return false, again end
  if not same(t, pb.decode('fz.Msg', again)) then return false, 'the table changed' end
  return true
end
)lua";

// Holds the Lua state with the descriptors loaded and the check compiled, so that the costly setup
// is paid once and not for each input. A setup step that is tested and fails aborts, since no
// input could be judged without it.
struct Harness {
  platform::ScriptVm vm;
  // Registry reference of the check function; it holds LUA_NOREF until the last line of the
  // constructor.
  int iCheck = LUA_NOREF;

  Harness() {
    // The native modules have to be open before the global pb is read below.
    vm.OpenNativeModules();
    vm.Start();
    google::protobuf::FileDescriptorSet set;
    if (!google::protobuf::TextFormat::ParseFromString(kSet, &set)) std::abort();
    // The set is kept as text for reading, but pb.load is given the binary form, so it is parsed
    // and serialized again. In the set fz2.proto stands before fz.proto, which depends on it.
    const std::string bytes = set.SerializeAsString();
    lua_State* L = vm.State();
    lua_getglobal(L, "pb");
    lua_getfield(L, -1, "load");
    lua_pushlstring(L, bytes.data(), bytes.size());
    // Two results are asked for. If the call raises, only the message is pushed, so index -2 is
    // read only after lua_pcall has returned 0; the order of the two tests matters.
    if (lua_pcall(L, 1, 2, 0) != 0 || !lua_toboolean(L, -2)) {
      std::fprintf(stderr, "cannot load the descriptor set: %s\n", lua_tostring(L, -1));
      std::abort();
    }
    // Drops the two results and the pb table under them, which leaves the stack as it was before
    // lua_getglobal.
    lua_pop(L, 3);
    // Loading only compiles the chunk; the call runs it and leaves the check function on the
    // stack, where luaL_ref takes it off and keeps it from being collected.
    if (luaL_loadstring(L, kCheck) != 0 || lua_pcall(L, 0, 1, 0) != 0) std::abort();
    iCheck = luaL_ref(L, LUA_REGISTRYINDEX);
  }

  // Built on the first input and then shared by all later ones. The pointer is never deleted, so
  // the Lua state is not torn down at exit.
  static Harness& Instance() {
    static Harness* const h = new Harness;  // lives for the whole run
    return *h;
  }
};

}  // namespace

// Runs the Lua check on one input. Bytes that pb.decode refuses are a normal outcome and return 0;
// a broken round trip aborts, which the fuzzer reports as a crash with this input.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Harness& h = Harness::Instance();
  lua_State* L = h.vm.State();
  // The Lua state outlives the call, so its stack height is noted here and restored at the end.
  const int top = lua_gettop(L);
  lua_rawgeti(L, LUA_REGISTRYINDEX, h.iCheck);
  // The length is passed along, so zero bytes inside the input reach the decoder.
  lua_pushlstring(L, reinterpret_cast<const char*>(data), size);
  // A passing check returns just true, and Lua fills the second result with nil. On failure the
  // top of the stack holds the reason, whether the check returned it or the call raised it.
  if (lua_pcall(L, 1, 2, 0) != 0 || !lua_toboolean(L, -2)) {
    std::fprintf(stderr, "pb.decode round trip failed: %s\n", lua_tostring(L, -1));
    std::abort();
  }
  // Without this each input would leave two results behind and the stack would grow through the
  // run.
  lua_settop(L, top);
  return 0;
}
