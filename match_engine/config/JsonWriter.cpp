/*
 * Builds float text and JSON by appending to one string. Values, keys and opening brackets all
 * pass through BeforeValue, which decides on the comma from a bit per open container and the flag
 * Key sets. Callers must match each Begin with its own End and write one value after each key;
 * going too deep, closing with nothing open and closing right after a key throw std::logic_error.
 */
#include "match_engine/config/JsonWriter.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace Tobra {

void AppendFloat(std::string& out, float value) {
  if (std::isnan(value)) {
    out += "NaN";
    return;
  }
  if (std::isinf(value)) {
    out += value > 0 ? "Infinity" : "-Infinity";
    return;
  }
  // Negative zero compares equal to 0, so its sign is dropped here.
  if (value == 0) {
    out += '0';
    return;
  }
  // The exact binary value correctly rounded to 7 significant digits, as printf's "%.6e" gives
  // it (to_chars with a precision is specified to match printf, and is much faster).
  char buf[32];
  // Precision 6 gives one digit before the point and six after it: 12.5 becomes 1.250000e+01.
  const auto written = std::to_chars(buf, buf + sizeof buf, static_cast<double>(value),
                                     std::chars_format::scientific, 6);
  const char* p = buf;
  const bool negative = *p == '-';
  if (negative) ++p;
  // The significant digits without the point, trailing zeros dropped.
  char digits[16];
  std::size_t count = 0;
  for (; *p != 'e'; ++p) {
    if (*p != '.') digits[count++] = *p;
  }
  int exponent = 0;
  // from_chars accepts no leading plus, so reading starts after it; a minus is kept as part of the
  // number.
  std::from_chars(p + (p[1] == '+' ? 2 : 1), written.ptr, exponent);
  while (count > 1 && digits[count - 1] == '0') --count;

  if (negative) out += '-';
  if (exponent < -4 || exponent > 6) {
    out += digits[0];
    if (count > 1) {
      out += '.';
      out.append(digits + 1, count - 1);
    }
    out += 'E';
    out += exponent < 0 ? '-' : '+';
    const int magnitude = std::abs(exponent);
    if (magnitude < 10) out += '0';
    char e[8];
    out.append(e, std::to_chars(e, e + sizeof e, magnitude).ptr);
  } else if (exponent >= 0) {
    // Number of digits left of the point. 1500 has digits 15 and exponent 3, so whole is 4 and two
    // zeros are added; 12.5 has digits 125 and exponent 1, so the point goes after 12.
    const std::size_t whole = static_cast<std::size_t>(exponent) + 1;
    if (count <= whole) {
      out.append(digits, count);
      out.append(whole - count, '0');
    } else {
      out.append(digits, whole);
      out += '.';
      out.append(digits + whole, count - whole);
    }
  } else {
    out += "0.";
    // For 0.0015 the digits are 15 and the exponent is -3, so two zeros precede them.
    out.append(static_cast<std::size_t>(-exponent - 1), '0');
    out.append(digits, count);
  }
}

std::string FloatText(float value) {
  std::string out;
  AppendFloat(out, value);
  return out;
}

void AppendJsonString(std::string& out, std::string_view value) {
  out += '"';
  // Runs without a character to escape are copied whole.
  std::size_t run = 0;
  for (std::size_t i = 0; i < value.size(); ++i) {
    // Unsigned, because UTF-8 bytes from 0x80 up could be negative as char and be taken for
    // control characters.
    const auto c = static_cast<unsigned char>(value[i]);
    if (c >= 0x20 && c != '"' && c != '\\') continue;
    out.append(value.data() + run, i - run);
    run = i + 1;
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\b':
        out += "\\b";
        break;
      case '\f':
        out += "\\f";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default: {
        char buf[8];
        std::snprintf(buf, sizeof buf, "\\u%04x", c);
        out += buf;
      }
    }
  }
  // Copies what follows the last escaped character, or the whole value if nothing was escaped.
  out.append(value.data() + run, value.size() - run);
  out += '"';
}

void JsonWriter::BeforeValue() {
  if (afterKey) {
    afterKey = false;
    return;
  }
  if (depth > 0) {
    const std::uint64_t bit = std::uint64_t{1} << (depth - 1);
    if (hasElement & bit) out += ',';
    hasElement |= bit;
  }
}

void JsonWriter::Open(char bracket) {
  // Checked before anything is written; it also keeps the shift below within the 64 bits of the
  // mask.
  if (depth == MAX_DEPTH) throw std::logic_error("JsonWriter: nested deeper than 64 levels");
  BeforeValue();
  out += bracket;
  // An earlier sibling at this depth may have left the bit set: without clearing it, the second
  // inner array of [[1],[2]] would begin with a comma.
  hasElement &= ~(std::uint64_t{1} << depth);
  ++depth;
}

void JsonWriter::Close(char bracket, const char* what) {
  if (depth == 0 || afterKey) throw std::logic_error(std::string("JsonWriter: unbalanced ") + what);
  --depth;
  out += bracket;
}

JsonWriter& JsonWriter::BeginObject() {
  Open('{');
  return *this;
}

JsonWriter& JsonWriter::EndObject() {
  Close('}', "object");
  return *this;
}

JsonWriter& JsonWriter::BeginArray() {
  Open('[');
  return *this;
}

JsonWriter& JsonWriter::EndArray() {
  Close(']', "array");
  return *this;
}

JsonWriter& JsonWriter::Key(std::string_view name) {
  // The key takes the comma for the whole member; the flag set below keeps its value from adding
  // another.
  BeforeValue();
  AppendJsonString(out, name);
  out += ':';
  afterKey = true;
  return *this;
}

JsonWriter& JsonWriter::Int(long long value) {
  BeforeValue();
  char buf[24];
  out.append(buf, std::to_chars(buf, buf + sizeof buf, value).ptr);
  return *this;
}

JsonWriter& JsonWriter::Float(float value) {
  BeforeValue();
  AppendFloat(out, value);
  return *this;
}

JsonWriter& JsonWriter::String(std::string_view value) {
  BeforeValue();
  AppendJsonString(out, value);
  return *this;
}

JsonWriter& JsonWriter::Raw(std::string_view json) {
  // Copied without escaping or checking, so it must be exactly one complete JSON value.
  BeforeValue();
  out += json;
  return *this;
}

}  // namespace Tobra
