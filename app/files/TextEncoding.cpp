#include "app/files/TextEncoding.h"

namespace app {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes one code point at i, advancing i; malformed input (bad lead, bad or missing
// continuation, overlong form, surrogate, above U+10FFFF) gives U+FFFD and skips one byte.
char32_t NextCodePoint(std::string_view s, size_t& i) {
  auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char c = b(i);
  if (c < 0x80) {
    ++i;
    return c;
  }
  int len = 0;
  char32_t cp = 0;
  char32_t min = 0;
  if ((c & 0xE0) == 0xC0) {
    len = 2;
    cp = c & 0x1F;
    min = 0x80;
  } else if ((c & 0xF0) == 0xE0) {
    len = 3;
    cp = c & 0x0F;
    min = 0x800;
  } else if ((c & 0xF8) == 0xF0) {
    len = 4;
    cp = c & 0x07;
    min = 0x10000;
  } else {
    ++i;
    return kReplacement;
  }
  if (i + static_cast<size_t>(len) > s.size()) {
    ++i;
    return kReplacement;
  }
  for (int k = 1; k < len; ++k) {
    unsigned char cc = b(i + static_cast<size_t>(k));
    if ((cc & 0xC0) != 0x80) {
      ++i;
      return kReplacement;
    }
    cp = (cp << 6) | (cc & 0x3F);
  }
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    ++i;
    return kReplacement;
  }
  i += static_cast<size_t>(len);
  return cp;
}

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

std::u16string BytesToUnits(std::string_view bytes, bool bigEndian) {
  std::u16string units;
  units.reserve(bytes.size() / 2);
  for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
    auto hi = static_cast<unsigned char>(bytes[bigEndian ? i : i + 1]);
    auto lo = static_cast<unsigned char>(bytes[bigEndian ? i + 1 : i]);
    units += static_cast<char16_t>((hi << 8) | lo);
  }
  // A dangling odd byte cannot form a unit.
  if (bytes.size() % 2 != 0) units += static_cast<char16_t>(kReplacement);
  return units;
}

std::string UnitsToBytes(std::u16string_view units, bool bigEndian) {
  std::string bytes;
  bytes.reserve(units.size() * 2);
  for (char16_t u : units) {
    char hi = static_cast<char>(u >> 8);
    char lo = static_cast<char>(u & 0xFF);
    bytes += bigEndian ? hi : lo;
    bytes += bigEndian ? lo : hi;
  }
  return bytes;
}

}  // namespace

const char* TextEncodingName(TextEncoding eEncoding) {
  switch (eEncoding) {
    case TextEncoding::UTF8:
      return "utf-8";
    case TextEncoding::UTF16BE:
      return "utf-16BE";
    case TextEncoding::UTF16LE:
      return "utf-16";
    case TextEncoding::Default:
      return "default";
  }
  return "";
}

std::u16string Utf8ToUtf16(std::string_view strText) {
  std::u16string out;
  out.reserve(strText.size());
  size_t i = 0;
  while (i < strText.size()) {
    char32_t cp = NextCodePoint(strText, i);
    if (cp >= 0x10000) {
      cp -= 0x10000;
      out += static_cast<char16_t>(0xD800 + (cp >> 10));
      out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    } else {
      out += static_cast<char16_t>(cp);
    }
  }
  return out;
}

std::string Utf16ToUtf8(std::u16string_view strText) {
  std::string out;
  out.reserve(strText.size());
  for (size_t i = 0; i < strText.size(); ++i) {
    char16_t u = strText[i];
    if (u >= 0xD800 && u <= 0xDBFF) {
      if (i + 1 < strText.size() && strText[i + 1] >= 0xDC00 && strText[i + 1] <= 0xDFFF) {
        char32_t cp = 0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) +
                      (static_cast<char32_t>(strText[i + 1]) - 0xDC00);
        AppendUtf8(out, cp);
        ++i;
      } else {
        AppendUtf8(out, kReplacement);
      }
    } else if (u >= 0xDC00 && u <= 0xDFFF) {
      AppendUtf8(out, kReplacement);
    } else {
      AppendUtf8(out, u);
    }
  }
  return out;
}

std::string SanitizeUtf8(std::string_view strBytes) {
  std::string out;
  out.reserve(strBytes.size());
  size_t i = 0;
  while (i < strBytes.size()) AppendUtf8(out, NextCodePoint(strBytes, i));
  return out;
}

std::string DecodeText(std::string_view bytes, TextEncoding eEncoding) {
  switch (eEncoding) {
    case TextEncoding::UTF16BE:
      if (bytes.size() >= 2 && bytes[0] == '\xFE' && bytes[1] == '\xFF') bytes.remove_prefix(2);
      return Utf16ToUtf8(BytesToUnits(bytes, true));
    case TextEncoding::UTF16LE:
      if (bytes.size() >= 2 && bytes[0] == '\xFF' && bytes[1] == '\xFE') bytes.remove_prefix(2);
      return Utf16ToUtf8(BytesToUnits(bytes, false));
    case TextEncoding::UTF8:
    case TextEncoding::Default:
      if (bytes.size() >= 3 && bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
      return SanitizeUtf8(bytes);
  }
  return std::string(bytes);
}

std::string EncodeText(std::string_view strText, TextEncoding eEncoding) {
  switch (eEncoding) {
    case TextEncoding::UTF16BE:
      return "\xFE\xFF" + UnitsToBytes(Utf8ToUtf16(strText), true);
    case TextEncoding::UTF16LE:
      return "\xFF\xFE" + UnitsToBytes(Utf8ToUtf16(strText), false);
    case TextEncoding::UTF8:
      return "\xEF\xBB\xBF" + SanitizeUtf8(strText);
    case TextEncoding::Default:
      return SanitizeUtf8(strText);
  }
  return std::string(strText);
}

}  // namespace app
