// The "pb" module: protocol buffers for the scripts over the protobuf library. Each VM has its
// own pool of message types (a userdata shared by the module's functions as an upvalue, freed
// with the VM); messages are dynamic messages of that pool, so the wire format is the library's.
//
//   pb.load(bytes) -> true | false, reason     adds a serialised FileDescriptorSet
//   pb.clear()                                 forgets every loaded type
//   pb.type(name) -> full name | nil
//   pb.encode(type, table) -> bytes            pb.decode(type, bytes) -> table
#include <cstdint>
#include <exception>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include <google/protobuf/arena.h>
#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/stubs/logging.h>

#include "platform_api/log/Console.h"
#include "platform_api/script/LuaApi.h"
#include "platform_api/script/PbCodec.h"
#include "platform_api/script/PbSchema.h"
#include "platform_api/script/ScriptBind.h"

namespace {

namespace gpb = google::protobuf;
using platform::PbSchema;
namespace detail = platform::script::detail;

constexpr const char* kSchemaMeta = "pb.schema";

// Live pools, owned here rather than inside the VM's memory, which leak checkers do not scan:
// so what a pool holds stays visible to them. Never destroyed, so a VM closed during the
// program's exit still finds it. Main thread only, as the VMs.
std::map<const PbSchema*, std::unique_ptr<PbSchema>>& Pools() {
  static auto* const pools = new std::map<const PbSchema*, std::unique_ptr<PbSchema>>;
  return *pools;
}

PbSchema& SchemaOf(lua_State* L) {
  return **static_cast<PbSchema**>(lua_touserdata(L, lua_upvalueindex(1)));
}

int SchemaGc(lua_State* L) {
  auto** slot = static_cast<PbSchema**>(lua_touserdata(L, 1));
  if (*slot != nullptr) Pools().erase(*slot);
  *slot = nullptr;
  return 0;
}

std::string TypeName(lua_State* L) {
  size_t n = 0;
  const char* p = lua_tolstring(L, 1, &n);
  std::string_view name(p, n);
  if (!name.empty() && name.front() == '.') name.remove_prefix(1);
  return std::string(name);
}

std::string LimitText(const char* what, size_t n) {
  return std::string(what) + " of " + std::to_string(n) + " bytes exceeds the limit of " +
         std::to_string(PbSchema::kMaxInputBytes) + " bytes";
}

// Each function below answers its result count, or -1 with the error message pushed; Entry
// raises it once the function's C++ locals are gone.
int Load(lua_State* L) {
  if (lua_type(L, 1) != LUA_TSTRING) return detail::PushArgError(L, 1, "string");
  size_t n = 0;
  const char* p = lua_tolstring(L, 1, &n);
  std::string why;
  try {
    why = SchemaOf(L).Load(std::string_view(p, n));
  } catch (const std::exception& e) {
    why = e.what();
  }
  if (why.empty()) {
    lua_pushboolean(L, 1);
    return 1;
  }
  lua_pushboolean(L, 0);
  lua_pushlstring(L, why.data(), why.size());
  return 2;
}

int Clear(lua_State* L) {
  SchemaOf(L).Clear();
  return 0;
}

int Type(lua_State* L) {
  if (lua_type(L, 1) != LUA_TSTRING) return detail::PushArgError(L, 1, "string");
  const gpb::Descriptor* d = SchemaOf(L).FindMessage(TypeName(L));
  if (d == nullptr) {
    lua_pushnil(L);
  } else {
    lua_pushlstring(L, d->full_name().data(), d->full_name().size());
  }
  return 1;
}

// Messages are built on an arena whose first block is on the stack, so a message of a few
// kilobytes costs no heap allocation of its own.
struct MessageArena {
  alignas(16) char block[8192];
  gpb::Arena arena{Options(block)};
  static gpb::ArenaOptions Options(char* p) {
    gpb::ArenaOptions o;
    o.initial_block = p;
    o.initial_block_size = sizeof(MessageArena::block);
    return o;
  }
};

// A new message of the named type on `a`, or null with the reason in `err`.
gpb::Message* NewMessage(PbSchema& schema, const std::string& name, MessageArena& a,
                         const gpb::Descriptor** ppType, std::string* err) {
  *ppType = schema.FindMessage(name);
  if (*ppType == nullptr) {
    *err = "unknown message type";
    return nullptr;
  }
  return schema.Prototype(*ppType)->New(&a.arena);
}

int Encode(lua_State* L) {
  if (lua_type(L, 1) != LUA_TSTRING) return detail::PushArgError(L, 1, "string");
  if (lua_type(L, 2) != LUA_TTABLE) return detail::PushArgError(L, 2, "table");
  const std::string name = TypeName(L);
  std::string err;
  std::string out;
  try {
    PbSchema& schema = SchemaOf(L);
    MessageArena a;
    const gpb::Descriptor* d = nullptr;
    if (gpb::Message* m = NewMessage(schema, name, a, &d, &err)) {
      if (platform::pbcodec::FromTable(L, 2, m, schema, &err)) {  // else err names the field
        const size_t size = m->ByteSizeLong();                    // also caches the nested sizes
        if (schema.MayLackRequired(d) && !m->IsInitialized()) {
          err = "missing required fields: " + m->InitializationErrorString();
        } else if (size > PbSchema::kMaxInputBytes) {
          err = LimitText("message", size);
        } else {
          out.resize(size);
          m->SerializeWithCachedSizesToArray(reinterpret_cast<std::uint8_t*>(out.data()));
        }
      }
    }
  } catch (const std::exception& e) {
    err = e.what();
  }
  if (!err.empty()) return detail::PushError(L, "pb.encode(" + name + "): " + err);
  lua_pushlstring(L, out.data(), out.size());
  return 1;
}

int Decode(lua_State* L) {
  if (lua_type(L, 1) != LUA_TSTRING) return detail::PushArgError(L, 1, "string");
  if (lua_type(L, 2) != LUA_TSTRING) return detail::PushArgError(L, 2, "string");
  const std::string name = TypeName(L);
  size_t n = 0;
  const char* p = lua_tolstring(L, 2, &n);
  std::string err;
  try {
    PbSchema& schema = SchemaOf(L);
    MessageArena a;
    const gpb::Descriptor* d = nullptr;
    gpb::Message* m = nullptr;
    if (n > PbSchema::kMaxInputBytes) {
      err = LimitText("input", n);
    } else if ((m = NewMessage(schema, name, a, &d, &err)) != nullptr) {
      gpb::io::CodedInputStream in(reinterpret_cast<const std::uint8_t*>(p), static_cast<int>(n));
      in.SetRecursionLimit(PbSchema::kMaxDepth);
      if (!m->ParsePartialFromCodedStream(&in) || !in.ConsumedEntireMessage()) {
        err = "bytes do not parse as this type";
      } else if (schema.MayLackRequired(d) && !m->IsInitialized()) {
        err = "bytes do not parse as this type: missing required fields " +
              m->InitializationErrorString();
      } else {
        platform::pbcodec::PushTable(L, *m);
      }
    }
  } catch (const std::exception& e) {
    err = e.what();
  }
  if (!err.empty()) return detail::PushError(L, "pb.decode(" + name + "): " + err);
  return 1;
}

template <int (*F)(lua_State*)>
int Entry(lua_State* L) {
  return detail::Enter(L, F);
}

platform::script::Signature Sig(std::initializer_list<const char*> args, const char* result) {
  platform::script::Signature s;
  for (const char* a : args) s.args.push_back({a});
  if (result != nullptr) {
    s.bVoid = false;
    s.result = {result};
  }
  return s;
}

struct PbFunction {
  const char* name;
  lua_CFunction fn;
  platform::script::Signature sig;
};

const std::vector<PbFunction>& Functions() {
  static const std::vector<PbFunction> kList = [] {
    std::vector<PbFunction> v = {
        {"load", Entry<Load>, Sig({"string"}, "boolean")},
        {"clear", Entry<Clear>, Sig({}, nullptr)},
        {"type", Entry<Type>, Sig({"string"}, "string")},
        {"encode", Entry<Encode>, Sig({"string", "table"}, "string")},
        {"decode", Entry<Decode>, Sig({"string", "string"}, "table")},
    };
    for (const PbFunction& f : v) platform::script::RegisterSignature(f.fn, f.sig);
    return v;
  }();
  return kList;
}

// The library's log lines go to the console. Its notes on strings that are not UTF-8 are left
// out: proto2 strings are bytes to the scripts, and a proto3 string that is not UTF-8 already
// fails the call that met it.
void PbLog(gpb::LogLevel eLevel, const char* pFile, int iLine, const std::string& strMessage) {
  if (strMessage.find("invalid UTF-8 data") != std::string::npos) return;
  const std::string text =
      "protobuf: " + strMessage + " (" + pFile + ":" + std::to_string(iLine) + ")";
  if (eLevel == gpb::LOGLEVEL_INFO) {
    platform::Console::Log(text);
  } else if (eLevel == gpb::LOGLEVEL_WARNING) {
    platform::Console::LogWarning(text);
  } else {
    platform::Console::LogError(text);
  }
}

}  // namespace

extern "C" int luaopen_pb(lua_State* L) {
  static const bool kLogInstalled = (gpb::SetLogHandler(PbLog), true);
  static_cast<void>(kLogInstalled);
  const std::vector<PbFunction>& fns = Functions();
  lua_createtable(L, 0, static_cast<int>(fns.size()));
  auto** slot = static_cast<PbSchema**>(lua_newuserdata(L, sizeof(PbSchema*)));
  *slot = nullptr;
  if (luaL_newmetatable(L, kSchemaMeta) != 0) {
    lua_pushcfunction(L, SchemaGc);
    lua_setfield(L, -2, "__gc");
    lua_pushboolean(L, 0);
    lua_setfield(L, -2, "__metatable");
  }
  lua_setmetatable(L, -2);
  auto pool = std::make_unique<PbSchema>();
  *slot = pool.get();
  Pools().emplace(*slot, std::move(pool));
  for (const PbFunction& f : fns) {
    lua_pushvalue(L, -1);
    lua_pushcclosure(L, f.fn, 1);
    lua_setfield(L, -3, f.name);
  }
  lua_pop(L, 1);
  lua_pushvalue(L, -1);
  lua_setfield(L, LUA_GLOBALSINDEX, "pb");
  return 1;
}
