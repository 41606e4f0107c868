// UTF-8 / UTF-16 conversion and the UTF-8 test of the file utilities.
#include <gtest/gtest.h>

#include <string>

#include "app/files/FileUtils.h"
#include "app/files/TextEncoding.h"

namespace app {
namespace {

// Builds a string from numbers, so zero bytes are kept and values above 0x7F need no escapes in
// the tables.
std::string B(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s += static_cast<char>(b);
  return s;
}

TEST(TextEncoding, Utf16RoundTripsAndRepairs) {
  const std::string text = "aé中\xF0\x9F\x98\x80z";  // 1-, 2-, 3- and 4-byte sequences
  std::u16string units = Utf8ToUtf16(text);
  // The four-byte sequence is U+1F600. Less 0x10000 that leaves 0xF600: the upper ten bits, 0x3D,
  // give 0xD83D and the lower ten, 0x200, give 0xDE00.
  EXPECT_EQ(units, (std::u16string{u'a', 0xE9, 0x4E2D, 0xD83D, 0xDE00, u'z'}));
  EXPECT_EQ(Utf16ToUtf8(units), text);

  EXPECT_EQ(EncodeText("Aé", TextEncoding::UTF16BE), B({0xFE, 0xFF, 0x00, 0x41, 0x00, 0xE9}));
  EXPECT_EQ(EncodeText("Aé", TextEncoding::UTF16LE), B({0xFF, 0xFE, 0x41, 0x00, 0xE9, 0x00}));
  // UTF8 writes a byte-order mark while Default writes none, so the two differ in bytes though the
  // text is the same.
  EXPECT_EQ(EncodeText("A", TextEncoding::UTF8), B({0xEF, 0xBB, 0xBF, 0x41}));
  EXPECT_EQ(EncodeText("A", TextEncoding::Default), "A");
  for (TextEncoding e :
       {TextEncoding::UTF8, TextEncoding::UTF16BE, TextEncoding::UTF16LE, TextEncoding::Default})
    EXPECT_EQ(DecodeText(EncodeText(text, e), e), text) << TextEncodingName(e);

  // Repairs put in one U+FFFD per rejected byte, not per sequence: the two-byte overlong form
  // gives two and the encoded surrogate three. In UTF-16 each unpaired unit gives one.
  const std::string fffd = "\xEF\xBF\xBD";
  EXPECT_EQ(Utf16ToUtf8(std::u16string{0xD800, u'x'}), fffd + "x") << "unpaired high surrogate";
  EXPECT_EQ(Utf16ToUtf8(std::u16string{0xDC00}), fffd) << "lone low surrogate";
  EXPECT_EQ(SanitizeUtf8(B({0x41, 0xC3})), "A" + fffd) << "truncated sequence";
  EXPECT_EQ(SanitizeUtf8(B({0xC0, 0x80})), fffd + fffd) << "overlong form";
  EXPECT_EQ(SanitizeUtf8(B({0xED, 0xA0, 0x80})), fffd + fffd + fffd) << "encoded surrogate";
  EXPECT_EQ(DecodeText(B({0x00, 0x41, 0x00}), TextEncoding::UTF16BE), "A" + fffd) << "odd byte";
}

TEST(FileUtils, IsUTF8Bytes) {
  struct Case {
    std::string bytes;
    bool utf8;
  };
  // The count of leading ones in the first byte sets the length. E4 is 11100100, three ones, so
  // two continuation bytes must follow; with one the text is cut off and refused.
  const Case cases[] = {
      {"", true},
      {"plain ascii", true},
      {B({0xC3, 0xA9}), true},
      {B({0xE4, 0xB8, 0xAD}), true},
      {B({0x80}), false},        // a lone continuation byte counts one leading 1
      {B({0xFE, 0x80}), false},  // seven leading ones
      {B({0xC3, 0x41}), false},  // continuation expected
      {B({0xC3}), false},        // cut off at the end
      {B({0xE4, 0xB8}), false},
      {B({0xFC, 0x80, 0x80, 0x80, 0x80, 0x80}), true},  // the counter accepts six-byte forms
  };
  for (const Case& c : cases) EXPECT_EQ(FileUtils::IsUTF8Bytes(c.bytes), c.utf8);
}

}  // namespace
}  // namespace app
