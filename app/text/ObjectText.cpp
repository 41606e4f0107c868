/*
 * Turns a std::any into text by testing its exact type against a fixed chain of built-in types,
 * then looking in a table of registered forms, and last falling back to the demangled type name.
 * Floating-point values go through one template that rearranges the digits std::to_chars gives, so
 * float and double each keep their own shortest digits. The table is shared by the whole process
 * and guarded by a mutex.
 */
#include "app/text/ObjectText.h"

#include <cxxabi.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string_view>
#include <unordered_map>

namespace app {

namespace {

// Builds the general form from the shortest scientific digits: plain notation for decimal
// exponents in [-4, 15), else mantissa "E+XX".
template <typename T>
std::string ShortestText(T value) {
  // NaN and the infinities must leave here: to_chars writes them without an 'e', so the split into
  // digits and exponent below would fail.
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
  // Negative zero also equals 0, so only the sign bit tells "-0" from "0".
  if (value == 0) return std::signbit(value) ? "-0" : "0";
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
  std::string_view sci(buf, static_cast<size_t>(res.ptr - buf));
  bool negative = sci.front() == '-';
  if (negative) sci.remove_prefix(1);
  size_t ePos = sci.find('e');
  std::string digits;
  for (char c : sci.substr(0, ePos))
    if (c != '.') digits += c;
  int exponent = std::atoi(std::string(sci.substr(ePos + 1)).c_str());
  std::string out = negative ? "-" : "";
  // 1e15 gives "1E+15" and 1.5e-7 gives "1.5E-07"; the exponent is padded to two digits.
  if (exponent >= 15 || exponent < -4) {
    out += digits[0];
    if (digits.size() > 1) {
      out += '.';
      out += digits.substr(1);
    }
    out += exponent < 0 ? "E-" : "E+";
    int mag = std::abs(exponent);
    if (mag < 10) out += '0';
    out += std::to_string(mag);
  } else if (exponent < 0) {
    out += "0.";
    // 1.2e-04 has the digits "12" and exponent -4, so three zeros go in: "0.00012".
    out.append(static_cast<size_t>(-exponent - 1), '0');
    out += digits;
  } else {
    // 1.5e+03 gives intLen 4, so "15" is padded to "1500"; 1.2345e+02 gives intLen 3 and splits
    // into "123.45".
    size_t intLen = static_cast<size_t>(exponent) + 1;
    if (digits.size() <= intLen) {
      out += digits;
      out.append(intLen - digits.size(), '0');
    } else {
      out += digits.substr(0, intLen);
      out += '.';
      out += digits.substr(intLen);
    }
  }
  return out;
}

struct TextForms {
  std::mutex lock;
  std::unordered_map<std::type_index, std::function<std::string(const std::any&)>> forms;
};

TextForms& Forms() {
  // Built on first use, so a form may be registered even from another file's static initializer.
  static TextForms forms;
  return forms;
}

}  // namespace

std::string NumberText(double dValue) { return ShortestText(dValue); }
std::string NumberText(float fValue) { return ShortestText(fValue); }

std::string TypeName(const std::type_info& kType) {
  int status = 0;
  // __cxa_demangle returns a malloc buffer, hence std::free as the deleter.
  std::unique_ptr<char, void (*)(void*)> name(
      abi::__cxa_demangle(kType.name(), nullptr, nullptr, &status), std::free);
  return status == 0 && name ? std::string(name.get()) : std::string(kType.name());
}

void RegisterObjectTextForm(std::type_index kType,
                            std::function<std::string(const std::any&)> kForm) {
  std::lock_guard<std::mutex> guard(Forms().lock);
  // A second form for the same type replaces the first.
  Forms().forms[kType] = std::move(kForm);
}

std::string ObjectText(const std::any& kValue) {
  if (!kValue.has_value()) return "";
  const std::type_info& t = kValue.type();
  if (t == typeid(std::string)) return std::any_cast<const std::string&>(kValue);
  if (t == typeid(const char*)) {
    const char* s = std::any_cast<const char*>(kValue);
    return s ? s : "";
  }
  if (t == typeid(std::string_view)) return std::string(std::any_cast<std::string_view>(kValue));
  if (t == typeid(bool)) return std::any_cast<bool>(kValue) ? "True" : "False";
  if (t == typeid(int)) return std::to_string(std::any_cast<int>(kValue));
  if (t == typeid(unsigned)) return std::to_string(std::any_cast<unsigned>(kValue));
  if (t == typeid(long)) return std::to_string(std::any_cast<long>(kValue));
  if (t == typeid(unsigned long)) return std::to_string(std::any_cast<unsigned long>(kValue));
  if (t == typeid(long long)) return std::to_string(std::any_cast<long long>(kValue));
  if (t == typeid(unsigned long long))
    return std::to_string(std::any_cast<unsigned long long>(kValue));
  if (t == typeid(short)) return std::to_string(std::any_cast<short>(kValue));
  if (t == typeid(unsigned short)) return std::to_string(std::any_cast<unsigned short>(kValue));
  if (t == typeid(char)) return std::string(1, std::any_cast<char>(kValue));
  if (t == typeid(double)) return NumberText(std::any_cast<double>(kValue));
  if (t == typeid(float)) return NumberText(std::any_cast<float>(kValue));
  {
    // The form is copied under the lock and called after it is released, because it may call
    // ObjectText or register a form itself, and the mutex is not recursive.
    std::function<std::string(const std::any&)> form;
    {
      std::lock_guard<std::mutex> guard(Forms().lock);
      auto it = Forms().forms.find(std::type_index(t));
      if (it != Forms().forms.end()) form = it->second;
    }
    if (form) return form(kValue);
  }
  return TypeName(t);
}

}  // namespace app
