// The engine's text forms, in one place: the float text used by every JSON text, debug line and
// vector text of the engine, and a writer that builds JSON field by field with no blank or line
// break. Read-outs and payloads are written through it so they all agree byte for byte.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Tobra {

// At most 7 significant digits, correctly rounded, trailing zeros dropped, '.' as the decimal
// point; exponent form (mantissa, 'E', sign, at least two digits) when the decimal exponent is
// below -4 or above 6: 0.5, 1, 12.5, 0.3333333, 0.0001, 1E-05, 1.234568E+07. Negative zero is
// "0". Not-a-number and the infinities read "NaN", "Infinity" and "-Infinity".
std::string FloatText(float value);
void AppendFloat(std::string& out, float value);

// value between double quotes, escaped where JSON requires it (quote, backslash, control
// characters); any other character, UTF-8 included, is written unchanged.
void AppendJsonString(std::string& out, std::string_view value);

class JsonWriter {
 public:
  // Containers nest at most this deep.
  static constexpr int MAX_DEPTH = 64;

  // Room for a typical payload, so short texts are built without regrowing.
  JsonWriter() { out.reserve(128); }

  JsonWriter& BeginObject();
  JsonWriter& EndObject();
  JsonWriter& BeginArray();
  JsonWriter& EndArray();
  // A member name; the value written next belongs to it.
  JsonWriter& Key(std::string_view name);
  JsonWriter& Int(long long value);
  JsonWriter& Float(float value);
  JsonWriter& String(std::string_view value);
  // A value already in JSON form (an object built elsewhere).
  JsonWriter& Raw(std::string_view json);

  const std::string& Text() const { return out; }
  std::string Take() { return std::move(out); }

 private:
  void BeforeValue();
  void Open(char bracket);
  void Close(char bracket, const char* what);

  std::string out;
  // Bit i: whether the open container at depth i + 1 already holds an element.
  std::uint64_t hasElement = 0;
  int depth = 0;
  bool afterKey = false;
};

}  // namespace Tobra
