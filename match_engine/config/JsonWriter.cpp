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
  if (value == 0) {
    out += '0';
    return;
  }
  // The exact binary value correctly rounded to 7 significant digits, as printf's "%.6e" gives
  // it (to_chars with a precision is specified to match printf, and is much faster).
  char buf[32];
  const auto written = std::to_chars(buf, buf + sizeof buf - 1, static_cast<double>(value),
                                     std::chars_format::scientific, 6);
  *written.ptr = '\0';
  const char* p = buf;
  const bool negative = *p == '-';
  if (negative) ++p;
  std::string digits;
  for (; *p != 'e'; ++p) {
    if (*p != '.') digits += *p;
  }
  const int exponent = std::atoi(p + 1);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

  if (negative) out += '-';
  if (exponent < -4 || exponent > 6) {
    out += digits[0];
    if (digits.size() > 1) {
      out += '.';
      out.append(digits, 1, std::string::npos);
    }
    out += 'E';
    out += exponent < 0 ? '-' : '+';
    const int magnitude = std::abs(exponent);
    if (magnitude < 10) out += '0';
    out += std::to_string(magnitude);
  } else if (exponent >= 0) {
    const size_t whole = static_cast<size_t>(exponent) + 1;
    if (digits.size() <= whole) {
      out += digits;
      out.append(whole - digits.size(), '0');
    } else {
      out.append(digits, 0, whole);
      out += '.';
      out.append(digits, whole, std::string::npos);
    }
  } else {
    out += "0.";
    out.append(static_cast<size_t>(-exponent - 1), '0');
    out += digits;
  }
}

std::string FloatText(float value) {
  std::string out;
  AppendFloat(out, value);
  return out;
}

void AppendJsonString(std::string& out, std::string_view value) {
  out += '"';
  for (const char ch : value) {
    const auto c = static_cast<unsigned char>(ch);
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", c);
          out += buf;
        } else {
          out += ch;
        }
    }
  }
  out += '"';
}

void JsonWriter::BeforeValue() {
  if (afterKey) {
    afterKey = false;
    return;
  }
  if (!hasElement.empty()) {
    if (hasElement.back()) out += ',';
    hasElement.back() = true;
  }
}

JsonWriter& JsonWriter::BeginObject() {
  BeforeValue();
  out += '{';
  hasElement.push_back(false);
  return *this;
}

JsonWriter& JsonWriter::EndObject() {
  if (hasElement.empty() || afterKey) throw std::logic_error("JsonWriter: unbalanced object");
  hasElement.pop_back();
  out += '}';
  return *this;
}

JsonWriter& JsonWriter::BeginArray() {
  BeforeValue();
  out += '[';
  hasElement.push_back(false);
  return *this;
}

JsonWriter& JsonWriter::EndArray() {
  if (hasElement.empty() || afterKey) throw std::logic_error("JsonWriter: unbalanced array");
  hasElement.pop_back();
  out += ']';
  return *this;
}

JsonWriter& JsonWriter::Key(std::string_view name) {
  BeforeValue();
  AppendJsonString(out, name);
  out += ':';
  afterKey = true;
  return *this;
}

JsonWriter& JsonWriter::Int(long long value) {
  BeforeValue();
  out += std::to_string(value);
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
  BeforeValue();
  out += json;
  return *this;
}

}  // namespace Tobra
