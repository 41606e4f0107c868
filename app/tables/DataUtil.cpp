/*
 * Turns text fields from tables into vectors, flags and colours without ever reporting an error.
 * Each conversion splits or parses strictly and falls back to a fixed value when a part does not
 * fit, so a caller cannot tell a bad field from one that holds the fallback.
 */
#include "app/tables/DataUtil.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <optional>
#include <vector>

namespace app {

namespace {

// Empty parts are kept: "1,,2" gives three parts and an empty string gives one.
std::vector<std::string> Split(const std::string& s, char sep) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (std::size_t at = s.find(sep); at != std::string::npos; at = s.find(sep, start)) {
    parts.push_back(s.substr(start, at - start));
    start = at + 1;
  }
  parts.push_back(s.substr(start));
  return parts;
}

bool OnlySpace(const char* p) {
  while (*p != '\0' && std::isspace(static_cast<unsigned char>(*p))) ++p;
  return *p == '\0';
}

// A float with optional surrounding blanks.
std::optional<float> ParseFloat(const std::string& s) {
  const char* p = s.c_str();
  char* end = nullptr;
  errno = 0;
  const float f = std::strtof(p, &end);
  // Refuses text without a number and text with a tail, such as "1.5x".
  if (end == p || !OnlySpace(end)) return std::nullopt;
  return f;
}

std::optional<long long> ParseInt(const std::string& s) {
  const char* p = s.c_str();
  char* end = nullptr;
  errno = 0;
  const long long v = std::strtoll(p, &end, 10);
  // strtoll sets errno only on failure, so it is cleared first; a number out of range is refused,
  // not clamped.
  if (end == p || !OnlySpace(end) || errno == ERANGE) return std::nullopt;
  return v;
}

}  // namespace

platform::Vector3 DataUtil::GetVector3(const std::string& strInVal, char splitChar) {
  const std::vector<std::string> parts = Split(strInVal, splitChar);
  if (parts.size() != 3) return {};
  const std::optional<float> x = ParseFloat(parts[0]), y = ParseFloat(parts[1]),
                             z = ParseFloat(parts[2]);
  if (!x || !y || !z) return {};
  return {*x, *y, *z};
}

bool DataUtil::GetBoolean(const std::string& strInVal) {
  const std::optional<long long> v = ParseInt(strInVal);
  // "2" and "-1" are true; "0", "true" and an empty field are false.
  return v.has_value() && *v != 0;
}

void DataUtil::GetColor(const std::string& strInVal, char splitChar, DataColor& kColor) {
  // The fallback is a grey of about 0.82 in all four channels, alpha included.
  DataColor c{210, 210, 210, 210};
  const std::vector<std::string> parts = Split(strInVal, splitChar);
  if (parts.size() == 3) {
    const std::optional<float> r = ParseFloat(parts[0]), g = ParseFloat(parts[1]),
                               b = ParseFloat(parts[2]);
    if (r && g && b) c = DataColor{*r, *g, *b, 255};
  }
  // "255,0,51" becomes 1, 0, 0.2 with alpha 1. Nothing is clamped, so 510 gives 2.
  kColor = DataColor{c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f};
}

}  // namespace app
