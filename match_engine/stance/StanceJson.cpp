#include "match_engine/stance/StanceJson.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <nlohmann/json.hpp>

namespace Tobra {

namespace {

// Deep nesting is no part of the format; the limit keeps tree destruction off a deep recursion.
constexpr size_t kMaxDepth = 64;

class TreeBuilder : public nlohmann::json_sax<nlohmann::json> {
 public:
  StanceJson root;

  bool null() override { return Add(StanceJson{}); }
  bool boolean(bool val) override {
    StanceJson v;
    v.kind = StanceJson::Kind::Boolean;
    v.boolean = val;
    return Add(std::move(v));
  }
  bool number_integer(number_integer_t val) override { return Number(std::to_string(val)); }
  bool number_unsigned(number_unsigned_t val) override { return Number(std::to_string(val)); }
  bool number_float(number_float_t, const string_t& s) override { return Number(s); }
  bool string(string_t& val) override {
    StanceJson v;
    v.kind = StanceJson::Kind::String;
    v.text = std::move(val);
    return Add(std::move(v));
  }
  bool binary(binary_t&) override { return Fail("binary values are not JSON"); }
  bool start_object(std::size_t) override { return Open(StanceJson::Kind::Object); }
  bool key(string_t& val) override {
    pendingKey_ = std::move(val);
    return true;
  }
  bool end_object() override { return Close(); }
  bool start_array(std::size_t) override { return Open(StanceJson::Kind::Array); }
  bool end_array() override { return Close(); }
  bool parse_error(std::size_t, const std::string&,
                   const nlohmann::detail::exception& ex) override {
    return Fail(ex.what());
  }

  const std::string& Error() const { return error_; }

 private:
  bool Number(std::string text) {
    StanceJson v;
    v.kind = StanceJson::Kind::Number;
    v.text = std::move(text);
    return Add(std::move(v));
  }

  bool Fail(std::string message) {
    if (error_.empty()) error_ = std::move(message);
    return false;
  }

  StanceJson* Place(StanceJson&& v) {
    if (stack_.empty()) {
      root = std::move(v);
      return &root;
    }
    StanceJson& parent = *stack_.back();
    if (parent.kind == StanceJson::Kind::Array) {
      parent.items.push_back(std::move(v));
      return &parent.items.back();
    }
    parent.members.emplace_back(std::move(pendingKey_), std::move(v));
    return &parent.members.back().second;
  }

  bool Add(StanceJson&& v) {
    Place(std::move(v));
    return true;
  }

  bool Open(StanceJson::Kind kind) {
    if (stack_.size() >= kMaxDepth) return Fail("nesting deeper than 64 levels");
    StanceJson v;
    v.kind = kind;
    stack_.push_back(Place(std::move(v)));
    return true;
  }

  bool Close() {
    stack_.pop_back();
    return true;
  }

  // Pointers stay valid: a container only grows while it is the innermost open one.
  std::vector<StanceJson*> stack_;
  std::string pendingKey_;
  std::string error_;
};

std::string_view Trim(std::string_view s) {
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

const std::string* NumberText(const StanceJson& value) {
  if (value.kind == StanceJson::Kind::Number || value.kind == StanceJson::Kind::String) {
    return &value.text;
  }
  return nullptr;
}

}  // namespace

const StanceJson* StanceJson::Find(std::string_view key) const {
  const StanceJson* found = nullptr;
  for (const auto& [name, value] : members) {
    if (name == key) found = &value;
  }
  return found;
}

StanceJson StanceJson::Parse(std::string_view text) {
  TreeBuilder builder;
  const bool ok = nlohmann::json::sax_parse(text.begin(), text.end(), &builder);
  if (!ok) {
    throw StanceDataError("stance data is not valid JSON: " + (builder.Error().empty()
                                                                   ? std::string("parse failed")
                                                                   : builder.Error()));
  }
  return std::move(builder.root);
}

bool ParseInt32Text(std::string_view text, int32_t& out) {
  text = Trim(text);
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) return false;
  int64_t value = 0;
  for (char c : text) {
    if (!IsDigit(c)) return false;
    value = value * 10 + (c - '0');
    if (value > int64_t{std::numeric_limits<int32_t>::max()} + 1) return false;
  }
  if (negative) value = -value;
  if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max()) {
    return false;
  }
  out = static_cast<int32_t>(value);
  return true;
}

bool ParseFloatText(std::string_view text, float& out) {
  text = Trim(text);
  // Plain decimal form only: [sign] digits [. digits] [e [sign] digits], at least one digit in
  // the mantissa. This keeps out hexadecimal, "inf" and "nan", which strtof would accept.
  size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  size_t digits = 0;
  while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
  }
  if (digits == 0) return false;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    size_t expDigits = 0;
    while (i < text.size() && IsDigit(text[i])) ++i, ++expDigits;
    if (expDigits == 0) return false;
  }
  if (i != text.size()) return false;
  const std::string copy(text);
  errno = 0;
  const float value = std::strtof(copy.c_str(), nullptr);
  if (!std::isfinite(value)) return false;
  out = value;
  return true;
}

int32_t StanceInt(const StanceJson& value, std::string_view what) {
  int32_t out = 0;
  const std::string* text = NumberText(value);
  if (text == nullptr || !ParseInt32Text(*text, out)) {
    throw StanceDataError("stance data: " + std::string(what) + " is not a 32-bit integer" +
                          (text != nullptr ? " (\"" + *text + "\")" : std::string()));
  }
  return out;
}

float StanceFloat(const StanceJson& value, std::string_view what) {
  float out = 0;
  const std::string* text = NumberText(value);
  if (text == nullptr || !ParseFloatText(*text, out)) {
    throw StanceDataError("stance data: " + std::string(what) + " is not a finite number" +
                          (text != nullptr ? " (\"" + *text + "\")" : std::string()));
  }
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
