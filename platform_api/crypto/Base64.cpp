/*
 * Holds two separate Base64 codecs. The one in platform::base64 works on strings through OpenSSL
 * and accepts only the exact text its own Encode would produce. The one in platform works on byte
 * vectors with its own bit shifts, skips whitespace and takes unpadded text. Both decoders return
 * an empty result for empty input and no value for bad input.
 */
#include "platform_api/crypto/Base64.h"

#include <openssl/evp.h>

#include <algorithm>
#include <climits>

namespace platform::base64 {
namespace {

bool InAlphabet(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' ||
         c == '/';
}

}  // namespace

std::string Encode(std::string_view bytes) {
  if (bytes.empty()) return {};
  std::string out(4 * ((bytes.size() + 2) / 3), '\0');
  // EVP_EncodeBlock takes an int length; feed it in slices of whole 3-byte groups.
  constexpr std::size_t kSlice = 3u * (1u << 20);
  std::size_t written = 0;
  // EVP_EncodeBlock also writes a NUL behind its output; the next slice overwrites it, and the
  // last one falls on the string's own terminator. Slices of whole groups keep "=" out of the
  // middle.
  for (std::size_t at = 0; at < bytes.size(); at += kSlice) {
    const std::size_t n = std::min(kSlice, bytes.size() - at);
    written += static_cast<std::size_t>(EVP_EncodeBlock(
        reinterpret_cast<unsigned char*>(out.data() + written),
        reinterpret_cast<const unsigned char*>(bytes.data() + at), static_cast<int>(n)));
  }
  out.resize(written);
  return out;
}

std::optional<std::string> Decode(std::string_view text) {
  if (text.empty()) return std::string();
  // The multiple of 4 also makes the look at the second-last character below valid; the upper
  // limit is there because EVP_DecodeBlock takes an int length.
  if (text.size() % 4 != 0 || text.size() > static_cast<std::size_t>(INT_MAX)) return std::nullopt;
  std::size_t pad = 0;
  if (text.back() == '=') pad = text[text.size() - 2] == '=' ? 2 : 1;
  // Needed because EVP_DecodeBlock itself trims surrounding whitespace; it also catches an "="
  // before the final padding.
  for (std::size_t i = 0; i < text.size() - pad; ++i) {
    if (!InAlphabet(text[i])) return std::nullopt;
  }
  std::string out(3 * (text.size() / 4), '\0');
  const int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                reinterpret_cast<const unsigned char*>(text.data()),
                                static_cast<int>(text.size()));
  if (n < 0 || static_cast<std::size_t>(n) < pad) return std::nullopt;
  // EVP_DecodeBlock counts padding as zero bytes: "QQ==" gives 3, and taking off 2 leaves "A".
  out.resize(static_cast<std::size_t>(n) - pad);
  // Strict: the bits below the padding must be zero, so each text has one decoding.
  if (Encode(out) != text) return std::nullopt;
  return out;
}

}  // namespace platform::base64

namespace platform {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int Value(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> Base64Decode(std::string_view text) {
  std::string s;
  s.reserve(text.size());
  for (char c : text) {
    if (c != ' ' && c != '\n' && c != '\r' && c != '\t') s.push_back(c);
  }
  std::size_t pads = 0;
  while (pads < s.size() && s[s.size() - 1 - pads] == '=') ++pads;
  // Padding is optional, but if present it must complete the last group: "QQ" and "QQ==" pass,
  // "QQ=" does not.
  if (pads > 2 || (pads > 0 && s.size() % 4 != 0)) return std::nullopt;
  s.resize(s.size() - pads);
  // A single left-over character carries 6 bits, too few for a byte.
  if (s.size() % 4 == 1) return std::nullopt;
  std::vector<std::uint8_t> out;
  out.reserve(s.size() / 4 * 3 + 2);
  std::uint32_t acc = 0;
  int n = 0;
  for (char c : s) {
    const int v = Value(c);
    if (v < 0) return std::nullopt;
    acc = (acc << 6) | static_cast<std::uint32_t>(v);
    if (++n == 4) {
      out.push_back(static_cast<std::uint8_t>(acc >> 16));
      out.push_back(static_cast<std::uint8_t>(acc >> 8));
      out.push_back(static_cast<std::uint8_t>(acc));
      acc = 0;
      n = 0;
    }
  }
  // Two characters hold 12 bits, of which the top 8 are the byte: "QQ" is 16 and 16, so acc is
  // 1040 and 1040 >> 4 is 65, "A". The low 4 bits are dropped unchecked.
  if (n == 2) out.push_back(static_cast<std::uint8_t>(acc >> 4));
  // Three characters hold 18 bits: two bytes and 2 dropped bits.
  if (n == 3) {
    out.push_back(static_cast<std::uint8_t>(acc >> 10));
    out.push_back(static_cast<std::uint8_t>(acc >> 2));
  }
  return out;
}

std::string Base64Encode(std::span<const std::uint8_t> bytes) {
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  std::size_t i = 0;
  // Written as i + 2 < size because size - 2 would wrap around for inputs shorter than 2 bytes.
  for (; i + 2 < bytes.size(); i += 3) {
    const std::uint32_t v = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
    for (int s = 18; s >= 0; s -= 6) out.push_back(kAlphabet[(v >> s) & 63]);
  }
  const std::size_t rest = bytes.size() - i;
  if (rest == 1) {
    // The byte sits at the top of a 24-bit group, so the shifts match the full-group case; the
    // missing low bits are zero.
    const std::uint32_t v = bytes[i] << 16;
    out.push_back(kAlphabet[(v >> 18) & 63]);
    out.push_back(kAlphabet[(v >> 12) & 63]);
    out += "==";
  } else if (rest == 2) {
    const std::uint32_t v = (bytes[i] << 16) | (bytes[i + 1] << 8);
    out.push_back(kAlphabet[(v >> 18) & 63]);
    out.push_back(kAlphabet[(v >> 12) & 63]);
    out.push_back(kAlphabet[(v >> 6) & 63]);
    out.push_back('=');
  }
  return out;
}

}  // namespace platform
