// Reading and writing the stance resource's values. The resource is read into the engine's JSON
// tree, which keeps every number as the text it was written in, so ids are parsed as 32-bit
// integers and positions as floats from their text rather than through a double.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "match_engine/intake/JsonValue.h"

namespace Tobra {

class StanceDataError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Parses a whole stance resource text; throws StanceDataError with the parser's message.
JsonValue ParseStanceJson(std::string_view text);

// Values of the resource, read from their text form. Numbers and numeric strings are accepted
// alike; anything else throws StanceDataError naming `what`.
int32_t StanceInt(const JsonValue& value, std::string_view what);
float StanceFloat(const JsonValue& value, std::string_view what);

// A position value as the resource writes it: rounded to one decimal on the float's exact value,
// a half going to the even neighbour (8.25 -> "8.2"; 8.35f lies just above the half -> "8.4"),
// in shortest form ("22.5", "11", never "-0"). Throws StanceDataError for a non-finite value.
std::string StancePositionText(float value);

}  // namespace Tobra
