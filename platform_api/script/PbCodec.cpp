// Table <-> message conversion. The encoder keeps the path of the field it is in (names, array
// indexes, stack slots of map keys) and formats it only when a value does not fit.
#include "platform_api/script/PbCodec.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string_view>
#include <vector>

#include <google/protobuf/descriptor.h>

#include "platform_api/script/PbSchema.h"

namespace platform::pbcodec {

namespace gpb = google::protobuf;
using FD = gpb::FieldDescriptor;

namespace {

constexpr double kTwo53 = 9007199254740992.0;  // 2^53: larger integers lose exactness as doubles
// The 64-bit limits are exclusive upper bounds, because the largest 64-bit integers have no exact
// double: 2^63 - 1 would round up to 2^63.
constexpr double kTwo63 = 9223372036854775808.0;
constexpr double kTwo64 = 18446744073709551616.0;

// Seventeen significant digits tell any two doubles apart, so an error shows the value that was
// really passed: 0.5 prints as 0.5, but 0.1 as 0.10000000000000001.
std::string NumberText(double d) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.17g", d);
  return buf;
}

// A Lua string as UTF-8: well-formed sequences, no surrogates, nothing above U+10FFFF.
bool IsUtf8(std::string_view s) {
  size_t i = 0;
  while (i < s.size()) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
      ++i;
      continue;
    }
    int len = 0;
    std::uint32_t cp = 0;
    // The lead byte fixes the length and gives the top bits of the code point. 0x80 to 0xBF are
    // continuation bytes and 0xC0 and 0xC1 could only start overlong ASCII, so they fall through
    // to the refusal. Example: C3 A9 starts with cp = 3 and ends as (3 << 6) | 0x29 = 0xE9.
    if (c >= 0xC2 && c <= 0xDF) {
      len = 2;
      cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
      len = 3;
      cp = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      len = 4;
      cp = c & 0x07;
    } else {
      return false;
    }
    // A sequence cut off by the end of the string is refused here, before the loop below reads its
    // continuation bytes.
    if (i + static_cast<size_t>(len) > s.size()) return false;
    for (int k = 1; k < len; ++k) {
      const auto cc = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
      if ((cc & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (cc & 0x3F);
    }
    // The lead byte alone doesn't rule these out: E0 80 80 decodes to 0 (overlong), ED A0 80 to
    // 0xD800 (a surrogate) and F4 90 80 80 to 0x110000 (too large). Two-byte forms need no check,
    // since 0xC2 already starts at 0x80.
    if ((len == 3 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) ||
        (len == 4 && (cp < 0x10000 || cp > 0x10FFFF))) {
      return false;
    }
    i += static_cast<size_t>(len);
  }
  return true;
}

// Strings of proto3 files must be UTF-8 (the parser rejects anything else).
bool NeedsUtf8(const FD* f) {
  // Bytes fields share CPPTYPE_STRING with strings, so the test is on type(): bytes may hold
  // anything, and so may proto2 strings.
  return f->type() == FD::TYPE_STRING && f->file()->syntax() == gpb::FileDescriptor::SYNTAX_PROTO3;
}

// Enums of proto3 files are open: numbers without a name are kept.
bool IsOpenEnum(const FD* f) { return f->file()->syntax() == gpb::FileDescriptor::SYNTAX_PROTO3; }

// The integer type named in range errors.
std::string WidthName(const FD* f) { return f->type() == FD::TYPE_ENUM ? "enum" : f->type_name(); }

// One value read from the stack, in the form its field stores.
struct Scalar {
  std::int64_t i = 0;
  std::uint64_t u = 0;
  double d = 0;
  bool b = false;
  // Points into the Lua string itself, so it is valid only while that value stays on the stack;
  // Value copies it before the slot is dropped.
  std::string_view s;
};

// Walks a table and fills a message by mutual recursion: Message takes the keys, Field splits maps
// and arrays into elements, and Element goes back into Message for nested tables or on to Value
// for scalars. The first failure stores its text and returns false all the way up. Nothing is
// unwound on that way: the path and the stack stay as they were, and FromTable resets the stack.
class Encoder {
 public:
  Encoder(lua_State* L, PbSchema& schema) : m_L(L), m_kSchema(schema) {}

  // `t` must be an absolute index, because the stack grows while the table is walked. The root has
  // depth 0. The depth limit also ends the walk of a table that contains itself.
  bool Message(int t, gpb::Message* pMsg, int depth) {
    if (depth > PbSchema::kMaxDepth) {
      return Fail("messages nested deeper than " + std::to_string(PbSchema::kMaxDepth) + " levels");
    }
    if (!lua_checkstack(m_L, 8)) return Fail("out of Lua stack");
    const gpb::Descriptor* d = pMsg->GetDescriptor();
    const gpb::Reflection* r = pMsg->GetReflection();
    lua_pushnil(m_L);
    while (lua_next(m_L, t) != 0) {
      const int v = lua_gettop(m_L);
      // The type is checked before lua_tolstring, which turns a number key into a string in place
      // and would confuse the next lua_next.
      if (lua_type(m_L, v - 1) != LUA_TSTRING) {
        return Fail(std::string("a key of type ") + luaL_typename(m_L, v - 1) +
                    " is not a field name of " + d->full_name());
      }
      size_t n = 0;
      const char* k = lua_tolstring(m_L, v - 1, &n);
      const FD* f = m_kSchema.FieldByName(d, k, n);
      if (f == nullptr) {
        // The name has no descriptor, so it can't become a Step; FailAt appends it to the path as
        // text.
        return FailAt(std::string_view(k, n), "no such field in " + d->full_name());
      }
      m_kPath.push_back({f, 0, 0});
      // Setting a second member would silently clear the first, and which one survived would
      // depend on the table's iteration order. The synthetic oneofs behind proto3 `optional` are
      // not returned by real_containing_oneof.
      if (const gpb::OneofDescriptor* o = f->real_containing_oneof()) {
        if (r->HasOneof(*pMsg, o)) {
          return Fail("oneof '" + o->name() + "' already holds '" +
                      r->GetOneofFieldDescriptor(*pMsg, o)->name() + "'");
        }
      }
      if (!Field(v, pMsg, f, depth)) return false;
      m_kPath.pop_back();
      // Drops the value but keeps the key, which lua_next needs to find the following entry.
      lua_settop(m_L, v - 1);
    }
    return true;
  }

  const std::string& Error() const { return m_strError; }

 private:
  // One level of the path, formatted like items[2].id or names["x"]. A key is kept as a stack slot
  // so that nothing is formatted on success; the slot must therefore still hold the key when Path
  // runs.
  struct Step {
    const FD* field;
    int index;  // array element 1..n, 0 when none
    int key;    // stack slot of a map key, 0 when none
  };

  // `v` is an absolute slot, and the step of `f` must already be the last one in m_kPath, since
  // the index and key are written there.
  bool Field(int v, gpb::Message* pMsg, const FD* f, int depth) {
    const gpb::Reflection* r = pMsg->GetReflection();
    if (f->is_map()) {
      if (lua_type(m_L, v) != LUA_TTABLE) return Expected("table", v);
      const FD* keyField = f->message_type()->map_key();
      const FD* valueField = f->message_type()->map_value();
      lua_pushnil(m_L);
      while (lua_next(m_L, v) != 0) {
        const int ev = lua_gettop(m_L);
        m_kPath.back().key = ev - 1;
        // Reflection treats a map as a repeated field of entry messages, so each pair gets its own
        // entry, whose key and value are then set as plain single fields.
        gpb::Message* entry = r->AddMessage(pMsg, f);
        if (!Value(ev - 1, entry, keyField, false, true)) return false;
        if (!Element(ev, entry, valueField, false, depth)) return false;
        lua_settop(m_L, ev - 1);
      }
      m_kPath.back().key = 0;
      return true;
    }
    if (f->is_repeated()) {
      if (lua_type(m_L, v) != LUA_TTABLE) return Expected("table", v);
      const int n = static_cast<int>(lua_objlen(m_L, v));
      // Keys other than 1..n would be dropped without a word: refuse them.
      int count = 0;
      lua_pushnil(m_L);
      while (lua_next(m_L, v) != 0) {
        ++count;
        lua_pop(m_L, 1);
      }
      // Example: {10, 20, x = 1} has length 2 but 3 keys, so it is refused.
      if (count != n) return Fail("array expected (keys 1.." + std::to_string(n) + " only)");
      for (int i = 1; i <= n; ++i) {
        // back() is taken anew for each element, as nested messages push steps and may move the
        // vector's storage.
        m_kPath.back().index = i;
        // A hole can pass the count when a stray key makes up for it, as may happen with {1, nil,
        // 3, x = 1}. It then arrives here as nil, which Element refuses for every field type.
        lua_rawgeti(m_L, v, i);
        const int ev = lua_gettop(m_L);
        if (!Element(ev, pMsg, f, true, depth)) return false;
        lua_settop(m_L, ev - 1);
      }
      m_kPath.back().index = 0;
      return true;
    }
    return Element(v, pMsg, f, false, depth);
  }

  // One value of `f` (a message or a scalar) stored into `pOwner`, added when `bAdd`.
  bool Element(int idx, gpb::Message* pOwner, const FD* f, bool bAdd, int depth) {
    if (f->cpp_type() != FD::CPPTYPE_MESSAGE) return Value(idx, pOwner, f, bAdd, false);
    if (lua_type(m_L, idx) != LUA_TTABLE) return Expected("table", idx);
    const gpb::Reflection* r = pOwner->GetReflection();
    // The parent message owns the nested one in both cases. MutableMessage also marks the field as
    // present, so an empty table gives a present, empty message.
    return Message(idx, bAdd ? r->AddMessage(pOwner, f) : r->MutableMessage(pOwner, f), depth + 1);
  }

  // A scalar at `idx` stored into `f` of `pMsg` (added when `bAdd`). `bKey`: a map key, whose
  // errors name the key itself.
  bool Value(int idx, gpb::Message* pMsg, const FD* f, bool bAdd, bool bKey) {
    Scalar x;
    // Reading and checking come first, so a value that doesn't fit is not stored, and the
    // narrowing integer casts below can't lose anything.
    if (!Read(idx, f, &x, bKey)) return false;
    const gpb::Reflection* r = pMsg->GetReflection();
    switch (f->cpp_type()) {
      case FD::CPPTYPE_INT32:
        bAdd ? r->AddInt32(pMsg, f, static_cast<std::int32_t>(x.i))
             : r->SetInt32(pMsg, f, static_cast<std::int32_t>(x.i));
        break;
      case FD::CPPTYPE_INT64:
        bAdd ? r->AddInt64(pMsg, f, x.i) : r->SetInt64(pMsg, f, x.i);
        break;
      case FD::CPPTYPE_UINT32:
        bAdd ? r->AddUInt32(pMsg, f, static_cast<std::uint32_t>(x.u))
             : r->SetUInt32(pMsg, f, static_cast<std::uint32_t>(x.u));
        break;
      case FD::CPPTYPE_UINT64:
        bAdd ? r->AddUInt64(pMsg, f, x.u) : r->SetUInt64(pMsg, f, x.u);
        break;
      case FD::CPPTYPE_DOUBLE:
        bAdd ? r->AddDouble(pMsg, f, x.d) : r->SetDouble(pMsg, f, x.d);
        break;
      case FD::CPPTYPE_FLOAT:
        bAdd ? r->AddFloat(pMsg, f, static_cast<float>(x.d))
             : r->SetFloat(pMsg, f, static_cast<float>(x.d));
        break;
      case FD::CPPTYPE_BOOL:
        bAdd ? r->AddBool(pMsg, f, x.b) : r->SetBool(pMsg, f, x.b);
        break;
      case FD::CPPTYPE_ENUM:
        bAdd ? r->AddEnumValue(pMsg, f, static_cast<int>(x.i))
             : r->SetEnumValue(pMsg, f, static_cast<int>(x.i));
        break;
      case FD::CPPTYPE_STRING:
        if (bAdd) {
          r->AddString(pMsg, f, std::string(x.s));
        } else {
          r->SetString(pMsg, f, std::string(x.s));
        }
        break;
      case FD::CPPTYPE_MESSAGE:
        return Fail("table expected");  // not reached: messages are handled by Field
    }
    return true;
  }

  // Types are compared strictly because Lua's own conversions would accept the string "12" as a
  // number. Which member of `x` is filled must match what Value reads for the same cpp_type.
  bool Read(int idx, const FD* f, Scalar* x, bool bKey) {
    const int t = lua_type(m_L, idx);
    switch (f->cpp_type()) {
      case FD::CPPTYPE_INT32:
        return Integer(idx, f, -2147483648.0, 2147483647.0, x, bKey);
      case FD::CPPTYPE_UINT32:
        return Integer(idx, f, 0.0, 4294967295.0, x, bKey);
      case FD::CPPTYPE_INT64:
      case FD::CPPTYPE_UINT64:
        // The zero bounds are not used: Integer picks the 64-bit ranges itself.
        return Integer(idx, f, 0.0, 0.0, x, bKey);
      case FD::CPPTYPE_DOUBLE:
      case FD::CPPTYPE_FLOAT:
        if (t != LUA_TNUMBER) return Expected("number", idx, bKey);
        x->d = lua_tonumber(m_L, idx);
        return true;
      case FD::CPPTYPE_BOOL:
        if (t != LUA_TBOOLEAN) return Expected("boolean", idx, bKey);
        x->b = lua_toboolean(m_L, idx) != 0;
        return true;
      case FD::CPPTYPE_STRING: {
        if (t != LUA_TSTRING) return Expected("string", idx, bKey);
        size_t n = 0;
        const char* p = lua_tolstring(m_L, idx, &n);
        x->s = std::string_view(p, n);
        if (NeedsUtf8(f) && !IsUtf8(x->s)) return Fail("invalid UTF-8 in a string field", bKey);
        return true;
      }
      case FD::CPPTYPE_ENUM: {
        const gpb::EnumDescriptor* e = f->enum_type();
        // A string is taken as a value name only, so "5" is not read as the number 5.
        if (t == LUA_TSTRING) {
          const gpb::EnumValueDescriptor* ev = e->FindValueByName(lua_tostring(m_L, idx));
          if (ev == nullptr) {
            return Fail("no value '" + std::string(lua_tostring(m_L, idx)) + "' in enum " +
                        e->full_name());
          }
          x->i = ev->number();
          return true;
        }
        if (t != LUA_TNUMBER) return Expected("enum name or number", idx, bKey);
        if (!Integer(idx, f, -2147483648.0, 2147483647.0, x, bKey)) return false;
        // A closed enum takes only numbers it declares.
        if (!IsOpenEnum(f) && e->FindValueByNumber(static_cast<int>(x->i)) == nullptr) {
          return Fail("no value " + std::to_string(x->i) + " in enum " + e->full_name());
        }
        return true;
      }
      case FD::CPPTYPE_MESSAGE:
        break;
    }
    return Expected("table", idx, bKey);
  }

  // An integer of `f`'s width. 32-bit fields take numbers in [lo, hi]; 64-bit ones numbers or
  // decimal strings in their range.
  bool Integer(int idx, const FD* f, double lo, double hi, Scalar* x, bool bKey) {
    const bool b64 = f->cpp_type() == FD::CPPTYPE_INT64 || f->cpp_type() == FD::CPPTYPE_UINT64;
    const bool bUnsigned = f->cpp_type() == FD::CPPTYPE_UINT64;
    const int t = lua_type(m_L, idx);
    if (t == LUA_TSTRING && b64) {
      size_t n = 0;
      const char* p = lua_tolstring(m_L, idx, &n);
      const char* end = p + n;
      std::from_chars_result res{};
      // from_chars skips no blanks and takes no plus sign, and it stops at the first character
      // that doesn't fit, so "12 " leaves res.ptr short of the end.
      if (bUnsigned) {
        res = std::from_chars(p, end, x->u);
      } else {
        res = std::from_chars(p, end, x->i);
      }
      // The unsigned parse rejects a minus sign outright. This check makes "-5" a range error
      // instead of "integer expected"; "-5x" still gets the latter.
      if (bUnsigned && n > 1 && p[0] == '-' &&
          std::string_view(p + 1, n - 1).find_first_not_of("0123456789") == std::string::npos) {
        return Fail("integer out of range for " + WidthName(f) + ": " + std::string(p, n), bKey);
      }
      // An overflowing number is let through here because its digits were all consumed; the next
      // check reports it as out of range. With trailing text, as in "99999999999999999999x", it is
      // not an integer at all.
      if (n == 0 || res.ptr != end ||
          (res.ec != std::errc() && res.ec != std::errc::result_out_of_range)) {
        return Fail("integer expected, got '" + std::string(p, n) + "'", bKey);
      }
      if (res.ec == std::errc::result_out_of_range) {
        return Fail("integer out of range for " + WidthName(f) + ": " + std::string(p, n), bKey);
      }
      return true;
    }
    if (t != LUA_TNUMBER) return Expected(b64 ? "number or string" : "number", idx, bKey);
    const double d = lua_tonumber(m_L, idx);
    // Infinity equals its own floor, so it needs the separate isfinite test.
    if (!std::isfinite(d) || d != std::floor(d)) {
      return Fail("integer expected, got " + NumberText(d), bKey);
    }
    bool ok = false;
    if (!b64) {
      ok = d >= lo && d <= hi;
    } else if (bUnsigned) {
      // The range must be checked before the casts below, since converting a double that doesn't
      // fit is undefined. 2^64 itself is refused, and in the signed case -2^63 is accepted but
      // 2^63 is not.
      ok = d >= 0 && d < kTwo64;
    } else {
      ok = d >= -kTwo63 && d < kTwo63;
    }
    if (!ok) return Fail("integer out of range for " + WidthName(f) + ": " + NumberText(d), bKey);
    if (bUnsigned || f->cpp_type() == FD::CPPTYPE_UINT32) {
      x->u = static_cast<std::uint64_t>(d);
    } else {
      x->i = static_cast<std::int64_t>(d);
    }
    return true;
  }

  bool Expected(const char* what, int idx, bool bKey = false) {
    return Fail(std::string(what) + " expected, got " + luaL_typename(m_L, idx), bKey);
  }

  // Always returns false so that callers can return it directly. A failure at the root has an
  // empty path and gives the bare text; deeper ones read like "field 'items[2].id': number
  // expected, got string".
  bool Fail(const std::string& what, bool bKey = false) {
    const std::string path = Path();
    m_strError = path.empty() ? what : "field '" + path + "': " + (bKey ? "key: " : "") + what;
    return false;
  }
  bool FailAt(std::string_view name, const std::string& what) {
    std::string path = Path();
    if (!path.empty()) path += '.';
    path += name;
    m_strError = "field '" + path + "': " + what;
    return false;
  }

  std::string Path() const {
    std::string out;
    for (const Step& s : m_kPath) {
      if (!out.empty()) out += '.';
      out += s.field->name();
      if (s.index > 0) out += "[" + std::to_string(s.index) + "]";
      if (s.key > 0) {
        // As in Message, the type is tested first so that a number key is not converted in place.
        if (lua_type(m_L, s.key) == LUA_TSTRING) {
          size_t n = 0;
          const char* p = lua_tolstring(m_L, s.key, &n);
          out += "[\"" + std::string(p, n) + "\"]";
        } else if (lua_type(m_L, s.key) == LUA_TNUMBER) {
          out += "[" + NumberText(lua_tonumber(m_L, s.key)) + "]";
        } else {
          out += std::string("[") + luaL_typename(m_L, s.key) + "]";
        }
      }
    }
    return out;
  }

  lua_State* m_L;
  PbSchema& m_kSchema;
  std::vector<Step> m_kPath;
  std::string m_strError;
};

// Up to 2^53 either way the double is exact. 2^53 + 1 would collapse onto 2^53, so it goes out as
// "9007199254740993", a form Integer reads back.
void PushInt64(lua_State* L, std::int64_t v) {
  constexpr auto kExact = static_cast<std::int64_t>(kTwo53);
  if (v >= -kExact && v <= kExact) {
    lua_pushnumber(L, static_cast<double>(v));
  } else {
    const std::string s = std::to_string(v);
    lua_pushlstring(L, s.data(), s.size());
  }
}

void PushUInt64(lua_State* L, std::uint64_t v) {
  if (v <= static_cast<std::uint64_t>(kTwo53)) {
    lua_pushnumber(L, static_cast<double>(v));
  } else {
    const std::string s = std::to_string(v);
    lua_pushlstring(L, s.data(), s.size());
  }
}

void PushEnum(lua_State* L, const FD* f, int v) {
  const gpb::EnumValueDescriptor* ev = f->enum_type()->FindValueByNumber(v);
  if (ev != nullptr) {
    lua_pushlstring(L, ev->name().data(), ev->name().size());
  } else {
    lua_pushnumber(L, v);  // an open enum's number without a name
  }
}

void PushString(lua_State* L, const std::string& s) { lua_pushlstring(L, s.data(), s.size()); }

// Pushes the value of `f`: the element `i` of a repeated field, or the field itself when i < 0.
void PushValue(lua_State* L, const gpb::Message& m, const FD* f, int i) {
  const gpb::Reflection* r = m.GetReflection();
  const bool bOne = i < 0;
  switch (f->cpp_type()) {
    case FD::CPPTYPE_INT32:
      lua_pushnumber(L, bOne ? r->GetInt32(m, f) : r->GetRepeatedInt32(m, f, i));
      break;
    case FD::CPPTYPE_INT64:
      PushInt64(L, bOne ? r->GetInt64(m, f) : r->GetRepeatedInt64(m, f, i));
      break;
    case FD::CPPTYPE_UINT32:
      lua_pushnumber(L, bOne ? r->GetUInt32(m, f) : r->GetRepeatedUInt32(m, f, i));
      break;
    case FD::CPPTYPE_UINT64:
      PushUInt64(L, bOne ? r->GetUInt64(m, f) : r->GetRepeatedUInt64(m, f, i));
      break;
    case FD::CPPTYPE_DOUBLE:
      lua_pushnumber(L, bOne ? r->GetDouble(m, f) : r->GetRepeatedDouble(m, f, i));
      break;
    case FD::CPPTYPE_FLOAT:
      lua_pushnumber(L,
                     static_cast<double>(bOne ? r->GetFloat(m, f) : r->GetRepeatedFloat(m, f, i)));
      break;
    case FD::CPPTYPE_BOOL:
      lua_pushboolean(L, (bOne ? r->GetBool(m, f) : r->GetRepeatedBool(m, f, i)) ? 1 : 0);
      break;
    case FD::CPPTYPE_ENUM:
      PushEnum(L, f, bOne ? r->GetEnumValue(m, f) : r->GetRepeatedEnumValue(m, f, i));
      break;
    case FD::CPPTYPE_STRING: {
      // The returned reference may point to this buffer or into the message, so the buffer must
      // live until Lua has copied the bytes.
      std::string scratch;
      PushString(L, bOne ? r->GetStringReference(m, f, &scratch)
                         : r->GetRepeatedStringReference(m, f, i, &scratch));
      break;
    }
    case FD::CPPTYPE_MESSAGE:
      PushTable(L, bOne ? r->GetMessage(m, f) : r->GetRepeatedMessage(m, f, i));
      break;
  }
}

}  // namespace

bool FromTable(lua_State* L, int idx, gpb::Message* pMsg, PbSchema& schema, std::string* pError) {
  const int top = lua_gettop(L);
  // Makes a relative index absolute before anything is pushed: with 5 slots in use, -1 becomes 5.
  const int t = idx > 0 ? idx : top + idx + 1;
  Encoder enc(L, schema);
  const bool ok = enc.Message(t, pMsg, 0);
  if (!ok && pError != nullptr) *pError = enc.Error();
  // Drops whatever a failed walk left behind. The message is not rolled back: fields stored before
  // the failure stay in it.
  lua_settop(L, top);
  return ok;
}

void PushTable(lua_State* L, const gpb::Message& msg) {
  const gpb::Descriptor* d = msg.GetDescriptor();
  const gpb::Reflection* r = msg.GetReflection();
  // Nesting is bounded by the parser's recursion limit; each level holds three slots.
  luaL_checkstack(L, 4, "message nested too deeply");
  lua_createtable(L, 0, d->field_count());
  for (int k = 0; k < d->field_count(); ++k) {
    const FD* f = d->field(k);
    if (f->is_map()) {
      const int n = r->FieldSize(msg, f);
      // Empty maps, like empty arrays below, push nothing, so the script sees nil for them.
      if (n == 0) continue;
      const FD* keyField = f->message_type()->map_key();
      const FD* valueField = f->message_type()->map_value();
      lua_pushlstring(L, f->name().data(), f->name().size());
      lua_createtable(L, 0, n);
      for (int i = 0; i < n; ++i) {
        const gpb::Message& entry = r->GetRepeatedMessage(msg, f, i);
        // Key and value are single fields of the entry, hence -1. A 64-bit key beyond 2^53 becomes
        // a string key.
        PushValue(L, entry, keyField, -1);
        PushValue(L, entry, valueField, -1);
        lua_rawset(L, -3);
      }
    } else if (f->is_repeated()) {
      const int n = r->FieldSize(msg, f);
      if (n == 0) continue;
      lua_pushlstring(L, f->name().data(), f->name().size());
      lua_createtable(L, n, 0);
      for (int i = 0; i < n; ++i) {
        PushValue(L, msg, f, i);
        // Protobuf counts elements from 0, Lua from 1.
        lua_rawseti(L, -2, i + 1);
      }
    } else {
      if ((f->has_presence() || f->cpp_type() == FD::CPPTYPE_MESSAGE) && !r->HasField(msg, f)) {
        continue;
      }
      lua_pushlstring(L, f->name().data(), f->name().size());
      PushValue(L, msg, f, -1);
    }
    // Shared by all three branches: each leaves the field name and its value above the message's
    // table, and skipped fields continue before pushing anything.
    lua_rawset(L, -3);
  }
}

}  // namespace platform::pbcodec
