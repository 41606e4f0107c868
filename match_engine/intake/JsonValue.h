// The value tree the match description and the stance library are read into. Every value keeps
// its JSON kind, and a number keeps the text it was written in: the readers' value kinds are
// defined on that text (an integer must be written without fraction or exponent, a number is its
// text parsed as a 32-bit float), which a tree of doubles would lose.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Tobra {

// A match description, or a line-up, that cannot be read. The message names the round and the
// key where reading stopped.
class DescriptionError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class JsonValue {
 public:
  // Integer: a number token without fraction or exponent that fits in 64 bits; Float: any other
  // number token.
  enum class Kind { Null, Boolean, Integer, Float, String, Array, Object };

  // Deeper nesting is no part of any description; the limit keeps the tree's recursive
  // destruction and copying shallow.
  static constexpr std::size_t MAX_DEPTH = 64;

  // Parses a whole JSON text. Throws DescriptionError: "<context> is not valid JSON: ..." with
  // the parser's message and the key path where the parser stopped.
  static JsonValue Parse(std::string_view text, std::string_view context);
  // The same without throwing: false, with the message and key path in `error`, on bad JSON.
  static bool TryParse(std::string_view text, JsonValue& out, std::string& error);

  Kind GetKind() const { return kind; }
  bool IsNull() const { return kind == Kind::Null; }
  bool IsArray() const { return kind == Kind::Array; }
  bool IsObject() const { return kind == Kind::Object; }
  bool IsString() const { return kind == Kind::String; }
  bool IsNumber() const { return kind == Kind::Integer || kind == Kind::Float; }

  // A string's characters, a number's text as written ("true"/"false" for a boolean).
  const std::string& Raw() const { return text; }
  const std::vector<JsonValue>& Items() const { return items; }
  const std::vector<std::pair<std::string, JsonValue>>& Members() const { return members; }

  // The member `key` of an object (the last one when a key repeats), or nullptr. Null values
  // are returned as they are; callers decide that null counts as absent.
  const JsonValue* Find(std::string_view key) const;

  // The value kinds of the description format. Each answers false for a value of another kind
  // and leaves `out` alone.
  // integer: a JSON integer within 32 signed bits.
  bool AsInteger(int& out) const;
  // number: any JSON number, or a string holding a decimal number, parsed as a finite 32-bit
  // float.
  bool AsNumber(float& out) const;
  // integer text: a JSON integer, or a string holding a whole number, within 32 signed bits.
  bool AsIntegerText(int& out) const;
  // text: any value (a string's characters, a number's text, compact JSON for containers).
  std::string Text() const;

  // Short description of the value for error messages: `the string "7"`, `the number 7.5`,
  // `an array`.
  std::string Describe() const;

  // Exposed for building trees in code (tests, instruction data).
  static JsonValue MakeString(std::string s);
  static JsonValue MakeNumber(std::string token);

 private:
  friend class JsonTreeBuilder;
  friend class PlainJsonReader;

  Kind kind = Kind::Null;
  std::string text;
  std::vector<JsonValue> items;
  std::vector<std::pair<std::string, JsonValue>> members;
};

namespace detail {

// The two readers behind TryParse. The quick reader takes plain JSON (ASCII, no \u escapes,
// integers of at most 18 digits, short floats with two-digit exponents, nesting within
// MAX_DEPTH) and answers false, with `out` unspecified, for anything else; the full reader
// takes any JSON and names what is wrong. Where the quick reader answers true, both give the
// same tree. TryParse uses the quick one first.
bool ReadPlainJson(std::string_view text, JsonValue& out);
bool ReadAnyJson(std::string_view text, JsonValue& out, std::string& error);

}  // namespace detail

// The text-form parsers behind the kinds, locale-independent. Surrounding blanks are allowed.
// A whole number: [sign] digits, within 32 signed bits.
bool ParseWholeNumberText(std::string_view text, int& out);
// A decimal number: [sign] digits [. digits] [e [sign] digits] with at least one digit before
// the exponent, correctly rounded to float; non-finite results (overflow) are refused, an
// underflow reads as zero of its sign.
bool ParseDecimalNumberText(std::string_view text, float& out);

}  // namespace Tobra
