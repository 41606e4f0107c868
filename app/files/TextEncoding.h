// Text encodings the file utilities read and write, with hand-written UTF-8 / UTF-16 conversion.
// Texts in memory are UTF-8.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace app {

enum class TextEncoding {
  UTF8,     // written with the byte-order mark EF BB BF
  UTF16BE,  // written with FE FF
  UTF16LE,  // written with FF FE
  Default,  // the platform's default: UTF-8 without a byte-order mark
};

const char* TextEncodingName(TextEncoding eEncoding);

// UTF-8 bytes to UTF-16 units; a malformed sequence becomes U+FFFD.
std::u16string Utf8ToUtf16(std::string_view strText);
// UTF-16 units to UTF-8; an unpaired surrogate becomes U+FFFD.
std::string Utf16ToUtf8(std::u16string_view strText);
// The bytes as valid UTF-8, a malformed sequence replaced by U+FFFD.
std::string SanitizeUtf8(std::string_view strBytes);

// Bytes to text. A leading byte-order mark of the encoding is dropped.
std::string DecodeText(std::string_view bytes, TextEncoding eEncoding);
// Text to bytes, with the byte-order mark the encoding writes.
std::string EncodeText(std::string_view strText, TextEncoding eEncoding);

}  // namespace app
