/*
 * Reads JSON text into a JsonValue tree and turns its scalars into C++ numbers on request. A quick
 * reader for plain JSON tries first; where it gives up, the text is read again from the start
 * through nlohmann-json's SAX events, and only that second reader supplies error messages. Both
 * keep numbers as text, so range and rounding are settled later, when AsInteger, AsNumber or
 * AsIntegerText passes the text to one of the two parsing functions at the end. Both readers must
 * build the same tree for the same text, so a change to one usually needs its match in the other.
 */
#include "match_engine/intake/JsonValue.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>
#include <system_error>

#include <nlohmann/json.hpp>

namespace Tobra {

// Builds the tree from nlohmann-json's SAX events; number_float passes the token text.
class JsonTreeBuilder : public nlohmann::json_sax<nlohmann::json> {
 public:
  // Complete only after a successful parse; after a failure it may hold part of the document.
  JsonValue root;

  // A default-made JsonValue stands for null.
  bool null() override { return Add(JsonValue{}); }
  bool boolean(bool val) override {
    JsonValue v;
    v.kind = JsonValue::Kind::Boolean;
    v.text = val ? "true" : "false";
    return Add(std::move(v));
  }
  // Integers arrive as values and are written back as digits, so -0 becomes "0".
  bool number_integer(number_integer_t val) override { return Integer(std::to_string(val)); }
  bool number_unsigned(number_unsigned_t val) override { return Integer(std::to_string(val)); }
  // The library also reports integers beyond 64 bits here. They become Float with all their digits
  // kept, so AsInteger refuses them while AsNumber can still read them. The double is ignored:
  // converting the text straight to float avoids rounding twice.
  bool number_float(number_float_t, const string_t& s) override {
    JsonValue v;
    v.kind = JsonValue::Kind::Float;
    v.text = s;
    return Add(std::move(v));
  }
  bool string(string_t& val) override { return Add(JsonValue::MakeString(std::move(val))); }
  bool binary(binary_t&) override { return Fail("binary values are not JSON"); }
  bool start_object(std::size_t) override { return Open(JsonValue::Kind::Object); }
  // Held back until the value's own event arrives; Place then joins the two into a member.
  bool key(string_t& val) override {
    pendingKey = std::move(val);
    return true;
  }
  bool end_object() override { return Close(); }
  bool start_array(std::size_t) override { return Open(JsonValue::Kind::Array); }
  bool end_array() override { return Close(); }
  // Returning false ends the parse, and the message is kept for ReadAnyJson.
  bool parse_error(std::size_t, const std::string&,
                   const nlohmann::detail::exception& ex) override {
    return Fail(ex.what());
  }

  const std::string& Error() const { return error; }

 private:
  bool Integer(std::string digits) {
    JsonValue v;
    v.kind = JsonValue::Kind::Integer;
    v.text = std::move(digits);
    return Add(std::move(v));
  }

  // Where the parser stands, as a key path: `h.of[3].ps`.
  std::string Where() const {
    // For `h.of[3].ps` the stack holds the root, "h", the array and the player. The two outer
    // objects give their last member's name, the array has four items and so gives 3, and the
    // innermost object gives the key still waiting for its value.
    std::string path;
    for (const JsonValue* open : stack) {
      const bool innermost = open == stack.back();
      if (open->kind == JsonValue::Kind::Array) {
        // The innermost array is about to receive its next item; an outer one holds the open
        // container as its last item.
        const std::size_t index = innermost ? open->items.size() : open->items.size() - 1;
        path += "[" + std::to_string(index) + "]";
      } else {
        // The key being read, else the last one read.
        const std::string* name = innermost && !pendingKey.empty() ? &pendingKey
                                  : open->members.empty()          ? nullptr
                                                                   : &open->members.back().first;
        // An object in which no key has been read yet adds nothing to the path.
        if (name == nullptr) continue;
        if (!path.empty()) path += '.';
        path += *name;
      }
    }
    return path;
  }

  // Keeps the first message only and returns false, so that an event handler can pass the result
  // straight on to stop the parser.
  bool Fail(std::string message) {
    if (error.empty()) {
      const std::string where = Where();
      error = where.empty() ? std::move(message) : "near \"" + where + "\": " + message;
    }
    return false;
  }

  // Puts the value in its final place, as the root, an array item or a member, and returns its
  // address there so that Open can go on filling it.
  JsonValue* Place(JsonValue&& v) {
    if (stack.empty()) {
      root = std::move(v);
      return &root;
    }
    JsonValue& parent = *stack.back();
    if (parent.kind == JsonValue::Kind::Array) {
      parent.items.push_back(std::move(v));
      return &parent.items.back();
    }
    // A repeated key is appended as a further member, not merged; Find settles which one counts.
    parent.members.emplace_back(std::move(pendingKey), std::move(v));
    // A moved-from string has no defined content, and Where takes a non-empty key as one still
    // waiting for its value.
    pendingKey.clear();
    return &parent.members.back().second;
  }

  bool Add(JsonValue&& v) {
    Place(std::move(v));
    return true;
  }

  bool Open(JsonValue::Kind kind) {
    // The stack holds the containers already open, so MAX_DEPTH of them may nest and the next one
    // is refused. The quick reader uses the same bound.
    if (stack.size() >= JsonValue::MAX_DEPTH) {
      return Fail("nested deeper than " + std::to_string(JsonValue::MAX_DEPTH) + " levels");
    }
    JsonValue v;
    v.kind = kind;
    // The container is stored empty and filled through this pointer, so nothing has to be copied
    // upwards when it closes.
    stack.push_back(Place(std::move(v)));
    return true;
  }

  bool Close() {
    stack.pop_back();
    return true;
  }

  // The pointers stay valid: only the innermost open container grows.
  std::vector<JsonValue*> stack;
  std::string pendingKey;
  std::string error;
};

namespace {

// The four blanks JSON allows between tokens, independent of the locale.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

// Writes the text as a JSON string on one line and leaves non-ASCII characters as they are.
// Invalid UTF-8 is replaced rather than thrown on, which matters for Describe: its cut after 40
// bytes can split a character.
void AppendQuoted(std::string& out, const std::string& s) {
  out += nlohmann::json(s).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Writes the value without blanks, calling itself for the contents of containers. Members keep
// their order, and repeated keys are written as often as they occur.
void AppendCompact(std::string& out, const JsonValue& v) {
  switch (v.GetKind()) {
    case JsonValue::Kind::Null:
      out += "null";
      break;
    case JsonValue::Kind::String:
      AppendQuoted(out, v.Raw());
      break;
    case JsonValue::Kind::Array: {
      out += '[';
      bool first = true;
      for (const JsonValue& item : v.Items()) {
        if (!first) out += ',';
        first = false;
        AppendCompact(out, item);
      }
      out += ']';
      break;
    }
    case JsonValue::Kind::Object: {
      out += '{';
      bool first = true;
      for (const auto& [key, value] : v.Members()) {
        if (!first) out += ',';
        first = false;
        AppendQuoted(out, key);
        out += ':';
        AppendCompact(out, value);
      }
      out += '}';
      break;
    }
    // Booleans and numbers already hold their JSON spelling as text.
    default:
      out += v.Raw();
  }
}

// For a decimal text (grammar already checked, no sign) whose value is out of a float's range:
// whether it is out at the small end, told by the decimal exponent of its first significant
// digit.
bool IsTiny(std::string_view text) {
  const std::size_t e = text.find_first_of("eE");
  // Without an exponent `e` is npos, and substr then takes the whole text; the same holds for the
  // missing point below.
  const std::string_view mantissa = text.substr(0, e);
  const std::size_t point = mantissa.find('.');
  std::string_view whole = mantissa.substr(0, point);
  const std::string_view fraction =
      point == std::string_view::npos ? std::string_view{} : mantissa.substr(point + 1);
  while (!whole.empty() && whole.front() == '0') whole.remove_prefix(1);
  int64_t lead = 0;
  if (!whole.empty()) {
    // The first digit of "123.4" stands for hundreds, so lead is 2.
    lead = static_cast<int64_t>(whole.size()) - 1;
  } else {
    const std::size_t first = fraction.find_first_not_of('0');
    if (first == std::string_view::npos) return true;  // zero
    // For "0.00123" the first non-zero digit of the fraction is at index 2, so lead is -3.
    lead = -static_cast<int64_t>(first) - 1;
  }
  int64_t exponent = 0;
  if (e != std::string_view::npos) {
    std::size_t i = e + 1;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    for (; i < text.size(); ++i) {
      // Stops taking digits once the value has reached 1000000000, so a very long exponent cannot
      // overflow 64 bits and still keeps its sign and its great size.
      if (exponent < 1000000000) exponent = exponent * 10 + (text[i] - '0');
    }
    if (negative) exponent = -exponent;
  }
  // The sign is enough, as the value is known to be out of range at one end. "1e-50" gives -50 and
  // is tiny; "0.0001e60" gives -4 + 60 = 56 and is too large.
  return lead + exponent < 0;
}

}  // namespace

// The quick reader: a recursive descent over plain JSON straight into the tree. It gives up
// (false) wherever the full reader would report an error or would have to decide something it
// does not (escapes of code points, non-ASCII bytes, integers near 64 bits, floats near the
// double range, deep nesting), so the full reader then reads the text again from the start.
class PlainJsonReader {
 public:
  // Keeps pointers into `text`, which must outlive the reader. One object reads one document, as
  // the position is not reset.
  explicit PlainJsonReader(std::string_view text)
      : p(text.data()),
        end(text.data() + text.size()),
        itemBuffers(JsonValue::MAX_DEPTH),
        memberBuffers(JsonValue::MAX_DEPTH) {}

  bool ReadDocument(JsonValue& out) {
    SkipBlanks();
    if (!ReadValue(out, 0)) return false;
    SkipBlanks();
    // Anything but blanks after the value makes it give up, as in `[1] x`.
    return p == end;
  }

 private:
  // Floats longer than this, or with a longer exponent, are left to the full reader, which
  // checks their range; within both bounds a float is finite.
  static constexpr std::ptrdiff_t MAX_FLOAT_CHARS = 40;
  // Within 40 characters and two exponent digits a value stays below about 1e139, far inside the
  // range of a double.
  static constexpr std::ptrdiff_t MAX_EXPONENT_DIGITS = 2;
  // Every integer of this many digits fits in 64 bits, signed or not.
  static constexpr std::ptrdiff_t MAX_INTEGER_DIGITS = 18;

  void SkipBlanks() {
    while (p != end && IsBlank(*p)) ++p;
  }

  bool Literal(std::string_view word) {
    // The length comes first, since the comparison looks at word.size() characters. What follows
    // the word is left to the caller, which expects a comma, a bracket or the end.
    if (end - p < static_cast<std::ptrdiff_t>(word.size()) ||
        std::string_view(p, word.size()) != word) {
      return false;
    }
    p += word.size();
    return true;
  }

  // Expects a newly made `v`. The kind may be set before the token proves good; that does no harm
  // because a false result discards the whole tree.
  bool ReadValue(JsonValue& v, std::size_t depth) {
    if (p == end) return false;
    switch (*p) {
      case '{':
        return ReadObject(v, depth);
      case '[':
        return ReadArray(v, depth);
      case '"':
        v.kind = JsonValue::Kind::String;
        return ReadString(v.text);
      case 't':
        v.kind = JsonValue::Kind::Boolean;
        v.text = "true";
        return Literal("true");
      case 'f':
        v.kind = JsonValue::Kind::Boolean;
        v.text = "false";
        return Literal("false");
      case 'n':
        v.kind = JsonValue::Kind::Null;
        return Literal("null");
      default:
        // Takes digits and the minus sign; other characters, a byte order mark among them, fail
        // the digit check in there.
        return ReadNumber(v);
    }
  }

  // Members and items are gathered in a buffer kept for each depth, so each container's vector
  // is allocated once, at its final size.
  bool ReadObject(JsonValue& v, std::size_t depth) {
    // `depth` is the number of containers already open. The check also keeps the buffer index
    // below in range.
    if (depth >= JsonValue::MAX_DEPTH) return false;
    v.kind = JsonValue::Kind::Object;
    ++p;
    SkipBlanks();
    if (p != end && *p == '}') {
      ++p;
      return true;
    }
    auto& buffer = memberBuffers[depth];
    buffer.clear();
    while (true) {
      SkipBlanks();
      // Reached again after a comma, so `{"a":1,}` is given up here.
      if (p == end || *p != '"') return false;
      auto& member = buffer.emplace_back();
      if (!ReadString(member.first)) return false;
      SkipBlanks();
      if (p == end || *p != ':') return false;
      ++p;
      SkipBlanks();
      if (!ReadValue(member.second, depth + 1)) return false;
      SkipBlanks();
      if (p == end) return false;
      if (*p == ',') {
        ++p;
        continue;
      }
      if (*p != '}') return false;
      ++p;
      // Moving out and clearing leaves the buffer's capacity for the next object at this depth.
      v.members.assign(std::make_move_iterator(buffer.begin()),
                       std::make_move_iterator(buffer.end()));
      buffer.clear();
      return true;
    }
  }

  bool ReadArray(JsonValue& v, std::size_t depth) {
    if (depth >= JsonValue::MAX_DEPTH) return false;
    v.kind = JsonValue::Kind::Array;
    ++p;
    SkipBlanks();
    if (p != end && *p == ']') {
      ++p;
      return true;
    }
    auto& buffer = itemBuffers[depth];
    buffer.clear();
    while (true) {
      SkipBlanks();
      // The item is read in place in the buffer. After the comma of `[1,]` it meets the bracket,
      // which is not a value, and gives up.
      if (!ReadValue(buffer.emplace_back(), depth + 1)) return false;
      SkipBlanks();
      if (p == end) return false;
      if (*p == ',') {
        ++p;
        continue;
      }
      if (*p != ']') return false;
      ++p;
      v.items.assign(std::make_move_iterator(buffer.begin()),
                     std::make_move_iterator(buffer.end()));
      buffer.clear();
      return true;
    }
  }

  // At the opening quote. Printable ASCII and the two-character escapes only.
  bool ReadString(std::string& out) {
    ++p;
    // Marks the start of the characters not copied yet, so a stretch without escapes is appended
    // in one piece. `ab\ncd` appends "ab", then the line break, then "cd". Since `out` is only
    // appended to, it has to be empty at the start.
    const char* run = p;
    while (p != end) {
      const char c = *p;
      if (c == '"') {
        out.append(run, p);
        ++p;
        return true;
      }
      if (c == '\\') {
        out.append(run, p);
        if (++p == end) return false;
        switch (*p) {
          case '"':
          case '\\':
          case '/':
            out += *p;
            break;
          case 'b':
            out += '\b';
            break;
          case 'f':
            out += '\f';
            break;
          case 'n':
            out += '\n';
            break;
          case 'r':
            out += '\r';
            break;
          case 't':
            out += '\t';
            break;
          default:
            return false;
        }
        run = ++p;
        continue;
      }
      // Raw control characters are errors in JSON, and bytes above 0x7e would need a UTF-8 check;
      // both go to the full reader. The casts are needed where char is signed.
      if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) > 0x7e) {
        return false;
      }
      ++p;
    }
    // The text ended before the closing quote.
    return false;
  }

  // -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?
  bool ReadNumber(JsonValue& v) {
    const char* start = p;
    // ReadValue has made sure that there is a character to look at.
    const bool negative = *p == '-';
    if (negative) ++p;
    const char* digits = p;
    if (p == end || !IsDigit(*p)) return false;
    if (*p == '0') {
      // A leading zero stands alone. In 012 the token ends after the 0, and the caller then meets
      // the 1 where it expects a comma or an end.
      ++p;
    } else {
      while (p != end && IsDigit(*p)) ++p;
    }
    const std::ptrdiff_t wholeDigits = p - digits;
    bool isFloat = false;
    if (p != end && *p == '.') {
      isFloat = true;
      ++p;
      if (p == end || !IsDigit(*p)) return false;
      while (p != end && IsDigit(*p)) ++p;
    }
    if (p != end && (*p == 'e' || *p == 'E')) {
      // An exponent makes the number a Float even when its value is whole: 1e2 is not an integer
      // for AsInteger.
      isFloat = true;
      ++p;
      if (p != end && (*p == '+' || *p == '-')) ++p;
      const char* exponent = p;
      if (p == end || !IsDigit(*p)) return false;
      while (p != end && IsDigit(*p)) ++p;
      if (p - exponent > MAX_EXPONENT_DIGITS) return false;
    }
    if (isFloat) {
      if (p - start > MAX_FLOAT_CHARS) return false;
      v.kind = JsonValue::Kind::Float;
      // The token is kept as written, 1.50 with its last zero, just as the full reader keeps it.
      v.text.assign(start, p);
      return true;
    }
    // Longer integers may not fit in 64 bits, and what becomes of them is left to the full reader.
    if (wholeDigits > MAX_INTEGER_DIGITS) return false;
    v.kind = JsonValue::Kind::Integer;
    // The full reader writes the integer's value back as text; without leading zeros that is
    // the token, except that -0 is 0.
    if (negative && wholeDigits == 1 && *digits == '0') {
      v.text = "0";
    } else {
      v.text.assign(start, p);
    }
    return true;
  }

  const char* p;
  const char* end;
  // One buffer for each depth, made up front: a reference to one stays valid while deeper
  // values are read.
  std::vector<std::vector<JsonValue>> itemBuffers;
  std::vector<std::vector<std::pair<std::string, JsonValue>>> memberBuffers;
};

namespace detail {

bool ReadPlainJson(std::string_view text, JsonValue& out) {
  JsonValue root;
  // Reads into a local root, so `out` is unchanged when the reader gives up.
  if (!PlainJsonReader(text).ReadDocument(root)) return false;
  out = std::move(root);
  return true;
}

bool ReadAnyJson(std::string_view text, JsonValue& out, std::string& error) {
  JsonTreeBuilder builder;
  if (!nlohmann::json::sax_parse(text.begin(), text.end(), &builder)) {
    // Covers a parser that stops without having reported a message.
    error = builder.Error().empty() ? std::string("parse failed") : builder.Error();
    return false;
  }
  out = std::move(builder.root);
  return true;
}

}  // namespace detail

bool JsonValue::TryParse(std::string_view text, JsonValue& out, std::string& error) {
  // The second reader runs only if the first gave up, and `error` is written only if both fail.
  return detail::ReadPlainJson(text, out) || detail::ReadAnyJson(text, out, error);
}

JsonValue JsonValue::Parse(std::string_view text, std::string_view context) {
  JsonValue root;
  std::string error;
  if (!TryParse(text, root, error)) {
    // `context` opens the sentence, as in `The line-up is not valid JSON: ...`, so it should read
    // as its subject.
    throw DescriptionError(std::string(context) + " is not valid JSON: " + error);
  }
  return root;
}

JsonValue JsonValue::MakeString(std::string s) {
  JsonValue v;
  v.kind = Kind::String;
  v.text = std::move(s);
  return v;
}

JsonValue JsonValue::MakeNumber(std::string token) {
  JsonValue v;
  // The spelling alone decides: "12" becomes Integer, "1e3" Float. Whether the token is a valid
  // number is not checked.
  const bool integer = token.find_first_of(".eE") == std::string::npos;
  v.kind = integer ? Kind::Integer : Kind::Float;
  v.text = std::move(token);
  return v;
}

const JsonValue* JsonValue::Find(std::string_view key) const {
  const JsonValue* found = nullptr;
  for (const auto& [name, value] : members) {
    // The search goes on after a match, so the last of several equal keys counts. A value without
    // members gives nullptr. The pointer is valid only while this value stays unchanged.
    if (name == key) found = &value;
  }
  return found;
}

bool JsonValue::AsInteger(int& out) const {
  // `out` is written on success only, as in the two conversions below.
  return kind == Kind::Integer && ParseWholeNumberText(text, out);
}

bool JsonValue::AsNumber(float& out) const {
  // Strings may have blanks around the number and a plus sign. Large integers are rounded to the
  // nearest float: 16777217 gives 16777216.
  return (IsNumber() || kind == Kind::String) && ParseDecimalNumberText(text, out);
}

bool JsonValue::AsIntegerText(int& out) const {
  // A Float is refused even if it is whole, so 7.0 fails where 7 and "7" pass.
  return (kind == Kind::Integer || kind == Kind::String) && ParseWholeNumberText(text, out);
}

std::string JsonValue::Text() const {
  switch (kind) {
    case Kind::Array:
    case Kind::Object:
    // Null carries no text of its own, so it is written by AppendCompact as well. A string, by
    // contrast, is returned below without quotes.
    case Kind::Null: {
      std::string out;
      AppendCompact(out, *this);
      return out;
    }
    default:
      return text;
  }
}

std::string JsonValue::Describe() const {
  constexpr std::size_t kShown = 40;
  // Shortens long text for error messages; the limit counts bytes, not characters.
  auto shown = [&] { return text.size() > kShown ? text.substr(0, kShown) + "..." : text; };
  switch (kind) {
    case Kind::Null:
      return "null";
    case Kind::Boolean:
      return "the boolean " + text;
    case Kind::Integer:
    case Kind::Float:
      return "the number " + shown();
    case Kind::String: {
      std::string quoted;
      // Cut first and quoted afterwards, so the dots of a shortened string stand inside the
      // quotes.
      AppendQuoted(quoted, shown());
      return "the string " + quoted;
    }
    case Kind::Array:
      return "an array";
    case Kind::Object:
      return "an object";
  }
  return "a value";
}

bool ParseWholeNumberText(std::string_view text, int& out) {
  // Blanks are allowed around the number but not after its sign: " -12 " gives -12, and "- 12" is
  // refused.
  text = Trim(text);
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  // Refuses empty text, blanks alone and a sign without digits.
  if (text.empty()) return false;
  int64_t value = 0;
  for (char c : text) {
    if (!IsDigit(c)) return false;
    value = value * 10 + (c - '0');
    // The magnitude may reach 2147483648, one above the largest int, because -2147483648 is valid.
    // Checking at every digit also keeps the 64-bit value from overflowing, however long the text
    // is.
    if (value > int64_t{std::numeric_limits<int>::max()} + 1) return false;
  }
  if (negative) value = -value;
  // Refuses 2147483648 without a minus sign, which the loop let through.
  if (value > std::numeric_limits<int>::max()) return false;
  out = static_cast<int>(value);
  return true;
}

bool ParseDecimalNumberText(std::string_view text, float& out) {
  text = Trim(text);
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    // The sign is taken off by hand because from_chars does not accept a plus.
    text.remove_prefix(1);
  }
  // The grammar is checked here, so from_chars never meets "inf", "nan" or hexadecimal.
  std::size_t i = 0;
  // Counts the digits on both sides of the point, so "5." and ".5" pass while "." does not.
  std::size_t digits = 0;
  while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
  }
  if (digits == 0) return false;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    std::size_t expDigits = 0;
    while (i < text.size() && IsDigit(text[i])) ++i, ++expDigits;
    if (expDigits == 0) return false;
  }
  // Something is left over, as in "12px".
  if (i != text.size()) return false;

  float value = 0;
  // from_chars converts straight to float and does not depend on the locale, so the point is the
  // decimal sign everywhere.
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Both ends of the range give this same error code, and IsTiny tells them apart: "1e-60" reads
  // as 0, "1e60" is refused.
  if (ec == std::errc::result_out_of_range) {
    // Too large for a float is an error; too small reads as zero.
    if (!IsTiny(text)) return false;
    value = 0;
  } else if (ec != std::errc{} || end != text.data() + text.size()) {
    return false;
  }
  if (!std::isfinite(value)) return false;
  // The sign goes back on last, so "-0" gives a negative zero.
  out = negative ? -value : value;
  return true;
}

}  // namespace Tobra
