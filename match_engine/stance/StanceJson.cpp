#include "match_engine/stance/StanceJson.h"

#include <cmath>
#include <cstdio>

namespace Tobra {

namespace {

// The text of a value the resource may write a number as: a number or a numeric string.
const std::string* NumberText(const JsonValue& value) {
  return value.IsNumber() || value.IsString() ? &value.Raw() : nullptr;
}

[[noreturn]] void Refuse(const JsonValue& value, std::string_view what, const char* expected) {
  const std::string* text = NumberText(value);
  throw StanceDataError("stance data: " + std::string(what) + " is not " + expected +
                        (text != nullptr ? " (\"" + *text + "\")" : std::string()));
}

}  // namespace

JsonValue ParseStanceJson(std::string_view text) {
  JsonValue root;
  std::string error;
  if (!JsonValue::TryParse(text, root, error)) {
    throw StanceDataError("stance data is not valid JSON: " + error);
  }
  return root;
}

int32_t StanceInt(const JsonValue& value, std::string_view what) {
  // A float token never reads as a whole number, so the integer-text kind takes exactly the
  // numbers and strings written as whole numbers.
  int out = 0;
  if (!value.AsIntegerText(out)) Refuse(value, what, "a 32-bit integer");
  return out;
}

float StanceFloat(const JsonValue& value, std::string_view what) {
  float out = 0;
  if (!value.AsNumber(out)) Refuse(value, what, "a finite number");
  return out;
}

std::string StancePositionText(float value) {
  if (!std::isfinite(value)) throw StanceDataError("stance data: a position is not finite");
  // printf rounds the exact binary value correctly, ties to even in the default rounding mode.
  char buffer[64];
  const int n = std::snprintf(buffer, sizeof buffer, "%.1f", static_cast<double>(value));
  std::string text(buffer, n > 0 ? static_cast<size_t>(n) : 0);
  if (text.size() >= 2 && text.compare(text.size() - 2, 2, ".0") == 0) text.resize(text.size() - 2);
  if (text == "-0") text = "0";
  return text;
}

}  // namespace Tobra
