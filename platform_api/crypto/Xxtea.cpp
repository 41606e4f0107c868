/*
 * Enciphers bytes with XXTEA, treating the whole input as one block of little-endian 32-bit words.
 * Encrypt pads the data with zeros to whole words and appends its byte length as one more word;
 * Decrypt uses that word to cut the padding off and to refuse implausible results. The string
 * overloads only convert and call the byte versions.
 */
#include "platform_api/crypto/Xxtea.h"

#include <array>
#include <cstring>

namespace platform::xxtea {
namespace {

constexpr std::uint32_t kDelta = 0x9E3779B9u;

using Key = std::array<std::uint32_t, 4>;

// Uses exactly 16 key bytes: a shorter key is filled up with zeros, and of a longer one the rest
// is ignored.
Key MakeKey(std::string_view key) {
  std::array<std::uint8_t, 16> bytes{};
  std::memcpy(bytes.data(), key.data(), key.size() < 16 ? key.size() : 16);
  Key k{};
  for (std::size_t i = 0; i < 4; ++i) {
    k[i] = static_cast<std::uint32_t>(bytes[i * 4]) |
           static_cast<std::uint32_t>(bytes[i * 4 + 1]) << 8 |
           static_cast<std::uint32_t>(bytes[i * 4 + 2]) << 16 |
           static_cast<std::uint32_t>(bytes[i * 4 + 3]) << 24;
  }
  return k;
}

// nWords may exceed what the data fills, and the surplus stays zero; Encrypt uses this for its
// length word.
std::vector<std::uint32_t> ToWords(std::span<const std::uint8_t> data, std::size_t nWords) {
  std::vector<std::uint32_t> v(nWords, 0);
  for (std::size_t i = 0; i < data.size(); ++i)
    v[i >> 2] |= static_cast<std::uint32_t>(data[i]) << ((i & 3) * 8);
  return v;
}

std::vector<std::uint8_t> ToBytes(const std::vector<std::uint32_t>& v, std::size_t nBytes) {
  std::vector<std::uint8_t> out(nBytes);
  for (std::size_t i = 0; i < nBytes; ++i)
    out[i] = static_cast<std::uint8_t>(v[i >> 2] >> ((i & 3) * 8));
  return out;
}

inline std::uint32_t Mx(std::uint32_t sum, std::uint32_t y, std::uint32_t z, std::size_t p,
                        std::uint32_t e, const Key& k) {
  return (((z >> 5) ^ (y << 2)) + ((y >> 3) ^ (z << 4))) ^ ((sum ^ y) + (k[(p & 3) ^ e] ^ z));
}

// Needs at least two words, which the appended length word ensures. Here n is the last index, not
// the count.
void EncryptWords(std::vector<std::uint32_t>& v, const Key& k) {
  const std::size_t n = v.size() - 1;
  std::uint32_t z = v[n], y = 0, sum = 0;
  // Shorter blocks get more rounds: 2 words give 6 + 26 = 32, and from 53 words on it is 6.
  for (std::uint32_t q = 6 + 52 / static_cast<std::uint32_t>(n + 1); q > 0; --q) {
    sum += kDelta;
    const std::uint32_t e = (sum >> 2) & 3;
    std::size_t p = 0;
    for (; p < n; ++p) {
      y = v[p + 1];
      z = v[p] += Mx(sum, y, z, p, e, k);
    }
    y = v[0];
    // The last word takes the already changed v[0] as its neighbour, and p equals n here, which
    // selects the key word.
    z = v[n] += Mx(sum, y, z, p, e, k);
  }
}

void DecryptWords(std::vector<std::uint32_t>& v, const Key& k) {
  const std::size_t n = v.size() - 1;
  const std::uint32_t q = 6 + 52 / static_cast<std::uint32_t>(n + 1);
  // Starts at the sum of the last encryption round and steps back to 0. The arithmetic wraps at 32
  // bits in both directions; kDelta is odd, so 0 is not reached before q rounds are done.
  std::uint32_t z = 0, y = v[0], sum = q * kDelta;
  while (sum != 0) {
    const std::uint32_t e = (sum >> 2) & 3;
    std::size_t p = n;
    // Undoes the words in the reverse order, last to first, so each step sees the same neighbours
    // as when enciphering.
    for (; p > 0; --p) {
      z = v[p - 1];
      y = v[p] -= Mx(sum, y, z, p, e, k);
    }
    z = v[n];
    y = v[0] -= Mx(sum, y, z, p, e, k);
    sum -= kDelta;
  }
}

std::span<const std::uint8_t> Bytes(std::string_view s) {
  return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

}  // namespace

std::vector<std::uint8_t> Encrypt(std::span<const std::uint8_t> data, std::string_view key) {
  if (data.empty()) return {};
  // 5 bytes fill 2 words, and the length word makes 3, so the result has 12 bytes.
  const std::size_t nWords = (data.size() + 3) / 4;
  std::vector<std::uint32_t> v = ToWords(data, nWords + 1);
  v[nWords] = static_cast<std::uint32_t>(data.size());
  EncryptWords(v, MakeKey(key));
  return ToBytes(v, v.size() * 4);
}

std::optional<std::vector<std::uint8_t>> Decrypt(std::span<const std::uint8_t> data,
                                                 std::string_view key) {
  if (data.empty()) return std::vector<std::uint8_t>{};
  // The shortest valid input is one data word and the length word.
  if (data.size() % 4 != 0 || data.size() < 8) return std::nullopt;
  std::vector<std::uint32_t> v = ToWords(data, data.size() / 4);
  DecryptWords(v, MakeKey(key));
  const std::size_t n = (v.size() - 1) * 4;
  const std::size_t m = v.back();
  // The length must end inside the last data word: with n = 8 only 5 to 8 pass. A wrong key
  // usually shows up here.
  if (m + 3 < n || m > n) return std::nullopt;
  return ToBytes(v, m);
}

std::string Encrypt(std::string_view data, std::string_view key) {
  // Bytes yields spans, which selects the byte overload instead of calling this one again.
  std::vector<std::uint8_t> out = Encrypt(Bytes(data), key);
  return std::string(out.begin(), out.end());
}

std::optional<std::string> Decrypt(std::string_view data, std::string_view key) {
  auto out = Decrypt(Bytes(data), key);
  if (!out) return std::nullopt;
  return std::string(out->begin(), out->end());
}

}  // namespace platform::xxtea
