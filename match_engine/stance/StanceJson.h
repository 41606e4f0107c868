// A small JSON tree for the stance resource that keeps every number as the text it was written
// in, so values are parsed from their text form (ids as 32-bit integers, positions as floats)
// rather than through a double.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Tobra {

class StanceDataError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct StanceJson {
  enum class Kind { Null, Boolean, Number, String, Array, Object };

  // Declared, so the type is no aggregate: clang would otherwise check its default construction
  // while the type is still incomplete (inside `members`) and fail.
  StanceJson() = default;

  Kind kind = Kind::Null;
  bool boolean = false;
  std::string text;  // a number's text as written, or a string's value
  std::vector<StanceJson> items;
  std::vector<std::pair<std::string, StanceJson>> members;

  // The value of `key` in an object (the last one when a key repeats), or nullptr.
  const StanceJson* Find(std::string_view key) const;

  // Parses a whole JSON text; throws StanceDataError with the parser's message.
  static StanceJson Parse(std::string_view text);
};

// Values of the resource, read from their text form. Numbers and numeric strings are accepted
// alike; anything else throws StanceDataError naming `what`.
int32_t StanceInt(const StanceJson& value, std::string_view what);
float StanceFloat(const StanceJson& value, std::string_view what);

// Text-form parsers behind the two above: surrounding blanks and a sign allowed; the integer must
// fit in 32 bits; the float must be a plain decimal (optionally with exponent) and finite.
bool ParseInt32Text(std::string_view text, int32_t& out);
bool ParseFloatText(std::string_view text, float& out);

// A position value as the resource writes it: rounded to one decimal on the float's exact value,
// a half going to the even neighbour (8.25 -> "8.2"; 8.35f lies just above the half -> "8.4"),
// in shortest form ("22.5", "11", never "-0"). Throws StanceDataError for a non-finite value.
std::string StancePositionText(float value);

}  // namespace Tobra
