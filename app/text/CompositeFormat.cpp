/*
 * Expands a format text with numbered items, such as "{0,6:F2}", using a list of arguments of any
 * type. CompositeFormat scans the text from left to right, copies plain characters and passes each
 * item's value and format string to FormatItem. Numbers with a format string go through AsNumber
 * and FormatNumber, and everything else through ObjectText. The result is then padded to the
 * item's width. Malformed items and bad number formats throw FormatError, so no partial text is
 * returned.
 */
#include "app/text/CompositeFormat.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <typeindex>

#include "app/text/ObjectText.h"

namespace app {

namespace {

// One shape for the supported number types. D, F and N print an integer from its magnitude, which
// stays exact where a double would lose digits; X prints the bits.
struct Number {
  bool m_bInteger = false;
  bool m_bNegative = false;
  unsigned long long m_uMagnitude = 0;  // integers
  unsigned long long m_uBits = 0;       // integers, two's complement in the value's own width
  double m_dValue = 0;                  // all numbers
};

template <typename T>
Number FromInteger(T v) {
  Number n;
  n.m_bInteger = true;
  n.m_bNegative = v < 0;
  // Subtracting in unsigned arithmetic also works for the lowest value of a type, whose negation
  // would overflow: -5 gives 5.
  n.m_uMagnitude = n.m_bNegative ? 0ULL - static_cast<unsigned long long>(v)
                                 : static_cast<unsigned long long>(v);
  using U = std::make_unsigned_t<T>;
  // Going through the unsigned type of the same width stops sign extension, so an int of -1 prints
  // as FFFFFFFF and not as sixteen F digits.
  n.m_uBits = static_cast<unsigned long long>(static_cast<U>(v));
  n.m_dValue = static_cast<double>(v);
  return n;
}

// The match is on the exact stored type. A bool, a char or a text gives nullopt, and FormatItem
// then ignores the format string.
std::optional<Number> AsNumber(const std::any& a) {
  const std::type_info& t = a.type();
  if (t == typeid(int)) return FromInteger(std::any_cast<int>(a));
  if (t == typeid(unsigned)) return FromInteger(std::any_cast<unsigned>(a));
  if (t == typeid(long)) return FromInteger(std::any_cast<long>(a));
  if (t == typeid(unsigned long)) return FromInteger(std::any_cast<unsigned long>(a));
  if (t == typeid(long long)) return FromInteger(std::any_cast<long long>(a));
  if (t == typeid(unsigned long long)) return FromInteger(std::any_cast<unsigned long long>(a));
  if (t == typeid(short)) return FromInteger(std::any_cast<short>(a));
  if (t == typeid(unsigned short)) return FromInteger(std::any_cast<unsigned short>(a));
  if (t == typeid(double) || t == typeid(float)) {
    Number n;
    n.m_dValue = t == typeid(double) ? std::any_cast<double>(a) : std::any_cast<float>(a);
    n.m_bNegative = std::signbit(n.m_dValue);
    return n;
  }
  return std::nullopt;
}

std::string GroupThousands(const std::string& intDigits) {
  std::string out;
  size_t n = intDigits.size();
  for (size_t i = 0; i < n; ++i) {
    out += intDigits[i];
    // A comma follows a digit when a multiple of three digits is still to come: "1234567" becomes
    // "1,234,567". The input must hold digits only, without a sign.
    size_t left = n - 1 - i;
    if (left > 0 && left % 3 == 0) out += ',';
  }
  return out;
}

// Fixed notation with the given decimals, a tie rounded away from zero as the digits of the
// exact value decide it.
std::string RoundedFixed(double value, int precision) {
  // Extra decimals are requested so that the dropped digit is seen before rounding; to_chars at
  // the final precision would round an exact tie to even. `value` must be finite and not negative.
  // The largest double needs 309 digits, a point and at most 99 + 25 decimals, which fits the
  // buffer.
  constexpr int kExtra = 25;
  char buf[512];
  auto res =
      std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, precision + kExtra);
  std::string text(buf, res.ptr);
  size_t dot = text.find('.');
  // Index of the first dropped digit and also the length to keep. 2.675 is stored slightly below
  // that value, so at two decimals this digit is 4 and the result is 2.67; 0.125 is exact and
  // gives 0.13.
  size_t keep = dot + 1 + static_cast<size_t>(precision);
  bool up = text[keep] >= '5';
  text.resize(precision == 0 ? dot : keep);
  if (up) {
    // Carries from the last digit leftwards over the point: 9.996 at two decimals is cut to
    // "9.99", turns to "0.00" and gets a leading 1, giving "10.00".
    int i = static_cast<int>(text.size()) - 1;
    for (; i >= 0; --i) {
      if (text[static_cast<size_t>(i)] == '.') continue;
      if (text[static_cast<size_t>(i)] == '9') {
        text[static_cast<size_t>(i)] = '0';
      } else {
        ++text[static_cast<size_t>(i)];
        break;
      }
    }
    if (i < 0) text.insert(0, 1, '1');
  }
  return text;
}

std::string FixedText(const Number& n, int precision, bool grouped) {
  if (std::isnan(n.m_dValue)) return "NaN";
  if (std::isinf(n.m_dValue)) return n.m_dValue < 0 ? "-Infinity" : "Infinity";
  std::string digits;
  if (n.m_bInteger) {
    digits = std::to_string(n.m_uMagnitude);
    if (precision > 0) digits += "." + std::string(static_cast<size_t>(precision), '0');
  } else {
    digits = RoundedFixed(std::fabs(n.m_dValue), precision);
  }
  size_t dot = digits.find('.');
  std::string intPart = digits.substr(0, dot);
  std::string frac = dot == std::string::npos ? "" : digits.substr(dot);
  if (grouped) intPart = GroupThousands(intPart);
  // A value that rounds to zero loses its minus sign: -0.001 at two decimals gives "0.00".
  bool allZero = digits.find_first_not_of("0.") == std::string::npos;
  return (n.m_bNegative && !allZero ? "-" : "") + intPart + frac;
}

std::string FormatNumber(const std::any& value, const Number& n, std::string_view spec) {
  // `spec` must not be empty; FormatItem handles that case before calling.
  char kind = spec[0];
  std::optional<int> precision;
  if (spec.size() > 1) {
    int p = 0;
    auto res = std::from_chars(spec.data() + 1, spec.data() + spec.size(), p);
    // The rest of the format string must be a number up to the last character, so "F2x" is
    // refused.
    if (res.ec != std::errc() || res.ptr != spec.data() + spec.size() || p > 99)
      throw FormatError("Format specifier was invalid.");
    precision = p;
  }
  switch (kind) {
    case 'D':
    case 'd': {
      if (!n.m_bInteger) throw FormatError("Format specifier was invalid.");
      std::string digits = std::to_string(n.m_uMagnitude);
      // Zeros are added before the sign is put in front: -5 with "D3" gives "-005". A longer
      // number is not cut.
      if (precision && digits.size() < static_cast<size_t>(*precision))
        digits.insert(0, static_cast<size_t>(*precision) - digits.size(), '0');
      return (n.m_bNegative ? "-" : "") + digits;
    }
    case 'X':
    case 'x': {
      if (!n.m_bInteger) throw FormatError("Format specifier was invalid.");
      char buf[32];
      std::snprintf(buf, sizeof buf, kind == 'X' ? "%llX" : "%llx", n.m_uBits);
      std::string digits = buf;
      if (precision && digits.size() < static_cast<size_t>(*precision))
        digits.insert(0, static_cast<size_t>(*precision) - digits.size(), '0');
      return digits;
    }
    case 'F':
    case 'f':
      return FixedText(n, precision.value_or(2), false);
    case 'N':
    case 'n':
      return FixedText(n, precision.value_or(2), true);
    case 'G':
    case 'g':
      // "G" and "G0" give the plain text; any other precision falls through to the error.
      if (!precision || *precision == 0) return ObjectText(value);
      break;
    default:
      break;
  }
  throw FormatError("Format specifier was invalid.");
}

// Length in UTF-16 units, which is what an alignment width counts.
size_t Utf16Length(const std::string& text) {
  size_t units = 0;
  for (unsigned char c : text) {
    if ((c & 0xC0) == 0x80) continue;
    // Continuation bytes were skipped above, so each character counts once, at its first byte. A
    // four-byte character lies beyond U+FFFF and takes two units.
    units += c >= 0xF0 ? 2 : 1;
  }
  return units;
}

std::string FormatItem(const std::any& value, std::string_view spec) {
  if (spec.empty()) return ObjectText(value);
  if (std::optional<Number> n = AsNumber(value)) return FormatNumber(value, *n, spec);
  // Texts and other values take no format string.
  return ObjectText(value);
}

}  // namespace

std::string CompositeFormat(std::string_view fmt, const FormatArgs& args) {
  std::string out;
  size_t i = 0;
  const size_t n = fmt.size();
  // Throws on each call, so the code after a fail() can rely on the condition that was tested.
  auto fail = []() -> void { throw FormatError("Input string was not in a correct format."); };
  while (i < n) {
    char c = fmt[i];
    if (c == '}') {
      if (i + 1 < n && fmt[i + 1] == '}') {
        out += '}';
        i += 2;
        continue;
      }
      fail();
    }
    if (c != '{') {
      out += c;
      ++i;
      continue;
    }
    if (i + 1 < n && fmt[i + 1] == '{') {
      out += '{';
      i += 2;
      continue;
    }
    // A format item: {index[,alignment][:formatString]}
    ++i;
    size_t start = i;
    while (i < n && fmt[i] >= '0' && fmt[i] <= '9') ++i;
    // At most six digits, which keeps the conversion below from overflowing; the width has the
    // same limit.
    if (i == start || i - start > 6) fail();
    size_t index = std::stoul(std::string(fmt.substr(start, i - start)));
    while (i < n && fmt[i] == ' ') ++i;
    long width = 0;
    if (i < n && fmt[i] == ',') {
      ++i;
      while (i < n && fmt[i] == ' ') ++i;
      bool left = false;
      if (i < n && fmt[i] == '-') {
        left = true;
        ++i;
      }
      size_t wStart = i;
      while (i < n && fmt[i] >= '0' && fmt[i] <= '9') ++i;
      if (i == wStart || i - wStart > 6) fail();
      width = std::stol(std::string(fmt.substr(wStart, i - wStart)));
      // A negative width means left-aligned, with the blanks added after the text.
      if (left) width = -width;
      while (i < n && fmt[i] == ' ') ++i;
    }
    std::string_view spec;
    if (i < n && fmt[i] == ':') {
      ++i;
      size_t sStart = i;
      while (i < n && fmt[i] != '}' && fmt[i] != '{') ++i;
      // The format string ends at the first brace of either kind, so a "{" inside it fails the
      // test below; doubled braces are not an escape here.
      spec = fmt.substr(sStart, i - sStart);
    }
    if (i >= n || fmt[i] != '}') fail();
    ++i;
    // Tested after the whole item has been parsed, so a malformed item is reported as such even
    // when its index is too large.
    if (index >= args.size())
      throw FormatError(
          "Index (zero based) must be greater than or equal to zero and less than the size of the "
          "argument list.");
    std::string text = FormatItem(args[index], spec);
    size_t pad = static_cast<size_t>(width < 0 ? -width : width);
    size_t len = Utf16Length(text);
    // A text already as wide as asked is not shortened. "ab" with width 6 gets four blanks in
    // front, with -6 four behind.
    if (len < pad) {
      if (width > 0)
        text.insert(0, pad - len, ' ');
      else
        text.append(pad - len, ' ');
    }
    out += text;
  }
  return out;
}

}  // namespace app
